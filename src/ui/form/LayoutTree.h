// The syntax tree of a stored layout: what the parser produces and the writer prints, with positions.
#pragma once

#include "ZelbranExport.h"

#include "ui/core/Properties.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace ui::form {

// A place in the layout text: 1-based line, and 1-based column counted in characters (not bytes).
struct ZELBRAN_EXPORT TPosition {
  int Line = 1;
  int Column = 1;
  bool operator==(const TPosition&) const = default;
};

// Value kinds besides the plain integer, float, string (UTF-8) and identifier (ui::TIdent).
struct ZELBRAN_EXPORT TSetValue {  // [fsBold, fsItalic]
  std::vector<std::string> Members;
};
struct ZELBRAN_EXPORT TStringsValue {  // ( 'line' 'line' ), never empty when parsed
  std::vector<std::string> Lines;
};
struct ZELBRAN_EXPORT TBinaryValue {  // { 0A1B }
  std::vector<std::uint8_t> Bytes;
};
struct TCollectionItem;
struct ZELBRAN_EXPORT TCollectionValue {  // < item ... end item ... end >
  std::vector<TCollectionItem> Items;
};

using TValueData = std::variant<std::int64_t, double, std::string, TIdent, TSetValue, TStringsValue,
                                TCollectionValue, TBinaryValue>;

struct ZELBRAN_EXPORT TValueNode {
  TPosition Position;  // where the value starts (its sign, for a negative number)
  TValueData Data;
};

// `Name = value`; Name may be dotted (Font.Height, About.Strings).
struct ZELBRAN_EXPORT TPropertyNode {
  TPosition Position;  // of the name
  std::string Name;
  TValueNode Value;
};

struct ZELBRAN_EXPORT TCollectionItem {
  TPosition Position;  // of the word item
  std::vector<TPropertyNode> Properties;
};

// How an object block starts. Only `object` is built; the others are kept so that the builder can say
// plainly that it does not support them.
enum class TObjectKind { Object, Inherited, Inline };

// `object Name: TClass ... end`, its properties and then its children, both in stored order. Name is
// empty for an anonymous `object TClass` block.
struct ZELBRAN_EXPORT TObjectNode {
  TPosition Position;  // of the opening keyword
  TObjectKind Kind = TObjectKind::Object;
  std::string Name;
  std::string ClassName;
  TPosition ClassPosition;
  std::vector<TPropertyNode> Properties;
  std::vector<TObjectNode> Children;
};

// Structural equality that ignores positions: two texts that say the same thing compare equal.
ZELBRAN_EXPORT bool operator==(const TCollectionValue& a, const TCollectionValue& b);
ZELBRAN_EXPORT bool operator==(const TValueNode& a, const TValueNode& b);
ZELBRAN_EXPORT bool operator==(const TPropertyNode& a, const TPropertyNode& b);
ZELBRAN_EXPORT bool operator==(const TCollectionItem& a, const TCollectionItem& b);
ZELBRAN_EXPORT bool operator==(const TObjectNode& a, const TObjectNode& b);
inline bool operator==(const TSetValue& a, const TSetValue& b) { return a.Members == b.Members; }
inline bool operator==(const TStringsValue& a, const TStringsValue& b) { return a.Lines == b.Lines; }
inline bool operator==(const TBinaryValue& a, const TBinaryValue& b) { return a.Bytes == b.Bytes; }

// What kind of value this is, for messages: "an integer", "a string", "the identifier Foo", ...
ZELBRAN_EXPORT std::string DescribeValue(const TValueData& value);

}  // namespace ui::form
