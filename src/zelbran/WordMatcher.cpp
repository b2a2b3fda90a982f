// Word-list matching by spelling classes where they are exact, else by collation keys with a small memo.
#include "zelbran/WordMatcher.h"

#include "ui/core/LocaleCollator.h"

#include <unicode/ucol.h>
#include <unicode/uset.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace zelbran {

namespace {

// Names repeat a lot in bulk input, so a few thousand remembered words catch most of them, while the
// bounds keep the memory small whatever the input.
constexpr size_t kMemoCapacity = 4096;
constexpr size_t kMemoWordBytes = 32;

// The bytes that may be given a spelling class: what names, greetings and suffixes are mostly made of.
// Digits are left out, as numeric collation would make "01" equal "1".
constexpr std::string_view kSpellingCandidates =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.-'";

using SpellingClasses = std::array<unsigned char, 256>;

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

// The classes depend on the locale alone (every LocaleCollator has the same settings), so they are
// worked out once per locale and kept until exit; the tailoring lookup costs from microseconds (root)
// to a few milliseconds (Chinese).
const SpellingClasses& ClassesFor(const ui::LocaleCollator& collator) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<const SpellingClasses>> known;
  std::lock_guard<std::mutex> lock(mutex);
  std::unique_ptr<const SpellingClasses>& classes = known[collator.LocaleName()];
  if (!classes) classes = std::make_unique<const SpellingClasses>(ComputeClasses(collator));
  return *classes;
}

}  // namespace

WordMatcher::WordMatcher(const std::vector<std::string>& entries)
    : WordMatcher(entries, ui::LocaleCollator::Default()) {}

WordMatcher::WordMatcher(const std::vector<std::string>& entries, const ui::LocaleCollator& collator)
    : FClasses(&ClassesFor(collator)), FCollator(&collator) {
  for (const std::string& entry : entries) {
    // The words that are looked up never contain a blank, so such an entry could only ever match by
    // a quirk of collation; leaving it out makes "compared whole" hold exactly.
    if (entry.find(' ') != std::string::npos) continue;
    FEntries.push_back(entry);
    FKeys.push_back(collator.Key(entry));
  }
  SortUnique(FEntries);
  SortUnique(FKeys);

  std::vector<uint64_t> packed;
  for (const std::string& entry : FEntries) {
    // The empty entry needs no spelling: a word of class bytes is never empty, so it never equals it,
    // and the empty word itself is always looked up by key.
    if (entry.empty()) continue;
    std::string spelt;
    for (char c : entry) {
      unsigned char number = (*FClasses)[static_cast<unsigned char>(c)];
      if (!number) break;
      spelt.push_back(static_cast<char>(number));
    }
    if (spelt.size() != entry.size() || spelt.size() > kMaxSpelt)
      FUnspeltEntries = true;
    else if (spelt.size() <= 8)
      packed.push_back(Pack(spelt.data(), spelt.size()));
    else
      FSpelt[spelt.size()] += spelt;
  }
  size_t slots = 4;
  FPackedShift = 62;
  while (slots < 2 * packed.size()) {
    slots *= 2;
    --FPackedShift;
  }
  FPackedSpelt.assign(slots, 0);
  for (uint64_t value : packed) {
    size_t slot = PackedSlot(value);
    while (FPackedSpelt[slot] != 0 && FPackedSpelt[slot] != value) slot = (slot + 1) & (slots - 1);
    FPackedSpelt[slot] = value;
  }
}

bool WordMatcher::Matches(std::string_view word) const {
  if (FKeys.empty()) return false;
  if (Answer answer = MatchesBySpelling(word); answer != Answer::Unknown) return answer == Answer::Yes;
  // The same bytes always collate equal, and the list's own spelling is the usual case. A word the
  // spelling left open is empty or holds a byte without a class, so it can only be spelt like the
  // empty entry or one that is not spelt.
  if ((FUnspeltEntries || word.empty()) && SortedContains(FEntries, word)) return true;
  if (word.size() > kMemoWordBytes) return MatchesByKey(word);
  if (auto it = FMemo.find(word); it != FMemo.end()) return it->second;
  bool matches = MatchesByKey(word);
  if (FMemo.size() >= kMemoCapacity) FMemo.clear();
  FMemo.emplace(std::string(word), matches);
  return matches;
}

WordMatcher::Answer WordMatcher::MatchesBySpelling(std::string_view word) const {
  const SpellingClasses& classes = *FClasses;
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
    uint64_t packed = 0;
    for (size_t i = 0; i < length; ++i) {
      unsigned char number = classes[static_cast<unsigned char>(word[i])];
      if (!number) return Answer::Unknown;
      packed |= uint64_t{number} << (8 * i);
    }
    const size_t mask = FPackedSpelt.size() - 1;
    // The table is at most half full, so a free slot ends every probe soon.
    for (size_t slot = PackedSlot(packed); FPackedSpelt[slot] != 0; slot = (slot + 1) & mask)
      if (FPackedSpelt[slot] == packed) return Answer::Yes;
  } else {
    char spelt[kMaxSpelt];
    for (size_t i = 0; i < length; ++i) {
      unsigned char number = classes[static_cast<unsigned char>(word[i])];
      if (!number) return Answer::Unknown;
      spelt[i] = static_cast<char>(number);
    }
    const std::string& bucket = FSpelt[length];
    for (size_t at = 0; at < bucket.size(); at += length)
      if (std::memcmp(bucket.data() + at, spelt, length) == 0) return Answer::Yes;
  }
  return FUnspeltEntries ? Answer::Unknown : Answer::No;
}

size_t WordMatcher::PackedSlot(uint64_t packed) const {
  // Fibonacci hashing: the top bits of the product spread the class bytes over the table.
  return static_cast<size_t>((packed * 0x9E3779B97F4A7C15ULL) >> FPackedShift);
}

bool WordMatcher::MatchesByKey(std::string_view word) const {
  FCollator->KeyInto(word, FScratchKey);
  return SortedContains(FKeys, FScratchKey);
}

}  // namespace zelbran
