// The typing engine: the formatting rules run on a working copy of the text after each change, and the
// bookkeeping that they need from one change to the next.
#include "zelbran/TypingEngine.h"

#include "ui/core/Utf8.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace zelbran {

namespace {

constexpr char32_t kBlank = U' ';

// The text is valid UTF-8 (the edit box repairs what it is given); a byte that starts no character is
// skipped rather than read as one.
std::u32string ToCodePoints(std::string_view text) {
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

namespace {

// One formatting pass: the working copy, the settings, and what the pass has done so far. `Caret` is
// where the caret stood before the pass, for the caret-capital rule; a rewrite sets it to 0, as that rule
// is only for the key just typed.
struct TPass {
  TWorkingCopy& W;
  const TTypingSettings& Settings;
  const std::vector<std::u32string>& Suffixes;
  bool& Deleting;
  int& Caret;
  int& Writes;

  void Rewritten() {
    ++Writes;
    Caret = 0;
  }
  // A rewrite that the rules write back without the blanks in front (when StripSpaces is on).
  void WrittenBack() {
    if (Settings.StripSpaces) W.TrimLeadingBlanks();
    Rewritten();
  }
};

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

// "ann" gives "Ann": the first letter of the name is a capital.
void CapitaliseFirstLetter(TPass& p) {
  if (!p.W.IsSmall(1) || p.W.Kept(1)) return;
  p.W.Capitalise(1);
  p.WrittenBack();
  p.Deleting = false;
}

// "Smith, " gives " Smith" with the caret at the front: a surname typed first and ended by a comma and a
// blank goes behind what is typed next, the first name. The blank in front stays.
void MoveSurnameBehindComma(TPass& p) {
  TWorkingCopy& w = p.W;
  const int l = w.Length();
  if (p.Deleting || !w.Is(l - 1, U',') || w.Kept(l - 1) || !w.IsBlank(l)) return;
  w.Rewrite(U" " + w.Span(1, l - 2), [l](int i) { return i < l - 2 ? i + 1 : -1; });
  w.CaretToFront();
  p.Rewritten();
}

// "Smith,a" gives "a Smith": a letter typed straight after the comma moves to the front with it, and the
// caret stays after it. The blank stays.
void MoveSurnameBehindLetter(TPass& p) {
  TWorkingCopy& w = p.W;
  const int l = w.Length();
  if (p.Deleting || !w.Is(l - 1, U',') || w.Kept(l - 1) || w.IsBlank(l)) return;
  w.Rewrite(w.Span(l, l) + U" " + w.Span(1, l - 2), [l](int i) { return i == l - 1 ? 0 : i < l - 2 ? i + 2 : -1; });
  p.Rewritten();
}

// "Tom McBr", "Ann Smith-Jo", "Mary O'Ne": a word's first letter, once one more character follows it.
void CapitaliseWordAtEnd(TPass& p) {
  TWorkingCopy& w = p.W;
  const int l = w.Length();
  if (!w.IsSmall(l - 1) || w.Kept(l - 1) || !EndCapitalContext(w)) return;
  w.Capitalise(l - 1);
  p.WrittenBack();
}

// "Ann S|", "Ann Q.S|", "Mary O'N|": the letter just typed before the caret begins a word or an initial.
void CapitaliseAtCaret(TPass& p) {
  TWorkingCopy& w = p.W;
  // The caret offset is also the position of the character just before the caret.
  const int s = p.Caret;
  if (!w.IsSmall(s) || w.Kept(s) || !CaretCapitalContext(w, s)) return;
  w.Capitalise(s);
  p.WrittenBack();
}

// "Pedro De L" gives "Pedro de L": the particles De, Du and Des between two words are small.
void LowerParticle(TPass& p) {
  const int d = ParticleToLower(p.W);
  if (d == 0 || p.W.Kept(d)) return;
  p.W.Set(d, U'd');
  p.WrittenBack();
}

// "jr. md tom" gives "tom, Jr., MD": suffixes at the front move behind the name, spelled as in the list, in
// the order they stood. At each word the first entry of the list that matches it wins.
void MoveLeadingSuffixes(TPass& p) {
  TWorkingCopy& w = p.W;
  std::vector<std::pair<int, const std::u32string*>> moved;  // where each stood, and its spelling in the list
  int rest = 1;
  for (bool found = true; found;) {
    found = false;
    for (size_t i = 0; i < p.Suffixes.size() && !found; ++i) {
      const std::u32string& suffix = p.Suffixes[i];
      if (!SuffixAt(w, rest, suffix)) continue;
      moved.emplace_back(rest, &suffix);
      rest += static_cast<int>(suffix.size()) + 1;
      if (p.Settings.StripSpaces)
        while (w.IsBlank(rest)) ++rest;
      found = true;
    }
  }
  if (moved.empty()) return;
  std::u32string next = w.Span(rest, w.Length());
  const int restLength = static_cast<int>(next.size());
  std::vector<int> movedTo;  // the new offset of each moved suffix
  for (const auto& [from, suffix] : moved) {
    next += U", ";
    movedTo.push_back(static_cast<int>(next.size()));
    next += *suffix;
  }
  const bool nameInFront = next.find_first_not_of(kBlank) < static_cast<size_t>(restLength);
  w.Rewrite(std::move(next), [&](int i) {
    if (i >= rest - 1) return i - (rest - 1);
    for (size_t k = 0; k < moved.size(); ++k) {
      const int offset = i - (moved[k].first - 1);
      if (offset >= 0 && offset < static_cast<int>(moved[k].second->size())) return movedTo[k] + offset;
    }
    return -1;
  }, 0);
  // Without a name in front of the suffix, the name is typed at the front.
  if (!nameInFront) w.CaretToFront();
  p.WrittenBack();
}

}  // namespace

TTypingEngine::TTypingEngine() { SetSettings({}); }

TTypingEngine::~TTypingEngine() = default;

void TTypingEngine::SetSettings(TTypingSettings settings) {
  if (settings == FSettings && !FSuffixes.empty()) return;
  FSettings = std::move(settings);
  FSuffixes.clear();
  for (const std::string& line : FSettings.Suffixes)
    if (std::u32string suffix = ToCodePoints(line); suffix.size() >= 2 && suffix.size() <= 4)
      FSuffixes.push_back(std::move(suffix));
}

void TTypingEngine::Reset() {
  FDeleting = false;
  FKeySelStart = 0;
  FKept.clear();
  FUndoable.clear();
  FRedoable.clear();
}

TTypingResult TTypingEngine::Change(const TTextState& before, const TTextState& after, TChangeKind kind) {
  const std::u32string a = ToCodePoints(before.Text);
  const std::u32string b = ToCodePoints(after.Text);
  const int undoCaret = FollowChange(a, b, kind);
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
  return Format(b, after.SelStart, after.SelEnd);
}

// Moves the kept characters along with a change of the text, and drops those that the change replaced.
// After an undo, what the undo gave back is kept too.
int TTypingEngine::FollowChange(const std::u32string& a, const std::u32string& b, TChangeKind kind) {
  const bool undone = kind == TChangeKind::Undo;
  const bool redone = kind == TChangeKind::Redo;
  if (!undone && !redone) FRedoable.clear();
  if (FKept.empty() && !undone && !redone) return -1;
  const auto [front, back] = SharedEnds(a, b);
  const int oldEnd = static_cast<int>(a.size() - back);
  const int shift = static_cast<int>(b.size()) - static_cast<int>(a.size());
  std::vector<int> kept;
  for (int k : FKept) {
    if (k < static_cast<int>(front))
      kept.push_back(k);
    else if (k >= oldEnd)
      kept.push_back(k + shift);
  }
  if (undone)
    for (int k = static_cast<int>(front); k < static_cast<int>(b.size() - back); ++k) kept.push_back(k);
  std::sort(kept.begin(), kept.end());
  FKept = std::move(kept);
  if (!undone && !redone) return -1;

  // Undo and redo of a rewrite put the caret back where it stood before and after the rewrite.
  std::vector<TRewrite>& from = undone ? FUndoable : FRedoable;
  std::vector<TRewrite>& to = undone ? FRedoable : FUndoable;
  const int lengthFrom = static_cast<int>(undone ? a.size() : b.size());
  const int lengthTo = static_cast<int>(undone ? b.size() : a.size());
  if (from.empty()) return -1;
  const TRewrite r = from.back();
  if (r.Front != static_cast<int>(front) || r.Back != static_cast<int>(back) || r.LengthAfter != lengthFrom ||
      r.LengthBefore != lengthTo)
    return -1;
  to.push_back(r);
  from.pop_back();
  return undone ? r.CaretBefore : r.CaretAfter;
}

// Runs the passes on a working copy of the text until one changes nothing, within the bound, and gives
// what they changed as one rewrite.
TTypingResult TTypingEngine::Format(const std::u32string& text, int selStart, int selEnd) {
  TTypingResult result;
  result.Text = ToUtf8(text);
  result.Caret = selEnd;
  result.RewritesReported = FKeySelStart != 0;
  // The caret at 0 with the selection ending where the last key press began: a deletion at the start, or
  // a text set by the program before any key was typed. Neither leaves anything to format.
  if (selStart == 0 && selEnd == FKeySelStart) return result;
  TWorkingCopy w(text, selStart, FKept);
  int writes = 0;
  int caret = selStart;  // the caret that the caret-capital rule reads; 0 once the text was rewritten
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    ++result.Passes;
    const int before = writes;
    FormatPass(w, caret, writes);
    if (writes == before) break;
  }
  result.Rewrites = writes;
  if (writes > 0) Remember(text, w, selStart, result);
  return result;
}

// One formatting pass over the working copy: each rule tests the text as the rules before it left it.
bool TTypingEngine::FormatPass(TWorkingCopy& w, int& caret, int& writes) {
  // A short text is read without its leading blanks, which stay in the edit box unless a rule rewrites it.
  if (w.Length() < 3 && FSettings.StripSpaces) w.TrimLeadingBlanks();
  if (w.Empty()) return false;
  TPass p{w, FSettings, FSuffixes, FDeleting, caret, writes};
  CapitaliseFirstLetter(p);
  if (w.Length() <= 2) return true;
  // The comma rules leave the caret-capital rule the text as it stood before them: a rewrite ends it.
  MoveSurnameBehindComma(p);
  MoveSurnameBehindLetter(p);
  CapitaliseWordAtEnd(p);
  CapitaliseAtCaret(p);
  LowerParticle(p);
  MoveLeadingSuffixes(p);
  return true;
}

// Gives the working copy as one replacement of what differs from the text, which the user can undo in
// one step, and remembers it for undo and redo.
void TTypingEngine::Remember(const std::u32string& before, const TWorkingCopy& w, int caretBefore,
                             TTypingResult& result) {
  const std::u32string& after = w.Text();
  FKept = w.KeptOffsets();
  result.Text = ToUtf8(after);
  result.Caret = w.Caret();
  const auto [front, back] = SharedEnds(before, after);
  if (front == before.size() && front == after.size()) return;
  result.Steps.push_back({static_cast<int>(front), static_cast<int>(before.size() - back),
                          ToUtf8(std::u32string_view(after).substr(front, after.size() - front - back)), w.Caret()});
  // Only the latest rewrites can be reached by undo in practice; older ones are forgotten.
  constexpr size_t kRemembered = 64;
  if (FUndoable.size() == kRemembered) FUndoable.erase(FUndoable.begin());
  FUndoable.push_back({static_cast<int>(front), static_cast<int>(back), static_cast<int>(before.size()),
                       static_cast<int>(after.size()), caretBefore, w.Caret()});
}

std::string FormatName(std::string_view text, const TTypingSettings& settings) {
  TTypingEngine engine;
  engine.SetSettings(settings);
  TTextState state;
  for (char32_t c : ToCodePoints(text)) {
    TTextState next = state;
    std::u32string t = ToCodePoints(state.Text);
    t.insert(t.begin() + state.SelStart, c);
    next.Text = ToUtf8(t);
    next.SelStart = next.SelEnd = state.SelStart + 1;
    const TTypingResult r = engine.Change(state, next, TChangeKind::Typed);
    state.Text = r.Text;
    state.SelStart = state.SelEnd = r.Caret;
  }
  return state.Text;
}

}  // namespace zelbran
