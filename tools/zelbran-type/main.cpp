// zelbran-type: reads names one a line on stdin and writes each as the typing engine formats it on stdout.
#include "zelbran/NameCase.h"
#include "zelbran/NameSplit.h"
#include "zelbran/TypingEngine.h"
#include "ui/core/Utf8.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The values named here are compared as plain strings in main and Formatted, so a new --how or
// --lists value must be added to the check in main as well as to this text.
constexpr const char* kUsage =
    "usage: zelbran-type [--how HOW] [--lists control|rich] [--locale LOCALE] [--keep-blanks] [--keep-capitals]\n"
    "Reads one name a line on standard input and writes it on standard output as the typing engine leaves it.\n"
    "  --how format    FormatName of the whole line (the default)\n"
    "        typed     typed key by key at the end of an empty box\n"
    "        paste     pasted whole into an empty box\n"
    "        insert    typed without its second word, which is then typed in at the caret in front of the\n"
    "                  third (typed whole where a comma or the rules move the words)\n"
    "        retype    typed key by key, then the box's last word deleted by Backspace and typed again\n"
    "  --lists         the word lists of TZelbran (control, the default) or of ZelbranEdit (rich)\n"
    "  --locale LOCALE the ICU locale of the casing (default: ICU's root locale)\n"
    "  --keep-blanks   StripSpaces off\n"
    "  --keep-capitals FixCapitals off\n";

// A line from outside, repaired, as code points.
std::u32string ToCodePoints(const std::string& line) { return ui::ToCodePoints(ui::RepairUtf8(line)); }

using ui::ToUtf8;

// An edit box in memory that tells the engine of each change and applies the rewrites it returns.
class TBox {
public:
  // Resetting the engine here lets many boxes share one engine in turn: nothing it remembers from
  // the previous name carries over. Making a second box resets it for the first one too.
  explicit TBox(zelbran::TTypingEngine& engine) : FEngine(&engine) { FEngine->Reset(); }

  const std::u32string& Text() const { return FText; }
  int Caret() const { return FCaret; }
  // Clamped to the text, from 0 to its length. The engine is not told of the move itself; it sees
  // the new caret in the `before` state of the next edit.
  void MoveCaret(int to) { FCaret = std::max(0, std::min<int>(to, static_cast<int>(FText.size()))); }

  void Type(char32_t c) { Edit(FCaret, FCaret, std::u32string(1, c), zelbran::TChangeKind::Typed); }
  void Paste(const std::u32string& run) { Edit(FCaret, FCaret, run, zelbran::TChangeKind::Inserted); }
  void Backspace() {
    if (FCaret > 0) Edit(FCaret - 1, FCaret, U"", zelbran::TChangeKind::Backspace);
  }

private:
  // Replaces the code points [from, to) by `with`, reports the change, then applies the engine's
  // rewrites. Texts go to the engine as UTF-8, while carets and step offsets count code points, as
  // indexes into FText.
  void Edit(int from, int to, const std::u32string& with, zelbran::TChangeKind kind) {
    // Taken before FText changes, since the engine gets the states on both sides of the edit.
    const zelbran::TTextState before{ToUtf8(FText), FCaret, FCaret};
    std::u32string next = FText;
    next.replace(from, to - from, with);
    // An edit that leaves the text as it was, such as pasting an empty line, is not reported and
    // does not move the caret.
    if (next == FText) return;
    FText = std::move(next);
    FCaret = from + static_cast<int>(with.size());
    const zelbran::TTypingResult r = FEngine->Change(before, {ToUtf8(FText), FCaret, FCaret}, kind);
    // The steps are applied in order, each one's offsets indexing the text as the steps before it
    // left it.
    for (const zelbran::TRewriteStep& step : r.Steps) {
      FText.replace(step.Start, step.End - step.Start, ToCodePoints(step.Replacement));
      FCaret = step.Caret;
    }
    // Without steps the caret stays just behind what was put in: typing one character at 5 leaves
    // it at 6, Backspace at 5 leaves it at 4.
    if (!r.Steps.empty()) FCaret = r.Caret;
  }

  // A pointer rather than a reference, so that a box can be assigned, as Formatted does to start
  // over.
  zelbran::TTypingEngine* FEngine;
  std::u32string FText;
  int FCaret = 0;
};

// The blank-separated words of a name: where each begins and ends.
std::vector<std::pair<size_t, size_t>> Words(const std::u32string& text) {
  // Half-open ranges: "john f. kennedy" gives (0,4), (5,7) and (8,15). Leading, trailing and
  // repeated blanks make no empty words; a tab counts as part of a word.
  std::vector<std::pair<size_t, size_t>> words;
  for (size_t k = 0; k < text.size();) {
    if (text[k] == U' ') {
      ++k;
      continue;
    }
    size_t end = k;
    while (end < text.size() && text[end] != U' ') ++end;
    words.emplace_back(k, end);
    k = end;
  }
  return words;
}

// The text without regard to case, to find a word of the name in the box.
std::u32string Folded(std::u32string_view text) {
  std::u32string out;
  // Simple folding maps one code point to one, so the result is as long as the text and offsets
  // found in one hold in the other.
  for (char32_t c : text) out.push_back(static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT)));
  return out;
}

// Plays one name into a new box. "typed" has no branch of its own: it is the key by key loop
// below, which "insert" also falls back to and "retype" starts from.
std::u32string Formatted(zelbran::TTypingEngine& engine, const std::string& how, const std::u32string& name) {
  TBox box(engine);
  const auto words = Words(name);
  if (how == "paste") {
    box.Paste(name);
    return box.Text();
  }
  if (how == "insert" && words.size() >= 3 && name.find(U',') == std::u32string::npos) {
    // "john kennedy", the caret before "kennedy", then "f. "; only where the rules kept the words in place.
    const std::u32string second = name.substr(words[1].first, words[2].first - words[1].first);
    // The second word goes with the blanks behind it: for "john f. kennedy", `second` is "f. " and
    // `shorter` is "john kennedy".
    const std::u32string shorter = name.substr(0, words[1].first) + name.substr(words[2].first);
    for (char32_t c : shorter) box.Type(c);
    // Only when the box differs from `shorter` in case alone does the offset taken from the name,
    // 5 in the example, still point in front of the same word in the box.
    if (Folded(box.Text()) == Folded(shorter)) {
      box.MoveCaret(static_cast<int>(words[1].first));
      for (char32_t c : second) box.Type(c);
      return box.Text();
    }
    // Starts over with an empty text, caret 0 and a reset engine, so the name can be typed whole
    // below.
    box = TBox(engine);
  }
  for (char32_t c : name) box.Type(c);
  if (how == "retype") {
    // The box's last word deleted by Backspace and typed again as it stands in the name.
    const auto typed = Words(box.Text());
    if (typed.size() < 2) return box.Text();
    // A copy, as the box's text changes under the edits below.
    const std::u32string last = Folded(box.Text().substr(typed.back().first, typed.back().second - typed.back().first));
    // The rules may have moved words, so the box's last word is looked for throughout the name,
    // and the first match is taken. Without a match the text stays as typed.
    for (const auto& [from, to] : words) {
      if (Folded(name.substr(from, to - from)) != last) continue;
      box.MoveCaret(static_cast<int>(typed.back().second));
      // The matched word is as long as the one in the box, so its length gives the number of
      // Backspaces.
      for (size_t k = from; k < to; ++k) box.Backspace();
      for (size_t k = from; k < to; ++k) box.Type(name[k]);
      break;
    }
  }
  return box.Text();
}

}  // namespace

int main(int argc, char** argv) {
  std::string how = "format";
  std::string lists = "control";
  std::string locale;
  bool keepBlanks = false, keepCapitals = false;
  for (int i = 1; i < argc; ++i) {
    // An option that lacks its value, being the last argument, falls through to the unknown option
    // branch.
    if (std::strcmp(argv[i], "--how") == 0 && i + 1 < argc) {
      how = argv[++i];
    } else if (std::strcmp(argv[i], "--lists") == 0 && i + 1 < argc) {
      lists = argv[++i];
    } else if (std::strcmp(argv[i], "--locale") == 0 && i + 1 < argc) {
      locale = argv[++i];
    } else if (std::strcmp(argv[i], "--keep-blanks") == 0) {
      keepBlanks = true;
    } else if (std::strcmp(argv[i], "--keep-capitals") == 0) {
      keepCapitals = true;
    } else {
      // The usage goes to standard error for --help too, but with status 0 instead of 2.
      std::cerr << (std::strcmp(argv[i], "--help") == 0 ? "" : "zelbran-type: unknown option\n") << kUsage;
      return std::strcmp(argv[i], "--help") == 0 ? 0 : 2;
    }
  }
  if ((how != "format" && how != "typed" && how != "paste" && how != "insert" && how != "retype") ||
      (lists != "control" && lists != "rich")) {
    std::cerr << "zelbran-type: unknown --how or --lists\n" << kUsage;
    return 2;
  }
  try {
    const zelbran::TCaseSettings casing = zelbran::TNameCaser::DefaultSettings();
    zelbran::TTypingSettings settings;
    // These two lists come from the caser's defaults whatever --lists says.
    settings.LowerParticles = casing.LowerParticles;
    settings.KnownSpellings = casing.KnownSpellings;
    const bool rich = lists == "rich";
    settings.Greetings = rich ? zelbran::RichGreetings() : zelbran::DefaultGreetings();
    settings.Suffixes = rich ? zelbran::RichSuffixes() : zelbran::DefaultSuffixes();
    settings.Particles = rich ? zelbran::RichParticles() : zelbran::DefaultParticles();
    settings.Locale = locale;
    settings.StripSpaces = !keepBlanks;
    settings.FixCapitals = !keepCapitals;
    // One engine serves every line; each TBox resets it.
    zelbran::TTypingEngine engine;
    engine.SetSettings(settings);
    std::string line;
    while (std::getline(std::cin, line)) {
      // getline drops the line feed only, so a line ending in CR LF would otherwise keep its CR as
      // part of the name.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // This way needs neither box nor engine: FormatName gets the settings directly.
      if (how == "format")
        std::cout << zelbran::FormatName(ui::RepairUtf8(line), settings) << '\n';
      else
        std::cout << ToUtf8(Formatted(engine, how, ToCodePoints(line))) << '\n';
    }
  } catch (const std::exception& error) {
    std::cerr << "zelbran-type: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
