// Word-list matching by spelling classes where they are exact, else by collation keys with a small memo.
#include "zelbran/WordMatcher.h"

#include "ui/core/LocaleCollator.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/unistr.h>
#include <unicode/uset.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>
#include <utility>

namespace zelbran {

namespace {


// The bytes that may be given a spelling class: what names, greetings and suffixes are mostly made of,
// with the comma and slash that cling to a word in "Smith, John" and "Smith/Sales". Digits are left
// out, as numeric collation would make "01" equal "1".
constexpr std::string_view kSpellingCandidates =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.-',/";

using SpellingClasses = std::array<unsigned char, 256>;

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

void SortUnique(std::vector<std::string>& values) {
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
}

// Up to eight class bytes as one number, the first byte lowest; no class is 0, so the length shows.
uint64_t Pack(const char* spelt, size_t length) {
  uint64_t packed = 0;
  for (size_t i = 0; i < length; ++i) packed |= uint64_t{static_cast<unsigned char>(spelt[i])} << (8 * i);
  return packed;
}

// The bits of the first `length` bytes (0 to 8) of a number whose first byte is lowest.
constexpr uint64_t ByteMask(size_t length) { return length >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * length)) - 1; }

// Up to 8 bytes as one number, the first byte lowest and zeros behind the last; overlapping loads
// put the same byte twice in the same place.
uint64_t LoadShort(const char* bytes, size_t size) {
  auto load32 = [](const char* at) {
    uint32_t value;
    std::memcpy(&value, at, sizeof value);
    return uint64_t{value};
  };
  auto byte = [&](size_t i) { return uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i); };
  if constexpr (std::endian::native == std::endian::little) {
    if (size >= 4) return load32(bytes) | load32(bytes + size - 4) << (8 * (size - 4));
    if (size == 0) return 0;
    return byte(0) | byte(size / 2) | byte(size - 1);
  } else {
    uint64_t value = 0;
    for (size_t i = 0; i < size; ++i) value |= byte(i);
    return value;
  }
}

// The first slot of a packed spelling in a table of 2^(64 - shift) slots. Fibonacci hashing: the top
// bits of the product spread the class bytes over the table.
size_t SlotOf(uint64_t packed, int shift) { return static_cast<size_t>((packed * 0x9E3779B97F4A7C15ULL) >> shift); }

// The hash of a spelling of 9 to kMaxSpelt bytes: its bytes eight at a time (the last load
// overlapping the one before), mixed with its length. Its top bits give the first slot in the table
// (SlotOfLong), its low 32 bits the tag kept in the slot, so that an entry is only read when its tag
// is the word's.
uint64_t HashOfLong(const char* spelt, size_t length) {
  uint64_t hash = length * 0x9E3779B97F4A7C15ULL;
  for (size_t at = 0;; at += 8) {
    const size_t from = std::min(at, length - 8);
    uint64_t chunk;
    std::memcpy(&chunk, spelt + from, sizeof chunk);
    hash = (hash ^ chunk) * 0xC2B2AE3D27D4EB4FULL;
    hash ^= hash >> 31;
    if (from + 8 >= length) break;
  }
  return hash * 0x9E3779B97F4A7C15ULL;
}

size_t SlotOfLong(uint64_t hash, int shift) { return static_cast<size_t>(hash >> shift); }
uint64_t TagOfLong(uint64_t hash) { return (hash & 0xFFFFFFFFu) << 32; }

// Slots for `count` entries, at most a quarter full: the table's size and the shift that SlotOf and
// SlotOfLong take for it.
std::pair<size_t, int> TableFor(size_t count) {
  size_t slots = 4;
  int shift = 62;
  while (slots < 4 * count) {
    slots *= 2;
    --shift;
  }
  return {slots, shift};
}

std::string WithoutPeriods(std::string_view text) {
  std::string kept;
  for (char c : text)
    if (c != '.') kept.push_back(c);
  return kept;
}

bool SortedContains(const std::vector<std::string>& values, std::string_view value) {
  auto it = std::lower_bound(values.begin(), values.end(), value);
  return it != values.end() && *it == value;
}

// Drops from `classes` every candidate that the locale's tailoring maps differently from the root
// collation, alone or inside a contraction or prefix ("cs" in Hungarian, "aa" in Danish, "i" in
// Turkish). Without a readable tailoring every candidate is dropped.
void DropTailored(const std::string& localeName, SpellingClasses& classes) {
  auto dropAll = [&] { classes.fill(0); };
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UCollator, decltype(&ucol_close)> collator(ucol_open(localeName.c_str(), &status), ucol_close);
  if (U_FAILURE(status) || !collator) return dropAll();
  std::unique_ptr<USet, decltype(&uset_close)> tailored(ucol_getTailoredSet(collator.get(), &status), uset_close);
  if (U_FAILURE(status) || !tailored) return dropAll();
  std::vector<UChar> text(64);
  for (int32_t i = 0, items = uset_getItemCount(tailored.get()); i < items; ++i) {
    UChar32 start = 0;
    UChar32 end = 0;
    status = U_ZERO_ERROR;
    int32_t length = uset_getItem(tailored.get(), i, &start, &end, text.data(), static_cast<int32_t>(text.size()),
                                  &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      text.resize(static_cast<size_t>(length));
      status = U_ZERO_ERROR;
      length = uset_getItem(tailored.get(), i, &start, &end, text.data(), length, &status);
    }
    if (U_FAILURE(status)) return dropAll();
    if (length == 0) {
      for (UChar32 c = start; c <= std::min<UChar32>(end, 127); ++c) classes[static_cast<size_t>(c)] = 0;
    } else {
      for (int32_t k = 0; k < length; ++k)
        if (text[static_cast<size_t>(k)] < 128) classes[text[static_cast<size_t>(k)]] = 0;
    }
  }
}

// Why classes are exact. In the root collation each candidate maps to a single collation element with a
// primary and a secondary weight, and takes part in no contraction, prefix or expansion made of
// candidates only (a test checks this against ICU's root data). A candidate that the tailoring leaves
// alone keeps that mapping, so a word of such bytes has exactly one element per byte and no byte is
// ignorable. Two such words are then equal at secondary strength (or with a case level, if a locale asks
// for one) exactly when they have the same length and equal weights byte by byte, that is, equal keys
// byte by byte. So the class of a byte is the number of its one-byte key among the distinct ones. A
// byte that the locale's settings make ignorable (punctuation under "alternate shifted") keys like the
// empty text, and is dropped.
SpellingClasses ComputeClasses(const ui::LocaleCollator& collator) {
  // Byte 0 keeps class 0 whatever the locale: MatchesBySpelling reads it behind a short word.
  SpellingClasses classes{};
  for (char c : kSpellingCandidates) classes[static_cast<unsigned char>(c)] = 1;
  DropTailored(collator.LocaleName(), classes);
  const std::string emptyKey = collator.Key("");
  std::map<std::string, unsigned char> numbers;
  for (char c : kSpellingCandidates) {
    auto byte = static_cast<unsigned char>(c);
    if (!classes[byte]) continue;
    std::string key = collator.Key(std::string_view(&c, 1));
    if (key == emptyKey) {
      classes[byte] = 0;
      continue;
    }
    classes[byte] = numbers.emplace(std::move(key), static_cast<unsigned char>(numbers.size() + 1)).first->second;
  }
  return classes;
}

// Where the classes pair exactly the letters that differ only in case, as in the root collation, the
// classes are renumbered as the lower-case byte. A short word is then spelt by a few operations on all
// its bytes at once, which give the same numbers as looking each byte up.
bool RenumberAsLowerCase(SpellingClasses& classes) {
  for (char c : kSpellingCandidates) {
    for (char d : kSpellingCandidates) {
      const unsigned char classC = classes[static_cast<unsigned char>(c)];
      const unsigned char classD = classes[static_cast<unsigned char>(d)];
      if (!classC || (classC == classD) != (LowerAscii(c) == LowerAscii(d))) return false;
    }
  }
  for (char c : kSpellingCandidates) classes[static_cast<unsigned char>(c)] = static_cast<unsigned char>(LowerAscii(c));
  return true;
}

// Up to eight bytes that are all ASCII letters or . - ' , /, lowered, as one number (first byte lowest);
// nothing for any other bytes. `bytes` holds `length` bytes (1 to 8) and zeros behind them.
std::optional<uint64_t> LowerSpelling(uint64_t bytes, size_t length) {
  constexpr uint64_t kOnes = 0x0101010101010101ULL;
  constexpr uint64_t kHighs = kOnes * 0x80;
  constexpr uint64_t kLow7 = kOnes * 0x7F;
  const uint64_t used = length >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * length)) - 1;
  // Every byte stays below 0x100 in each sum here, so no carry crosses into the next byte.
  const uint64_t low = bytes & kLow7;
  const uint64_t lowered = low | (kOnes * 0x20);
  auto within = [](uint64_t of, unsigned char first, unsigned char last) {
    return (of + kOnes * (0x80 - first)) & ~(of + kOnes * (0x80 - last - 1)) & kHighs;
  };
  const uint64_t letters = within(lowered, 'a', 'z');
  // , - . / are the bytes 0x2C to 0x2F.
  static_assert(',' == 0x2C && '-' == 0x2D && '.' == 0x2E && '/' == 0x2F);
  const uint64_t apostrophes = low ^ (kOnes * '\'');
  const uint64_t punctuation = within(low, ',', '/') | (~((apostrophes + kLow7) | apostrophes) & kHighs);
  // A byte at or above 0x80 has its top bit set, which leaves it out.
  const uint64_t spelt = (letters | punctuation) & ~bytes;
  if ((spelt & used) != (kHighs & used)) return std::nullopt;
  return bytes | (letters >> 2);
}

}  // namespace

struct WordMatcher::Spelling {
  SpellingClasses Classes;
  // Each class is the lower-case form of its bytes, so LowerSpelling gives a word's spelling.
  bool ClassIsLowerCase = false;
};

// The classes depend on the locale alone (every LocaleCollator has the same settings), so they are
// worked out once per locale and kept until exit; the tailoring lookup costs from microseconds (root)
// to a few milliseconds (Chinese).
const WordMatcher::Spelling& WordMatcher::SpellingFor(const ui::LocaleCollator& collator) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<const Spelling>> known;
  std::lock_guard<std::mutex> lock(mutex);
  std::unique_ptr<const Spelling>& spelling = known[collator.LocaleName()];
  if (!spelling) {
    auto made = std::make_unique<Spelling>();
    made->Classes = ComputeClasses(collator);
    made->ClassIsLowerCase = RenumberAsLowerCase(made->Classes);
    spelling = std::move(made);
  }
  return *spelling;
}

// The entry in the class bytes of the locale, up to its first byte without a class.
std::string WordMatcher::SpeltAs(std::string_view entry) const {
  std::string spelt;
  for (char c : entry) {
    unsigned char number = FSpelling->Classes[static_cast<unsigned char>(c)];
    if (!number) break;
    spelt.push_back(static_cast<char>(number));
  }
  return spelt;
}

// The text in ASCII letters: its canonical decomposition without the combining marks ("Señor" gives
// "Senor", "Ó" "O"), and the Latin letters that decompose to no ASCII one spelt as they are usually
// written in ASCII ("ß" "ss", "Æ" "AE"); empty when a character has no such form.
std::string WordMatcher::AsciiForm(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  if (U_FAILURE(status)) return {};
  const icu::UnicodeString decomposed = nfd->normalize(
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size()))), status);
  if (U_FAILURE(status)) return {};
  static constexpr std::pair<char16_t, const char*> kLetters[] = {
      {u'\u00DF', "ss"}, {u'\u00C6', "AE"}, {u'\u00E6', "ae"}, {u'\u0152', "OE"}, {u'\u0153', "oe"},
      {u'\u00D8', "O"},  {u'\u00F8', "o"},  {u'\u0110', "D"},  {u'\u0111', "d"},  {u'\u0141', "L"},
      {u'\u0142', "l"},  {u'\u0131', "i"},  {u'\u00DE', "TH"}, {u'\u00FE', "th"}, {u'\u00D0', "D"},
      {u'\u00F0', "d"}};
  std::string out;
  for (int32_t i = 0; i < decomposed.length(); ++i) {
    const char16_t c = decomposed.charAt(i);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (u_getCombiningClass(c) != 0 || u_charType(c) == U_NON_SPACING_MARK) {
      continue;
    } else {
      const auto* letter = std::find_if(std::begin(kLetters), std::end(kLetters),
                                        [c](const auto& l) { return l.first == c; });
      if (letter == std::end(kLetters)) return {};
      out += letter->second;
    }
  }
  return out;
}

WordMatcher::WordMatcher(const std::vector<std::string>& entries)
    : WordMatcher(entries, ui::LocaleCollator::Default()) {}

WordMatcher WordMatcher::IgnoringPeriods(const std::vector<std::string>& entries,
                                         const ui::LocaleCollator& collator) {
  return WordMatcher(entries, collator, PeriodsIgnored{});
}

WordMatcher::WordMatcher(const std::vector<std::string>& entries, const ui::LocaleCollator& collator,
                         PeriodsIgnored)
    : WordMatcher(
          [&] {
            std::vector<std::string> kept;
            for (const std::string& entry : entries)
              if (std::string bare = WithoutPeriods(entry); !bare.empty()) kept.push_back(std::move(bare));
            return kept;
          }(),
          collator) {
  FIgnorePeriods = true;
}

WordMatcher::WordMatcher(const std::vector<std::string>& entries, const ui::LocaleCollator& collator)
    : FSpelling(&SpellingFor(collator)), FCollator(&collator) {
  for (const std::string& entry : entries) {
    // The words that are looked up never contain a blank, so such an entry could only ever match by
    // a quirk of collation; leaving it out makes "compared whole" hold exactly.
    if (entry.find(' ') != std::string::npos) continue;
    FEntries.push_back(entry);
    FKeys.push_back(collator.Key(entry));
  }
  SortUnique(FEntries);
  SortUnique(FKeys);
  FEmptyWordMatches = !FKeys.empty() && SortedContains(FKeys, collator.Key(""));

  std::vector<uint64_t> packed;
  std::vector<std::string> longSpelt;
  for (const std::string& entry : FEntries) {
    // The empty entry needs no spelling: a word of class bytes is never empty, so it never equals it,
    // and the empty word itself is always looked up by key.
    if (entry.empty()) continue;
    std::string spelt = SpeltAs(entry);
    if (spelt.size() != entry.size()) {
      // An entry with a letter outside the classes ("Señor", "Ó"): a word spelt in classes can only
      // equal it by equalling its ASCII form ("Senor" where the collation ignores accents), which is
      // then spelt as an entry of its own; when it does not equal that form, no such word equals it.
      // Only an entry without an ASCII form makes every word that no spelling answers need its key.
      const std::string folded = AsciiForm(entry);
      spelt = SpeltAs(folded);
      if (folded.empty() || spelt.size() != folded.size() || spelt.size() > kMaxSpelt) {
        FUnspeltEntries = true;
        continue;
      }
      if (!collator.Equal(folded, entry)) continue;
    }
    if (spelt.size() > kMaxSpelt)
      FUnspeltEntries = true;
    else if (spelt.size() <= 8)
      packed.push_back(Pack(spelt.data(), spelt.size()));
    else
      longSpelt.push_back(std::move(spelt));
  }
  SortUnique(longSpelt);
  // At most a quarter full, and without wrapping around: an entry whose slot is taken goes to the next
  // free one, into a tail of extra slots if need be, and the probes are the longest such walk.
  size_t slots = 0;
  std::tie(slots, FPackedShift) = TableFor(packed.size());
  FPackedSpelt.assign(slots + packed.size(), 0);
  FPackedProbes = 1;
  for (uint64_t value : packed) {
    const size_t home = SlotOf(value, FPackedShift);
    size_t slot = home;
    while (FPackedSpelt[slot] != 0 && FPackedSpelt[slot] != value) ++slot;
    FPackedSpelt[slot] = value;
    FPackedProbes = std::max(FPackedProbes, slot - home + 1);
  }
  if (!longSpelt.empty()) {
    std::tie(slots, FLongShift) = TableFor(longSpelt.size());
    FLongSlots.assign(slots + longSpelt.size(), 0);
    FLongPool.assign(longSpelt.size() * kMaxSpelt, '\0');
    for (size_t i = 0; i < longSpelt.size(); ++i) {
      const std::string& spelt = longSpelt[i];
      spelt.copy(FLongPool.data() + i * kMaxSpelt, spelt.size());
      const uint64_t hash = HashOfLong(spelt.data(), spelt.size());
      const size_t home = SlotOfLong(hash, FLongShift);
      size_t slot = home;
      while (FLongSlots[slot] != 0) ++slot;
      FLongSlots[slot] = TagOfLong(hash) | (i + 1);
      FLongProbes = std::max(FLongProbes, slot - home + 1);
    }
  }
}

inline bool WordMatcher::HasPacked(uint64_t packed) const {
  // An entry lies after its home slot with no free slot between (no entry is ever taken out), so the
  // walk ends at the first free slot: in a table at most a quarter full, usually the home slot itself.
  const uint64_t* slots = FPackedSpelt.data() + SlotOf(packed, FPackedShift);
  for (size_t k = 0; k < FPackedProbes && slots[k] != 0; ++k)
    if (slots[k] == packed) return true;
  return false;
}

inline WordMatcher::Answer WordMatcher::ShortAnswer(uint64_t bytes, size_t length) const {
  if (std::optional<uint64_t> packed = LowerSpelling(bytes, length)) {
    if (HasPacked(*packed)) return Answer::Yes;
    if (!FUnspeltEntries) return Answer::No;
  }
  return Answer::Unknown;
}

bool WordMatcher::Matches(std::string_view word) const {
  // The usual word, one to eight bytes, is answered here in one go; a matcher that ignores periods
  // takes the periods at its end ("Jr.") off by shortening it.
  const size_t length = word.size();
  if (length - 1 < 8 && FSpelling->ClassIsLowerCase) {
    uint64_t bytes = LoadShort(word.data(), length);
    size_t bare = length;
    if (FIgnorePeriods) {
      constexpr uint64_t kOnes = 0x0101010101010101ULL;
      constexpr uint64_t kLow7 = kOnes * 0x7F;
      const uint64_t x = bytes ^ (kOnes * '.');
      // The high bit of each byte that is a period, of the word's bytes only.
      const uint64_t periods = ~(((x & kLow7) + kLow7) | x) & ~kLow7 & ByteMask(length);
      const uint64_t others = ~periods & ~kLow7 & ByteMask(length);
      if (others == 0) return false;
      bare = static_cast<size_t>(63 - std::countl_zero(others)) / 8 + 1;
      // A period inside the word: the general way below.
      if ((periods & ByteMask(bare)) != 0) return MatchesWithPeriods(word);
      bytes &= ByteMask(bare);
    }
    if (const Answer answer = ShortAnswer(bytes, bare); answer != Answer::Unknown) return answer == Answer::Yes;
    if (bare < length) return MatchesWithPeriods(word);
    return MatchesInGeneral(word);
  }
  if (FIgnorePeriods) return MatchesWithPeriods(word);
  return MatchesAsIs(word);
}

bool WordMatcher::MatchesWithPeriods(std::string_view word) const {
  if (std::find(word.begin(), word.end(), '.') != word.end()) {
    char kept[kMemoWordBytes];
    size_t length = 0;
    if (word.size() <= sizeof kept) {
      for (char c : word)
        if (c != '.') kept[length++] = c;
      return length > 0 && MatchesAsIs(std::string_view(kept, length));
    }
    const std::string bare = WithoutPeriods(word);
    return !bare.empty() && MatchesAsIs(bare);
  }
  return MatchesAsIs(word);
}

bool WordMatcher::MatchesAsIs(std::string_view word) const {
  // Most words are one to eight bytes of letters and name punctuation in a locale whose classes are
  // the lower-case bytes: those are answered here, and everything else, in the same way, below.
  const size_t length = word.size();
  if (length - 1 < 8 && FSpelling->ClassIsLowerCase) {
    if (const Answer answer = ShortAnswer(LoadShort(word.data(), length), length); answer != Answer::Unknown)
      return answer == Answer::Yes;
  } else if (length - 9 < kMaxSpelt - 8 && FSpelling->ClassIsLowerCase) {
    // Nine to kMaxSpelt bytes, spelt eight at a time (the last load overlapping the one before), so
    // that a long word costs about what a short one does.
    char spelt[kMaxSpelt];
    for (size_t at = 0;; at += 8) {
      const size_t from = std::min(at, length - 8);
      uint64_t chunk;
      std::memcpy(&chunk, word.data() + from, sizeof chunk);
      const std::optional<uint64_t> lowered = LowerSpelling(chunk, 8);
      if (!lowered) return MatchesInGeneral(word);
      std::memcpy(spelt + from, &*lowered, sizeof chunk);
      if (from + 8 >= length) break;
    }
    if (HasLong(spelt, length)) return true;
    if (!FUnspeltEntries) return false;
  }
  return MatchesInGeneral(word);
}

bool WordMatcher::MatchesInGeneral(std::string_view word) const {
  if (FKeys.empty()) return false;
  // One-word names make the first word empty, so its answer is kept from the start.
  if (word.empty()) return FEmptyWordMatches;
  if (Answer answer = MatchesBySpelling(word); answer != Answer::Unknown) return answer == Answer::Yes;
  // The same bytes always collate equal, and the list's own spelling is the usual case. A word the
  // spelling left open holds a byte without a class, so it can only be spelt like an entry that is not
  // spelt.
  if (FUnspeltEntries && SortedContains(FEntries, word)) return true;
  if (word.size() > kMemoWordBytes) return MatchesByKey(word);

  // Names repeat a lot in bulk input, so a thousand remembered words catch most of them, while the
  // memo stays small whatever the input.
  if (FMemo.empty()) FMemo.resize(size_t{1} << kMemoSlotBits);
  const uint64_t head = LoadShort(word.data(), std::min<size_t>(word.size(), 8));
  const uint64_t tail = word.size() > 8 ? LoadShort(word.data() + word.size() - 8, 8) : 0;
  const uint64_t hash = (head * 0x9E3779B97F4A7C15ULL) ^ ((tail + word.size()) * 0xC2B2AE3D27D4EB4FULL);
  MemoSlot& slot = FMemo[static_cast<size_t>((hash ^ (hash >> 29)) * 0x9E3779B97F4A7C15ULL >> (64 - kMemoSlotBits))];
  if (slot.Used && slot.Length == word.size() && std::memcmp(slot.Word, word.data(), word.size()) == 0)
    return slot.Matches;
  const bool matches = MatchesByKey(word);
  slot.Used = true;
  slot.Length = static_cast<unsigned char>(word.size());
  slot.Matches = matches;
  std::memcpy(slot.Word, word.data(), word.size());
  return matches;
}

WordMatcher::Answer WordMatcher::MatchesBySpelling(std::string_view word) const {
  const SpellingClasses& classes = FSpelling->Classes;
  const size_t length = word.size();
  if (length == 0 || length > kMaxSpelt) {
    if (length == 0) return Answer::Unknown;
    // Too long for any spelt entry: the word can only equal an entry that is not spelt, or, if it
    // holds a byte without a class, anything.
    for (char c : word)
      if (!classes[static_cast<unsigned char>(c)]) return Answer::Unknown;
    return FUnspeltEntries ? Answer::Unknown : Answer::No;
  }
  if (length <= 8) {
    const uint64_t bytes = LoadShort(word.data(), length);
    uint64_t packed = 0;
    if (FSpelling->ClassIsLowerCase) {
      std::optional<uint64_t> lowered = LowerSpelling(bytes, length);
      if (!lowered) return Answer::Unknown;
      packed = *lowered;
    } else {
      // Eight lookups whatever the length, without a branch: the zeros behind the word have class 0,
      // which adds nothing, and a class 0 inside the word makes it unknown.
      bool unknown = false;
      for (size_t i = 0; i < 8; ++i) {
        unsigned char number = classes[(bytes >> (8 * i)) & 0xFF];
        unknown |= (number == 0) & (i < length);
        packed |= uint64_t{number} << (8 * i);
      }
      if (unknown) return Answer::Unknown;
    }
    if (HasPacked(packed)) return Answer::Yes;
  } else {
    char spelt[kMaxSpelt];
    for (size_t i = 0; i < length; ++i) {
      unsigned char number = classes[static_cast<unsigned char>(word[i])];
      if (!number) return Answer::Unknown;
      spelt[i] = static_cast<char>(number);
    }
    if (HasLong(spelt, length)) return Answer::Yes;
  }
  return FUnspeltEntries ? Answer::Unknown : Answer::No;
}

bool WordMatcher::HasLong(const char* spelt, size_t length) const {
  if (FLongSlots.empty()) return false;
  // An entry lies after its first slot with no free slot between, so the walk ends at a free one; only
  // an entry whose tag is the word's is read, from its fixed place in the pool, where zeros follow a
  // shorter spelling.
  const uint64_t hash = HashOfLong(spelt, length);
  const uint64_t tag = TagOfLong(hash);
  const uint64_t* slots = FLongSlots.data() + SlotOfLong(hash, FLongShift);
  for (size_t k = 0; k < FLongProbes && slots[k] != 0; ++k) {
    if ((slots[k] & 0xFFFFFFFF00000000u) != tag) continue;
    const char* entry = FLongPool.data() + ((slots[k] & 0xFFFFFFFFu) - 1) * kMaxSpelt;
    if (std::memcmp(entry, spelt, length) == 0 && (length == kMaxSpelt || entry[length] == '\0')) return true;
  }
  return false;
}

bool WordMatcher::MatchesByKey(std::string_view word) const {
  FCollator->KeyInto(word, FScratchKey);
  return SortedContains(FKeys, FScratchKey);
}

}  // namespace zelbran
