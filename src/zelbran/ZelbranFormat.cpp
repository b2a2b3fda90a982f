// TZelbran's formatting while the user types: the key hooks, and the formatting passes run by Change.
#include "Zelbran.h"

#include "ui/controls/Keys.h"
#include "ui/core/Utf8.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace {

constexpr char32_t kBlank = U' ';

// The control's text is valid UTF-8 (the edit box repairs what it is given); a byte that starts no
// character would be skipped rather than read as one.
std::u32string ToCodePoints(const std::string& text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    // Names are mostly ASCII, which needs no decoding.
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      out.push_back(static_cast<unsigned char>(text[pos++]));
      continue;
    }
    if (const std::optional<char32_t> c = ui::DecodeUtf8(text, pos))
      out.push_back(*c);
    else
      ++pos;
  }
  return out;
}

std::string ToUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) ui::AppendUtf8(out, c);
  return out;
}

// Only a to z count as small letters: accented letters are kept exactly as typed.
bool IsSmallLetter(char32_t c) { return c >= U'a' && c <= U'z'; }
char32_t Capital(char32_t c) { return IsSmallLetter(c) ? c - U'a' + U'A' : c; }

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

}  // namespace

// The working copy of one change, as code points with positions counted from 1, and what has to follow
// each character through the rewrites: the caret, which stays right after the character before it (0:
// nothing is before it), and the characters that the formatting must leave alone. A position outside the
// text holds no character, so every test that names one is false and nothing is read outside the text.
namespace zelbran {

class TWorkingCopy {
public:
  TWorkingCopy(std::u32string text, int caret, std::vector<int> kept)
      : FText(std::move(text)), FCaret(caret), FKept(std::move(kept)) {}

  const std::u32string& Text() const { return FText; }
  int Length() const { return static_cast<int>(FText.size()); }
  bool Empty() const { return FText.empty(); }

  bool Holds(int pos) const { return pos >= 1 && pos <= Length(); }
  bool Is(int pos, char32_t c) const { return Holds(pos) && FText[pos - 1] == c; }
  bool IsBlank(int pos) const { return Is(pos, kBlank); }
  bool IsSmall(int pos) const { return Holds(pos) && IsSmallLetter(FText[pos - 1]); }
  // The ASCII letter `capital` in either case.
  bool IsLetter(int pos, char32_t capital) const { return Holds(pos) && Capital(FText[pos - 1]) == capital; }
  // The exact characters of `word` from pos on.
  bool Spells(int pos, std::u32string_view word) const {
    for (size_t k = 0; k < word.size(); ++k)
      if (!Is(pos + static_cast<int>(k), word[k])) return false;
    return true;
  }
  // Positions from..to, both included, clipped to the text.
  std::u32string Span(int from, int to) const {
    if (from < 1) from = 1;
    if (to > Length()) to = Length();
    return from > to ? std::u32string() : FText.substr(from - 1, to - from + 1);
  }
  // Whether undo gave this character back, so that the formatting leaves it as it is.
  bool Kept(int pos) const { return std::binary_search(FKept.begin(), FKept.end(), pos - 1); }
  bool KeptIn(int from, int to) const {
    auto it = std::lower_bound(FKept.begin(), FKept.end(), from - 1);
    return it != FKept.end() && *it <= to - 1;
  }
  const std::vector<int>& KeptOffsets() const { return FKept; }

  int Caret() const { return FCaret; }
  // The caret goes to the front on purpose, where the user goes on typing the name.
  void CaretToFront() { FCaret = 0; }

  // Case changes keep every character where it is.
  void Capitalise(int pos) { FText[pos - 1] = Capital(FText[pos - 1]); }
  void Set(int pos, char32_t c) { FText[pos - 1] = c; }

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
    std::vector<int> kept;
    kept.reserve(FKept.size());
    for (int k : FKept)
      if (const int to = where(k); to >= 0) kept.push_back(to);
    std::sort(kept.begin(), kept.end());
    FKept = std::move(kept);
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
};

}  // namespace zelbran

namespace {

using zelbran::TWorkingCopy;

// The letter before the last character starts a word: after a hyphen, a blank, a one-letter prefix with
// an apostrophe (O'Neil), or the prefixes Mc and Mac once a character other than a blank follows it.
bool EndCapitalContext(const TWorkingCopy& w) {
  const int l = w.Length();
  if (w.Is(l - 2, U'-') || w.IsBlank(l - 2)) return true;
  if (w.Is(l - 2, U'\'') && w.IsBlank(l - 4)) return true;
  if (w.IsBlank(l)) return false;
  if (w.IsBlank(l - 4) && w.IsLetter(l - 3, U'M') && w.IsLetter(l - 2, U'C')) return true;
  return w.IsBlank(l - 5) && w.IsLetter(l - 4, U'M') && w.IsLetter(l - 3, U'A') && w.IsLetter(l - 2, U'C');
}

// The letter just before the caret (at s) starts a word or an initial.
bool CaretCapitalContext(const TWorkingCopy& w, int s) {
  return w.IsBlank(s - 1) || w.Is(s - 1, U'/') || w.Is(s - 1, U'.') || (w.Is(s - 1, U'\'') && w.IsBlank(s - 3)) ||
         w.Is(s - 1, U'`');
}

// The position of the capital D of a particle "Des", "De" or "Du" that stands as a word just before the
// word being typed, or 0. "Des" before a word beginning with M is left alone: "Des Marais" is a name.
int ParticleToLower(const TWorkingCopy& w) {
  const int l = w.Length();
  if (w.IsBlank(l - 6) && w.Spells(l - 5, U"Des") && w.IsBlank(l - 2) && !w.Is(l - 1, U'M')) return l - 5;
  if (w.IsBlank(l - 4) && (w.Spells(l - 3, U"De") || w.Spells(l - 3, U"Du")) && w.IsBlank(l - 1)) return l - 3;
  return 0;
}

// Whether the suffix stands at pos as a whole word, letters compared without regard to case. Only a word
// that a blank ends is a suffix: "Dcx", "Mbali" or "Iida" merely begin like one.
bool SuffixAt(const TWorkingCopy& w, int pos, const std::u32string& suffix) {
  const int n = static_cast<int>(suffix.size());
  if (!w.IsBlank(pos + n)) return false;
  for (int k = 0; k < n; ++k)
    if (Capital(w.Text()[pos - 1 + k]) != Capital(suffix[k])) return false;
  return !w.KeptIn(pos, pos + n - 1);
}

}  // namespace

void TZelbran::KeyDown(std::uint16_t& key, ui::TShiftState shift) {
  FFormat.Deleting = key == ui::VK_BACK || key == ui::VK_DELETE;
  ui::TEdit::KeyDown(key, shift);
}

void TZelbran::KeyPress(char32_t& key) {
  FFormat.KeySelStart = GetSelRange().Start;
  ui::TEdit::KeyPress(key);
}

// Every change of the text reaches OnChange at least once. A formatted change raises it as many times as
// a chain of write-backs, each reported at once, would have: once for the change, and once for each rewrite
// unless the key was typed at the very start.
void TZelbran::Change() {
  if (FWriting) return;  // the formatting's own write: it reports the change itself
  const std::string text = Text();
  const std::string before = std::exchange(FFormat.LastText, text);
  const ui::TChangeOrigin origin = ChangeOrigin();
  FollowChange(before, text, origin);
  FLastPasses = 0;
  // A text read from a stored layout is kept as stored: formatting is for what the user types, and it
  // would ask for the selection, making the windows of a form that is still being read. Undo and redo
  // give back texts that the user asked for, and are not formatted again.
  int reports = 1;
  if (FAutoFormat && !Loading() && origin != ui::TChangeOrigin::coUndo && origin != ui::TChangeOrigin::coRedo) {
    try {
      const ui::TSelRange sel = GetSelRange();
      reports = std::max(1, FormatChange(text, sel));
    } catch (const ui::Exception&) {
      // No window can be had for the control: the change goes unformatted.
    }
  }
  for (int i = 0; i < reports; ++i) ui::TEdit::Change();
}

// Moves the kept characters along with a change of the text, and drops those that the change replaced.
// After an undo, what the undo gave back is kept too. Undo and redo of a rewrite put the caret back where
// it stood before and after the rewrite; after other undos the caret stays where the edit box put it, with
// nothing selected, so that typing goes on there.
void TZelbran::FollowChange(const std::string& before, const std::string& after, ui::TChangeOrigin origin) {
  const bool undone = origin == ui::TChangeOrigin::coUndo;
  const bool redone = origin == ui::TChangeOrigin::coRedo;
  if (!undone && !redone) FFormat.Redoable.clear();
  if (FFormat.Kept.empty() && !undone && !redone) return;
  const std::u32string a = ToCodePoints(before);
  const std::u32string b = ToCodePoints(after);
  const auto [front, back] = SharedEnds(a, b);
  const int oldEnd = static_cast<int>(a.size() - back);
  const int shift = static_cast<int>(b.size()) - static_cast<int>(a.size());
  std::vector<int> kept;
  for (int k : FFormat.Kept) {
    if (k < static_cast<int>(front))
      kept.push_back(k);
    else if (k >= oldEnd)
      kept.push_back(k + shift);
  }
  if (undone)
    for (int k = static_cast<int>(front); k < static_cast<int>(b.size() - back); ++k) kept.push_back(k);
  std::sort(kept.begin(), kept.end());
  FFormat.Kept = std::move(kept);
  if (!undone && !redone) return;

  std::vector<TRewrite>& from = undone ? FFormat.Undoable : FFormat.Redoable;
  std::vector<TRewrite>& to = undone ? FFormat.Redoable : FFormat.Undoable;
  const int lengthFrom = static_cast<int>(undone ? a.size() : b.size());
  const int lengthTo = static_cast<int>(undone ? b.size() : a.size());
  std::optional<int> caret;
  if (!from.empty()) {
    const TRewrite& r = from.back();
    if (r.Front == static_cast<int>(front) && r.Back == static_cast<int>(back) && r.LengthAfter == lengthFrom &&
        r.LengthBefore == lengthTo) {
      caret = undone ? r.CaretBefore : r.CaretAfter;
      to.push_back(r);
      from.pop_back();
    }
  }
  const ui::TSelRange sel = GetSelRange();
  if (!caret && sel.Start != sel.End) caret = sel.End;
  if (caret) SetSelRange(*caret, *caret);
}

// Runs the passes on a working copy of the text until one changes nothing, within the bound, and writes
// what they changed. Returns how many times the change is to be reported (0: not at all, by the rules).
int TZelbran::FormatChange(const std::string& text, ui::TSelRange sel) {
  FFormat.ChangeSelStart = sel.Start;
  FFormat.ChangeSelEnd = sel.End;
  // The caret at 0 with the selection ending where the last key press began: a deletion at the start, or
  // a text set by the program before any key was typed. Neither leaves anything to format.
  if (sel.Start == 0 && sel.End == FFormat.KeySelStart) return 0;
  const std::u32string original = ToCodePoints(text);
  TWorkingCopy w(original, sel.Start, FFormat.Kept);
  int reports = 0;
  int writes = 0;
  int caret = sel.Start;  // the caret that the caret-capital rule reads; 0 once the text was rewritten
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    ++FLastPasses;
    const int before = writes;
    const bool reported = FormatPass(w, caret, writes);
    if (pass == 0 && reported) ++reports;
    if (writes == before) break;
  }
  // Each rewrite counts as a change of its own, except after a key typed at the start.
  if (FFormat.KeySelStart != 0) reports += writes;
  if (writes > 0) WriteFormatted(original, w, sel.Start);
  return reports;
}

// One formatting pass over the working copy: each rule tests the text as the rules before it left it.
// `caret` is where the caret stood before the pass, for the caret-capital rule; a rewrite sets it to 0,
// as the rule is only for the key just typed. Returns whether the pass got as far as reporting the change.
bool TZelbran::FormatPass(zelbran::TWorkingCopy& w, int& caret, int& writes) {
  // A short text is read without its leading blanks, which stay in the control unless a rule rewrites it.
  if (w.Length() < 3 && FStripSpaces) w.TrimLeadingBlanks();
  if (w.Empty()) return false;

  auto rewritten = [&] {
    ++writes;
    caret = 0;
  };
  auto writeBack = [&] {
    if (FStripSpaces) w.TrimLeadingBlanks();
    rewritten();
  };

  // The first letter of the name.
  if (w.IsSmall(1) && !w.Kept(1)) {
    w.Capitalise(1);
    writeBack();
    FFormat.Deleting = false;
  }
  int l = w.Length();
  if (l <= 2) return true;

  // A surname typed first and ended by a comma: the comma goes, and the caret moves to the front, so that the
  // first name is typed before the surname; a letter typed straight after the comma moves along with it.
  // These two rewrites keep their blank in front.
  if (!FFormat.Deleting && w.Is(l - 1, U',') && !w.Kept(l - 1)) {
    if (w.IsBlank(l)) {
      w.Rewrite(U" " + w.Span(1, l - 2), [l](int i) { return i < l - 2 ? i + 1 : -1; });
      w.CaretToFront();
    } else {
      w.Rewrite(w.Span(l, l) + U" " + w.Span(1, l - 2),
                [l](int i) { return i == l - 1 ? 0 : i < l - 2 ? i + 2 : -1; });
    }
    rewritten();
    l = w.Length();
  }

  if (w.IsSmall(l - 1) && !w.Kept(l - 1) && EndCapitalContext(w)) {
    w.Capitalise(l - 1);
    writeBack();
    l = w.Length();
  }

  // The caret offset is also the position of the character just before the caret.
  const int s = caret;
  if (w.IsSmall(s) && !w.Kept(s) && CaretCapitalContext(w, s)) {
    w.Capitalise(s);
    FFormat.SavedCaret = s;
    writeBack();
    l = w.Length();
  }

  if (const int d = ParticleToLower(w); d != 0 && !w.Kept(d)) {
    w.Set(d, U'd');
    writeBack();
  }

  // Suffixes typed first move behind the name, spelled as in the list, in the order they stood: "jr. md
  // tom" becomes "tom, Jr., MD". At each word the first entry of the list that matches it wins.
  std::vector<std::pair<int, std::u32string>> moved;  // where each stood, and its spelling in the list
  std::vector<std::u32string> suffixes;
  for (const std::string& line : FSuffixParser->Lines())
    if (std::u32string suffix = ToCodePoints(line); suffix.size() >= 2 && suffix.size() <= 4)
      suffixes.push_back(std::move(suffix));
  int rest = 1;
  for (bool found = true; found;) {
    found = false;
    for (size_t i = 0; i < suffixes.size() && !found; ++i) {
      const std::u32string& suffix = suffixes[i];
      const int n = static_cast<int>(suffix.size());
      if (!SuffixAt(w, rest, suffix)) continue;
      moved.emplace_back(rest, suffix);
      rest += n + 1;
      if (FStripSpaces)
        while (w.IsBlank(rest)) ++rest;
      found = true;
    }
  }
  if (!moved.empty()) {
    std::u32string next = w.Span(rest, w.Length());
    const int restLength = static_cast<int>(next.size());
    std::vector<int> movedTo;  // the new offset of each moved suffix
    for (const auto& [from, suffix] : moved) {
      next += U", ";
      movedTo.push_back(static_cast<int>(next.size()));
      next += suffix;
    }
    const bool nameInFront = next.find_first_not_of(kBlank) < static_cast<size_t>(restLength);
    w.Rewrite(std::move(next), [&](int i) {
      if (i >= rest - 1) return i - (rest - 1);
      for (size_t k = 0; k < moved.size(); ++k) {
        const int offset = i - (moved[k].first - 1);
        if (offset >= 0 && offset < static_cast<int>(moved[k].second.size())) return movedTo[k] + offset;
      }
      return -1;
    }, 0);
    // Without a name in front of the suffix, the name is typed at the front.
    if (!nameInFront) w.CaretToFront();
    writeBack();
  }
  return true;
}

// Writes the working copy into the control as one replacement of what differs, which the user can undo
// in one step, and puts the caret where the working copy has it.
void TZelbran::WriteFormatted(const std::u32string& before, const zelbran::TWorkingCopy& w, int caretBefore) {
  const std::u32string& after = w.Text();
  const auto [front, back] = SharedEnds(before, after);
  if (front == before.size() && front == after.size()) return;
  const std::string replacement = ToUtf8(std::u32string_view(after).substr(front, after.size() - front - back));
  {
    FWriting = true;
    struct TDone {
      bool& Writing;
      ~TDone() { Writing = false; }
    } done{FWriting};
    SetSelRange(static_cast<int>(front), static_cast<int>(before.size() - back));
    SetSelText(replacement);
  }
  FFormat.LastText = Text();
  FFormat.Kept = w.KeptOffsets();
  SetSelRange(w.Caret(), w.Caret());
  // Only the latest rewrites can be reached by undo in practice; older ones are forgotten.
  constexpr size_t kRemembered = 64;
  std::vector<TRewrite>& undoable = FFormat.Undoable;
  if (undoable.size() == kRemembered) undoable.erase(undoable.begin());
  undoable.push_back({static_cast<int>(front), static_cast<int>(back), static_cast<int>(before.size()),
                      static_cast<int>(after.size()), caretBefore, w.Caret()});
}
