// The recursive-descent parser that turns a layout text into its syntax tree.
#pragma once

#include "ZelbranExport.h"

#include "ui/form/LayoutTree.h"
#include "ui/form/ReadLimits.h"
#include "ui/form/TLexer.h"

#include <string>
#include <string_view>

namespace ui::form {

// Grammar, one function per rule; keywords ignore ASCII case:
//   layout     = object <end of text>
//   object     = ("object" | "inherited" | "inline") [Name ":"] Class property* object* "end"
//   property   = Ident {"." Ident} "=" value
//   value      = ["-"] (integer | float) | string | Ident | set | strings | collection | binary
//   set        = "[" [Ident {"," Ident}] "]"
//   strings    = "(" string {string} ")"
//   collection = "<" {"item" property* "end"} ">"
//   binary     = "{" {hex hex} "}"
// The parser creates no objects and knows no classes. Any error is an EReadError at the token where it
// was found, saying what was expected and what was found; the limits bound nesting, object count and
// size. A parser reads one text once.
class ZELBRAN_EXPORT TParser {
public:
  explicit TParser(std::string_view text, const TReadLimits& limits = {});

  TObjectNode ParseLayout();

private:
  // These fill a node that is already in the tree, so that nothing is moved after it is parsed.
  void ParseObject(int depth, TObjectNode& node);
  void ParseProperty(int depth, TPropertyNode& property);
  std::string ParseDottedName();
  void ParseValue(int depth, TValueNode& value);
  void ParseNumber(bool negative, TValueNode& value);
  TSetValue ParseSet();
  TStringsValue ParseStrings();
  TCollectionValue ParseCollection(int depth);

  void Advance();
  bool AtObjectStart() const;
  bool AtKeyword() const;
  void CountObject(TPosition where);
  void CheckDepth(int depth, TPosition where) const;
  // `what` and the context are only made into a message when the text is at fault.
  std::string ExpectIdentifier(const char* what);
  void Expect(char punctuation, std::string_view context, std::string_view subject = {});
  [[noreturn]] void Expected(const std::string& what) const;

  TLexer FLexer;
  TReadLimits FLimits;
  TToken FToken;
  int FObjects = 0;
};

// Parses a whole layout text.
ZELBRAN_EXPORT TObjectNode ParseLayout(std::string_view text, const TReadLimits& limits = {});

}  // namespace ui::form
