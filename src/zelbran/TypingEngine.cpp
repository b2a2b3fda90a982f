// The typing engine: the structural rules and the casing run on a working copy of the text after each
// change, and the bookkeeping that they need from one change to the next.
#include "zelbran/TypingEngine.h"

#include "ui/core/LocaleCollator.h"
#include "ui/core/Utf8.h"
#include "zelbran/NameCase.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

namespace zelbran {

namespace {

constexpr char32_t kBlank = U' ';

// An inserted run is typed character by character into the working copy while the text is at most this
// long: a name always is, and the cost of typing grows with the square of the length. A longer run is
// formatted as if only its last character had been typed, with every word of it cased.
constexpr size_t kTypedRunText = 1024;
// Texts up to this long are cased whole, so that every word's place in the name shows; in a longer one the
// caser is given a few words on either side of the words it cases.
constexpr size_t kWholeTextCasing = 1024;
constexpr int kContextWords = 4;

// The text is valid UTF-8 (the edit box repairs what it is given).
using ui::ToCodePoints;
using ui::ToUtf8;

bool IsSmall(char32_t c) { return c < 0x80 ? c >= U'a' && c <= U'z' : u_islower(static_cast<UChar32>(c)) != 0; }
bool IsCapital(char32_t c) {
  return c < 0x80 ? c >= U'A' && c <= U'Z' : u_isupper(static_cast<UChar32>(c)) || u_istitle(static_cast<UChar32>(c));
}
bool IsLetter(char32_t c) {
  return c < 0x80 ? (c | 0x20) >= U'a' && (c | 0x20) <= U'z' : (U_GET_GC_MASK(c) & U_GC_L_MASK) != 0;
}
// What separates the words of a name, as the caser reads them: white space and the comma.
bool IsWordBreak(char32_t c) {
  if (c < 0x80) return c == U' ' || c == U',' || (c >= U'\t' && c <= U'\r');
  return u_isUWhiteSpace(static_cast<UChar32>(c)) != 0;
}
// A letter compared without regard to case, for the suffix list.
char32_t Folded(char32_t c) {
  if (c < 0x80) return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
  return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
}

// "sm" typed at the end of a word that goes on ("Smith") would read as the initials "SM" at its second key
// and lose the capital at its third. While a word of two or three consonants is typed, it gets only its
// first capital; the initials come when the word is done (the word before the caret is cased again).
// Roman numerals (of x and v) and listed suffixes are not initials.
bool LooksLikeInitials(std::u32string_view word, std::u32string_view cased, const std::vector<std::u32string>& suffixes) {
  if (word.size() < 2 || word.size() > 3) return false;
  bool numeral = true;
  std::u32string key;
  for (size_t k = 0; k < word.size(); ++k) {
    const char32_t c = word[k] | 0x20;
    if (word[k] >= 0x80 || c < U'a' || c > U'z' || std::u32string_view(U"aeiouy").find(c) != std::u32string_view::npos)
      return false;
    if (cased[k] < U'A' || cased[k] > U'Z') return false;
    numeral = numeral && (c == U'v' || c == U'x');
    key.push_back(c - U'a' + U'A');
  }
  return !numeral && std::find(suffixes.begin(), suffixes.end(), key) == suffixes.end();
}

// The lengths of what two texts share at their start and, after that, at their end: what lies between is
// all that differs.
std::pair<size_t, size_t> SharedEnds(std::u32string_view a, std::u32string_view b) {
  size_t front = 0;
  while (front < a.size() && front < b.size() && a[front] == b[front]) ++front;
  size_t back = 0;
  while (back < a.size() - front && back < b.size() - front && a[a.size() - 1 - back] == b[b.size() - 1 - back])
    ++back;
  return {front, back};
}

bool Holds(const std::vector<int>& offsets, int k) { return std::binary_search(offsets.begin(), offsets.end(), k); }

void Toggle(std::vector<int>& offsets, int k) {
  const auto it = std::lower_bound(offsets.begin(), offsets.end(), k);
  if (it != offsets.end() && *it == k)
    offsets.erase(it);
  else
    offsets.insert(it, k);
}

// Offsets moved by a change that replaced [front, oldEnd) and shifted what follows by `shift`; those in the
// replaced range are gone.
void Follow(std::vector<int>& offsets, int front, int oldEnd, int shift) {
  if (offsets.empty()) return;
  std::vector<int> moved;
  moved.reserve(offsets.size());
  for (int k : offsets) {
    if (k < front)
      moved.push_back(k);
    else if (k >= oldEnd)
      moved.push_back(k + shift);
  }
  offsets = std::move(moved);
}

template <class Where>
void Map(std::vector<int>& offsets, Where where) {
  if (offsets.empty()) return;
  std::vector<int> moved;
  moved.reserve(offsets.size());
  for (int k : offsets)
    if (const int to = where(k); to >= 0) moved.push_back(to);
  std::sort(moved.begin(), moved.end());
  offsets = std::move(moved);
}

// The word that [from, to) touches at each end, widened to whole words: [from, to) itself when it lies
// between words.
std::pair<int, int> WholeWords(const std::u32string& text, int from, int to) {
  const int n = static_cast<int>(text.size());
  while (from > 0 && !IsWordBreak(text[from - 1])) --from;
  while (to < n && !IsWordBreak(text[to])) ++to;
  return {from, to};
}

// The start of the word that ends last before offset `at`, or -1.
int WordBefore(const std::u32string& text, int at) {
  int p = at;
  while (p > 0 && IsWordBreak(text[p - 1])) --p;
  if (p == 0) return -1;
  while (p > 0 && !IsWordBreak(text[p - 1])) --p;
  return p;
}

// The start of the word that begins first at or after offset `at` behind a word break, or -1.
int WordAfter(const std::u32string& text, int at) {
  const int n = static_cast<int>(text.size());
  int p = at;
  while (p < n && !IsWordBreak(text[p])) ++p;
  while (p < n && IsWordBreak(text[p])) ++p;
  return p < n ? p : -1;
}

}  // namespace

// The working copy of one change, as code points with positions counted from 1, and what has to follow
// each character through the rewrites: the caret, which stays right after the character before it (0:
// nothing is before it), the characters that the formatting must leave alone, the letters whose case the
// formatting set, and the characters to be cased when the rules are done. A position outside the text holds
// no character, so every test that names one is false and nothing is read outside the text. The casing
// works with offsets from 0.
class TWorkingCopy {
public:
  // `dotless`: the casing's rules give "ı" for "I" (Turkish), so that a capital "I" that the formatting wrote
  // for a small "i" ("XIV") is kept track of, in `dotted`.
  TWorkingCopy(std::u32string text, int caret, std::vector<int> kept, std::vector<int> cased, bool dotless = false,
               std::vector<int> dotted = {})
      : FText(std::move(text)), FCaret(caret), FKept(std::move(kept)), FCased(std::move(cased)),
        FDotted(std::move(dotted)), FDotless(dotless) {}

  const std::u32string& Text() const { return FText; }
  int Length() const { return static_cast<int>(FText.size()); }
  bool Empty() const { return FText.empty(); }

  bool Holds(int pos) const { return pos >= 1 && pos <= Length(); }
  bool Is(int pos, char32_t c) const { return Holds(pos) && FText[pos - 1] == c; }
  bool IsBlank(int pos) const { return Is(pos, kBlank); }
  // Positions from..to, both included, clipped to the text.
  std::u32string Span(int from, int to) const {
    if (from < 1) from = 1;
    if (to > Length()) to = Length();
    return from > to ? std::u32string() : FText.substr(from - 1, to - from + 1);
  }
  // Whether undo gave this character back, so that the formatting leaves it as it is.
  bool Kept(int pos) const { return KeptAt(pos - 1); }
  bool KeptIn(int from, int to) const {
    auto it = std::lower_bound(FKept.begin(), FKept.end(), from - 1);
    return it != FKept.end() && *it <= to - 1;
  }
  bool KeptAt(int offset) const { return zelbran::Holds(FKept, offset); }
  bool CasedAt(int offset) const { return zelbran::Holds(FCased, offset); }
  bool SuffixMarkedAt(int offset) const { return zelbran::Holds(FSuffixMarks, offset); }
  const std::vector<int>& KeptOffsets() const { return FKept; }
  const std::vector<int>& CasedOffsets() const { return FCased; }
  // The capitals "I" that the formatting wrote for a small "i", under rules where "I" is the capital of "ı".
  const std::vector<int>& DottedOffsets() const { return FDotted; }
  const std::vector<int>& Marked() const { return FMarked; }
  const std::vector<int>& SuffixMarks() const { return FSuffixMarks; }
  // The characters [from, to) are a suffix word that the rules moved.
  void MarkSuffix(int from, int to) {
    for (int k = from; k < to; ++k) FSuffixMarks.push_back(k);
    std::sort(FSuffixMarks.begin(), FSuffixMarks.end());
  }

  int Caret() const { return FCaret; }
  // The caret goes to the front on purpose, where the user goes on typing the name.
  void CaretToFront() { FCaret = 0; }

  // Sets the letter at an offset, keeping track of whether its case is the formatting's.
  void SetLetter(int offset, char32_t c) {
    if (FDotless) {
      // Whether the letter came as a small "i": it is one, or a capital of one that the formatting wrote.
      const char32_t now = FText[offset];
      const bool dotted = zelbran::Holds(FDotted, offset);
      const bool cameDotted = now == U'i' || (now == U'\u0130' && CasedAt(offset)) || dotted;
      if ((c == U'I' && cameDotted) != dotted) Toggle(FDotted, offset);
    }
    if (IsSmall(FText[offset]) != IsSmall(c)) Toggle(FCased, offset);
    FText[offset] = c;
  }

  // Types c at the caret, as the edit box would, and marks it to be cased; `cased`: its case came from the
  // formatting.
  void TypeAtCaret(char32_t c, bool cased, bool dotted = false) {
    const int at = FCaret;
    auto shift = [at](std::vector<int>& offsets) {
      for (auto it = std::lower_bound(offsets.begin(), offsets.end(), at); it != offsets.end(); ++it) ++*it;
    };
    shift(FKept);
    shift(FCased);
    shift(FDotted);
    shift(FMarked);
    shift(FSuffixMarks);
    FText.insert(FText.begin() + at, c);
    if (!IsWordBreak(c)) UnmarkSuffixAround(at);
    FMarked.insert(std::lower_bound(FMarked.begin(), FMarked.end(), at), at);
    if (cased) FCased.insert(std::lower_bound(FCased.begin(), FCased.end(), at), at);
    if (dotted && FDotless && c == U'I') FDotted.insert(std::lower_bound(FDotted.begin(), FDotted.end(), at), at);
    ++FCaret;
  }

  // A moved suffix word that a character typed at `offset` joins ("MD" to "MDx") is a suffix no more, and is
  // cased with the other words.
  void UnmarkSuffixAround(int offset) {
    const bool before = zelbran::Holds(FSuffixMarks, offset - 1), after = zelbran::Holds(FSuffixMarks, offset + 1);
    if (!before && !after) return;
    int from = offset, to = offset + 1;
    while (from > 0 && !IsWordBreak(FText[from - 1])) --from;
    while (to < Length() && !IsWordBreak(FText[to])) ++to;
    const auto first = std::lower_bound(FSuffixMarks.begin(), FSuffixMarks.end(), from);
    FSuffixMarks.erase(first, std::lower_bound(first, FSuffixMarks.end(), to));
  }

  // Replaces the text by `next`. `where` gives the new offset (from 0) of the character at an old offset,
  // or -1 for one that is gone. When the character before the caret is gone, the caret goes to
  // `caretIfGone`, or when none is given, after the nearest character before it that stays.
  template <class Where>
  void Rewrite(std::u32string next, Where where, std::optional<int> caretIfGone = std::nullopt) {
    if (FCaret > 0) {
      int to = where(FCaret - 1);
      if (to < 0 && caretIfGone) {
        FCaret = *caretIfGone;
      } else {
        for (int from = FCaret - 2; to < 0 && from >= 0; --from) to = where(from);
        FCaret = to + 1;
      }
    }
    Map(FKept, where);
    Map(FCased, where);
    Map(FDotted, where);
    Map(FMarked, where);
    Map(FSuffixMarks, where);
    FText = std::move(next);
  }

  // Drops the blanks at the start.
  void TrimLeadingBlanks() {
    int n = 0;
    while (n < Length() && FText[n] == kBlank) ++n;
    if (n == 0) return;
    Rewrite(FText.substr(n), [n](int i) { return i < n ? -1 : i - n; });
  }

private:
  std::u32string FText;
  int FCaret;
  std::vector<int> FKept;
  std::vector<int> FCased;
  std::vector<int> FDotted;
  bool FDotless;
  std::vector<int> FMarked;
  std::vector<int> FSuffixMarks;
};

// One run of the rules over a working copy: the settings, and what the rules have done so far.
struct TTypingEngine::TPass {
  TWorkingCopy& W;
  const TTypingSettings& Settings;
  const std::vector<std::u32string>& Suffixes;
  bool& Deleting;
  int Writes = 0;
  int Passes = 0;  // the most passes that one character needed
  // A comma rule put a blank in front in this change, which the casing's write-back keeps.
  bool BlankInFront = false;
  // The comma rules read the end of the text, where the character just typed stands when the caret is there
  // (a text set by the program is read whole); once one fired, the passes after it go on reading the end.
  bool Program = false;
  bool CommaRules = false;
  // Inside an inserted run the suffixes at the front move only once its last character is in: moved
  // earlier, the rest of the run would be typed in front of their comma.
  bool SuffixesWait = false;
  // The last character of an inserted run of several is in: no more is typed behind it.
  bool RunEnd = false;

  // A rewrite that the rules write back without the blanks in front (when StripSpaces is on).
  void WrittenBack() {
    if (Settings.StripSpaces) W.TrimLeadingBlanks();
    ++Writes;
  }
  // The casing's rewrite, which leaves the blank that a comma rule of the same change put in front.
  void Cased() {
    if (!BlankInFront) return WrittenBack();
    ++Writes;
  }
};

namespace {

using TPass = TTypingEngine::TPass;

// Whether the comma that ends the text follows an earlier one with a word behind it: "Smith, Jr.," (only the
// first comma moves a surname; a suffix stands behind it, and what follows a further comma stays as typed).
bool LaterComma(const TWorkingCopy& w) {
  const std::u32string& text = w.Text();
  const size_t last = static_cast<size_t>(w.Length() - 2);
  if (last == 0) return false;
  const size_t earlier = text.rfind(U',', last - 1);
  if (earlier == std::u32string::npos) return false;
  return text.find_first_not_of(kBlank, earlier + 1) < last;
}

// "Smith, " gives " Smith" with the caret at the front: a surname typed first and ended by a comma and a
// blank goes behind what is typed next, the first name. The blank in front stays. A text that begins with a
// comma has no surname in front of it to move (and the blank would come to stand before that comma).
void MoveSurnameBehindComma(TPass& p) {
  TWorkingCopy& w = p.W;
  const int l = w.Length();
  if (!p.CommaRules || p.Deleting || !w.Is(l - 1, U',') || w.Kept(l - 1) || !w.IsBlank(l) || w.Is(1, U',') ||
      LaterComma(w)) return;
  w.Rewrite(U" " + w.Span(1, l - 2), [l](int i) { return i < l - 2 ? i + 1 : -1; });
  w.CaretToFront();
  ++p.Writes;
  p.BlankInFront = true;
}

// "Smith,a" gives "a Smith": a letter typed straight after the comma moves to the front with it, and the
// caret stays after it. The blank stays. Only the text's first comma ends a surname: "Smith, ,a" stays, as
// the moved "Smith, " would end in a comma and a blank that move it again, the caret to the front.
void MoveSurnameBehindLetter(TPass& p) {
  TWorkingCopy& w = p.W;
  const int l = w.Length();
  if (!p.CommaRules || p.Deleting || !w.Is(l - 1, U',') || w.Kept(l - 1) || w.IsBlank(l) || w.Is(1, U',') ||
      w.Text().find(U',') < static_cast<size_t>(l - 2)) return;
  w.Rewrite(w.Span(l, l) + U" " + w.Span(1, l - 2), [l](int i) { return i == l - 1 ? 0 : i < l - 2 ? i + 2 : -1; });
  ++p.Writes;
  p.BlankInFront = true;
}

// The length of the suffix word at pos: a word that a blank ends and that, without its periods and
// regardless of case, is an entry of the list ("jr." and "Jr" for "Jr.", "p.c." for "PC."); 0 for none.
// "Dcx", "Mbali" or "Iida" merely begin like one. A character that undo gave back keeps the word out.
int SuffixAt(const TWorkingCopy& w, int pos, const std::vector<std::u32string>& suffixes) {
  const std::u32string& text = w.Text();
  int end = pos;  // the position of the blank after the word
  std::u32string key;
  while (w.Holds(end) && !w.IsBlank(end)) {
    if (text[end - 1] != U'.') key.push_back(Folded(text[end - 1]));
    if (key.size() > 64) return 0;
    ++end;
  }
  if (!w.IsBlank(end) || key.empty() || w.KeptIn(pos, end - 1)) return 0;
  return std::find(suffixes.begin(), suffixes.end(), key) != suffixes.end() ? end - pos : 0;
}

// "jr. md tom" gives "tom, jr., md": suffixes at the front move behind the name, as typed, in the order they
// stood; they are cased as suffixes afterwards ("Tom, Jr., MD").
void MoveLeadingSuffixes(TPass& p) {
  TWorkingCopy& w = p.W;
  std::vector<std::pair<int, int>> moved;  // where each stood, and its length
  int rest = 1;
  // Blanks in front, which the write-back drops, stand before no suffix typed behind them: "  PHD Kim" as
  // "PHD Kim". The blank that a comma rule put in front of a moved surname, with the caret before it, stays.
  if (p.Settings.StripSpaces) {
    while (w.IsBlank(rest)) ++rest;
    if (w.Caret() < rest) rest = 1;
  }
  while (const int n = SuffixAt(w, rest, p.Suffixes)) {
    moved.emplace_back(rest, n);
    rest += n + 1;
    if (p.Settings.StripSpaces)
      while (w.IsBlank(rest)) ++rest;
  }
  if (moved.empty()) return;
  // A name behind them that ends in a blank is still being typed: the suffixes wait for its next character,
  // so that no blank comes to stand before the comma; nor does one that ends in a comma.
  // At the end of an inserted run that ends the text nothing more comes: the blanks that end it go behind
  // the suffixes ("jr. kim lee " gives "Kim Lee, Jr. ").
  bool nameBehind = false;
  for (int k = rest; k <= w.Length() && !nameBehind; ++k) nameBehind = !w.IsBlank(k);
  const bool runEnds = p.RunEnd && nameBehind && w.Caret() == w.Length();
  if (rest <= w.Length() && ((w.IsBlank(w.Length()) && !runEnds) || w.Is(w.Length(), U','))) return;
  // Without a name behind them, a suffix whose end the caret stands at may still be typed on ("p.c" before
  // its period): it waits for the blank after it, as the typing would go on at the front once it moved.
  // Typed in front of a name that was there (a surname that a comma moved), they move at once, as key by key.
  if (p.SuffixesWait && !(nameBehind && w.Caret() < rest - 1)) return;
  if (!nameBehind)
    for (const auto& [from, n] : moved)
      if (w.Caret() == from + n - 1) return;
  int nameEnd = w.Length();  // the position of the name's last character, blanks at the end left out
  while (nameEnd >= rest && w.IsBlank(nameEnd)) --nameEnd;
  if (nameEnd < rest) nameEnd = w.Length();
  // Nor do they go behind what a comma begins or ends ("Esq , al- , "): the comma would come to stand in
  // front of the name, or right before their own.
  if (w.Is(rest, U',') || w.Is(nameEnd, U',')) return;
  std::u32string next = w.Span(rest, nameEnd);
  const int restLength = static_cast<int>(next.size());
  std::vector<int> movedTo;  // the new offset of each moved suffix
  for (const auto& [from, n] : moved) {
    next += U", ";
    movedTo.push_back(static_cast<int>(next.size()));
    next += w.Span(from, from + n - 1);
  }
  const int blanksTo = static_cast<int>(next.size());
  next += w.Span(nameEnd + 1, w.Length());
  const bool nameInFront = next.find_first_not_of(kBlank) < static_cast<size_t>(restLength);
  w.Rewrite(std::move(next), [&](int i) {
    if (i >= nameEnd) return blanksTo + i - nameEnd;
    if (i >= rest - 1) return i - (rest - 1);
    for (size_t k = 0; k < moved.size(); ++k) {
      const int offset = i - (moved[k].first - 1);
      if (offset >= 0 && offset < moved[k].second) return movedTo[k] + offset;
    }
    return -1;
  }, 0);
  // Without a name in front of the suffix, the name is typed at the front.
  if (!nameInFront) w.CaretToFront();
  for (size_t k = 0; k < moved.size(); ++k) w.MarkSuffix(movedTo[k], movedTo[k] + moved[k].second);
  p.WrittenBack();
}

// "Gupta, Sr" typed on to "Gupta, Sri" gives "Sri Gupta": a suffix that moved behind the name at once, typed in
// front of a surname that a comma moved, goes back in front when a letter typed at its end makes it a word
// that is no suffix, the first name that the user is typing ("Srinivas", "Mbali", "Esquivel"). "Jr" to "Jr."
// and "II" to "III" stay suffixes. Only the first comma's word moves, and only while it is typed at the end.
void ReturnSuffixTypedOn(TPass& p) {
  TWorkingCopy& w = p.W;
  const std::u32string& text = w.Text();
  const int l = w.Length();
  if (p.Program || p.Deleting || w.Caret() != l || !IsLetter(text[l - 1])) return;
  int from = l - 1;  // the last word's offset, behind ", "
  while (from > 0 && !IsWordBreak(text[from - 1])) --from;
  if (from < 3 || text[from - 1] != kBlank || text[from - 2] != U',') return;
  const size_t comma = static_cast<size_t>(from) - 2;
  if (text.find(U',') != comma) return;
  std::u32string key;
  for (int k = from; k < l; ++k)
    if (text[k] != U'.') key.push_back(Folded(text[k]));
  const auto listed = [&](const std::u32string& k) {
    return std::find(p.Suffixes.begin(), p.Suffixes.end(), k) != p.Suffixes.end();
  };
  if (key.size() < 2 || listed(key) || !listed(key.substr(0, key.size() - 1)) ||
      w.KeptIn(static_cast<int>(comma) + 1, l) || text.find_first_not_of(kBlank) >= comma)
    return;
  const int n = l - from;
  w.Rewrite(text.substr(from) + U" " + text.substr(0, comma), [&](int i) {
    return i >= from ? i - from : i < static_cast<int>(comma) ? i + n + 1 : -1;
  });
  p.WrittenBack();
}

// Whether the name, as its letters came in (before the formatting set the case of any), holds a letter and
// no small letter: typed or pasted in capitals.
bool TypedInCapitals(const TWorkingCopy& w) {
  bool letter = false;
  const std::u32string& text = w.Text();
  for (int k = 0; k < static_cast<int>(text.size()); ++k) {
    const char32_t c = text[k];
    if (!IsLetter(c)) continue;
    if (IsSmall(c) != w.CasedAt(k)) return false;
    letter = letter || IsSmall(c) || IsCapital(c);
  }
  return letter;
}

}  // namespace

TTypingEngine::TTypingEngine() : FCaser(std::make_unique<TNameCaser>(TCaseSettings{})) {}

TTypingEngine::~TTypingEngine() = default;

void TTypingEngine::SetSettings(TTypingSettings settings) {
  if (settings == FSettings) return;
  FFirstWordCased = false;
  const bool casing = settings.Locale != FSettings.Locale || settings.LowerParticles != FSettings.LowerParticles ||
                      settings.KnownSpellings != FSettings.KnownSpellings || settings.Suffixes != FSettings.Suffixes ||
                      settings.Greetings != FSettings.Greetings;
  FSettings = std::move(settings);
  if (casing) {
    TCaseSettings c;
    c.Locale = FSettings.Locale;
    c.LowerParticles = FSettings.LowerParticles;
    c.KnownSpellings = FSettings.KnownSpellings;
    c.Suffixes = FSettings.Suffixes;
    c.Greetings = FSettings.Greetings;
    FCaser = std::make_unique<TNameCaser>(std::move(c));
    FDotless = FCaser->DotlessI();
    FDotted.clear();
  }
  FSuffixes.clear();
  for (const std::string& line : FSettings.Suffixes) {
    std::u32string key;
    for (char32_t c : ToCodePoints(line))
      if (c != U'.') key.push_back(Folded(c));
    if (!key.empty() && key.find(kBlank) == std::u32string::npos) FSuffixes.push_back(std::move(key));
  }
  // "Maria Ng, III": the numerals of generations are suffixes whether or not the list holds them, as the
  // casing and the split read them; those that are given names too ("Vi", "Xi") are not.
  for (const std::u32string numeral : {U"II", U"III", U"IV"})
    if (std::find(FSuffixes.begin(), FSuffixes.end(), numeral) == FSuffixes.end()) FSuffixes.push_back(numeral);
}

void TTypingEngine::Reset() {
  FFirstWordCased = false;
  FDeleting = false;
  FKeySelStart = 0;
  FKept.clear();
  FCased.clear();
  FDotted.clear();
  FUndoable.clear();
  FRedoable.clear();
}

TTypingResult TTypingEngine::Change(const TTextState& before, const TTextState& after, TChangeKind kind) {
  const std::u32string a = ToCodePoints(before.Text);
  std::u32string b = ToCodePoints(after.Text);
  const int length = static_cast<int>(b.size());
  const int caret = std::clamp(after.SelEnd, 0, length);
  auto [front, back] = SharedEnds(a, b);
  TChanged changed{static_cast<int>(front), static_cast<int>(back)};
  // Where equal characters meet, the texts alone cannot tell which of them the edit wrote: an edit of the
  // user ends at the caret, and an insertion of n characters starts n before it.
  if (kind == TChangeKind::Typed || kind == TChangeKind::Inserted || kind == TChangeKind::Backspace ||
      kind == TChangeKind::Delete) {
    const int grown = std::max(0, length - static_cast<int>(a.size()));
    changed.Front = std::max(0, std::min(changed.Front, caret - grown));
    // What follows the edit, shared by both texts, counted again from the edit's start.
    const int most = std::min(static_cast<int>(a.size()), length) - changed.Front;
    int shared = 0;
    while (shared < most && a[a.size() - 1 - shared] == b[b.size() - 1 - shared]) ++shared;
    changed.Back = std::min(shared, length - caret);
  }
  const int undoCaret = FollowChange(a, b, changed, kind);
  switch (kind) {
    case TChangeKind::Typed:
    case TChangeKind::Backspace:
      FDeleting = kind == TChangeKind::Backspace;
      FKeySelStart = before.SelStart;
      break;
    case TChangeKind::Delete:
      FDeleting = true;
      break;
    case TChangeKind::Inserted:
    case TChangeKind::Undo:
    case TChangeKind::Redo:
      FDeleting = false;
      break;
    case TChangeKind::Program:
      break;
  }
  TTypingResult result;
  result.Text = after.Text;
  result.Caret = after.SelEnd;
  if (kind == TChangeKind::Undo || kind == TChangeKind::Redo) {
    // Undo and redo give back texts that the user asked for, and are not formatted again. After other undos
    // the caret stays where the edit box put it, with nothing selected, so that typing goes on there.
    if (undoCaret >= 0) result.Caret = undoCaret;
    return result;
  }
  if (!FSettings.AutoFormat) return result;
  const int selStart = kind == TChangeKind::Program ? after.SelStart : after.SelEnd;
  return Format(std::move(b), after.Text, selStart, after.SelEnd, kind, changed);
}

TTypingResult TTypingEngine::FormatText(const TTextState& state) {
  const std::u32string text = ToCodePoints(state.Text);
  TTypingResult result;
  result.Text = state.Text;
  result.Caret = state.SelEnd;
  // The text typed into an empty box: nothing of it is kept or was cased before.
  TWorkingCopy w(U"", 0, {}, {}, FDotless);
  bool deleting = false;
  TPass p{w, FSettings, FSuffixes, deleting};
  if (text.size() <= kTypedRunText) {
    TypeRun(p, text, FCased, FDotted);
  } else {
    w = TWorkingCopy(text, static_cast<int>(text.size()), {}, FCased, FDotless, FDotted);
    RunPasses(p);
  }
  const bool fixCapitals = FSettings.FixCapitals && TypedInCapitals(w);
  const bool suffixesCased = CaseSuffixWords(w, fixCapitals);
  if (CaseWords(w, {{0, w.Length()}}, fixCapitals) || suffixesCased) p.Cased();
  result.Rewrites = p.Writes;
  result.Passes = p.Passes;
  if (w.Text() != text || w.Caret() != state.SelEnd) Remember(text, w, state.SelEnd, result);
  return result;
}

// Moves the kept and cased characters along with a change of the text, and drops those that the change
// replaced. After an undo, what the undo gave back is kept too.
int TTypingEngine::FollowChange(const std::u32string& a, const std::u32string& b, TChanged changed, TChangeKind kind) {
  const bool undone = kind == TChangeKind::Undo;
  const bool redone = kind == TChangeKind::Redo;
  if (!undone && !redone) FRedoable.clear();
  if (FKept.empty() && FCased.empty() && FDotted.empty() && !undone && !redone) return -1;
  const int front = changed.Front;
  const int back = changed.Back;
  const int oldEnd = static_cast<int>(a.size()) - back;
  const int shift = static_cast<int>(b.size()) - static_cast<int>(a.size());
  Follow(FKept, front, oldEnd, shift);
  Follow(FCased, front, oldEnd, shift);
  Follow(FDotted, front, oldEnd, shift);
  if (undone) {
    for (int k = front; k < static_cast<int>(b.size()) - back; ++k) FKept.push_back(k);
    std::sort(FKept.begin(), FKept.end());
  }
  if (!undone && !redone) return -1;

  // Undo and redo of a rewrite put the caret back where it stood before and after the rewrite.
  std::vector<TRewrite>& from = undone ? FUndoable : FRedoable;
  std::vector<TRewrite>& to = undone ? FRedoable : FUndoable;
  const int lengthFrom = static_cast<int>(undone ? a.size() : b.size());
  const int lengthTo = static_cast<int>(undone ? b.size() : a.size());
  if (from.empty()) return -1;
  const TRewrite r = from.back();
  if (r.Front != front || r.Back != back || r.LengthAfter != lengthFrom || r.LengthBefore != lengthTo) return -1;
  to.push_back(r);
  from.pop_back();
  if (redone) {
    for (int k : r.Cased) FCased.push_back(front + k);
    std::sort(FCased.begin(), FCased.end());
  }
  return undone ? r.CaretBefore : r.CaretAfter;
}

// Runs the rules on a working copy of the text and gives what they changed as one rewrite.
TTypingResult TTypingEngine::Format(std::u32string text, const std::string& utf8, int selStart, int selEnd,
                                    TChangeKind kind, TChanged changed) {
  TTypingResult result;
  result.Text = utf8;
  result.Caret = selEnd;
  result.RewritesReported = FKeySelStart != 0;
  // The caret at 0 with the selection ending where the last key press began: a deletion at the start, or
  // a text set by the program before any key was typed. Neither leaves anything to format.
  if (selStart == 0 && selEnd == FKeySelStart) return result;
  const std::u32string original = text;
  const int length = static_cast<int>(text.size());
  const int runFrom = changed.Front;
  const int runTo = std::max(runFrom, length - changed.Back);
  bool deleting = FDeleting;
  const bool typeRun = kind == TChangeKind::Inserted && runTo - runFrom > 1 && text.size() <= kTypedRunText;
  std::vector<int> cased = FCased;
  std::vector<int> dotted;
  if (!FDotted.empty()) dotted = FDotted;
  std::vector<int> kept = FKept;
  std::u32string run;
  if (typeRun) {
    // The run comes out again, to be typed one character after the other.
    run = text.substr(runFrom, runTo - runFrom);
    text.erase(runFrom, runTo - runFrom);
    const int n = runTo - runFrom;
    auto without = [&](std::vector<int>& offsets) {
      Map(offsets, [&](int k) { return k < runFrom ? k : k >= runTo ? k - n : -1; });
    };
    without(cased);
    without(dotted);
    without(kept);
  }
  TWorkingCopy w(std::move(text), typeRun ? runFrom : selStart, std::move(kept), std::move(cased), FDotless,
                 std::move(dotted));
  TPass p{w, FSettings, FSuffixes, deleting};
  p.Program = kind == TChangeKind::Program;
  if (typeRun)
    TypeRun(p, run);
  else
    RunPasses(p);
  FDeleting = deleting;

  // The casing: the first word, the word at the caret and the one before it, and what the change wrote.
  const bool program = kind == TChangeKind::Program;
  const bool fixCapitals = !program && FSettings.FixCapitals && TypedInCapitals(w);
  std::vector<std::pair<int, int>> spans;
  std::pair<int, int> typing{-1, -1};  // the word whose end is being typed
  if (fixCapitals) {
    spans.emplace_back(0, w.Length());
  } else {
    const std::u32string& t = w.Text();
    const int first = static_cast<int>(std::find_if(t.begin(), t.end(), [](char32_t c) { return !IsWordBreak(c); }) -
                                       t.begin());
    // The first word is cased once formatting begins, and again when a change reaches it; its place in the
    // name (the first) no change elsewhere can alter.
    int firstEnd = first;
    while (firstEnd < w.Length() && !IsWordBreak(t[firstEnd])) ++firstEnd;
    const bool firstReached = !FFirstWordCased || program || p.Writes > 0 || changed.Front <= firstEnd;
    if (first < w.Length() && firstReached) spans.emplace_back(first, first + 1);
    FFirstWordCased = true;
    if (!program) {
      const int at = std::min(w.Caret(), w.Length());
      const auto [from, to] = WholeWords(t, at, at);
      if (from < to) spans.emplace_back(from, to);
      if (kind == TChangeKind::Typed && from < to && to == at) typing = {from, to};
      if (const int before = WordBefore(t, from); before >= 0) spans.emplace_back(before, before + 1);
      if (const int next = WordAfter(t, to); next >= 0) spans.emplace_back(next, next + 1);
      if (typeRun) {
        for (int k : w.Marked()) spans.emplace_back(k, k + 1);
      } else if (kind == TChangeKind::Inserted && runTo > runFrom) {
        spans.emplace_back(runFrom, runTo);
        if (const int before = WordBefore(t, runFrom); before >= 0) spans.emplace_back(before, before + 1);
      }
    }
  }
  const bool suffixesCased = CaseSuffixWords(w, fixCapitals);
  if (CaseWords(w, std::move(spans), fixCapitals, typing) || suffixesCased) p.Cased();
  result.Rewrites = p.Writes;
  result.Passes = p.Passes;
  if (p.Writes > 0 || w.Text() != original) Remember(original, w, selStart, result);
  return result;
}

void TTypingEngine::RunPasses(TPass& p) {
  int passes = 0;
  p.CommaRules = p.Program || p.W.Caret() == p.W.Length();
  const bool blankInFront = p.BlankInFront;
  p.BlankInFront = false;
  while (passes < kMaxPasses) {
    ++passes;
    const int before = p.Writes;
    StructuralPass(p);
    if (p.Writes == before) break;
    p.CommaRules = p.BlankInFront;
  }
  p.BlankInFront = p.BlankInFront || blankInFront;
  p.Passes = std::max(p.Passes, passes);
}

// One pass of the structural rules: each tests the text as the rules before it left it. A short text is read
// without its leading blanks, which stay unless a rule rewrites the text.
void TTypingEngine::StructuralPass(TPass& p) {
  TWorkingCopy& w = p.W;
  std::optional<TWorkingCopy> untrimmed;
  if (w.Length() < 3 && FSettings.StripSpaces) {
    untrimmed = w;
    w.TrimLeadingBlanks();
  }
  const int before = p.Writes;
  if (w.Length() > 2) {
    MoveSurnameBehindComma(p);
    MoveSurnameBehindLetter(p);
    ReturnSuffixTypedOn(p);
    MoveLeadingSuffixes(p);
  }
  if (untrimmed && p.Writes == before) w = std::move(*untrimmed);
}

namespace {

// Typed key by key, the blanks in front of the first word go with the first write-back of its casing: at its
// first letter typed small (" ann" gives "A"), or at a capital after its first in a name typed in capitals
// (" SM" gives "Sm"). `small`: the letter just typed came small.
void DropBlanksInFront(TWorkingCopy& w, bool small, bool capitals) {
  const std::u32string& t = w.Text();
  const int at = w.Caret() - 1;  // the letter just typed
  int word = at;
  while (word > 0 && !IsWordBreak(t[word - 1])) --word;
  if (word == 0 || (small ? word != at : word == at || !capitals)) return;
  for (int k = 0; k < word; ++k)
    if (t[k] != kBlank) return;
  w.TrimLeadingBlanks();
}

}  // namespace

void TTypingEngine::TypeRun(TPass& p, std::u32string_view run, const std::vector<int>& cased,
                            const std::vector<int>& dotted) {
  bool capitalsSoFar = FSettings.FixCapitals;
  for (size_t k = 0; k < run.size(); ++k) {
    const bool cameSmall = IsSmall(run[k]) != Holds(cased, static_cast<int>(k));
    // "JOHN smith" typed key by key gives "John Smith": the name was cased whole at every key while it came
    // in capitals, as it stands before its first small letter.
    if (capitalsSoFar && cameSmall && k > 0 && TypedInCapitals(p.W)) {
      const int at = p.W.Caret();
      const auto [from, to] = WholeWords(p.W.Text(), at, at);
      const std::pair<int, int> typing = from < to && to == at ? std::pair(from, to) : std::pair(-1, -1);
      const bool suffixesCased = CaseSuffixWords(p.W, true);
      if (CaseWords(p.W, {{0, p.W.Length()}}, true, typing) || suffixesCased) p.Cased();
    }
    capitalsSoFar = capitalsSoFar && !cameSmall;
    p.W.TypeAtCaret(run[k], Holds(cased, static_cast<int>(k)), Holds(dotted, static_cast<int>(k)));
    if (FSettings.StripSpaces && IsLetter(run[k])) DropBlanksInFront(p.W, cameSmall, capitalsSoFar);
    p.SuffixesWait = k + 1 < run.size();
    p.RunEnd = k > 0 && k + 1 == run.size();
    RunPasses(p);
  }
}

std::u32string TTypingEngine::CasedSpan(const std::u32string& text, int from, int to) const {
  if (text.size() <= kWholeTextCasing) return FCaser->CaseWords(text, from, to).substr(from, to - from);
  int start = from;
  for (int k = 0; k < kContextWords && start > 0; ++k) {
    const int before = WordBefore(text, start);
    if (before < 0) {
      start = 0;
      break;
    }
    start = before;
  }
  // Less than the given name in front: the text's start, so that the first word is read as the first.
  if (WordBefore(text, start) < 0) start = 0;
  const int n = static_cast<int>(text.size());
  int end = to;
  for (int k = 0; k < kContextWords && end < n; ++k) {
    while (end < n && IsWordBreak(text[end])) ++end;
    while (end < n && !IsWordBreak(text[end])) ++end;
  }
  if (start == 0 && end == n) return FCaser->CaseWords(text, from, to).substr(from, to - from);
  const std::u32string window = text.substr(start, end - start);
  return FCaser->CaseWords(window, from - start, to - start).substr(from - start, to - from);
}

bool TTypingEngine::CaseWords(TWorkingCopy& w, std::vector<std::pair<int, int>> spans, bool fixCapitals,
                              std::pair<int, int> typing) const {
  for (auto& [from, to] : spans) {
    from = std::clamp(from, 0, w.Length());
    to = std::clamp(to, from, w.Length());
    std::tie(from, to) = WholeWords(w.Text(), from, to);
  }
  std::sort(spans.begin(), spans.end());
  std::vector<std::pair<int, int>> merged;
  auto onlyBreaks = [&](int from, int to) {
    for (int k = from; k < to; ++k)
      if (!IsWordBreak(w.Text()[k])) return false;
    return true;
  };
  for (const auto& span : spans) {
    if (span.first >= span.second) continue;
    // Neighbouring words go to the caser in one call.
    if (!merged.empty() && (span.first <= merged.back().second || onlyBreaks(merged.back().second, span.first)))
      merged.back().second = std::max(merged.back().second, span.second);
    else
      merged.push_back(span);
  }
  // The caser reads the capitals "I" that the formatting wrote for "i" as the "i" that came ("XIV" typed on
  // to "Xiva", not "Xıva", under Turkish rules).
  std::optional<std::u32string> asTyped;
  if (!w.DottedOffsets().empty()) {
    asTyped = w.Text();
    for (int k : w.DottedOffsets()) (*asTyped)[k] = U'i';
  }
  const std::u32string& read = asTyped ? *asTyped : w.Text();
  bool changed = false;
  for (const auto& [from, to] : merged) {
    std::u32string cased = CasedSpan(read, from, to);
    if (typing.first >= from && typing.second <= to && typing.first < typing.second) {
      const int n = typing.second - typing.first;
      const std::u32string_view word = std::u32string_view(w.Text()).substr(typing.first, n);
      if (LooksLikeInitials(word, std::u32string_view(cased).substr(typing.first - from, n), FSuffixes))
        for (int k = typing.first + 1; k < typing.second; ++k) cased[k - from] = cased[k - from] | 0x20;
    }
    for (int k = from; k < to; ++k) {
      const char32_t now = w.Text()[k];
      const char32_t next = cased[k - from];
      // A suffix that the rules moved has its casing as a suffix already.
      if (next == now || w.KeptAt(k) || w.SuffixMarkedAt(k)) continue;
      // The user's own capital stays, unless the whole name came in capitals.
      if (!fixCapitals && IsCapital(now) && !w.CasedAt(k) && IsSmall(next)) continue;
      w.SetLetter(k, next);
      changed = true;
    }
  }
  return changed;
}

bool TTypingEngine::CaseSuffixWords(TWorkingCopy& w, bool fixCapitals) const {
  // The marked characters in runs, each run a word.
  std::vector<std::pair<int, int>> words;
  for (int k : w.SuffixMarks()) {
    if (!words.empty() && words.back().second == k)
      ++words.back().second;
    else
      words.emplace_back(k, k + 1);
  }
  bool changed = false;
  for (const auto& [from, to] : words) {
    // A word read as a suffix behind a name of one word, whatever stands in front of it here.
    const std::u32string word = w.Text().substr(from, to - from);
    const std::u32string cased = FCaser->CaseWords(U"X " + word, 2, 2 + word.size()).substr(2);
    for (int k = from; k < to; ++k) {
      const char32_t now = w.Text()[k];
      const char32_t next = cased[k - from];
      if (next == now || w.KeptAt(k)) continue;
      // As with every word, the user's own capital stays unless the whole name came in capitals.
      if (!fixCapitals && IsCapital(now) && !w.CasedAt(k) && IsSmall(next)) continue;
      w.SetLetter(k, next);
      changed = true;
    }
  }
  return changed;
}

// Gives the working copy as one replacement of what differs from the text, which the user can undo in
// one step, and remembers it for undo and redo.
void TTypingEngine::Remember(const std::u32string& before, const TWorkingCopy& w, int caretBefore,
                             TTypingResult& result) {
  const std::u32string& after = w.Text();
  FKept = w.KeptOffsets();
  FCased = w.CasedOffsets();
  FDotted = w.DottedOffsets();
  result.Text = ToUtf8(after);
  result.Caret = w.Caret();
  const auto [front, back] = SharedEnds(before, after);
  // A text that the rules gave back as it was is no rewrite, and the caret stays where the change left it.
  if (front == before.size() && front == after.size()) {
    result.Caret = caretBefore;
    return;
  }
  result.Steps.push_back({static_cast<int>(front), static_cast<int>(before.size() - back),
                          ToUtf8(std::u32string_view(after).substr(front, after.size() - front - back)), w.Caret()});
  // Only the latest rewrites can be reached by undo in practice; older ones are forgotten.
  constexpr size_t kRemembered = 64;
  if (FUndoable.size() == kRemembered) FUndoable.erase(FUndoable.begin());
  TRewrite r{static_cast<int>(front), static_cast<int>(back), static_cast<int>(before.size()),
             static_cast<int>(after.size()), caretBefore, w.Caret(), {}};
  const int end = static_cast<int>(after.size() - back);
  for (auto it = std::lower_bound(FCased.begin(), FCased.end(), static_cast<int>(front));
       it != FCased.end() && *it < end; ++it)
    r.Cased.push_back(*it - static_cast<int>(front));
  FUndoable.push_back(std::move(r));
}

std::string FormatName(std::string_view text, const TTypingSettings& settings) {
  // One engine a thread, kept for the next name: its caser compiles the lists, which a bulk run of names
  // with the same settings would otherwise pay for each name.
  thread_local TTypingEngine engine;
  engine.SetSettings(settings);
  engine.Reset();
  return engine.FormatText({std::string(text), 0, 0}).Text;
}

std::string LocaleFromEnvironment() {
  std::string name;
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) {
      name = value;
      break;
    }
  }
  name = ui::LocaleCollator::NormaliseLocaleName(name);
  return name == "root" ? std::string() : name;
}

}  // namespace zelbran
