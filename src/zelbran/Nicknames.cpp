// Nicknames in quotes or brackets, found and taken out of a name.
#include "zelbran/Nicknames.h"

#include <array>
#include <cstring>

namespace zelbran {

namespace {

constexpr char kBlank = ' ';
constexpr auto kNone = std::string_view::npos;

// The curly quotes, all three bytes from 0xE2 0x80.
constexpr std::string_view kLeftDouble = "\xE2\x80\x9C";   // “
constexpr std::string_view kRightDouble = "\xE2\x80\x9D";  // ”
constexpr std::string_view kLowDouble = "\xE2\x80\x9E";    // „
constexpr std::string_view kLeftSingle = "\xE2\x80\x98";   // ‘
constexpr std::string_view kRightSingle = "\xE2\x80\x99";  // ’

// The bytes that can start an opening quote or bracket.
constexpr std::array<bool, 256> OpeningBytes() {
  std::array<bool, 256> bytes{};
  for (unsigned char c : {'"', '\'', '(', '['}) bytes[c] = true;
  bytes[0xE2] = true;
  return bytes;
}
constexpr std::array<bool, 256> kOpening = OpeningBytes();

bool EndsWord(std::string_view name, size_t at) {
  return at >= name.size() || name[at] == kBlank || name[at] == ',' || name[at] == '/';
}
bool StartsWord(std::string_view name, size_t at) { return at == 0 || name[at - 1] == kBlank || name[at - 1] == ','; }

// A nickname: [Begin, End) with its quotes or brackets, its text [TextBegin, TextEnd).
struct Found {
  size_t Begin = 0, End = 0, TextBegin = 0, TextEnd = 0;
};

// The first of `closers` at or after `from`; a single quote must end a word.
size_t FindCloser(std::string_view name, size_t from, std::string_view closer, bool wordEnd, size_t& length) {
  for (size_t at = name.find(closer, from); at != kNone; at = name.find(closer, at + 1)) {
    if (!wordEnd || EndsWord(name, at + closer.size())) {
      length = closer.size();
      return at;
    }
  }
  return kNone;
}

// The nickname that opens at `at`, if one does: a closing mark follows, around more than blanks.
bool NicknameAt(std::string_view name, size_t at, Found& found) {
  std::string_view closers[2];
  size_t openLength = 1;
  bool wordEnd = false;
  switch (name[at]) {
    case '"': closers[0] = "\""; break;
    case '(': closers[0] = ")"; break;
    case '[': closers[0] = "]"; break;
    case '\'':
      if (!StartsWord(name, at)) return false;
      closers[0] = "'";
      wordEnd = true;
      break;
    default: {
      const std::string_view mark = name.substr(at, 3);
      openLength = 3;
      if (mark == kLeftDouble) {
        closers[0] = kRightDouble;
        closers[1] = kLeftDouble;
      } else if (mark == kLowDouble) {
        closers[0] = kLeftDouble;
        closers[1] = kRightDouble;
      } else if (mark == kLeftSingle && StartsWord(name, at)) {
        closers[0] = kRightSingle;
        wordEnd = true;
      } else {
        return false;
      }
    }
  }
  size_t closeAt = kNone;
  size_t closeLength = 0;
  for (std::string_view closer : closers) {
    if (closer.empty()) continue;
    size_t length = 0;
    const size_t candidate = FindCloser(name, at + openLength, closer, wordEnd, length);
    if (candidate < closeAt) {
      closeAt = candidate;
      closeLength = length;
    }
  }
  // Quotes or brackets across a comma hold no nickname: they open in one piece of the name and close in
  // another.
  if (closeAt == kNone || name.substr(at, closeAt - at).find(',') != kNone) return false;
  size_t textBegin = at + openLength;
  size_t textEnd = closeAt;
  while (textBegin < textEnd && name[textBegin] == kBlank) ++textBegin;
  while (textEnd > textBegin && name[textEnd - 1] == kBlank) --textEnd;
  if (textBegin == textEnd) return false;
  found = {at, closeAt + closeLength, textBegin, textEnd};
  return true;
}

// The first nickname at or after `from`.
// Whether the quotes of `found` are all that stands in front of the first comma (""Franců Franců",
// Jan"): they group the surname, as a spreadsheet's quotes do, rather than add a nickname to it.
bool QuotesAWholePiece(std::string_view name, const Found& found) {
  if (name[found.Begin] != '"') return false;
  size_t before = found.Begin;
  while (before > 0 && name[before - 1] == kBlank) --before;
  size_t after = found.End;
  while (after < name.size() && name[after] == kBlank) ++after;
  return before == 0 && (after == name.size() || name[after] == ',');
}

bool NextNickname(std::string_view name, size_t from, Found& found) {
  for (size_t at = from; at < name.size(); ++at)
    if (kOpening[static_cast<unsigned char>(name[at])] && NicknameAt(name, at, found)) {
      if (!QuotesAWholePiece(name, found)) return true;
      at = found.End - 1;
    }
  return false;
}

}  // namespace

size_t NicknameCut::InName(size_t at) const {
  size_t i = Pieces.size();
  while (i > 1 && Pieces[i - 1].At > at) --i;
  if (i == 0) return at;
  return Pieces[i - 1].From + (at - Pieces[i - 1].At);
}

bool CutNicknames(std::string_view name, NicknameCut& cut) {
  Found found;
  if (!NextNickname(name, 0, found)) return false;
  cut.Text.clear();
  cut.Nickname.clear();
  cut.Pieces.clear();
  cut.Pieces.push_back({0, 0});
  size_t kept = 0;  // the name from here on is not yet looked at
  do {
    cut.Text.append(name.substr(kept, found.Begin - kept));
    size_t end = found.End;
    // One blank next to the nickname goes with it: the one in front, else the one behind.
    if (!cut.Text.empty() && cut.Text.back() == kBlank)
      cut.Text.pop_back();
    else if (end < name.size() && name[end] == kBlank)
      ++end;
    if (!cut.Nickname.empty()) cut.Nickname.push_back(kBlank);
    cut.Nickname.append(name.substr(found.TextBegin, found.TextEnd - found.TextBegin));
    kept = end;
    cut.Pieces.push_back({cut.Text.size(), kept});
  } while (NextNickname(name, kept, found));
  cut.Text.append(name.substr(kept));
  return true;
}

}  // namespace zelbran
