// The layout lexer: identifiers, numbers, strings and punctuation with their positions.
#include "ui/form/TLexer.h"

#include "ui/core/Exception.h"
#include "ui/core/Utf8.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <system_error>

namespace ui::form {

namespace {

// Turns the layout text into tokens in one forward pass. Next skips blanks, looks at one character
// and hands over to the matching Lex method, which fills the token and leaves FPos behind the last
// character it took. FPos, FLine and FColumn have to move together: Advance does this for one
// character, while SkipBlanks, AdvanceAscii and LexQuotedSegment have shortcuts that must count
// the same way. Malformed text leaves through Fail as an exception, with no recovery. ReadBinary
// works on raw characters instead of tokens, so it must start right behind the brace.
constexpr std::string_view kPunctuation = ":=[](),.+-<>{}";
constexpr std::uint64_t kLargestMagnitude = std::uint64_t{1} << 63;  // the magnitude of the smallest int64
// Counted in bytes and tested before each character, so the shown part may run over a little: 23
// bytes and then a four-byte character make 27.
constexpr std::size_t kShownStringLength = 24;

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The characters that may follow the first of an identifier, as a table: the lexer asks it of every one.
constexpr auto kIdentifierTail = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 256; ++c)
    table[static_cast<std::size_t>(c)] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
                                         (c >= '0' && c <= '9');
  return table;
}();
// Without the cast, a byte such as 0xC3 would be negative where char is signed, and would index
// far outside the table.
bool IsIdentifierTail(char c) { return kIdentifierTail[static_cast<unsigned char>(c)]; }
// The -1 also covers the '\0' that Peek gives past the end, so loops over digits stop there by
// themselves.
int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The halves of a UTF-16 pair, which layouts written for UTF-16 strings store as two character codes.
bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool IsSurrogate(char32_t c) { return IsHighSurrogate(c) || IsLowSurrogate(c); }
// The character of a pair: #$D83D#$DE00 is U+1F600.
char32_t JoinSurrogates(char32_t high, char32_t low) { return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00); }

std::string CodeName(char32_t c) {
  char buffer[16];
  // Even eight hex digits need only 11 bytes with the prefix and the terminator, so the buffer
  // cannot cut the name.
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return buffer;
}

}  // namespace

bool IsIdentifier(std::string_view text) {
  // The empty test has to come first, as an empty view has no text[0].
  if (text.empty() || !IsLetter(text[0])) return false;
  for (char c : text)
    if (!IsLetter(c) && !IsDigit(c)) return false;
  return true;
}

std::string DescribeToken(const TToken& token) {
  switch (token.Kind) {
    case TTokenKind::Identifier: return "identifier " + token.Text;
    case TTokenKind::Integer: return "integer " + token.Text;
    case TTokenKind::Float: return "number " + token.Text;
    case TTokenKind::String: {
      // Cut short at a character boundary, so that the message stays valid UTF-8, and kept on one line.
      std::string shown;
      std::size_t pos = 0;
      while (pos < token.Text.size() && shown.size() < kShownStringLength) {
        const std::size_t from = pos;
        const auto c = DecodeUtf8(token.Text, pos);
        if (!c) break;
        if (*c < 0x20 || *c == 0x7F)
          shown.push_back('?');
        else
          shown.append(token.Text, from, pos - from);
      }
      // pos falls short of the end when the length limit or an undecodable byte stopped the loop.
      // 24 ASCII letters are shown whole, while 25 are cut to 24 and get the dots.
      return "string '" + shown + (pos < token.Text.size() ? "...'" : "'");
    }
    case TTokenKind::Punctuation: return "'" + token.Text + "'";
    case TTokenKind::End: return "end of text";
  }
  return "token";
}

TLexer::TLexer(std::string_view text, const TReadLimits& limits) : FText(text), FLimits(limits) {
  if (FText.size() > FLimits.MaxTextSize) Fail(TextTooLongMessage(FText.size(), FLimits), Here());
  // A byte-order mark is not part of the layout; skipping it leaves columns as an editor shows them.
  if (FText.substr(0, 3) == "\xEF\xBB\xBF") FPos = 3;
}

// The caller must know that a character is left, since the index is not checked.
void TLexer::Advance() {
  const char c = FText[FPos++];
  // FPos is already behind c, so Peek sees its successor. In CR LF the CR changes no count and the
  // LF ends the line; a CR at the very end of the text counts as a line end, as Peek then gives
  // '\0'.
  if (c == '\n' || (c == '\r' && Peek() != '\n')) {
    ++FLine;
    FColumn = 1;
  } else if (c != '\r' && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
    ++FColumn;  // continuation bytes belong to the character already counted
  }
}

void TLexer::SkipBlanks() {
  // Advance's line and column counting, for blanks only: CR LF is one line end, a lone CR is one too.
  const std::size_t size = FText.size();
  while (FPos < size) {
    const char c = FText[FPos];
    if (c == ' ') {
      // Indents are long runs of spaces.
      std::size_t end = FPos + 1;
      while (end < size && FText[end] == ' ') ++end;
      // Three spaces starting at column 5 lead to column 8.
      FColumn += static_cast<int>(end - FPos);
      FPos = end;
      continue;
    }
    // A tab counts as one column, whatever width it is displayed with, just as in Advance.
    if (c == '\t') {
      ++FColumn;
    } else if (c == '\n' || (c == '\r' && (FPos + 1 >= size || FText[FPos + 1] != '\n'))) {
      ++FLine;
      FColumn = 1;
    } else if (c != '\r') {
      return;
    }
    // The CR of a CR LF arrives here with no count changed; the LF ends the line in the next
    // round.
    ++FPos;
  }
}

void TLexer::Fail(const std::string& message, TPosition where) const {
  throw EReadError(message, where.Line, where.Column);
}

// Records the current position, so it must run before the first character of the token is taken.
void TLexer::Begin(TToken& token, TTokenKind kind) const {
  token.Kind = kind;
  token.Position = Here();
  token.Text.clear();  // keeps its buffer for the next token
  // LexHexInteger builds its value up from this zero.
  token.Integer = 0;
  token.Float = 0;
}

TToken TLexer::Next() {
  TToken token;
  Next(token);
  return token;
}

void TLexer::Next(TToken& token) {
  SkipBlanks();
  // At the end of the text this is already the finished token, and further calls give End again.
  // Otherwise the Lex methods call Begin again with their own kind, still at the same position.
  Begin(token, TTokenKind::End);
  // AtEnd decides this, not Peek: a NUL byte inside the text also peeks as '\0', but must be
  // reported instead of ending the layout early.
  if (AtEnd()) return;
  const char c = Peek();
  if (IsLetter(c)) return LexIdentifier(token);
  if (IsDigit(c)) return LexNumber(token);
  if (c == '$') return LexHexInteger(token);
  if (c == '\'' || c == '#') return LexString(token);
  if (kPunctuation.find(c) != std::string_view::npos) {
    token.Kind = TTokenKind::Punctuation;
    token.Text.push_back(c);
    Advance();
    return;
  }
  FailUnexpectedCharacter();
}

void TLexer::FailUnexpectedCharacter() {
  // Decoding moves a copy, so FPos stays on the offending character.
  std::size_t pos = FPos;
  const auto c = DecodeUtf8(FText, pos);
  if (!c) Fail("invalid UTF-8 byte in the layout", Here());
  if (*c < 0x20 || *c == 0x7F) Fail("unexpected control character #" + std::to_string(*c), Here());
  // Control characters are gone by now, so this is printable ASCII and the cast to char loses
  // nothing.
  if (*c < 0x80) Fail(std::string("unexpected character '") + static_cast<char>(*c) + "'", Here());
  Fail("unexpected character " + CodeName(*c) + " outside a string", Here());
}

void TLexer::LexIdentifier(TToken& token) {
  Begin(token, TTokenKind::Identifier);
  // Next has already found a letter here, so the loop only needs the test for the following
  // characters and the identifier is never empty.
  const std::size_t start = FPos;
  std::size_t end = start;
  while (end < FText.size() && IsIdentifierTail(FText[end])) ++end;
  // The shortcut is allowed because the table admits only ASCII characters and no line ends.
  AdvanceAscii(end - start);
  token.Text.append(FText.data() + start, end - start);  // Begin emptied it
}

// First finds how far the number reaches, then converts the copied text as a whole, as a double if
// a fraction or an exponent was seen and as an integer otherwise.
void TLexer::LexNumber(TToken& token) {
  Begin(token, TTokenKind::Integer);
  const std::size_t start = FPos;
  while (IsDigit(Peek())) AdvanceAscii(1);
  bool isFloat = false;
  // A dot belongs to the number only with a digit behind it: 1.5 is one token, but "1." gives the
  // integer 1 and leaves the dot as punctuation.
  if (Peek() == '.' && IsDigit(Peek(1))) {
    isFloat = true;
    Advance();
    while (IsDigit(Peek())) Advance();
  }
  // 2e5 and 2e-5 are taken. In "2e" or "2e+" no digit follows, so the 'e' stays and is refused as
  // a letter below.
  if ((Peek() == 'e' || Peek() == 'E') &&
      (IsDigit(Peek(1)) || ((Peek(1) == '+' || Peek(1) == '-') && IsDigit(Peek(2))))) {
    isFloat = true;
    Advance();
    if (Peek() == '+' || Peek() == '-') Advance();
    while (IsDigit(Peek())) Advance();
  }
  // Without this, 12abc would split into a number and an identifier.
  if (IsLetter(Peek())) Fail("unexpected character '" + std::string(1, Peek()) + "' in a number", Here());
  token.Text.append(FText.data() + start, FPos - start);
  const char* first = token.Text.data();
  const char* last = first + token.Text.size();
  if (isFloat) {
    token.Kind = TTokenKind::Float;
    const auto [end, error] = std::from_chars(first, last, token.Float);
    // 1e999, for example, is well formed but fits no double, which from_chars reports as an error.
    if (error != std::errc() || end != last) Fail("number " + token.Text + " is out of range", token.Position);
    return;
  }
  const auto [end, error] = std::from_chars(first, last, token.Integer);
  // The bound lets 9223372036854775808 through and stops at 9223372036854775809. Whether the
  // former is allowed depends on the sign, which only the parser knows.
  if (error != std::errc() || end != last || token.Integer > kLargestMagnitude)
    Fail("integer " + token.Text + " is out of range", token.Position);
}

void TLexer::LexHexInteger(TToken& token) {
  Begin(token, TTokenKind::Integer);
  const std::size_t start = FPos;
  Advance();  // $
  if (HexDigit(Peek()) < 0) Fail("expected hex digits after '$'", Here());
  while (HexDigit(Peek()) >= 0) {
    // Tested before multiplying, so that the value cannot wrap: at most 2^59 goes on, and 2^59 *
    // 16 + 15 still fits 64 bits. The exact limit is tested after the loop, where
    // $8000000000000000 passes and $8000000000000001 fails.
    if (token.Integer > (kLargestMagnitude >> 4)) Fail("integer is out of range", token.Position);
    token.Integer = token.Integer * 16 + static_cast<std::uint64_t>(HexDigit(Peek()));
    Advance();
  }
  if (token.Integer > kLargestMagnitude) Fail("integer is out of range", token.Position);
  if (IsLetter(Peek())) Fail("unexpected character '" + std::string(1, Peek()) + "' in a number", Here());
  token.Text.append(FText.data() + start, FPos - start);
}

// Each round takes one quoted segment or one character code. firstHalf outlives the round, so the
// two codes of a pair may also be joined by '+'.
void TLexer::LexString(TToken& token) {
  Begin(token, TTokenKind::String);
  // The first half of a UTF-16 pair, kept until the code of its second half follows.
  std::optional<TCharacterCode> firstHalf;
  for (;;) {
    if (Peek() == '\'') {
      if (firstHalf) FailLoneHalf(*firstHalf);
      LexQuotedSegment(token.Text);
    } else {
      LexCharacterCode(token.Text, firstHalf);
    }
    // The size is in bytes and is tested after each segment, so the text can pass the limit by one
    // segment before this throws.
    if (token.Text.size() > FLimits.MaxStringLength) Fail(StringTooLongMessage(FLimits), token.Position);
    if (Peek() == '\'' || Peek() == '#') continue;
    // Line ends are skipped too, so the '+' may stand on the next line. Without a '+', two strings
    // separated by blanks stay two tokens, which is how the lines of a stored list are told apart.
    SkipBlanks();
    if (Peek() != '+') {
      if (firstHalf) FailLoneHalf(*firstHalf);
      return;
    }
    Advance();
    SkipBlanks();
    if (Peek() != '\'' && Peek() != '#') Fail("expected a string after '+'", Here());
  }
}

void TLexer::LexQuotedSegment(std::string& value) {
  const TPosition opening = Here();
  Advance();
  for (;;) {
    // Reported at the opening quote, as the end of the line says little about which string was
    // left open.
    if (AtEnd() || Peek() == '\n' || Peek() == '\r') Fail("unterminated string", opening);
    const char c = Peek();
    if (c == '\'') {
      Advance();
      if (Peek() != '\'') return;  // the closing quote; '' stands for one quote
      value.push_back('\'');
      Advance();
      continue;
    }
    const auto byte = static_cast<unsigned char>(c);
    // A run of printable ASCII characters other than the quote goes in at once.
    std::size_t run = FPos;
    while (run < FText.size()) {
      const auto b = static_cast<unsigned char>(FText[run]);
      if (b == '\'' || b >= 0x7F || (b < 0x20 && b != '\t')) break;
      ++run;
    }
    // An empty run means a control character, DEL or a byte from 0x80 up, as the quote was handled
    // above.
    if (run > FPos) {
      value.append(FText.data() + FPos, run - FPos);
      AdvanceAscii(run - FPos);
      continue;
    }
    if (byte < 0x80) {
      if ((byte < 0x20 && c != '\t') || byte == 0x7F)
        Fail("control character #" + std::to_string(byte) + " inside quotes; write it as #" +
                 std::to_string(byte) + " outside them",
             Here());
      value.push_back(c);
      Advance();
      continue;
    }
    std::size_t end = FPos;
    if (!DecodeUtf8(FText, end)) Fail("invalid UTF-8 in a string", Here());
    // One character of several bytes: one column.
    value.append(FText.data() + FPos, end - FPos);
    FPos = end;
    ++FColumn;
  }
}

void TLexer::LexCharacterCode(std::string& value, std::optional<TCharacterCode>& firstHalf) {
  const TCharacterCode code = ReadCharacterCode();
  if (firstHalf) {
    // The error names the waiting first half at its own position, not the code that failed to
    // complete it.
    if (!IsLowSurrogate(code.Code)) FailLoneHalf(*firstHalf);
    // For #$D83D#$DE00 this is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    AppendUtf8(value, JoinSurrogates(firstHalf->Code, code.Code));
    // Left set, the half would be reported as a lone one by LexString.
    firstHalf.reset();
  } else if (IsHighSurrogate(code.Code)) {
    firstHalf = code;
  } else {
    if (IsLowSurrogate(code.Code)) FailLoneHalf(code);
    AppendUtf8(value, code.Code);
  }
}

TLexer::TCharacterCode TLexer::ReadCharacterCode() {
  TCharacterCode result;
  result.Position = Here();
  const std::size_t start = FPos;
  Advance();  // #
  std::uint64_t code = 0;
  const bool hex = Peek() == '$';
  if (hex) Advance();
  const int base = hex ? 16 : 10;
  const auto digit = [&](char c) { return hex ? HexDigit(c) : (IsDigit(c) ? c - '0' : -1); };
  if (digit(Peek()) < 0) Fail("expected a character code after '#'", Here());
  while (digit(Peek()) >= 0) {
    // Past the largest code point the value is wrong anyway; stop growing it so that it cannot overflow.
    if (code <= kMaxCodePoint) code = code * static_cast<unsigned>(base) + static_cast<unsigned>(digit(Peek()));
    // Digits are consumed even when the value has stopped growing, so that Written holds the whole
    // code for the message.
    Advance();
  }
  // A view into the layout text, not a copy.
  result.Written = FText.substr(start, FPos - start);
  result.Code = static_cast<char32_t>(code);
  // Surrogate halves pass here, because only LexCharacterCode can tell whether they form a pair.
  if (code > kMaxCodePoint || (!IsValidCodePoint(result.Code) && !IsSurrogate(result.Code)))
    Fail("character code " + std::string(result.Written) + " is not a character", result.Position);
  return result;
}

void TLexer::FailLoneHalf(const TCharacterCode& half) const {
  Fail("character code " + std::string(half.Written) + " is not a character: " +
           (IsHighSurrogate(half.Code) ? "it is the first half of a UTF-16 pair, and no code of a second half follows it"
                                       : "it is the second half of a UTF-16 pair, and no code of a first half comes before it"),
       half.Position);
}

std::vector<std::uint8_t> TLexer::ReadBinary() {
  std::vector<std::uint8_t> bytes;
  for (;;) {
    SkipBlanks();
    if (Peek() == '}') {
      Advance();
      return bytes;
    }
    if (AtEnd()) Fail("unterminated binary data: expected '}'", Here());
    const TPosition at = Here();
    const int high = HexDigit(Peek());
    // The two digits of a pair must touch: "0A 1F" is two bytes, while "0 A" is an error.
    const int low = HexDigit(Peek(1));
    if (high < 0 || low < 0) Fail("expected a pair of hex digits in binary data", at);
    Advance();
    Advance();
    // Tested before adding, so the data never holds more than MaxStringLength bytes; strings and
    // binary data share this limit.
    if (bytes.size() >= FLimits.MaxStringLength)
      Fail(BinaryTooLongMessage(FLimits), at);
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
}

}  // namespace ui::form
