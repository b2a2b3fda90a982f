// Tests of the layout lexer: token kinds and positions, string forms, and the errors at bad characters.
#include "ui/form/TLexer.h"

#include "ui/core/Exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ui::form::TLexer;
using ui::form::TReadLimits;
using ui::form::TToken;
using ui::form::TTokenKind;

// Collects tokens up to and including End, so a text holding one token gives a vector of two; the
// size checks in the tests below count that extra entry. A malformed text throws out of Next, and
// the tokens gathered before it are lost with the local vector.
std::vector<TToken> Tokens(std::string_view text, const TReadLimits& limits = {}) {
  TLexer lexer(text, limits);
  std::vector<TToken> tokens;
  do tokens.push_back(lexer.Next());
  while (tokens.back().Kind != TTokenKind::End);
  return tokens;
}

TEST(FormLexer, GivesEveryTokenItsKindTextAndPosition) {
  const std::vector<TToken> tokens = Tokens("object Form1: TForm1\r\n  Font.Height = -11\n\tX = 1.5e3 'a'\rend");
  struct Expected {
    TTokenKind Kind;
    std::string Text;
    int Line;
    int Column;
  };
  const std::vector<Expected> expected{
      {TTokenKind::Identifier, "object", 1, 1}, {TTokenKind::Identifier, "Form1", 1, 8},
      {TTokenKind::Punctuation, ":", 1, 13},    {TTokenKind::Identifier, "TForm1", 1, 15},
      {TTokenKind::Identifier, "Font", 2, 3},   {TTokenKind::Punctuation, ".", 2, 7},
      {TTokenKind::Identifier, "Height", 2, 8}, {TTokenKind::Punctuation, "=", 2, 15},
      {TTokenKind::Punctuation, "-", 2, 17},    {TTokenKind::Integer, "11", 2, 18},
      {TTokenKind::Identifier, "X", 3, 2},      {TTokenKind::Punctuation, "=", 3, 4},
      {TTokenKind::Float, "1.5e3", 3, 6},       {TTokenKind::String, "a", 3, 12},
      {TTokenKind::Identifier, "end", 4, 1},    {TTokenKind::End, "", 4, 4},
  };
  // Stops the test on a wrong count, since the loop and the fixed indexes 9 and 12 below would
  // read past a shorter vector.
  ASSERT_EQ(tokens.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tokens[i].Kind, expected[i].Kind);
    EXPECT_EQ(tokens[i].Text, expected[i].Text);
    EXPECT_EQ(tokens[i].Position.Line, expected[i].Line);
    EXPECT_EQ(tokens[i].Position.Column, expected[i].Column);
  }
  // Token 9 is the 11 of "-11". The minus is a token of its own, so the lexer's integer is an
  // unsigned magnitude and the sign is left to the parser.
  EXPECT_EQ(tokens[9].Integer, 11u);
  EXPECT_DOUBLE_EQ(tokens[12].Float, 1500.0);
}

TEST(FormLexer, ReadsNumbersInTheirForms) {
  struct Case {
    std::string Text;
    TTokenKind Kind;
    std::uint64_t Integer;
    double Float;
  };
  // The field that does not match the kind is expected to stay 0. Magnitudes above INT64_MAX pass
  // here, because the lexer cannot know whether a minus came before; the parser refuses
  // 9223372036854775808 when none did.
  const std::vector<Case> cases{
      {"0", TTokenKind::Integer, 0, 0},
      {"$FF", TTokenKind::Integer, 255, 0},
      {"$7fffFFFFffffFFFF", TTokenKind::Integer, 0x7FFFFFFFFFFFFFFFu, 0},
      {"9223372036854775808", TTokenKind::Integer, 9223372036854775808u, 0},  // the magnitude of INT64_MIN
      {"0.25", TTokenKind::Float, 0, 0.25},
      {"2E-2", TTokenKind::Float, 0, 0.02},
      {"1e+2", TTokenKind::Float, 0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    const std::vector<TToken> tokens = Tokens(c.Text);
    // Number plus End: a dot, an exponent or its sign split off as a separate token would raise
    // the count.
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].Kind, c.Kind);
    EXPECT_EQ(tokens[0].Integer, c.Integer);
    EXPECT_DOUBLE_EQ(tokens[0].Float, c.Float);
  }
}

TEST(FormLexer, JoinsQuotedSegmentsAndCharacterCodesIntoOneUtf8String) {
  struct Case {
    std::string Text;
    std::string Value;
  };
  // Adjacent segments, or segments linked by '+', become one token. In "''''" the outer quotes
  // delimit and the inner pair stands for one quote. A UTF-16 pair is combined before encoding:
  // D83D and DE00 give 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, hence the same four bytes as
  // #$1F600. The "#0" value needs the counted constructor, as a plain literal would end at the
  // NUL, and "\x9F" is split from "e" because the escape would otherwise take the e as a hex
  // digit.
  const std::vector<Case> cases{
      {"''", ""},
      {"'it''s'", "it's"},
      {"''''", "'"},
      {"#39", "'"},
      {"'a'#13#10'b'", "a\r\nb"},
      {"'a' + 'b'", "ab"},
      {"'a' +\n   #$41 + 'c'", "aAc"},
      {"#233", "\xC3\xA9"},
      {"#$1F600", "\xF0\x9F\x98\x80"},
      {"#0", std::string(1, '\0')},
      {"'Gr\xC3\xBC\xC3\x9F" "e'", "Gr\xC3\xBC\xC3\x9F" "e"},
      {"'tab\there'", "tab\there"},
      // A character beyond U+FFFF as the pair of UTF-16 codes that writers for UTF-16 strings store.
      {"#$D83D#$DE00", "\xF0\x9F\x98\x80"},
      {"#55357#56832", "\xF0\x9F\x98\x80"},
      {"'a'#$d83d#$de00'b'", "a\xF0\x9F\x98\x80" "b"},
      {"#$DBFF#$DFFF", "\xF4\x8F\xBF\xBF"},
      {"#$D800 +\n  #$DC00", "\xF0\x90\x80\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    const std::vector<TToken> tokens = Tokens(c.Text);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].Kind, TTokenKind::String);
    EXPECT_EQ(tokens[0].Text, c.Value);
  }
}

TEST(FormLexer, KeepsSeparateStringsApartWithoutAPlus) {
  // Whitespace alone does not join strings, and stored lists depend on that: their lines follow
  // one another without a separator. The five tokens are the two parentheses, the two strings and
  // End.
  const std::vector<TToken> tokens = Tokens("( 'one'\n  'two' )");
  ASSERT_EQ(tokens.size(), 5u);
  EXPECT_EQ(tokens[1].Text, "one");
  EXPECT_EQ(tokens[2].Text, "two");
  EXPECT_EQ(tokens[2].Position.Line, 2);
}

TEST(FormLexer, CountsColumnsInCharactersAndSkipsAByteOrderMark) {
  // The mark takes no column, so the opening quote is at 1. The two-byte and three-byte characters
  // take columns 2 and 3, the closing quote 4 and the space 5, leaving x at 6; counting bytes
  // would give 9.
  const std::vector<TToken> tokens = Tokens("\xEF\xBB\xBF" "'\xC3\xA9\xE2\x82\xAC' x");
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[0].Position.Column, 1);
  EXPECT_EQ(tokens[1].Position.Column, 6);
}

TEST(FormLexer, ComparesKeywordsWithoutCase) {
  const std::vector<TToken> tokens = Tokens("OBJECT End");
  EXPECT_TRUE(tokens[0].IsKeyword("object"));
  EXPECT_TRUE(tokens[1].IsKeyword("end"));
  // The whole word must match; a token that is merely a prefix of the keyword does not count.
  EXPECT_FALSE(tokens[1].IsKeyword("ends"));
}

TEST(FormLexer, ReportsMalformedTextAtTheOffendingCharacter) {
  struct Case {
    std::string Text;
    int Line;
    int Column;
    std::string Message;
  };
  // An unterminated string is reported at its opening quote, while a missing piece is reported
  // where it should have stood: "'a' +" has five characters, so its error is at column 6. In
  // "#$D83D#$D83D#$DE00" the first code fails although a valid pair follows, since a first half
  // must be followed directly by a second half. 1114112 is 0x110000, one past the last Unicode
  // character.
  const std::vector<Case> cases{
      {"'abc", 1, 1, "unterminated string"},
      {"x = 'ab\ncd'", 1, 5, "unterminated string"},
      {"'a' 'b'#", 1, 9, "expected a character code"},
      {"'a' +", 1, 6, "expected a string after '+'"},
      {"'a' + x", 1, 7, "expected a string after '+'"},
      {"#1114112", 1, 1, "#1114112 is not a character"},
      {"#$D800", 1, 1, "#$D800 is not a character: it is the first half of a UTF-16 pair"},
      {"'a'#$DE00", 1, 4, "#$DE00 is not a character: it is the second half of a UTF-16 pair"},
      {"#56832#55357", 1, 1, "#56832 is not a character: it is the second half"},
      {"x = #$D83D'x'", 1, 5, "#$D83D is not a character: it is the first half"},
      {"#$D83D#65", 1, 1, "#$D83D is not a character: it is the first half"},
      {"#$D83D#$D83D#$DE00", 1, 1, "#$D83D is not a character: it is the first half"},
      {"'ab' #$D83D end", 1, 6, "#$D83D is not a character: it is the first half"},
      {"#99999999999999999999999", 1, 1, "is not a character"},
      {"'a\x01'", 1, 3, "control character #1"},
      {"'a\x7F'", 1, 3, "control character #127"},
      {"'ab\xC3'", 1, 4, "invalid UTF-8"},
      {"'\xC0\x80'", 1, 2, "invalid UTF-8"},             // overlong
      {"'\xED\xA0\x80'", 1, 2, "invalid UTF-8"},         // a surrogate
      {"x \xC3\xA9", 1, 3, "unexpected character U+00E9"},
      {"x\n \xFF", 2, 2, "invalid UTF-8"},
      {"a @", 1, 3, "unexpected character '@'"},
      {"\x01", 1, 1, "unexpected control character #1"},
      {"12abc", 1, 3, "in a number"},
      {"99999999999999999999", 1, 1, "out of range"},
      {"$", 1, 2, "expected hex digits"},
      {"$10000000000000000", 1, 1, "out of range"},
      {"1e999", 1, 1, "out of range"},
      {"'\xC3\xA9' '\xC3\xA9", 1, 5, "unterminated string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    try {
      Tokens(c.Text);
      ADD_FAILURE() << "no error";
    } catch (const ui::EReadError& e) {
      EXPECT_EQ(e.Line(), c.Line);
      EXPECT_EQ(e.Column(), c.Column);
      // The table holds fragments of the messages, so a substring search is enough, and the full
      // text is printed on a mismatch.
      EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
    }
  }
}

TEST(FormLexer, RefusesTextAndStringsBeyondTheLimits) {
  TReadLimits limits;
  limits.MaxTextSize = 16;
  EXPECT_THROW(Tokens(std::string(17, ' '), limits), ui::EReadError);
  EXPECT_NO_THROW(Tokens(std::string(16, ' '), limits));

  // Starting again from the defaults keeps the text limit of 16 out of the string cases.
  limits = TReadLimits{};
  limits.MaxStringLength = 4;
  EXPECT_NO_THROW(Tokens("'abcd'", limits));
  // The limit applies to the joined value, here five bytes, and not to each quoted segment.
  EXPECT_THROW(Tokens("'abc' + 'de'", limits), ui::EReadError);
  EXPECT_THROW(Tokens("#$1F600#65", limits), ui::EReadError);  // counted in bytes of UTF-8
}

TEST(FormLexer, ReadsBinaryDataAfterABrace) {
  TLexer lexer("{ 0aFF\n  10 } x");
  // ReadBinary expects the opening brace to be consumed already and takes everything through the
  // closing one, so the following Next returns x. The bytes cannot be fetched with Next, because
  // digits running into letters, as in 0aFF, are an error in a number.
  ASSERT_TRUE(lexer.Next().Is('{'));
  EXPECT_EQ(lexer.ReadBinary(), (std::vector<std::uint8_t>{0x0A, 0xFF, 0x10}));
  EXPECT_TRUE(lexer.Next().IsKeyword("x"));

  // Three digits leave the last one without a partner; the text after it runs out before a closing
  // brace. Both must throw instead of returning the bytes read so far.
  TLexer odd("{ 0A1 }");
  odd.Next();
  EXPECT_THROW(odd.ReadBinary(), ui::EReadError);
  TLexer open("{ 0A");
  open.Next();
  EXPECT_THROW(open.ReadBinary(), ui::EReadError);
}

}  // namespace
