// The name split on any bytes, checked against what a right answer is whatever the reading: the parts
// stand in the working text in their order without overlapping and give back every word of the name
// (the text before any slash, commas aside), a greeting is found exactly when the leading word matches
// the greetings, a suffix word in front of the comma that starts the suffix is always a list word, and a
// name with a word in it has a last name. The word lists are checked against a comparison with every
// entry, and the three ways of calling the split against each other.
//
// Input: one byte of settings, then the name. Settings bit 0: StripSpaces; bits 1-2: the locale; bit 3:
// the name is only the first line, and the lines after it are the greetings, then (after an empty line)
// the suffixes, then (after another) the particles, instead of the default lists.
#include "ui/core/LocaleCollator.h"
#include "ui/core/Utf8.h"
#include "zelbran/NameSplit.h"
#include "zelbran/Spaces.h"
#include "zelbran/WordMatcher.h"

#include <algorithm>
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

// The working text: the input with StripSpaces off; with it on, blank runs made one blank and the blanks
// at either end dropped.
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

std::string WithoutPeriods(std::string_view text) {
  std::string s;
  for (char c : text)
    if (c != '.') s += c;
  return s;
}

// What WordMatcher promises: the answer of comparing the word with every entry by the collator, where an
// entry with a blank never matches; with periods ignored, they are left out of both first, and a word or
// entry of periods alone matches nothing (nor does the empty entry; the empty word is compared as it is).
bool MatchesSomeEntry(const std::vector<std::string>& entries, std::string_view word, const ui::LocaleCollator& c,
                      bool ignorePeriods = false) {
  const std::string w = ignorePeriods ? WithoutPeriods(word) : std::string(word);
  if (ignorePeriods && w.empty() && !word.empty()) return false;
  for (const std::string& entry : entries) {
    if (entry.find(' ') != std::string::npos) continue;
    const std::string e = ignorePeriods ? WithoutPeriods(entry) : entry;
    if (ignorePeriods && e.empty()) continue;
    if (c.Equal(w, e)) return true;
  }
  return false;
}

bool Within(std::string_view view, std::string_view whole) {
  return view.empty() || (view.data() >= whole.data() && view.data() + view.size() <= whole.data() + whole.size());
}

// A word of the working text: [Begin, End), cut at blanks and commas; empty ones are left out.
struct Word {
  size_t Begin, End;
};

std::vector<Word> WordsOf(std::string_view text, size_t from, size_t to) {
  std::vector<Word> words;
  size_t start = from;
  for (size_t at = from; at <= to; ++at)
    if (at == to || text[at] == ' ' || text[at] == ',') {
      if (at > start) words.push_back({start, at});
      start = at + 1;
    }
  return words;
}

bool IsAnd(std::string_view word) {
  return word == "&" || (word.size() == 3 && (word[0] | 0x20) == 'a' && (word[1] | 0x20) == 'n' &&
                         (word[2] | 0x20) == 'd');
}

struct Lists {
  std::vector<std::string> Greetings, Suffixes, Particles;
};

// The checks that do not depend on how the name is read.
void CheckSplit(std::string_view text, const zelbran::SplitSettings& settings, const Lists& lists,
                const ui::LocaleCollator& collator, const std::string& afterGreeting) {
  const std::string working = WorkingText(text, settings.StripSpaces);
  std::string scratch;
  const zelbran::SplitViews v = zelbran::SplitToViews(text, settings, scratch);
  if (v.Empty != working.empty()) Fail("Empty disagrees with the working text", working);
  if (v.Empty) return;
  if (v.Credits != (working.find(zelbran::kCreditsPhrase) != std::string::npos)) Fail("Credits", working);

  // Where the working text lies: the input itself, possibly after one leading blank, or the scratch text.
  std::string_view base;
  for (std::string_view buffer : {std::string_view(scratch), text})
    for (size_t skip : {size_t{0}, size_t{1}})
      if (base.empty() && buffer.size() >= working.size() + skip && buffer.substr(skip, working.size()) == working)
        base = buffer.substr(skip, working.size());
  if (base.empty()) Fail("no copy of the working text found", working);

  const size_t slash = std::min(working.find('/'), working.size());
  const std::vector<Word> words = WordsOf(working, 0, slash);
  const std::string_view name(working.data(), slash);
  auto text_of = [&](Word w) { return std::string_view(working).substr(w.Begin, w.End - w.Begin); };

  // Each part as a span of the working text, or npos when it is no piece of it (a suffix from two places).
  struct Part {
    const char* Name;
    std::string_view View;
    size_t Begin = std::string::npos;
  };
  Part parts[] = {{"greeting", v.Greeting}, {"first name", v.FirstName}, {"middle name", v.MiddleName},
                  {"last name", v.LastName}, {"suffix", v.Suffix}};
  for (Part& part : parts) {
    if (part.View.empty()) continue;
    if (!ui::IsValidUtf8(part.View) && ui::IsValidUtf8(working)) Fail("a part splits a character", part.View);
    // With StripSpaces off an empty word (a double blank) may stand at the start of a part, as typed.
    if (part.View.front() == ',' || part.View.back() == ',' || part.View.back() == ' ' ||
        (settings.StripSpaces && part.View.front() == ' '))
      Fail("a part begins or ends with a blank or a comma", part.View);
    if (Within(part.View, base)) {
      part.Begin = static_cast<size_t>(part.View.data() - base.data());
      if (part.Begin + part.View.size() > slash) Fail("a part reaches past the slash", part.View);
      // A part is made of whole words.
      const size_t end = part.Begin + part.View.size();
      if ((part.Begin > 0 && working[part.Begin - 1] != ' ' && working[part.Begin - 1] != ',') ||
          (end < working.size() && working[end] != ' ' && working[end] != ',' && working[end] != '/'))
        Fail("a part cuts a word", part.View);
    } else if (&part != &parts[4] || !v.SurnameFirst) {
      Fail("a part is no piece of the working text", part.View);
    }
  }

  // Every word of the name lies in one part (or, for a suffix from two places, is one of its words in
  // order), and no two parts overlap.
  std::vector<int> owner(words.size(), -1);
  for (int p = 0; p < 5; ++p) {
    if (parts[p].View.empty() || parts[p].Begin == std::string::npos) continue;
    const size_t begin = parts[p].Begin, end = begin + parts[p].View.size();
    for (size_t i = 0; i < words.size(); ++i)
      if (words[i].Begin >= begin && words[i].End <= end) {
        if (owner[i] != -1) Fail("two parts hold the same word", text_of(words[i]));
        owner[i] = p;
      }
  }
  std::vector<std::string_view> leftover;
  for (size_t i = 0; i < words.size(); ++i)
    if (owner[i] == -1) leftover.push_back(text_of(words[i]));
  if (!leftover.empty()) {
    if (parts[4].Begin != std::string::npos || parts[4].View.empty()) Fail("a word is in no part", leftover[0]);
    const std::vector<Word> suffixWords = WordsOf(parts[4].View, 0, parts[4].View.size());
    if (suffixWords.size() != leftover.size()) Fail("the suffix is not the words left over", parts[4].View);
    for (size_t i = 0; i < leftover.size(); ++i)
      if (parts[4].View.substr(suffixWords[i].Begin, suffixWords[i].End - suffixWords[i].Begin) != leftover[i])
        Fail("the suffix is not the words left over", parts[4].View);
  }

  // The comma that ends what stands in front: the first one with a word in front of it (commas with
  // only blanks in front are passed over), and where that front begins.
  size_t start = 0;
  size_t firstComma = name.size();
  for (;;) {
    const size_t comma = name.find(',', start);
    if (comma == std::string_view::npos) break;
    if (name.substr(start, comma - start).find_first_not_of(' ') != std::string_view::npos) {
      firstComma = comma;
      break;
    }
    start = comma + 1;
  }
  const size_t frontStart = start == 0 ? 0 : std::min(name.find_first_not_of(' ', start), name.size());

  // The parts in text order: greeting, first, middle, last name, suffix; or, read surname first, the
  // last name before that comma and the given names after it.
  auto at = [&](int p) { return parts[p].View.empty() ? std::string::npos : parts[p].Begin; };
  auto before = [&](int a, int b) { return at(a) == std::string::npos || at(b) == std::string::npos || at(a) < at(b); };
  if (!before(1, 2)) Fail("first and middle name out of order", working);
  if (v.SurnameFirst) {
    // Last name (its suffix words behind it), comma, greeting, first and middle name, suffix.
    // (With StripSpaces off, a double blank after the comma makes the first name the empty word.)
    if (v.LastName.empty() || (settings.StripSpaces && v.FirstName.empty()))
      Fail("surname first without last or first name", working);
    if (at(3) + v.LastName.size() > firstComma || at(1) < firstComma) Fail("surname first across the comma", working);
    if (!before(0, 1) || !before(0, 2) || (at(0) != std::string::npos && at(0) < firstComma && !before(0, 3)))
      Fail("the greeting out of order", working);
    if (at(4) != std::string::npos && at(4) < firstComma ? !before(3, 4)
                                                         : !before(0, 4) || !before(1, 4) || !before(2, 4))
      Fail("the suffix out of order", working);
  } else {
    if (!before(0, 1) || !before(0, 2) || !before(0, 3) || !before(1, 3) || !before(2, 3) || !before(3, 4))
      Fail("the parts out of order", working);
  }

  // The greeting: found exactly when the leading word matches the greetings and a word of the name
  // follows it in front of that comma; or, read surname first, when the first word after the comma
  // does. Its words are greetings, with "and" or "&" between two of them, and RemoveGreeting's text is
  // the working text without the greeting and the blank after it.
  const size_t firstWordEnd = std::min(working.find(' '), working.size());
  const std::string_view leading = std::string_view(working).substr(0, firstWordEnd);
  if (start == 0 && firstWordEnd < firstComma &&
      name.substr(firstWordEnd, firstComma - firstWordEnd).find_first_not_of(' ') != std::string_view::npos &&
      MatchesSomeEntry(lists.Greetings, leading, collator)) {
    if (!v.GreetingFound) Fail("a leading greeting was not found", working);
    if (!leading.empty() && at(0) != 0) Fail("the greeting does not start with the leading word", working);
  }
  if (v.GreetingFound && !v.Greeting.empty()) {
    if (at(0) != frontStart && !(v.SurnameFirst && at(0) > firstComma)) Fail("the greeting is not in front", working);
    const std::vector<Word> greetingWords = WordsOf(v.Greeting, 0, v.Greeting.size());
    for (size_t i = 0; i < greetingWords.size(); ++i) {
      const std::string_view w =
          v.Greeting.substr(greetingWords[i].Begin, greetingWords[i].End - greetingWords[i].Begin);
      const bool joiner = i > 0 && i + 1 < greetingWords.size() && IsAnd(w);
      if (!joiner && !MatchesSomeEntry(lists.Greetings, w, collator)) Fail("a greeting word is no greeting", w);
    }
    const std::string after = working.substr(0, at(0)) + working.substr(at(0) + v.Greeting.size() + 1);
    if (afterGreeting != after) Fail("the text after the greeting is not the text without it", working);
  }
  if (!v.GreetingFound && !v.Greeting.empty()) Fail("a greeting that was not found", v.Greeting);

  // A suffix word that stands in front of the comma where the suffix by position starts is a list word.
  size_t suffixComma = firstComma;
  if (v.SurnameFirst) suffixComma = std::min(name.find(',', firstComma + 1), name.size());
  for (size_t i = 0; i < words.size(); ++i)
    if ((owner[i] == 4 || owner[i] == -1) && words[i].End <= suffixComma &&
        !MatchesSomeEntry(lists.Suffixes, text_of(words[i]), collator, true))
      Fail("a suffix word is no suffix", text_of(words[i]));

  // A name with a word in it has a last name.
  if (!words.empty() && v.LastName.empty()) Fail("no last name", working);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const unsigned flags = data[0];
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const bool stripSpaces = flags & 1;
  const ui::LocaleCollator& collator = Collator((flags >> 1) & 3);

  Lists lists{zelbran::DefaultGreetings(), zelbran::DefaultSuffixes(), zelbran::DefaultParticles()};
  if (flags & 8) {
    std::vector<std::string> lines = Lines(text);
    text = text.substr(0, text.find('\n'));
    lists = {};
    std::vector<std::string>* list = &lists.Greetings;
    for (size_t i = 1; i < lines.size(); ++i) {
      if (lines[i].empty() && list != &lists.Particles) {
        list = list == &lists.Greetings ? &lists.Suffixes : &lists.Particles;
        continue;
      }
      list->push_back(lines[i]);
    }
  }
  const zelbran::WordMatcher greetingMatcher(lists.Greetings, collator);
  const zelbran::WordMatcher suffixMatcher = zelbran::WordMatcher::IgnoringPeriods(lists.Suffixes, collator);
  const zelbran::WordMatcher particleMatcher(lists.Particles, collator);
  const zelbran::SplitSettings settings{stripSpaces, &greetingMatcher, &suffixMatcher, &particleMatcher};

  const zelbran::SplitResult result = zelbran::Split(text, settings);
  CheckSplit(text, settings, lists, collator, result.AfterGreeting);

  // The string form, the buffer-keeping form with a result left over from the previous input, and the
  // views say the same.
  static zelbran::SplitResult reused;
  zelbran::Split(text, settings, reused);
  std::string scratch;
  const zelbran::SplitViews v = zelbran::SplitToViews(text, settings, scratch);
  const zelbran::NameParts& p = result.Parts;
  const zelbran::NameParts& r = reused.Parts;
  if (r.Greeting != p.Greeting || r.FirstName != p.FirstName || r.MiddleName != p.MiddleName ||
      r.LastName != p.LastName || r.Suffix != p.Suffix || reused.Empty != result.Empty ||
      reused.Credits != result.Credits || reused.GreetingFound != result.GreetingFound ||
      reused.SurnameFirst != result.SurnameFirst || reused.AfterGreeting != result.AfterGreeting)
    Fail("a reused result differs", text);
  if (v.Greeting != p.Greeting || v.FirstName != p.FirstName || v.MiddleName != p.MiddleName ||
      v.LastName != p.LastName || v.Suffix != p.Suffix || v.Empty != result.Empty || v.Credits != result.Credits ||
      v.GreetingFound != result.GreetingFound || v.SurnameFirst != result.SurnameFirst)
    Fail("the views differ", text);
  if (const auto cut = zelbran::CutSuffix(text, result, settings))
    if (ui::IsValidUtf8(text) && !ui::IsValidUtf8(*cut)) Fail("the suffix cut splits a character", *cut);

  // The matchers, on the first words of the working text.
  const std::string working = WorkingText(text, stripSpaces);
  std::string_view rest = working;
  for (int i = 0; i < 3 && !rest.empty(); ++i) {
    const size_t blank = rest.find(' ');
    const std::string_view word = rest.substr(0, blank);
    if (greetingMatcher.Matches(word) != MatchesSomeEntry(lists.Greetings, word, collator))
      Fail("the greetings answer differently from the collator", word);
    if (suffixMatcher.Matches(word) != MatchesSomeEntry(lists.Suffixes, word, collator, true))
      Fail("the suffixes answer differently from the collator", word);
    if (particleMatcher.Matches(word) != MatchesSomeEntry(lists.Particles, word, collator))
      Fail("the particles answer differently from the collator", word);
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
  }
  return 0;
}
