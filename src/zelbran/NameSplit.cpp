// The name split and the suffix removal it drives.
#include "zelbran/NameSplit.h"

#include "ui/core/LocaleCollator.h"
#include "zelbran/Spaces.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace zelbran {

namespace {

constexpr char kBlank = ' ';
constexpr auto kNone = std::string_view::npos;

// [Begin, End) of the working text.
struct Span {
  size_t Begin = 0;
  size_t End = 0;
  bool IsEmpty() const { return End <= Begin; }
};

// The split as positions in the working text. The suffix is Suffix alone, or Suffix and SuffixRest
// joined by Join when the surname-first reading found suffix words in two places.
struct Layout {
  Span Greeting, FirstName, MiddleName, LastName, Suffix, SuffixRest;
  const char* Join = "";
  // With GreetingFound: the greeting and the blank after it, which RemoveGreeting takes out.
  Span GreetingCut;
  bool GreetingFound = false;
  bool SurnameFirst = false;
};

// The working text's words inside one stretch of it, found one at a time from either end, so that no
// list of words is kept whatever the length of the text. A word runs to the next blank; between two
// blanks lies an empty word.
class Words {
public:
  // `blanks`, when given, has bit i set where byte i of the working text is a blank (a text of at most
  // 64 bytes, as nearly every name is); words are then found without a loop over their bytes.
  Words(std::string_view working, Span within, const uint64_t* blanks)
      : FText(working), FWithin(within), FBlanks(blanks) {}

  Span Within() const { return FWithin; }
  Span First() const { return {FWithin.Begin, BlankAfter(FWithin.Begin)}; }
  Span Last() const { return {AfterBlankBefore(FWithin.End), FWithin.End}; }
  bool HasNext(Span word) const { return word.End < FWithin.End; }
  bool HasPrevious(Span word) const { return word.Begin > FWithin.Begin; }
  Span Next(Span word) const { return {word.End + 1, BlankAfter(word.End + 1)}; }
  Span Previous(Span word) const { return {AfterBlankBefore(word.Begin - 1), word.Begin - 1}; }
  std::string_view Text(Span span) const { return FText.substr(span.Begin, span.End - span.Begin); }

private:
  size_t BlankAfter(size_t from) const {
    if (FBlanks) {
      const uint64_t after = from < 64 ? *FBlanks >> from : 0;
      return after ? std::min(from + static_cast<size_t>(std::countr_zero(after)), FWithin.End) : FWithin.End;
    }
    while (from < FWithin.End && FText[from] != kBlank) ++from;
    return from;
  }
  size_t AfterBlankBefore(size_t to) const {
    if (FBlanks) {
      const uint64_t before = to < 64 ? *FBlanks & ((uint64_t{1} << to) - 1) : *FBlanks;
      return before ? std::max(static_cast<size_t>(64 - std::countl_zero(before)), FWithin.Begin) : FWithin.Begin;
    }
    for (size_t at = to; at > FWithin.Begin; --at)
      if (FText[at - 1] == kBlank) return at;
    return FWithin.Begin;
  }

  std::string_view FText;
  Span FWithin;
  const uint64_t* FBlanks;
};

bool IsBlankOrComma(char c) { return c == kBlank || c == ','; }

// Eight bytes at a time: a mask with the high bit of each byte of `chunk` that equals `c`, exactly
// (no carry from one byte reaches the next).
uint64_t BytesEqual(uint64_t chunk, char c) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  const uint64_t x = chunk ^ (0x0101010101010101ULL * static_cast<unsigned char>(c));
  return ~(((x & kLow7) + kLow7) | x) & ~kLow7;
}

// The eight bytes of `text` from `at`, the first byte lowest, zeros past its end. A short tail is put
// together in a register: a copy of fewer than eight bytes into memory and a load of all eight stalls.
uint64_t LoadChunk(std::string_view text, size_t at) {
  uint64_t chunk = 0;
  auto load8 = [&](size_t from) {
    std::memcpy(&chunk, text.data() + from, 8);
    if constexpr (std::endian::native == std::endian::big) chunk = __builtin_bswap64(chunk);
  };
  if (at + 8 <= text.size()) {
    load8(at);
  } else if (text.size() >= 8) {
    load8(text.size() - 8);
    chunk >>= 8 * (at + 8 - text.size());
  } else {
    for (size_t i = text.size(); i > at; --i) chunk = chunk << 8 | static_cast<unsigned char>(text[i - 1]);
  }
  return chunk;
}

// Bit i set where byte i of `text` (at most 64 bytes) is a blank.
uint64_t BlankBits(std::string_view text) {
  uint64_t bits = 0;
  for (size_t at = 0; at < text.size(); at += 8) {
    // The high bits of the eight bytes, gathered into one byte by a multiplication.
    const uint64_t high = BytesEqual(LoadChunk(text, at), kBlank) >> 7;
    bits |= ((high * 0x0102040810204080ULL) >> 56) << at;
  }
  return bits;
}

// The first `c` at or after `from` in text, or kNone; names are short, so eight bytes at a time beats
// a call to memchr.
size_t FindByte(std::string_view text, char c, size_t from) {
  for (size_t at = from; at < text.size(); at += 8)
    if (const uint64_t found = BytesEqual(LoadChunk(text, at), c); found != 0) {
      const size_t i = at + static_cast<size_t>(std::countr_zero(found)) / 8;
      return i < text.size() ? i : kNone;
    }
  return kNone;
}


// `span` without the blanks (and, with `commas`, the commas) at either end.
Span Trimmed(std::string_view working, Span span, bool commas) {
  auto drop = [&](char c) { return c == kBlank || (commas && c == ','); };
  while (span.Begin < span.End && drop(working[span.Begin])) ++span.Begin;
  while (span.End > span.Begin && drop(working[span.End - 1])) --span.End;
  return span;
}

Span WithoutTrailingBlanks(std::string_view working, Span span) {
  while (span.End > span.Begin && working[span.End - 1] == kBlank) --span.End;
  return span;
}

bool EqualsAsciiIgnoringCase(std::string_view word, std::string_view lower) {
  if (word.size() != lower.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    char c = word[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

// The word that joins two greetings ("Mr. and Mrs.") or two first names ("John and Jane").
bool IsAnd(std::string_view word) { return word == "&" || EqualsAsciiIgnoringCase(word, "and"); }
// The word that joins two surnames ("Velasquez y Garcia"); only in lower case, so that an initial
// written without its period stays an initial.
bool IsConjunction(std::string_view word) { return word == "y" || word == "e" || word == "i"; }

// The working text, with where its blanks are when it is short.
struct Working {
  std::string_view Text;
  // Bit i set where byte i of Text is a blank, when Text has at most 64 bytes (Short).
  uint64_t Blanks = 0;
  bool Short = false;
  const uint64_t* BlankBitsIfShort() const { return Short ? &Blanks : nullptr; }
};

class Splitter {
public:
  Splitter(const Working& working, const SplitSettings& settings)
      : FText(working.Text), FSettings(settings), FBlanks(working.BlankBitsIfShort()) {}

  Layout Run() const;

private:
  bool IsGreeting(Span word) const {
    return FSettings.Greetings && FSettings.Greetings->Matches(FText.substr(word.Begin, word.End - word.Begin));
  }
  bool IsSuffix(Span word) const {
    return !word.IsEmpty() && FSettings.Suffixes &&
           FSettings.Suffixes->Matches(FText.substr(word.Begin, word.End - word.Begin));
  }
  bool IsParticle(Span word) const {
    return !word.IsEmpty() && FSettings.Particles &&
           FSettings.Particles->Matches(FText.substr(word.Begin, word.End - word.Begin));
  }
  std::string_view Text(Span span) const { return FText.substr(span.Begin, span.End - span.Begin); }

  // The greeting run at the start of `words`, if any, and where the name then begins.
  bool GreetingRun(const Words& words, Span& greeting, Span& rest) const;
  // Suffix words at the end of `words` with a word in front of them: `suffix` spans them and `name`
  // what stands in front. False when there are none.
  bool SuffixRun(const Words& words, Span& name, Span& suffix) const;
  // Whether `words` is one surname: particles, a word, and possibly a conjunction, particles and a
  // second word.
  bool IsSurname(const Words& words) const;
  // Whether `words` holds a word that is no suffix word.
  bool HasNameWord(const Words& words) const;
  // First, middle and last name of `name` in the usual order.
  void SplitInOrder(Span name, Span& firstName, Span& middleName, Span& lastName) const;

  std::string_view FText;
  const SplitSettings& FSettings;
  // The working text's blank bits, for a short one.
  const uint64_t* FBlanks;
};

bool Splitter::GreetingRun(const Words& words, Span& greeting, Span& rest) const {
  const Span first = words.First();
  if (!words.HasNext(first) || !IsGreeting(first)) return false;
  Span last = first;
  // An empty word is a greeting only through an empty entry, and alone.
  while (!first.IsEmpty()) {
    Span next = words.Next(last);
    if (IsAnd(Text(next)) && words.HasNext(next)) next = words.Next(next);
    if (next.IsEmpty() || !words.HasNext(next) || !IsGreeting(next)) break;
    last = next;
  }
  greeting = {first.Begin, last.End};
  rest = {last.End + 1, words.Within().End};
  return true;
}

bool Splitter::SuffixRun(const Words& words, Span& name, Span& suffix) const {
  Span word = words.Last();
  Span firstSuffix;
  bool found = false;
  while (words.HasPrevious(word) && IsSuffix(word)) {
    firstSuffix = word;
    found = true;
    word = words.Previous(word);
  }
  if (!found) return false;
  const Span before = WithoutTrailingBlanks(FText, {words.Within().Begin, firstSuffix.Begin});
  // With StripSpaces off, blanks alone may stand in front: then the words are the name after all.
  if (before.IsEmpty()) return false;
  name = before;
  suffix = {firstSuffix.Begin, words.Within().End};
  return true;
}

bool Splitter::IsSurname(const Words& words) const {
  Span word = words.First();
  for (int surnames = 0; surnames < 2; ++surnames) {
    while (IsParticle(word)) {
      if (!words.HasNext(word)) return false;
      word = words.Next(word);
    }
    if (word.IsEmpty() || IsConjunction(Text(word))) return false;
    if (!words.HasNext(word)) return true;
    const Span conjunction = words.Next(word);
    if (surnames == 1 || !IsConjunction(Text(conjunction)) || !words.HasNext(conjunction)) return false;
    word = words.Next(conjunction);
  }
  return false;
}

bool Splitter::HasNameWord(const Words& words) const {
  for (Span word = words.First();; word = words.Next(word)) {
    if (!word.IsEmpty() && !IsSuffix(word)) return true;
    if (!words.HasNext(word)) return false;
  }
}

void Splitter::SplitInOrder(Span name, Span& firstName, Span& middleName, Span& lastName) const {
  const Words words(FText, name, FBlanks);
  const Span first = words.First();
  if (!words.HasNext(first)) {
    lastName = first;
    return;
  }
  Span firstEnd = first;
  // Joint first names: "John and Jane Smith".
  if (const Span joiner = words.Next(first); IsAnd(Text(joiner)) && words.HasNext(joiner)) {
    const Span second = words.Next(joiner);
    if (!second.IsEmpty() && words.HasNext(second)) firstEnd = second;
  }
  firstName = {first.Begin, firstEnd.End};

  // The last word, the particles right in front of it, and a surname joined to it by a conjunction;
  // never reaching into the first name.
  Span lastStart = words.Last();
  auto takeParticles = [&] {
    for (Span word = words.Previous(lastStart); word.Begin > firstEnd.End && IsParticle(word);
         word = words.Previous(lastStart))
      lastStart = word;
  };
  takeParticles();
  if (const Span conjunction = words.Previous(lastStart);
      conjunction.Begin > firstEnd.End && IsConjunction(Text(conjunction))) {
    const Span before = words.Previous(conjunction);
    if (before.Begin > firstEnd.End && !before.IsEmpty() && !IsParticle(before)) {
      lastStart = before;
      takeParticles();
    }
  }
  lastName = {lastStart.Begin, name.End};
  if (lastStart.Begin > firstEnd.End + 1)
    middleName = WithoutTrailingBlanks(FText, {firstEnd.End + 1, lastStart.Begin - 1});
}

Layout Splitter::Run() const {
  // The parts as separate variables, gathered into the result at the end: a Layout zeroed as a whole
  // would cost more than the rest of a short name's split.
  Span greetingPart, firstName, middleName, lastName, suffixPart, suffixRest, greetingCut;
  const char* join = "";
  bool greetingFound = false;
  bool surnameFirst = false;
  auto result = [&] {
    return Layout{greetingPart, firstName, middleName, lastName,   suffixPart,
                  suffixRest,   join,      greetingCut, greetingFound, surnameFirst};
  };
  const size_t slash = FindByte(FText, '/', 0);
  const size_t nameEnd = slash == kNone ? FText.size() : slash;

  // What stands in front of the first comma; commas with nothing but blanks in front are passed over.
  size_t start = 0;
  size_t comma = kNone;
  Span front;
  for (;;) {
    comma = FindByte(FText.substr(0, nameEnd), ',', start);
    front = WithoutTrailingBlanks(FText, {start, comma == kNone ? nameEnd : comma});
    if (comma == kNone || Trimmed(FText, front, false).Begin < front.End) break;
    start = comma + 1;
  }
  // Blanks in front of a passed-over comma are not the text's leading blanks.
  if (start > 0) front = Trimmed(FText, front, false);

  Span greeting, rest;
  if (GreetingRun(Words(FText, front, FBlanks), greeting, rest)) {
    greetingFound = true;
    greetingPart = greeting;
    greetingCut = {greeting.Begin, rest.Begin};
    front = rest;
  }

  if (comma != kNone) {
    const size_t secondComma = FindByte(FText.substr(0, nameEnd), ',', comma + 1);
    const Span given = Trimmed(FText, {comma + 1, secondComma == kNone ? nameEnd : secondComma}, false);
    const Words frontWords(FText, front, FBlanks);
    Span surname = front;
    Span surnameSuffix;
    const bool surnameHasSuffix = SuffixRun(frontWords, surname, surnameSuffix);
    if (!given.IsEmpty() && IsSurname(Words(FText, surname, FBlanks)) && HasNameWord(Words(FText, given, FBlanks))) {
      surnameFirst = true;
      lastName = surname;
      Span name = given;
      if (!greetingFound && GreetingRun(Words(FText, given, FBlanks), greeting, rest)) {
        greetingFound = true;
        greetingPart = greeting;
        greetingCut = {greeting.Begin, rest.Begin};
        name = rest;
      }
      Span givenName = name;
      Span givenSuffix;
      const bool hasGivenSuffix = SuffixRun(Words(FText, name, FBlanks), givenName, givenSuffix);
      const Words givenWords(FText, givenName, FBlanks);
      const Span first = givenWords.First();
      Span firstEnd = first;
      if (givenWords.HasNext(first)) {
        const Span joiner = givenWords.Next(first);
        if (IsAnd(Text(joiner)) && givenWords.HasNext(joiner) && !givenWords.Next(joiner).IsEmpty())
          firstEnd = givenWords.Next(joiner);
      }
      firstName = {first.Begin, firstEnd.End};
      if (givenWords.HasNext(firstEnd)) middleName = {firstEnd.End + 1, givenName.End};

      // The suffix words after the given names run on over a second comma to the end.
      Span after;
      if (secondComma != kNone) after = Trimmed(FText, {secondComma + 1, nameEnd}, true);
      Span tail = hasGivenSuffix ? givenSuffix : after;
      if (hasGivenSuffix && !after.IsEmpty()) tail.End = after.End;
      if (surnameHasSuffix) {
        suffixPart = surnameSuffix;
        suffixRest = tail;
        join = hasGivenSuffix ? " " : ", ";
      } else {
        suffixPart = tail;
      }
      return result();
    }
  }

  Span name = front;
  Span suffix;
  const bool hasSuffixWords = SuffixRun(Words(FText, front, FBlanks), name, suffix);
  Span after;
  if (comma != kNone) after = Trimmed(FText, {comma + 1, nameEnd}, true);
  if (hasSuffixWords) {
    if (!after.IsEmpty()) suffix.End = after.End;
    suffixPart = suffix;
  } else {
    suffixPart = after;
  }
  SplitInOrder(name, firstName, middleName, lastName);
  return result();
}

// Whether two blanks stand side by side; bytes past the end load as zeros, which are no blanks.
bool HasDoubleBlank(std::string_view text) {
  uint64_t carry = 0;
  for (size_t at = 0; at < text.size(); at += 8) {
    const uint64_t blanks = BytesEqual(LoadChunk(text, at), kBlank);
    if ((blanks & ((blanks << 8) | carry)) != 0) return true;
    carry = blanks >> 56;
  }
  return false;
}

// Whether the working text holds kCreditsPhrase: the phrase is only compared where its first letter
// stands, found eight bytes at a time.
bool HasCredits(std::string_view working) {
  const size_t size = kCreditsPhrase.size();
  if (working.size() < size) return false;
  for (size_t at = 0; at + size <= working.size(); at += 8) {
    for (uint64_t found = BytesEqual(LoadChunk(working, at), kCreditsPhrase[0]); found != 0; found &= found - 1) {
      const size_t i = at + static_cast<size_t>(std::countr_zero(found)) / 8;
      if (i + size <= working.size() && working.substr(i, size) == kCreditsPhrase) return true;
    }
  }
  return false;
}

// The working text of `text`, in `scratch` when its blanks had to be collapsed; empty when there is
// nothing to split.

Working WorkingText(std::string_view text, bool stripSpaces, std::string& scratch) {
  Working w{text};
  w.Short = text.size() <= 64;
  if (w.Short) w.Blanks = BlankBits(text);
  if (stripSpaces) {
    // Most names hold no double blank, so the working text is usually a view of the input itself.
    if (w.Short ? (w.Blanks & (w.Blanks >> 1)) != 0 : HasDoubleBlank(text)) {
      scratch = CollapseSpaces(text);
      w.Text = scratch;
      w.Short = w.Text.size() <= 64;
      if (w.Short) w.Blanks = BlankBits(w.Text);
    }
    // Collapsing leaves at most one blank at each end; a blank in front would otherwise make the
    // first word empty and shift every part, and one behind would leave the last name empty.
    if (!w.Text.empty() && w.Text.front() == kBlank) {
      w.Text.remove_prefix(1);
      w.Blanks >>= 1;
    }
    if (!w.Text.empty() && w.Text.back() == kBlank) {
      w.Text.remove_suffix(1);
      if (w.Short) w.Blanks &= ~(uint64_t{1} << w.Text.size());
    }
    if (!w.Short && w.Text.size() <= 64) {
      w.Short = true;
      w.Blanks = BlankBits(w.Text);
    }
  }
  return w;
}

// Whether the working text holds kCreditsPhrase. Its fifth byte is a blank, so in a short text only
// the places four bytes in front of a blank are compared.
bool HasCredits(const Working& w) {
  static_assert(kCreditsPhrase.size() > 4 && kCreditsPhrase[4] == kBlank);
  if (!w.Short) return HasCredits(w.Text);
  for (uint64_t blanks = w.Blanks >> 4; blanks != 0; blanks &= blanks - 1) {
    const size_t at = static_cast<size_t>(std::countr_zero(blanks));
    if (w.Text.substr(at, kCreditsPhrase.size()) == kCreditsPhrase) return true;
  }
  return false;
}

}  // namespace

SplitViews SplitToViews(std::string_view text, const SplitSettings& settings, std::string& scratch) {
  const Working work = WorkingText(text, settings.StripSpaces, scratch);
  std::string_view working = work.Text;
  if (working.empty()) {
    SplitViews views;
    views.Empty = true;
    return views;
  }
  const Layout layout = Splitter(work, settings).Run();
  const bool credits = HasCredits(work);
  std::string_view suffix = working.substr(layout.Suffix.Begin, layout.Suffix.End - layout.Suffix.Begin);
  if (!layout.SuffixRest.IsEmpty()) {
    // The two pieces go behind the working text in the scratch text, which then holds every part.
    std::string joined(suffix);
    joined.append(layout.Join);
    joined.append(working.substr(layout.SuffixRest.Begin, layout.SuffixRest.End - layout.SuffixRest.Begin));
    const size_t at = working.size();
    std::string whole(working);
    whole.append(joined);
    scratch = std::move(whole);
    working = std::string_view(scratch).substr(0, at);
    suffix = std::string_view(scratch).substr(at);
  }
  auto part = [&](Span span) { return working.substr(span.Begin, span.End - span.Begin); };
  // Every member given, so that the result is not zeroed first.
  return SplitViews{part(layout.Greeting), part(layout.FirstName), part(layout.MiddleName), part(layout.LastName),
                    suffix,  false, credits, layout.GreetingFound, layout.SurnameFirst};
}

const std::vector<std::string>& DefaultGreetings() {
  static const std::vector<std::string> greetings{
      "Mr.", "Ms.", "Miss.", "Mrs.", "Dr.", "Mr", "Ms", "Miss", "Mrs", "Dr",
      "Fr.", "Capt.", "Lt.", "Gen.", "President", "Sister", "Father", "Brother"};
  return greetings;
}

const std::vector<std::string>& DefaultSuffixes() {
  static const std::vector<std::string> suffixes{"PC.", "P.C.", "CFA", "Esq", "CFO", "CEO", "CPA", "MBA",
                                                 "Phd", "MD",  "DC",   "Sr.", "Jr.", "II",  "III"};
  return suffixes;
}

const std::vector<std::string>& DefaultParticles() {
  static const std::vector<std::string> particles{"St.", "Ste.", "de",  "du",  "des", "da", "das", "do", "dos",
                                                  "di",  "del",  "della", "dei", "la", "le", "van", "von", "der",
                                                  "den", "ter",  "ten", "vom", "zu",  "bin", "ibn", "al", "el"};
  return particles;
}

SplitResult Split(std::string_view text, const SplitSettings& settings) {
  SplitResult result;
  Split(text, settings, result);
  return result;
}

void Split(std::string_view text, const SplitSettings& settings, SplitResult& result) {
  std::string scratch;
  const Working work = WorkingText(text, settings.StripSpaces, scratch);
  const std::string_view working = work.Text;
  const Layout layout = working.empty() ? Layout{} : Splitter(work, settings).Run();
  auto part = [&](Span span) { return working.substr(span.Begin, span.End - span.Begin); };
  result.Empty = working.empty();
  result.Credits = HasCredits(work);
  result.GreetingFound = layout.GreetingFound;
  result.SurnameFirst = layout.SurnameFirst;
  result.Parts.Greeting.assign(part(layout.Greeting));
  result.Parts.FirstName.assign(part(layout.FirstName));
  result.Parts.MiddleName.assign(part(layout.MiddleName));
  result.Parts.LastName.assign(part(layout.LastName));
  result.Parts.Suffix.assign(part(layout.Suffix));
  if (!layout.SuffixRest.IsEmpty()) result.Parts.Suffix.append(layout.Join).append(part(layout.SuffixRest));
  result.AfterGreeting.clear();
  if (layout.GreetingFound) {
    result.AfterGreeting.assign(working.substr(0, layout.GreetingCut.Begin));
    result.AfterGreeting.append(working.substr(layout.GreetingCut.End));
  }
}

std::optional<std::string> CutSuffix(std::string_view controlText, const SplitResult& result,
                                     const SplitSettings& settings) {
  if (result.Empty || result.Parts.Suffix.empty()) return std::nullopt;
  // The text may have been rewritten since the split (greeting removal and its formatting pass), so it
  // is split again, and the suffix is cut where that split finds it.
  std::string scratch;
  const Working work = WorkingText(controlText, settings.StripSpaces, scratch);
  const std::string_view working = work.Text;
  if (working.empty()) return std::nullopt;
  const Layout layout = Splitter(work, settings).Run();
  if (layout.Suffix.IsEmpty()) return std::nullopt;
  // The cut is made in the control's text itself, whose blank runs the working text collapsed: only
  // the suffix goes, and the blanks elsewhere stay as they stand. A suffix piece starts and ends at a
  // byte that is no blank, and those bytes stand in the same order in both texts.
  const std::string_view text = controlText;
  auto inText = [&](size_t at) {
    size_t bytes = 0;
    for (size_t i = 0; i < at; ++i) bytes += working[i] != kBlank;
    size_t i = 0;
    for (;; ++i) {
      if (text[i] != kBlank) {
        if (bytes == 0) break;
        --bytes;
      }
    }
    return i;
  };
  const size_t nameEnd = std::min(text.find('/'), text.size());
  // Each piece goes with the blanks and commas in front of it, and with those behind it when nothing
  // else follows it in the name.
  auto widen = [&](Span piece) {
    piece = {inText(piece.Begin), inText(piece.End - 1) + 1};
    while (piece.Begin > 0 && IsBlankOrComma(text[piece.Begin - 1])) --piece.Begin;
    size_t end = piece.End;
    while (end < nameEnd && IsBlankOrComma(text[end])) ++end;
    if (end == nameEnd) piece.End = end;
    return piece;
  };
  std::string cut;
  size_t from = 0;
  for (Span piece : {layout.Suffix, layout.SuffixRest}) {
    if (piece.IsEmpty()) continue;
    piece = widen(piece);
    cut.append(text.substr(from, piece.Begin - from));
    from = piece.End;
  }
  cut.append(text.substr(from));
  if (cut.find_first_not_of(kBlank) == std::string::npos) return std::nullopt;
  return cut;
}

}  // namespace zelbran
