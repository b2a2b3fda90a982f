// The name split on any bytes, checked against what a right answer is whatever the reading: the parts
// give back every word of the name once (commas aside, and what a slash drops up to the next comma),
// the nickname is what stands in quotes or brackets, greeting words are greetings, a name with a word in
// it has a last name, a particle in front of the last word is never left in the middle name, and the
// text that the suffix removal leaves splits into the same names without a suffix. The word lists are checked against a comparison with every
// entry, and the three ways of calling the split against each other.
//
// Input: one byte of settings, then the name. Settings bit 0: StripSpaces; bits 1-2: the locale; bit 3:
// the name is only the first line, and the lines after it are the greetings, then (after an empty line)
// the suffixes, then (after another) the particles, instead of the default lists; bit 4: the rich lists
// instead of the control's.
#include "ui/core/LocaleCollator.h"
#include "ui/core/Utf8.h"
#include "zelbran/NameSplit.h"
#include "zelbran/Nicknames.h"
#include "zelbran/Spaces.h"
#include "zelbran/WordMatcher.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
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

// A greeting, or greetings run together at their periods ("Lt.Gov.").
bool IsGreetingWord(const std::vector<std::string>& greetings, std::string_view word, const ui::LocaleCollator& c) {
  if (MatchesSomeEntry(greetings, word, c)) return true;
  // Greetings joined by hyphens ("Magistrate-Judge").
  if (const size_t hyphen = word.find('-'); hyphen != std::string_view::npos)
    return IsGreetingWord(greetings, word.substr(0, hyphen), c) && IsGreetingWord(greetings, word.substr(hyphen + 1), c);
  const size_t period = word.find('.');
  if (period == std::string_view::npos || period + 1 >= word.size()) return false;
  for (size_t from = 0; from < word.size();) {
    const size_t end = std::min(word.find('.', from), word.size() - 1) + 1;
    if (!MatchesSomeEntry(greetings, word.substr(from, end - from), c)) return false;
    from = end;
  }
  return true;
}

// Whether `word` is an entry of one of the split's own classes of ASCII words, compared in ASCII case
// with periods left out ("U.S." is "us").
bool InAsciiClass(const std::vector<std::string>& entries, std::string_view word) {
  auto key = [](std::string_view text) {
    std::string k;
    for (char c : text) {
      if (static_cast<unsigned char>(c) >= 0x80) return std::string();
      if (c != '.') k.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return k;
  };
  const std::string k = key(word);
  return !k.empty() && std::any_of(entries.begin(), entries.end(), [&](const std::string& e) { return key(e) == k; });
}

// Whether a text holds a small letter: an ASCII one, or a character that ICU calls lower case; a byte
// that starts no character is no letter ("\xAF Y Q" has none, so its "Y" joins surnames).
bool HoldsSmallLetter(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    if (const std::optional<char32_t> c = ui::DecodeUtf8(text, at)) {
      if (u_islower(static_cast<UChar32>(*c))) return true;
    } else {
      ++at;
    }
  }
  return false;
}

// The words of `text` (cut at blanks and commas), leaving out what each slash drops up to the next comma;
// sorted, to be compared as a bag. With `frontQuotes` (the name, not a part cut from it), straight double
// quotes around all that stands in front of the first comma group it and go; a part keeps its quotes,
// since a part from behind the comma may read ""a"b" as the nickname a and the part "b".
std::vector<std::string> KeptWords(std::string_view text, bool frontQuotes) {
  std::vector<std::string> words;
  for (size_t from = 0; from <= text.size();) {
    const size_t comma = std::min(text.find(',', from), text.size());
    std::string_view piece = text.substr(from, comma - from);
    piece = piece.substr(0, std::min(piece.find('/'), piece.size()));
    while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
    while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
    if (frontQuotes && from == 0 && piece.size() > 2 && piece.front() == '"' && piece.back() == '"' &&
        piece.substr(1, piece.size() - 2).find('"') == std::string_view::npos &&
        piece.substr(1, piece.size() - 2).find_first_not_of(' ') != std::string_view::npos)
      piece = piece.substr(1, piece.size() - 2);
    size_t start = 0;
    for (size_t at = 0; at <= piece.size(); ++at)
      if (at == piece.size() || piece[at] == ' ') {
        if (at > start) words.emplace_back(piece.substr(start, at - start));
        start = at + 1;
      }
    from = comma + 1;
  }
  std::sort(words.begin(), words.end());
  return words;
}

// Whether the greeting stands in front of the name, rather than behind the comma of a name written
// surname first: the text after it is then the working text's end.
bool GreetingInFront(const zelbran::SplitResult& result, std::string_view working) {
  const std::string& after = result.AfterGreeting;
  return result.GreetingFound && working.size() >= after.size() && working.substr(working.size() - after.size()) == after;
}

// The checks that do not depend on how the name is read.
void CheckSplit(std::string_view text, const zelbran::SplitSettings& settings, const Lists& lists,
                const ui::LocaleCollator& collator, const zelbran::SplitResult& result) {
  const std::string working = WorkingText(text, settings.StripSpaces);
  std::string scratch;
  const zelbran::SplitViews v = zelbran::SplitToViews(text, settings, scratch);
  if (v.Empty != working.empty()) Fail("Empty disagrees with the working text", working);
  if (v.Empty) return;
  if (v.Credits != (working.find(zelbran::kCreditsPhrase) != std::string::npos)) Fail("Credits", working);

  // The nicknames come out first; the rest is what the other parts are cut from.
  zelbran::NicknameCut cut;
  const bool nicknames = zelbran::CutNicknames(working, cut);
  const std::string split = nicknames ? cut.Text : working;
  if (v.Nickname != (nicknames ? cut.Nickname : std::string())) Fail("the nickname", working);

  const std::string_view parts[] = {v.Greeting, v.FirstName, v.MiddleName, v.LastName, v.Suffix};
  for (std::string_view part : parts) {
    if (part.empty()) continue;
    if (!ui::IsValidUtf8(part) && ui::IsValidUtf8(working)) Fail("a part splits a character", part);
    // With StripSpaces off an empty word (a double blank) may stand at the start of a part, as typed.
    if (part.front() == ',' || part.back() == ',' || part.back() == ' ' ||
        (settings.StripSpaces && part.front() == ' '))
      Fail("a part begins or ends with a blank or a comma", part);
  }
  for (int p = 0; p < 4; ++p)
    if (!parts[p].empty() && split.find(parts[p]) == std::string::npos) Fail("a part is no piece of the name", parts[p]);

  // Nothing lost, nothing twice: the words of the parts are the words of the name, but what a slash
  // drops.
  std::vector<std::string> got;
  for (std::string_view part : parts)
    for (std::string& word : KeptWords(part, false)) got.push_back(std::move(word));
  std::sort(got.begin(), got.end());
  if (got != KeptWords(split, true)) Fail("the parts do not hold the words of the name once each", working);

  // The greeting's words are greetings, with "and" or "&" between two of them, words of the split's own
  // that stand in front of a greeting ("Vice") or behind such a word ("Excellency"), and "of" with
  // "the" and a word behind it ("Secretary of State"); the last word is a greeting, a form of address or
  // the word behind "of". RemoveGreeting's text is the working text without them.
  if (!v.GreetingFound && !v.Greeting.empty()) Fail("a greeting that was not found", v.Greeting);
  if (v.GreetingFound && !v.Greeting.empty()) {
    const std::vector<Word> greetingWords = WordsOf(v.Greeting, 0, v.Greeting.size());
    auto wordAt = [&](size_t i) {
      return v.Greeting.substr(greetingWords[i].Begin, greetingWords[i].End - greetingWords[i].Begin);
    };
    auto isOf = [](std::string_view w) { return w.size() == 2 && (w[0] | 0x20) == 'o' && (w[1] | 0x20) == 'f'; };
    auto isThe = [](std::string_view w) {
      return w.size() == 3 && (w[0] | 0x20) == 't' && (w[1] | 0x20) == 'h' && (w[2] | 0x20) == 'e';
    };
    for (size_t i = 0; i < greetingWords.size(); ++i) {
      const std::string_view w = wordAt(i);
      const bool last = i + 1 == greetingWords.size();
      const bool joiner = i > 0 && !last && IsAnd(w);
      const bool ofPhrase =
          i > 0 && (isOf(w) || isOf(wordAt(i - 1)) || (i > 1 && isOf(wordAt(i - 2)) && isThe(wordAt(i - 1))));
      const bool modifier = !last && InAsciiClass(zelbran::GreetingModifiers(), w);
      const bool style = i > 0 && InAsciiClass(zelbran::GreetingStyles(), w);
      if (!joiner && !ofPhrase && !modifier && !style && !IsGreetingWord(lists.Greetings, w, collator))
        Fail("a greeting word is no greeting", w);
    }
    if (result.AfterGreeting.size() + v.Greeting.size() > working.size()) Fail("the text after the greeting", working);
  }

  if (!settings.StripSpaces) return;
  // A name with a word in it has a last name.
  if (!KeptWords(split, true).empty() && v.LastName.empty()) Fail("no last name", working);
  // A particle in front of the last word belongs to the last name, unless it is the first name ("Van
  // Morrison"): a middle name read in order never ends with one.
  if (!v.SurnameFirst && !v.MiddleName.empty()) {
    const size_t blank = v.MiddleName.rfind(' ');
    const std::string_view last = blank == std::string_view::npos ? v.MiddleName : v.MiddleName.substr(blank + 1);
    if (MatchesSomeEntry(lists.Particles, last, collator)) Fail("a particle left in front of the last name", working);
  }
  // The suffix removal takes the suffix and only the suffix: the text it leaves splits into the same
  // names and no suffix (when it keeps the name's case, which some readings look at).
  // (Names with quotes or brackets are left out: a nickname next to the suffix is a reading of its own.
  // So is a greeting that the words behind it decide: "Prince Charles III" has the greeting "Prince",
  // "Prince Charles" none, as a greeting that is also a given name needs two words behind it; and the
  // same word may then be the greeting behind the comma instead: "Prince Ann III, Prince Lee" has the
  // greeting in front, "Prince Ann, Prince Lee" behind the comma.)
  const bool quotes = working.find_first_of("\"'([\xE2") != std::string::npos;
  if (const auto kept = quotes ? std::nullopt : zelbran::CutSuffix(text, result, settings)) {
    const zelbran::SplitResult again = zelbran::Split(*kept, settings);
    const zelbran::NameParts& a = again.Parts;
    const zelbran::NameParts& p = result.Parts;
    const std::string keptWorking = WorkingText(*kept, true);
    if (HoldsSmallLetter(keptWorking) == HoldsSmallLetter(working) && a.Greeting == p.Greeting &&
        GreetingInFront(again, keptWorking) == GreetingInFront(result, working) &&
        (a.FirstName != p.FirstName || a.MiddleName != p.MiddleName || a.LastName != p.LastName || !a.Suffix.empty()))
      Fail("the text the suffix removal leaves splits otherwise", *kept);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const unsigned flags = data[0];
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const bool stripSpaces = flags & 1;
  const ui::LocaleCollator& collator = Collator((flags >> 1) & 3);

  Lists lists{zelbran::DefaultGreetings(), zelbran::DefaultSuffixes(), zelbran::DefaultParticles()};
  if (flags & 16) lists = {zelbran::RichGreetings(), zelbran::RichSuffixes(), zelbran::RichParticles()};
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
  static const zelbran::WordMatcher givenNames(zelbran::DefaultGivenNames(), Collator(0));
  const zelbran::SplitSettings settings{stripSpaces, &greetingMatcher, &suffixMatcher, &particleMatcher, &givenNames};

  const zelbran::SplitResult result = zelbran::Split(text, settings);
  CheckSplit(text, settings, lists, collator, result);

  // The string form, the buffer-keeping form with a result left over from the previous input, and the
  // views say the same.
  static zelbran::SplitResult reused;
  zelbran::Split(text, settings, reused);
  std::string scratch;
  const zelbran::SplitViews v = zelbran::SplitToViews(text, settings, scratch);
  const zelbran::NameParts& p = result.Parts;
  const zelbran::NameParts& r = reused.Parts;
  if (r.Greeting != p.Greeting || r.FirstName != p.FirstName || r.MiddleName != p.MiddleName ||
      r.LastName != p.LastName || r.Suffix != p.Suffix || r.Nickname != p.Nickname || reused.Empty != result.Empty ||
      reused.Credits != result.Credits || reused.GreetingFound != result.GreetingFound ||
      reused.SurnameFirst != result.SurnameFirst || reused.AfterGreeting != result.AfterGreeting)
    Fail("a reused result differs", text);
  if (v.Greeting != p.Greeting || v.FirstName != p.FirstName || v.MiddleName != p.MiddleName ||
      v.LastName != p.LastName || v.Suffix != p.Suffix || v.Nickname != p.Nickname || v.Empty != result.Empty ||
      v.Credits != result.Credits ||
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
