// Tests of the layout parser: the tree it builds, where it reports malformed layouts, and its limits.
#include "ui/form/TParser.h"

#include "ui/core/Exception.h"
#include "ui/form/Writer.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using namespace ui::form;

TEST(FormParser, BuildsTheTreeInStoredOrderWithPositions) {
  // Mixes the value kinds with a named, an anonymous and a nested object. Upper-case OBJECT and
  // END check that keywords match in either case here too.
  const TObjectNode root = ParseLayout(
      "object Form1: TForm1\n"
      "  Left = -12\n"
      "  Font.Style = [fsBold, fsItalic]\n"
      "  Scale = 1.5\n"
      "  Position = poScreenCenter\n"
      "  About.Strings = (\n"
      "    'one'\n"
      "    'it''s')\n"
      "  object Label1: TLabel\n"
      "    Caption = 'Name:'\n"
      "  end\n"
      "  OBJECT TPanel\n"
      "    object Inner: TLabel end\n"
      "  END\n"
      "end\n");
  EXPECT_EQ(root.Name, "Form1");
  EXPECT_EQ(root.ClassName, "TForm1");
  EXPECT_EQ(root.ClassPosition, (TPosition{1, 15}));
  ASSERT_EQ(root.Properties.size(), 5u);
  EXPECT_EQ(root.Properties[0].Name, "Left");
  EXPECT_EQ(root.Properties[0].Position, (TPosition{2, 3}));
  // A negative value starts at its minus sign, column 10, although the lexer delivers sign and
  // digits as two tokens.
  EXPECT_EQ(root.Properties[0].Value.Position, (TPosition{2, 10}));
  // std::get throws when the variant holds another alternative, so these lines check the kind of
  // the value as well as its content.
  EXPECT_EQ(std::get<std::int64_t>(root.Properties[0].Value.Data), -12);
  // The parser joins the identifiers and dots of a dotted name into one string; it builds no
  // nested node for Font.
  EXPECT_EQ(root.Properties[1].Name, "Font.Style");
  EXPECT_EQ(std::get<TSetValue>(root.Properties[1].Value.Data).Members,
            (std::vector<std::string>{"fsBold", "fsItalic"}));
  EXPECT_DOUBLE_EQ(std::get<double>(root.Properties[2].Value.Data), 1.5);
  EXPECT_EQ(std::get<ui::TIdent>(root.Properties[3].Value.Data).Name, "poScreenCenter");
  EXPECT_EQ(root.Properties[4].Name, "About.Strings");
  EXPECT_EQ(std::get<TStringsValue>(root.Properties[4].Value.Data).Lines, (std::vector<std::string>{"one", "it's"}));
  ASSERT_EQ(root.Children.size(), 2u);
  EXPECT_EQ(root.Children[0].Name, "Label1");
  EXPECT_EQ(std::get<std::string>(root.Children[0].Properties[0].Value.Data), "Name:");
  // With no colon after it, the single identifier is the class name and the object name stays
  // empty.
  EXPECT_EQ(root.Children[1].Name, "");  // anonymous
  EXPECT_EQ(root.Children[1].ClassName, "TPanel");
  EXPECT_EQ(root.Children[1].Position, (TPosition{12, 3}));
  ASSERT_EQ(root.Children[1].Children.size(), 1u);
  EXPECT_EQ(root.Children[1].Children[0].Name, "Inner");
}

TEST(FormParser, ReadsTheExtremeIntegers) {
  // The magnitude of INT64_MIN is 2^63, which does not fit in int64_t, so the parser has to apply
  // the sign to the unsigned token without first storing it as a positive int64_t.
  const TObjectNode root = ParseLayout("object A: T\n X = -9223372036854775808\n Y = 9223372036854775807\nend");
  EXPECT_EQ(std::get<std::int64_t>(root.Properties[0].Value.Data), INT64_MIN);
  EXPECT_EQ(std::get<std::int64_t>(root.Properties[1].Value.Data), INT64_MAX);
}

TEST(FormParser, ReadsCollectionsBinaryDataAndObjectKinds) {
  // Each item has its own end, even an empty one, and the closing '>' may follow the last end
  // directly. Spacing inside the braces need not separate bytes: "0A0b FF" holds three.
  const TObjectNode root = ParseLayout(
      "inherited Form1: TForm1\n"
      "  Columns = <\n"
      "    item\n"
      "      Width = 10\n"
      "    end\n"
      "    item\n"
      "    end>\n"
      "  Empty = <>\n"
      "  Data = {0A0b FF}\n"
      "  inline Frame1: TFrame end\n"
      "end");
  EXPECT_EQ(root.Kind, TObjectKind::Inherited);
  const auto& columns = std::get<TCollectionValue>(root.Properties[0].Value.Data);
  ASSERT_EQ(columns.Items.size(), 2u);
  EXPECT_EQ(columns.Items[0].Properties[0].Name, "Width");
  EXPECT_TRUE(columns.Items[1].Properties.empty());
  EXPECT_TRUE(std::get<TCollectionValue>(root.Properties[1].Value.Data).Items.empty());
  EXPECT_EQ(std::get<TBinaryValue>(root.Properties[2].Value.Data).Bytes, (std::vector<std::uint8_t>{0x0A, 0x0B, 0xFF}));
  EXPECT_EQ(root.Children[0].Kind, TObjectKind::Inline);
}

TEST(FormParser, ReportsWhatWasExpectedAndFoundAndWhere) {
  struct Case {
    std::string Text;
    int Line;
    int Column;
    std::string Message;
  };
  const std::vector<Case> cases{
      {"", 1, 1, "expected 'object', found end of text"},
      {"Form1: TForm1 end", 1, 1, "expected 'object', found identifier Form1"},
      {"object end", 1, 8, "expected an object name or class name, found identifier end"},
      {"object Form1: end", 1, 15, "expected a class name after ':', found identifier end"},
      {"object Form1: 12", 1, 15, "expected a class name"},
      {"object A: T\n  Left 12\nend", 2, 8, "expected '=' after Left, found integer 12"},
      {"object A: T\n  Left =\nend", 3, 1, "expected a value, found identifier end"},
      {"object A: T\n  Left = ;\nend", 2, 10, "unexpected character ';'"},
      {"object A: T\n  Left = =\nend", 2, 10, "expected a value, found '='"},
      {"object A: T\n  Left = - x\nend", 2, 12, "expected a number after '-', found identifier x"},
      {"object A: T\n  X = 9223372036854775808\nend", 2, 7, "out of range"},
      {"object A: T\n  Font. = 1\nend", 2, 9, "expected a name after '.'"},
      {"object A: T\n  S = [a b]\nend", 2, 10, "expected ',' between set members, found identifier b"},
      {"object A: T\n  S = [a,]\nend", 2, 10, "expected a set member, found ']'"},
      {"object A: T\n  L.Strings = ()\nend", 2, 16, "expected a string (a stored list has at least one line)"},
      {"object A: T\n  L.Strings = ('a' 1)\nend", 2, 20, "expected a string or ')', found integer 1"},
      {"object A: T\n  L.Strings = ('a'\nend", 3, 1, "expected a string or ')', found identifier end"},
      {"object A: T\n  C = < item X = 1 >\nend", 2, 20, "expected a property or 'end' closing the item"},
      {"object A: T\n  C = < X >\nend", 2, 9, "expected 'item' or '>'"},
      {"object A: T\n  B = { 0 }\nend", 2, 9, "pair of hex digits"},
      {"object A: T\n  Caption = 'open\nend", 2, 13, "unterminated string"},
      {"object A: T\n  Left = 1\n", 3, 1, "expected a property, 'object' or 'end' closing A (object at line 1), "
                                          "found end of text"},
      {"object A: T\n  object B: T\n  end\n", 4, 1, "expected 'object' or 'end' closing A"},
      {"object A: T\n  object B: T\n    Left = 1\n", 4, 1, "closing B (object at line 2)"},
      {"object A: T\n  object B: T end\n  Left = 1\nend", 3, 3, "expected 'object' or 'end' closing A (object "
                                                              "at line 1), found identifier Left"},
      {"object A: T\n  12\nend", 2, 3, "expected a property, 'object' or 'end'"},
      {"object A: T end\nobject B: T end", 2, 1, "expected end of text after the root object, found identifier object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    try {
      ParseLayout(c.Text);
      ADD_FAILURE() << "no error";
    } catch (const ui::EReadError& e) {
      EXPECT_EQ(e.Line(), c.Line);
      EXPECT_EQ(e.Column(), c.Column);
      // Several table entries give just the part of the message that matters, hence the search
      // instead of a comparison.
      EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
    }
  }
}

// Opens one object per line and then closes them all, so the object at depth n starts on line n,
// column 1. The depth test relies on this for its expected position.
std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "object O" + std::to_string(i) + ": T\n";
  for (int i = 0; i < depth; ++i) text += "end\n";
  return text;
}

TEST(FormParser, RefusesLayoutsBeyondItsLimits) {
  TReadLimits limits;
  limits.MaxDepth = 4;
  // The limit is inclusive: four levels, counting the root, are still read.
  EXPECT_NO_THROW(ParseLayout(Nested(4), limits));
  try {
    ParseLayout(Nested(5), limits);
    ADD_FAILURE() << "no error";
  } catch (const ui::EReadError& e) {
    // The fifth object is refused where it begins, before anything inside it is parsed.
    EXPECT_EQ(e.Line(), 5);
    EXPECT_EQ(e.Column(), 1);
    EXPECT_NE(std::string(e.what()).find("nested deeper than the limit of 4"), std::string::npos);
  }
  // Collections count as a level, so that values cannot nest without bound either.
  EXPECT_NO_THROW(ParseLayout("object A: T\n C = < item D = < item E = <> end > end >\nend", limits));
  // Object A is level 1 and the collections C, D, E and F are levels 2 to 5, so F is refused
  // although it is empty. Items add no level of their own; otherwise the accepted text above,
  // which ends at E, would exceed 4 as well.
  EXPECT_THROW(ParseLayout("object A: T\n C = < item D = < item E = < item F = <> end > end > end >\nend", limits),
               ui::EReadError);

  limits = TReadLimits{};
  // The root counts too, so A, B and C use up the limit. The objects are siblings at depth 2,
  // which shows that this is a total and not another depth check.
  limits.MaxObjects = 3;
  EXPECT_NO_THROW(ParseLayout("object A: T object B: T end object C: T end end", limits));
  EXPECT_THROW(ParseLayout("object A: T object B: T end object C: T end object D: T end end", limits), ui::EReadError);

  limits = TReadLimits{};
  limits.MaxListLines = 2;
  EXPECT_NO_THROW(ParseLayout("object A: T L.Strings = ('a' 'b') end", limits));
  EXPECT_THROW(ParseLayout("object A: T L.Strings = ('a' 'b' 'c') end", limits), ui::EReadError);

  // The default limits stop a deeply nested text early instead of recursing through it.
  EXPECT_THROW(ParseLayout(Nested(1000)), ui::EReadError);
}

TEST(FormParser, PrintsTheCanonicalTextOfATreeAndReadsItBack) {
  // This text is already in the writer's own form, so it must come back byte for byte. "2.0" keeps
  // its fraction, as a bare 2 would read back as an integer. Control characters, including 127 and
  // 128, are written as codes, while a printable non-ASCII character stays inside the quotes.
  // Binary data breaks after 32 bytes, which puts the 33rd, FF, on a second line.
  const std::string text =
      "object Form1: TForm1\n"
      "  Left = -9223372036854775808\n"
      "  Scale = 0.1\n"
      "  Ratio = 1e+300\n"
      "  Whole = 2.0\n"
      "  Caption = 'it''s'#13#10#9'x'#127#128'\xC3\xA9'\n"
      "  Empty = ''\n"
      "  Style = []\n"
      "  Members = [a, b]\n"
      "  About.Strings = (\n"
      "    'one'\n"
      "    ''\n"
      "    #0)\n"
      "  Columns = <\n"
      "    item\n"
      "      Width = 10\n"
      "      Inner = <>\n"
      "    end\n"
      "    item\n"
      "    end>\n"
      "  Data = {\n"
      "    000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F\n"
      "    FF}\n"
      "  NoData = {}\n"
      "  object TAnonymous\n"
      "  end\n"
      "  inline Frame1: TFrame\n"
      "  end\n"
      "end\n";
  const TObjectNode tree = ParseLayout(text);
  // Two checks are needed: the first fixes the exact layout of the text, the second shows that
  // reading it again loses no content.
  EXPECT_EQ(FormatLayout(tree), text);
  EXPECT_EQ(ParseLayout(FormatLayout(tree)), tree);
}

TEST(FormParser, TreeEqualityIgnoresPositionsButNotContent) {
  // X sits at 1:13 in the first text and at 3:4 in the second, so comparing positions would make
  // these trees differ. The round-trip test above compares trees and needs the same rule.
  const TObjectNode a = ParseLayout("object A: T X = 1 end");
  const TObjectNode b = ParseLayout("object A: T\n\n   X   =   1\nend");
  const TObjectNode c = ParseLayout("object A: T X = 2 end");
  EXPECT_EQ(a, b);
  EXPECT_FALSE(a == c);
}

TEST(FormText, RefusesTreesThatNoTextCanSay) {
  // Builds the tree by hand, since the parser would never produce these values. The empty braces
  // are the positions of the property and of its value. The default name is valid, so a refusal in
  // the first four checks comes from the value alone.
  const auto formatWith = [](TValueData value, std::string name = "X") {
    TObjectNode node;
    node.Name = "A";
    node.ClassName = "T";
    node.Properties.push_back({{}, std::move(name), {{}, std::move(value)}});
    return FormatLayout(node);
  };
  // A strings value without lines would have to be written as "()", which the parser rejects
  // because a stored list has at least one line.
  EXPECT_THROW(formatWith(TStringsValue{}), ui::EConvertError);
  EXPECT_THROW(formatWith(std::string("\xFF")), ui::EConvertError);
  // The layout syntax has no spelling for infinity; the lexer refuses even an overflowing literal
  // such as 1e999.
  EXPECT_THROW(formatWith(std::numeric_limits<double>::infinity()), ui::EConvertError);
  // Written out, this would read back as three separate identifiers.
  EXPECT_THROW(formatWith(ui::TIdent{"not an ident"}), ui::EConvertError);
  // The value is harmless here and the name is at fault: a dot must be followed by a name.
  EXPECT_THROW(formatWith(std::int64_t{1}, "Font..Height"), ui::EConvertError);
  // Differs from the line before by one dot, which shows that the helper's tree is otherwise
  // writable and that the throws above have the intended cause.
  EXPECT_NO_THROW(formatWith(std::int64_t{1}, "Font.Height"));
}

}  // namespace
