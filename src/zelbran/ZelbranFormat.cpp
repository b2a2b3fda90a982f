// TZelbran's formatting while the user types: the key hooks and the formatting pass run by Change.
#include "Zelbran.h"

#include "ui/controls/Keys.h"
#include "ui/core/Utf8.h"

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
    if (const std::optional<char32_t> c = ui::DecodeUtf8(text, pos))
      out.push_back(*c);
    else
      ++pos;
  }
  return out;
}

std::string ToUtf8(const std::u32string& text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) ui::AppendUtf8(out, c);
  return out;
}

// Only a to z count as small letters: accented letters are kept exactly as typed.
bool IsSmallLetter(char32_t c) { return c >= U'a' && c <= U'z'; }
char32_t Capital(char32_t c) { return IsSmallLetter(c) ? c - U'a' + U'A' : c; }

// The working copy of one pass, as code points with positions counted from 1. A position outside the
// text holds no character, so every test that names one is false and nothing is read outside the text.
class TWorkingCopy {
public:
  explicit TWorkingCopy(std::u32string text) : FText(std::move(text)) {}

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

  void Capitalise(int pos) { FText[pos - 1] = Capital(FText[pos - 1]); }
  void Set(int pos, char32_t c) { FText[pos - 1] = c; }
  void Assign(std::u32string text) { FText = std::move(text); }

private:
  std::u32string FText;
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

// Whether the text begins with the suffix as a whole word, letters compared without regard to case.
// Only a word that a blank ends is a suffix: "Dcx", "Mbali" or "Iida" merely begin like one.
bool StartsWithSuffix(const TWorkingCopy& w, const std::u32string& suffix) {
  const int n = static_cast<int>(suffix.size());
  if (!w.IsBlank(n + 1)) return false;
  for (int k = 1; k <= n; ++k)
    if (Capital(w.Text()[k - 1]) != Capital(suffix[k - 1])) return false;
  return true;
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

// Each change of the text runs one formatting pass, within the bound of passes per change (see Zelbran.h).
void TZelbran::Change() {
  // A text read from a stored layout is kept as stored: formatting is for what the user types, and it
  // would ask for the selection, making the windows of a form that is still being read.
  if (!FAutoFormat || Loading()) {
    ui::TEdit::Change();
    return;
  }
  if (FPassDepth == 0) FPassesLeft = kMaxPasses;
  if (FPassesLeft == 0) {
    ui::TEdit::Change();
    return;
  }
  --FPassesLeft;
  ++FPassDepth;
  struct TLeave {
    int& Depth;
    ~TLeave() { --Depth; }
  } leave{FPassDepth};
  FormatPass();
}

// One formatting pass. Every write-back goes through UpdateText, whose change report runs a complete pass
// nested inside it, on the new text and with the selection at 0..0; that pass may write back in its turn,
// and the chain stops at the first pass that has nothing new to write. The outer pass then goes on with its
// own working copy and places its caret after the nested passes placed theirs, so the outermost placement
// is the one the user sees. The nested passes also leave the pass's caret at 0, which keeps the
// caret-capital rule from firing once the text has been rewritten.
void TZelbran::FormatPass() {
  try {
    const ui::TSelRange sel = GetSelRange();
    FFormat.ChangeSelStart = sel.Start;
    FFormat.ChangeSelEnd = sel.End;
  } catch (const ui::Exception&) {
    return;  // no window can be had for the control: the change goes unformatted and unreported
  }
  std::string text = Text();
  if (ui::CodePointCount(text) < 3) text = TrimLeadingSpaces(text);
  // The caret at 0 with the selection ending where the last key press began: either the nested pass of a
  // rewrite after a key typed at the start, or a deletion at the start. Neither leaves anything to format.
  if (FFormat.ChangeSelStart == 0 && FFormat.ChangeSelEnd == FFormat.KeySelStart) return;
  TWorkingCopy w(ToCodePoints(text));
  if (w.Empty()) return;

  auto writeBack = [this](const std::u32string& t) { UpdateText(TrimLeadingSpaces(ToUtf8(t))); };
  auto caretTo = [this](int p) { SetSelRange(p, p); };

  // The first letter of the name. After a deleting key the caret stays at the start, where the deletion
  // happened.
  if (w.IsSmall(1)) {
    w.Capitalise(1);
    writeBack(w.Text());
    caretTo(FFormat.Deleting ? 0 : 1);
    FFormat.Deleting = false;
  }
  const int l = w.Length();
  if (l <= 2) {
    ui::TEdit::Change();
    return;
  }

  // A surname typed first and ended by a comma: the comma goes and the caret moves to the front, so that the
  // first name is typed before the surname (a letter typed straight after the comma moves along with it).
  // These two rewrites keep their blank in front, and the working copy stays as it was.
  if (!FFormat.Deleting && w.Is(l - 1, U',')) {
    if (w.IsBlank(l)) {
      UpdateText(ToUtf8(U" " + w.Span(1, l - 2)));
      caretTo(0);
    } else {
      UpdateText(ToUtf8(w.Span(l, l) + U" " + w.Span(1, l - 2)));
      caretTo(1);
    }
  }

  if (w.IsSmall(l - 1) && EndCapitalContext(w)) {
    w.Capitalise(l - 1);
    writeBack(w.Text());
    caretTo(l);
  }

  // The caret offset is also the position of the character just before the caret.
  const int s = FFormat.ChangeSelStart;
  if (w.IsSmall(s) && CaretCapitalContext(w, s)) {
    w.Capitalise(s);
    FFormat.SavedCaret = s;
    writeBack(w.Text());
    caretTo(FFormat.SavedCaret);
  }

  if (const int d = ParticleToLower(w)) {
    w.Set(d, U'd');
    writeBack(w.Text());
    caretTo(l);
  }

  // A suffix typed first moves behind the name, spelled as in the list. Each entry is tried on the text
  // as the entries before it left it.
  const int count = FSuffixParser->Count();
  for (int i = 0; i < count; ++i) {
    const std::u32string suffix = ToCodePoints(FSuffixParser->Strings(i));
    const int n = static_cast<int>(suffix.size());
    if (n < 2 || n > 4 || !StartsWithSuffix(w, suffix)) continue;
    w.Assign(w.Span(n + 2, w.Length()) + U", " + suffix);
    writeBack(w.Text());
    caretTo(w.Length());
  }

  ui::TEdit::Change();
}
