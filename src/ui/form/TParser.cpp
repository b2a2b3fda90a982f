// The layout parser: one function per rule of the grammar in TParser.h.
#include "ui/form/TParser.h"

#include "ui/core/Exception.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace ui::form {

namespace {

// Builds the layout tree by recursive descent with one token of lookahead. FToken holds the first
// token not yet used: ParseLayout loads it, and each rule starts on its own first token and leaves
// FToken on the one behind its last. Texts are moved out of FToken into the tree, so an Advance
// must follow before the token is looked at again. Nesting and object count are checked on the way
// down, before the contents of an object or item are parsed. A mismatch throws at once, and the
// unfinished tree goes with it.
constexpr std::size_t kTypicalProperties = 8;
// One less than the largest magnitude the lexer lets through; that last value is valid only behind
// a minus sign.
constexpr std::uint64_t kLargestPositive = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

const char* KeywordOf(TObjectKind kind) {
  switch (kind) {
    case TObjectKind::Object: return "object";
    case TObjectKind::Inherited: return "inherited";
    case TObjectKind::Inline: return "inline";
  }
  return "object";
}

std::string NameForMessages(const TObjectNode& node) {
  return (node.Name.empty() ? node.ClassName : node.Name) + " (" + KeywordOf(node.Kind) + " at line " +
         std::to_string(node.Position.Line) + ")";
}

}  // namespace

// The lexer's constructor checks the text size, so a text that is too long throws here, before
// ParseLayout is called.
TParser::TParser(std::string_view text, const TReadLimits& limits) : FLexer(text, limits), FLimits(limits) {}

TObjectNode TParser::ParseLayout() {
  // FToken starts out as End, so the first token must be loaded before anything is tested.
  Advance();
  if (!AtObjectStart()) Expected("'object'");
  TObjectNode root;
  ParseObject(1, root);
  // Without this test, anything behind the closing 'end' of the root would be silently ignored.
  if (FToken.Kind != TTokenKind::End) Expected("end of text after the root object");
  return root;
}

void TParser::ParseObject(int depth, TObjectNode& node) {
  node.Position = FToken.Position;
  // This check bounds the recursion. The root has depth 1 and each child one more than its parent.
  CheckDepth(depth, node.Position);
  CountObject(node.Position);
  // Both callers have tested AtObjectStart, so what is neither of the first two keywords must be
  // 'object'.
  node.Kind = FToken.IsKeyword("inherited") ? TObjectKind::Inherited
              : FToken.IsKeyword("inline")  ? TObjectKind::Inline
                                            : TObjectKind::Object;
  Advance();
  // Only the token after the first identifier tells whether it was a name or a class. In "object
  // Foo: Bar" it is the name; in "object Bar" it is the class, and this position belongs to it.
  const TPosition firstPosition = FToken.Position;
  std::string first = ExpectIdentifier("an object name or class name");
  if (FToken.Is(':')) {
    Advance();
    node.Name = std::move(first);
    node.ClassPosition = FToken.Position;
    node.ClassName = ExpectIdentifier("a class name after ':'");
  } else {
    node.ClassName = std::move(first);
    node.ClassPosition = firstPosition;
  }
  // Room for the properties of a typical control, so that the vector seldom grows (and moves its nodes).
  node.Properties.reserve(kTypicalProperties);
  while (FToken.Kind == TTokenKind::Identifier && !AtKeyword()) ParseProperty(depth, node.Properties.emplace_back());
  while (AtObjectStart()) ParseObject(depth + 1, node.Children.emplace_back());
  // Properties must come before child objects. One that follows a child ends up here, and the
  // message then no longer offers a property.
  if (!FToken.IsKeyword("end"))
    Expected(std::string(node.Children.empty() ? "a property, 'object' or 'end'" : "'object' or 'end'") +
             " closing " + NameForMessages(node));
  Advance();
}

void TParser::ParseProperty(int depth, TPropertyNode& property) {
  property.Position = FToken.Position;
  property.Name = ParseDottedName();
  Expect('=', "after ", property.Name);
  ParseValue(depth, property.Value);
}

// The dots are put back between the parts, so blanks around them vanish: "Font . Size" gives
// "Font.Size". A keyword is refused as any part of the name.
std::string TParser::ParseDottedName() {
  std::string name = ExpectIdentifier("a property name");
  while (FToken.Is('.')) {
    Advance();
    name += '.';
    name += ExpectIdentifier("a name after '.'");
  }
  return name;
}

void TParser::ParseValue(int depth, TValueNode& value) {
  // Taken before a minus sign is consumed, so a negative number is positioned at its sign.
  value.Position = FToken.Position;
  switch (FToken.Kind) {
    case TTokenKind::Integer:
    case TTokenKind::Float: return ParseNumber(false, value);
    case TTokenKind::String:
      value.Data.emplace<std::string>(std::move(FToken.Text));  // the next token replaces it
      Advance();
      return;
    case TTokenKind::Identifier:
      // A keyword here means the value was left out; taking it as an identifier would only move the error.
      if (AtKeyword()) Expected("a value");
      value.Data.emplace<TIdent>(TIdent{std::move(FToken.Text)});
      Advance();
      return;
    case TTokenKind::Punctuation:
      if (FToken.Is('-')) {
        Advance();
        if (FToken.Kind != TTokenKind::Integer && FToken.Kind != TTokenKind::Float) Expected("a number after '-'");
        return ParseNumber(true, value);
      }
      if (FToken.Is('[')) {
        value.Data = ParseSet();
        return;
      }
      if (FToken.Is('(')) {
        value.Data = ParseStrings();
        return;
      }
      if (FToken.Is('<')) {
        // A collection is one nesting level, like an object, so collections inside collection
        // items run into the same depth limit.
        value.Data = ParseCollection(depth + 1);
        return;
      }
      if (FToken.Is('{')) {
        // The lexer stands right behind the brace, since the parser looks only one token ahead.
        value.Data = TBinaryValue{FLexer.ReadBinary()};
        // ReadBinary has consumed the closing brace itself, so this loads the token behind it.
        Advance();
        return;
      }
      break;
    case TTokenKind::End: break;
  }
  Expected("a value");
}

// A number at the current token, whose sign (when negative) started at value.Position.
void TParser::ParseNumber(bool negative, TValueNode& value) {
  const TPosition start = value.Position;
  if (FToken.Kind == TTokenKind::Float) {
    value.Data = negative ? -FToken.Float : FToken.Float;
  } else if (negative) {
    // The magnitude is at most 2^63, whose negation is the smallest int64.
    value.Data = static_cast<std::int64_t>(0 - FToken.Integer);
  } else {
    // 9223372036854775808 is refused here, though the branch above accepts it with a minus sign.
    if (FToken.Integer > kLargestPositive)
      throw EReadError("integer " + FToken.Text + " is out of range", start.Line, start.Column);
    value.Data = static_cast<std::int64_t>(FToken.Integer);
  }
  Advance();
}

TSetValue TParser::ParseSet() {
  TSetValue set;
  Advance();  // [
  // The empty set needs its own case, as the loop demands a member first. For the same reason
  // "[a,]" is an error.
  if (FToken.Is(']')) {
    Advance();
    return set;
  }
  for (;;) {
    // Members keep their written order, and duplicates are not filtered out.
    set.Members.push_back(ExpectIdentifier("a set member"));
    if (FToken.Is(']')) break;
    Expect(',', "between set members");
  }
  Advance();
  return set;
}

TStringsValue TParser::ParseStrings() {
  TStringsValue strings;
  Advance();  // (
  do {
    // The loop tests for a string before it tests for ')', so "()" is an error. Each string token
    // is one line: 'a' 'b' gives two lines, 'a' + 'b' only one.
    if (FToken.Kind != TTokenKind::String)
      Expected(strings.Lines.empty() ? "a string (a stored list has at least one line)" : "a string or ')'");
    if (static_cast<int>(strings.Lines.size()) >= FLimits.MaxListLines)
      throw EReadError(ListTooLongMessage(FLimits), FToken.Position.Line, FToken.Position.Column);
    strings.Lines.push_back(std::move(FToken.Text));
    Advance();
  } while (!FToken.Is(')'));
  Advance();
  return strings;
}

TCollectionValue TParser::ParseCollection(int depth) {
  TCollectionValue collection;
  // The caller has already added this level to depth. The properties of the items get the same
  // depth, and a collection among them adds the next level.
  CheckDepth(depth, FToken.Position);
  Advance();  // <
  while (FToken.IsKeyword("item")) {
    TCollectionItem item;
    item.Position = FToken.Position;
    // Items count towards the same limit as objects.
    CountObject(item.Position);
    Advance();
    while (FToken.Kind == TTokenKind::Identifier && !AtKeyword()) ParseProperty(depth, item.Properties.emplace_back());
    if (!FToken.IsKeyword("end"))
      Expected("a property or 'end' closing the item at line " + std::to_string(item.Position.Line));
    Advance();
    collection.Items.push_back(std::move(item));
  }
  if (!FToken.Is('>')) Expected("'item' or '>'");
  Advance();
  return collection;
}

void TParser::Advance() { FLexer.Next(FToken); }

bool TParser::AtObjectStart() const {
  return FToken.IsKeyword("object") || FToken.IsKeyword("inherited") || FToken.IsKeyword("inline");
}

// 'item' is not among the keywords, so it can serve as a property name or value. An item that
// lacks its 'end' therefore has the next 'item' read as a property name, and the error is a
// missing '='.
bool TParser::AtKeyword() const { return AtObjectStart() || FToken.IsKeyword("end"); }

void TParser::CountObject(TPosition where) {
  // Counts over the whole parse and before comparing, so exactly MaxObjects are allowed.
  if (++FObjects > FLimits.MaxObjects)
    throw EReadError(TooManyObjectsMessage(FLimits), where.Line, where.Column);
}

void TParser::CheckDepth(int depth, TPosition where) const {
  if (depth > FLimits.MaxDepth)
    throw EReadError(NestedTooDeepMessage(FLimits), where.Line, where.Column);
}

std::string TParser::ExpectIdentifier(const char* what) {
  if (FToken.Kind != TTokenKind::Identifier || AtKeyword()) Expected(what);
  // Moved out before Advance, which overwrites FToken.
  std::string name = std::move(FToken.Text);
  Advance();
  return name;
}

// On a mismatch the parts form one phrase: '=' with "after " and Width gives "expected '=' after
// Width, found ...".
void TParser::Expect(char punctuation, std::string_view context, std::string_view subject) {
  if (!FToken.Is(punctuation)) {
    std::string what = "'";
    what += punctuation;
    what += "' ";
    what += context;
    what += subject;
    Expected(what);
  }
  Advance();
}

// Describes FToken as it stands, so it must be called before the token's text is moved out.
void TParser::Expected(const std::string& what) const {
  throw EReadError("expected " + what + ", found " + DescribeToken(FToken), FToken.Position.Line,
                   FToken.Position.Column);
}

TObjectNode ParseLayout(std::string_view text, const TReadLimits& limits) { return TParser(text, limits).ParseLayout(); }

}  // namespace ui::form
