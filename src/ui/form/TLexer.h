// Tokens of the stored layout text and the hand-written lexer that makes them.
#pragma once

#include "ZelbranExport.h"

#include "ui/form/LayoutTree.h"
#include "ui/form/ReadLimits.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui::form {

enum class TTokenKind { Identifier, Integer, Float, String, Punctuation, End };

// One token with the position of its first character. Keywords (object, end, item, ...) are plain
// identifiers; the parser compares them with IsKeyword.
struct ZELBRAN_EXPORT TToken {
  TTokenKind Kind = TTokenKind::End;
  TPosition Position;
  // The identifier, the punctuation character, the decoded string (UTF-8), or a number as written.
  std::string Text;
  std::uint64_t Integer = 0;  // an integer's magnitude, at most 2^63; a minus sign is its own token
  double Float = 0;

  bool Is(char punctuation) const { return Kind == TTokenKind::Punctuation && Text.size() == 1 && Text[0] == punctuation; }
  // An identifier equal to word, ASCII case ignored. Inline, as the parser asks it of most tokens.
  bool IsKeyword(std::string_view word) const {
    if (Kind != TTokenKind::Identifier || Text.size() != word.size()) return false;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    for (std::size_t i = 0; i < word.size(); ++i)
      if (lower(Text[i]) != lower(word[i])) return false;
    return true;
  }
};

// Whether text is a layout identifier: a letter or '_', then letters, digits and '_', all ASCII.
ZELBRAN_EXPORT bool IsIdentifier(std::string_view text);

// The token as an error message names it: "identifier Foo", "'='", "end of text", ...
ZELBRAN_EXPORT std::string DescribeToken(const TToken& token);

// Splits a layout text into tokens, one Next() at a time. Strings are quoted segments ('it''s') and
// character codes (#13, #$0D) that follow each other directly or are joined by '+'; a character code is a
// Unicode code point and is stored as UTF-8, and so is the pair of UTF-16 codes of a character beyond
// U+FFFF (#$D83D#$DE00 for U+1F600); half of such a pair without the other is an error. Text inside quotes must be valid UTF-8 without control
// characters other than tab; anything malformed is an EReadError at the offending character, never
// passed on. The lexer keeps a view of the text, which must outlive it.
class ZELBRAN_EXPORT TLexer {
public:
  explicit TLexer(std::string_view text, const TReadLimits& limits = {});

  TToken Next();
  // The same into an existing token, whose buffer is reused.
  void Next(TToken& token);
  // Called right after a '{' token: reads pairs of hex digits, blanks allowed between them, up to and
  // including the closing '}'.
  std::vector<std::uint8_t> ReadBinary();

private:
  char Peek(std::size_t ahead = 0) const { return FPos + ahead < FText.size() ? FText[FPos + ahead] : '\0'; }
  bool AtEnd() const { return FPos >= FText.size(); }
  void Advance();
  // Moves over `count` ASCII characters of one line.
  void AdvanceAscii(std::size_t count) {
    FPos += count;
    FColumn += static_cast<int>(count);
  }
  void SkipBlanks();
  TPosition Here() const { return {FLine, FColumn}; }
  [[noreturn]] void Fail(const std::string& message, TPosition where) const;

  void Begin(TToken& token, TTokenKind kind) const;
  void LexIdentifier(TToken& token);
  void LexNumber(TToken& token);
  void LexHexInteger(TToken& token);
  void LexString(TToken& token);
  void LexQuotedSegment(std::string& value);
  // A character code as written (#233, #$D83D) and its value, which may be half of a UTF-16 pair.
  struct TCharacterCode {
    char32_t Code = 0;
    TPosition Position;
    std::string_view Written;
  };
  // Appends the character of a code to value; the first half of a UTF-16 pair waits in firstHalf for
  // the code of its second half (#$D83D#$DE00 appends U+1F600).
  void LexCharacterCode(std::string& value, std::optional<TCharacterCode>& firstHalf);
  TCharacterCode ReadCharacterCode();
  [[noreturn]] void FailLoneHalf(const TCharacterCode& half) const;
  [[noreturn]] void FailUnexpectedCharacter();

  std::string_view FText;
  TReadLimits FLimits;
  std::size_t FPos = 0;
  int FLine = 1;
  int FColumn = 1;
};

}  // namespace ui::form
