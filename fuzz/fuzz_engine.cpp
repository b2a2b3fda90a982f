// The typing engine alone, driven as an edit box drives it: each action (a typed character, Backspace, Delete,
// a caret move, an inserted run as a paste or an input method's commit gives it, a commit replacing a range,
// undo, redo, a text set by the program, FormatText, a switch of the settings) is made on an in-memory box
// that applies the engine's rewrites, and on a plain box that held the same text and selection before it.
// After each action: the rewrites stay in the text, the caret in the text, at most kMaxPasses passes ran;
// the formatted text keeps every word of the plain one, letters in order, up to letter case and the blanks
// and commas that the rules move; no " ," or ",," appears that the plain box does not hold; a change whose
// formatting changed only letter case leaves the caret where the plain box has it; without AutoFormat
// nothing changes; and undo after a formatted change gives the plain box's text, redo the formatted one.
//
// Input: one byte of settings (bit 0: StripSpaces off, bit 1: AutoFormat off, bit 2: FixCapitals off, bit
// 3: a text of over 2,000 characters to start with, bit 4: a Turkish locale), then one byte per action, an
// index into the actions below; some take the next bytes as their argument (a character, a run, a count).
#include "ui/core/Utf8.h"
#include "zelbran/NameCase.h"
#include "zelbran/NameSplit.h"
#include "zelbran/TypingEngine.h"

#include <QChar>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using zelbran::TChangeKind;

std::u32string Decode(std::string_view text) { return ui::ToCodePoints(text); }
std::string Encode(std::u32string_view text) { return ui::ToUtf8(text); }

// An edit box in memory: text and selection (anchor and caret). Its undo history of whole states is the
// run's, so that a copy of the box costs one text.
struct TBox {
  std::u32string Text;
  int Anchor = 0;
  int Caret = 0;
  struct TState {
    std::u32string Text;
    int Caret;
  };

  int Start() const { return std::min(Anchor, Caret); }
  int End() const { return std::max(Anchor, Caret); }
  int Length() const { return static_cast<int>(Text.size()); }
  zelbran::TTextState State() const { return {Encode(Text), Start(), End()}; }
  void Place(int caret) { Anchor = Caret = std::clamp(caret, 0, Length()); }
  // Replaces [from, to) by `run`, the caret after it.
  void Replace(int from, int to, std::u32string_view run) {
    Text.replace(from, to - from, run);
    Place(from + static_cast<int>(run.size()));
  }
};

// Characters and runs that bring the rules' contexts about: letters of several scripts and cases, the name
// punctuation, suffixes, particles, Mc and Mac, commas.
const char* const kCharacters[] = {"a", "e", "i", "n", "s", "m", "c", "d", "r", "j", "v", "x", "o", "l", "A", "M",
                                   "J", "I", "V", "D", " ", " ", " ", ",", ",", ".", "-", "'", "/", "`",
                                   "\xC3\xA9", "\xC3\x89", "\xC3\x9F", "\xC5\x82", "\xC4\xB0", "\xC4\xB1",
                                   "\xD0\xB8", "\xE5\x90\x8D", "\xF0\x9F\x98\x80", "\xC7\x85"};
const char* const kRuns[] = {"mc",    "mac",       "de ",        "van ",  "des ",          ", ",     "jr.",
                             "md ",   "iii",       "iv",         "p.c. ", "o'",            "esq ",   "dr ",
                             "mr. ",  "phd",       "smith, ann", "JOHN SMITH", "dr. john q. public, jr.",
                             "de la", "y ",        "al-",        "machado", "ph.d.",       "  ", ",,", " , "};

enum TAction {
  kCharacter, kRun, kBackspace, kDelete, kLeft, kRight, kShiftLeft, kShiftRight, kHome, kEnd, kShiftHome,
  kUndo, kRedo, kPaste, kCommit, kCommitReplacing, kAnyCharacter, kProgramText, kFormatText, kRepeat,
  kToggleAutoFormat, kToggleStripSpaces, kToggleFixCapitals, kActionCount
};

struct TRun {
  zelbran::TTypingEngine Engine;
  TBox Box;
  std::vector<TBox::TState> Undo, Redo;  // the box's undo history, the latest last
  std::string Log;

  // What the box was before an edit, as an undo step; only the latest steps are kept.
  void Remember() {
    constexpr size_t kSteps = 64;
    if (Undo.size() == kSteps) Undo.erase(Undo.begin());
    Undo.push_back({Box.Text, Box.Caret});
  }

  [[noreturn]] void Fail(const std::string& fault, const std::u32string& plain) {
    std::fprintf(stderr, "fuzz_engine: %s after [%s]: \"%s\" where a plain box holds \"%s\"\n", fault.c_str(),
                 Log.c_str(), Encode(Box.Text).c_str(), Encode(plain).c_str());
    std::abort();
  }

  // Tells the engine of the change from `before` and applies what it returns; checks what must hold.
  void Tell(const TBox& before, TChangeKind kind) {
    const TBox plain = Box;
    const zelbran::TTypingResult r = Engine.Change(before.State(), Box.State(), kind);
    Apply(r, plain);
    if (!Engine.Settings().AutoFormat && Box.Text != plain.Text) Fail("changed without AutoFormat", plain.Text);
    if (kind == TChangeKind::Undo || kind == TChangeKind::Redo) return;
    Check(r, plain);
    if (!r.Steps.empty() && kind != TChangeKind::Program) {
      // Undo takes the formatting back; redo gives it again.
      const std::u32string formatted = Box.Text;
      Restore(Undo, Redo, TChangeKind::Undo);
      if (Box.Text != plain.Text) Fail("undo gave \"" + Encode(Box.Text) + "\", not the text as typed", plain.Text);
      Restore(Redo, Undo, TChangeKind::Redo);
      if (Box.Text != formatted) Fail("redo gave \"" + Encode(Box.Text) + "\", not the formatted text", plain.Text);
    }
  }

  void Apply(const zelbran::TTypingResult& r, const TBox& plain) {
    for (const zelbran::TRewriteStep& step : r.Steps) {
      if (step.Start < 0 || step.Start > step.End || step.End > Box.Length())
        Fail("a rewrite of " + std::to_string(step.Start) + ".." + std::to_string(step.End) + " outside the text",
             plain.Text);
      Remember();
      Box.Text.replace(step.Start, step.End - step.Start, Decode(step.Replacement));
      if (step.Caret < 0 || step.Caret > Box.Length()) Fail("a caret outside the text", plain.Text);
      Box.Place(step.Caret);
    }
    if (r.Caret < 0 || r.Caret > Box.Length()) Fail("a caret outside the text", plain.Text);
    if (!r.Steps.empty()) Box.Place(r.Caret);
    if (Encode(Box.Text) != r.Text) Fail("the rewrites do not give the result's text", plain.Text);
  }

  void Check(const zelbran::TTypingResult& r, const TBox& plain) {
    if (r.Passes > zelbran::TTypingEngine::kMaxPasses) Fail(std::to_string(r.Passes) + " passes", plain.Text);
    if (Box.Text == plain.Text) return;  // nothing formatted, nothing more to compare
    if (Words(Box.Text) != Words(plain.Text)) Fail("a word lost, gained or reordered a letter", plain.Text);
    for (const char32_t* pair : {U" ,", U",,"})
      if (Count(Box.Text, pair) > Count(plain.Text, pair))
        Fail(std::string("a \"") + Encode(pair) + "\" that the plain box does not hold", plain.Text);
    if (!r.Steps.empty() && Box.Text.size() == plain.Text.size() && Folded(Box.Text) == Folded(plain.Text) &&
        Box.Caret != plain.Caret)
      Fail("a rewrite of letter case alone moved the caret to " + std::to_string(Box.Caret) + " from " +
               std::to_string(plain.Caret),
           plain.Text);
  }

  void Restore(std::vector<TBox::TState>& from, std::vector<TBox::TState>& to, TChangeKind kind) {
    if (from.empty()) return;
    const TBox before = Box;
    to.push_back({Box.Text, Box.Caret});
    Box.Text = from.back().Text;
    Box.Place(from.back().Caret);
    from.pop_back();
    const zelbran::TTypingResult r = Engine.Change(before.State(), Box.State(), kind);
    Apply(r, Box);
  }

  static std::u32string Folded(const std::u32string& text) {
    std::u32string out = text;
    for (char32_t& c : out) c = FoldLetter(c);
    return out;
  }

  // The words between blanks and commas, sorted, each letter in one case.
  static std::vector<std::u32string> Words(const std::u32string& text) {
    std::vector<std::u32string> words(1);
    for (char32_t c : text) {
      if (c == U' ' || c == U',') {
        if (!words.back().empty()) words.emplace_back();
        continue;
      }
      words.back().push_back(FoldLetter(c));
    }
    if (words.back().empty()) words.pop_back();
    std::sort(words.begin(), words.end());
    return words;
  }

  static char32_t FoldLetter(char32_t c);

  static int Count(const std::u32string& text, const char32_t* pair) {
    int n = 0;
    for (size_t p = text.find(pair); p != std::u32string::npos; p = text.find(pair, p + 1)) ++n;
    return n;
  }

  void Insert(std::u32string_view run, TChangeKind kind) {
    if (run.empty()) return;
    const TBox before = Box;
    Remember();
    Redo.clear();
    Box.Replace(Box.Start(), Box.End(), run);
    Tell(before, kind);
  }

  // What one input may ask of the engine: changes that are told to it, each checked with undo and redo. A
  // long text typed at again and again stays within the run's time for an input.
  int Budget = 1000;

  void Type(std::u32string_view run) {
    for (char32_t c : run)
      if (Budget-- > 0) Insert(std::u32string(1, c), TChangeKind::Typed);
  }

  void Delete(bool backwards) {
    int from = Box.Start(), to = Box.End();
    if (from == to) {
      if (backwards && from > 0) --from;
      else if (!backwards && to < Box.Length()) ++to;
      else return;
    }
    const TBox before = Box;
    Remember();
    Redo.clear();
    Box.Replace(from, to, U"");
    Tell(before, backwards ? TChangeKind::Backspace : TChangeKind::Delete);
  }

  void Move(int caret, bool extend) {
    caret = std::clamp(caret, 0, Box.Length());
    Box.Caret = caret;
    if (!extend) Box.Anchor = caret;
  }

  void SetSettings(void (*change)(zelbran::TTypingSettings&)) {
    zelbran::TTypingSettings s = Engine.Settings();
    change(s);
    Engine.SetSettings(s);
  }
};

char32_t TRun::FoldLetter(char32_t c) {
  if (c < 0x80) return c >= U'A' && c <= U'Z' ? c + 32 : c;
  // İ and ı fold together with i and I, as the Turkish rules case them.
  if (c == U'\u0130' || c == U'\u0131') return U'i';
  return QChar::toCaseFolded(c);
}

// A printable character from three bytes: no control character, no surrogate half.
char32_t AnyCharacter(const uint8_t* bytes) {
  char32_t c = (static_cast<char32_t>(bytes[0]) << 16 | static_cast<char32_t>(bytes[1]) << 8 | bytes[2]) % 0x110000;
  if (c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0xD800 && c < 0xE000)) c = 0xA0 + (c & 0xFF);
  return c;
}

}  // namespace

// As in fuzz_typing: call stacks of two frames and a quarantine of 16 MB keep AddressSanitizer's own
// bookkeeping within bounds over a long run.
extern "C" const char* __asan_default_options() { return "malloc_context_size=2:quarantine_size_mb=16"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kMaxActions = 512;
  constexpr int kMostRepeats = 32;
  if (size == 0) return 0;
  TRun run;
  zelbran::TTypingSettings settings;
  const zelbran::TCaseSettings casing = zelbran::TNameCaser::DefaultSettings();
  settings.Greetings = zelbran::DefaultGreetings();
  settings.Suffixes = zelbran::DefaultSuffixes();
  settings.Particles = zelbran::DefaultParticles();
  settings.LowerParticles = casing.LowerParticles;
  settings.KnownSpellings = casing.KnownSpellings;
  settings.StripSpaces = !(data[0] & 1);
  settings.AutoFormat = !(data[0] & 2);
  settings.FixCapitals = !(data[0] & 4);
  if (data[0] & 16) settings.Locale = "tr";
  run.Engine.SetSettings(settings);
  if (data[0] & 8) {
    std::string text;
    while (text.size() < 2100) text += "Ann Smith de la Cruz ";
    const TBox before = run.Box;
    run.Box.Text = Decode(text + "Jones");
    run.Box.Place(0);
    run.Engine.Change(before.State(), run.Box.State(), TChangeKind::Program);
    run.Undo.clear();
  }

  std::optional<size_t> last;  // the previous action, which kRepeat does again
  size_t actions = 0;
  for (size_t i = 1; i < size && actions < kMaxActions && run.Budget > 0; ++i) {
    size_t action = data[i] % kActionCount;
    size_t argument = i;
    int repeats = 1;
    if (action == kRepeat) {
      if (!last || i + 1 >= size) continue;
      repeats = 1 + data[++i] % kMostRepeats;
      action = data[*last] % kActionCount;
      argument = *last;
    } else {
      last = i;
    }
    // The argument bytes of an action follow it.
    auto byte = [&](size_t k) -> uint8_t { return argument + k < size ? data[argument + k] : 0; };
    if (action == kCharacter || action == kRun || action == kPaste || action == kCommit ||
        action == kCommitReplacing || action == kProgramText)
      if (argument == i) ++i;
    if (action == kAnyCharacter && argument == i) i += 3;
    for (int r = 0; r < repeats && actions < kMaxActions && run.Budget > 0; ++r, ++actions, --run.Budget) {
      switch (action) {
        case kCharacter: {
          const char* c = kCharacters[byte(1) % std::size(kCharacters)];
          run.Log += std::string("'") + c + "' ";
          run.Type(Decode(c));
          break;
        }
        case kRun: {
          const char* s = kRuns[byte(1) % std::size(kRuns)];
          run.Log += std::string("\"") + s + "\" ";
          run.Type(Decode(s));
          break;
        }
        case kAnyCharacter: {
          const uint8_t three[3] = {byte(1), byte(2), byte(3)};
          const std::u32string c(1, AnyCharacter(three));
          run.Log += "'" + Encode(c) + "' ";
          run.Type(c);
          break;
        }
        case kPaste:
        case kCommit: {
          const char* s = kRuns[byte(1) % std::size(kRuns)];
          run.Log += std::string(action == kPaste ? "<paste " : "<commit ") + s + "> ";
          run.Insert(Decode(s), TChangeKind::Inserted);
          break;
        }
        case kCommitReplacing: {
          // A commit that replaces the characters before the caret, as an input method's correction does.
          const char* s = kRuns[byte(1) % std::size(kRuns)];
          const int back = std::min(run.Box.Start(), 1 + byte(1) % 4);
          run.Log += std::string("<commit over ") + std::to_string(back) + " " + s + "> ";
          run.Box.Anchor = run.Box.Start() - back;
          run.Box.Caret = run.Box.End();
          run.Insert(Decode(s), TChangeKind::Inserted);
          break;
        }
        case kBackspace: run.Log += "<BS> "; run.Delete(true); break;
        case kDelete: run.Log += "<DEL> "; run.Delete(false); break;
        case kLeft: run.Log += "<LEFT> "; run.Move(run.Box.Caret - 1, false); break;
        case kRight: run.Log += "<RIGHT> "; run.Move(run.Box.Caret + 1, false); break;
        case kShiftLeft: run.Log += "<S-LEFT> "; run.Move(run.Box.Caret - 1, true); break;
        case kShiftRight: run.Log += "<S-RIGHT> "; run.Move(run.Box.Caret + 1, true); break;
        case kHome: run.Log += "<HOME> "; run.Move(0, false); break;
        case kEnd: run.Log += "<END> "; run.Move(run.Box.Length(), false); break;
        case kShiftHome: run.Log += "<S-HOME> "; run.Move(0, true); break;
        case kUndo: run.Log += "<UNDO> "; run.Restore(run.Undo, run.Redo, TChangeKind::Undo); break;
        case kRedo: run.Log += "<REDO> "; run.Restore(run.Redo, run.Undo, TChangeKind::Redo); break;
        case kProgramText: {
          const char* s = kRuns[byte(1) % std::size(kRuns)];
          run.Log += std::string("<set ") + s + "> ";
          const TBox before = run.Box;
          const std::u32string next = Decode(s);
          if (next == run.Box.Text) break;
          run.Box.Text = next;
          run.Box.Place(0);
          run.Undo.clear();
          run.Redo.clear();
          run.Tell(before, TChangeKind::Program);
          break;
        }
        case kFormatText: {
          run.Log += "<FormatText> ";
          const TBox plain = run.Box;
          const zelbran::TTypingResult r = run.Engine.FormatText(run.Box.State());
          run.Apply(r, plain);
          if (run.Words(run.Box.Text) != run.Words(plain.Text))
            run.Fail("FormatText lost, gained or reordered a letter", plain.Text);
          break;
        }
        case kToggleAutoFormat:
          run.Log += "<AutoFormat> ";
          run.SetSettings([](zelbran::TTypingSettings& s) { s.AutoFormat = !s.AutoFormat; });
          break;
        case kToggleStripSpaces:
          run.Log += "<StripSpaces> ";
          run.SetSettings([](zelbran::TTypingSettings& s) { s.StripSpaces = !s.StripSpaces; });
          break;
        case kToggleFixCapitals:
          run.Log += "<FixCapitals> ";
          run.SetSettings([](zelbran::TTypingSettings& s) { s.FixCapitals = !s.FixCapitals; });
          break;
        default: break;
      }
    }
  }
  return 0;
}
