// The name split on any bytes: every part is a piece of the working text, valid UTF-8 stays valid, the
// three ways of calling the split agree, and the word lists answer as a comparison with every entry would.
//
// Input: one byte of settings, then the name. Settings bit 0: StripSpaces; bits 1-2: the locale; bit 3:
// the name is only the first line, and the lines after it are the greetings, then (after an empty line)
// the suffixes, instead of the default lists.
#include "ui/core/LocaleCollator.h"
#include "ui/core/Utf8.h"
#include "zelbran/NameSplit.h"
#include "zelbran/Spaces.h"
#include "zelbran/WordMatcher.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

const ui::LocaleCollator& Collator(unsigned index) {
  static const char* const kLocales[] = {"en_US", "tr_TR", "C", "de_DE"};
  static std::unique_ptr<ui::LocaleCollator> collators[4];
  auto& c = collators[index % 4];
  if (!c) c = std::make_unique<ui::LocaleCollator>(kLocales[index % 4]);
  return *c;
}

[[noreturn]] void Fail(const char* what, std::string_view detail = {}) {
  std::fprintf(stderr, "fuzz_split: %s: \"%.*s\"\n", what, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

// The working text as the split defines it.
std::string WorkingText(std::string_view text, bool stripSpaces) {
  if (!stripSpaces) return std::string(text);
  std::string w = zelbran::CollapseSpaces(text);
  if (!w.empty() && w.front() == ' ') w.erase(0, 1);
  if (!w.empty() && w.back() == ' ') w.pop_back();
  return w;
}

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

// What WordMatcher promises: the answer of comparing the word with every entry by the collator, where an
// entry with a blank never matches.
bool MatchesSomeEntry(const std::vector<std::string>& entries, std::string_view word, const ui::LocaleCollator& c) {
  for (const std::string& e : entries)
    if (e.find(' ') == std::string::npos && c.Equal(word, e)) return true;
  return false;
}

void CheckPart(std::string_view part, const std::string& working, const char* name) {
  if (working.find(part) == std::string::npos) Fail(name, part);
  if (ui::IsValidUtf8(working) && !ui::IsValidUtf8(part)) Fail("a part splits a character", part);
}

bool Within(std::string_view view, std::string_view whole) {
  return view.empty() || (view.data() >= whole.data() && view.data() + view.size() <= whole.data() + whole.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const unsigned flags = data[0];
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const bool stripSpaces = flags & 1;
  const ui::LocaleCollator& collator = Collator((flags >> 1) & 3);

  std::vector<std::string> greetings = zelbran::DefaultGreetings();
  std::vector<std::string> suffixes = zelbran::DefaultSuffixes();
  if (flags & 8) {
    std::vector<std::string> lines = Lines(text);
    const size_t nameEnd = text.find('\n');
    text = text.substr(0, nameEnd);
    greetings.clear();
    suffixes.clear();
    bool inSuffixes = false;
    for (size_t i = 1; i < lines.size(); ++i) {
      if (lines[i].empty() && !inSuffixes) {
        inSuffixes = true;
        continue;
      }
      (inSuffixes ? suffixes : greetings).push_back(lines[i]);
    }
  }
  const zelbran::WordMatcher greetingMatcher(greetings, collator);
  const zelbran::WordMatcher suffixMatcher(suffixes, collator);
  const zelbran::SplitSettings settings{stripSpaces, &greetingMatcher, &suffixMatcher};

  const zelbran::SplitResult result = zelbran::Split(text, settings);
  const std::string working = WorkingText(text, stripSpaces);
  if (result.Empty != working.empty()) Fail("Empty disagrees with the working text", working);
  if (result.Credits != (working.find(zelbran::kCreditsPhrase) != std::string::npos)) Fail("Credits", working);
  const zelbran::NameParts& p = result.Parts;
  CheckPart(p.Greeting, working, "the greeting is no piece of the working text");
  CheckPart(p.FirstName, working, "the first name is no piece of the working text");
  CheckPart(p.MiddleName, working, "the middle name is no piece of the working text");
  CheckPart(p.LastName, working, "the last name is no piece of the working text");
  CheckPart(p.Suffix, working, "the suffix is no piece of the working text");
  CheckPart(result.AfterGreeting, working, "the text after the greeting is no piece of the working text");
  CheckPart(result.SuffixWord, working, "the suffix word is no piece of the working text");

  // The buffer-keeping form, with a result left over from the previous input, must give the same.
  static zelbran::SplitResult reused;
  zelbran::Split(text, settings, reused);
  const zelbran::NameParts& r = reused.Parts;
  if (r.Greeting != p.Greeting || r.FirstName != p.FirstName || r.MiddleName != p.MiddleName ||
      r.LastName != p.LastName || r.Suffix != p.Suffix || reused.Empty != result.Empty ||
      reused.Credits != result.Credits || reused.GreetingFound != result.GreetingFound ||
      reused.AfterGreeting != result.AfterGreeting || reused.SuffixByWord != result.SuffixByWord ||
      reused.SuffixWord != result.SuffixWord)
    Fail("a reused result differs", text);

  // The views point into the input or the scratch text, and say the same.
  std::string scratch;
  const zelbran::SplitViews v = zelbran::SplitToViews(text, settings, scratch);
  for (std::string_view view : {v.Greeting, v.FirstName, v.MiddleName, v.LastName, v.Suffix, v.AfterGreeting,
                                v.SuffixWord})
    if (!Within(view, text) && !Within(view, scratch)) Fail("a view points outside the text", view);
  if (v.Greeting != p.Greeting || v.FirstName != p.FirstName || v.MiddleName != p.MiddleName ||
      v.LastName != p.LastName || v.Suffix != p.Suffix || v.Empty != result.Empty || v.Credits != result.Credits ||
      v.GreetingFound != result.GreetingFound || v.AfterGreeting != result.AfterGreeting ||
      v.SuffixByWord != result.SuffixByWord || v.SuffixWord != result.SuffixWord)
    Fail("the views differ", text);

  if (const auto cut = zelbran::CutSuffix(text, result, settings))
    if (ui::IsValidUtf8(text) && !ui::IsValidUtf8(*cut)) Fail("the suffix cut splits a character", *cut);

  // The matchers, on the first words of the working text.
  std::string_view rest = working;
  for (int i = 0; i < 3 && !rest.empty(); ++i) {
    const size_t blank = rest.find(' ');
    const std::string_view word = rest.substr(0, blank);
    if (greetingMatcher.Matches(word) != MatchesSomeEntry(greetings, word, collator))
      Fail("the greetings answer differently from the collator", word);
    if (suffixMatcher.Matches(word) != MatchesSomeEntry(suffixes, word, collator))
      Fail("the suffixes answer differently from the collator", word);
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
  }
  return 0;
}
