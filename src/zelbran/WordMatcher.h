// A word list matched by the locale's case-insensitive comparison, through precomputed collation keys.
#pragma once

#include "ZelbranCoreExport.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ui {
class LocaleCollator;
}

namespace zelbran {

// Answers whether a word equals an entry of a list (the greetings or the suffixes) by a LocaleCollator,
// as a loop comparing the word with every entry would, but with one sort key per word instead of one
// comparison per entry. An entry is compared whole, so one that contains a blank never matches; an
// empty entry matches the empty word. Duplicates and list order change nothing.
//
// Most words never need a key: a word spelt only with ASCII letters and the name punctuation . - ' , / that
// the locale's collation leaves untailored is compared by a class per byte (letters that differ only
// in case share a class), which the collator gives exactly the same answers for; see ComputeClasses in
// WordMatcher.cpp for why that holds. Other words are compared by key.
//
// The matcher copies the entries' keys when it is built; later changes to the source list do not reach
// it, so whoever owns an editable list builds a new matcher after a change. The collator must outlive
// the matcher. Matches remembers recent answers (a bounded cache), so one matcher must not be used by
// two threads at once; give each thread its own copy.
class ZELBRAN_CORE_EXPORT WordMatcher {
public:
  // Compares by ui::LocaleCollator::Default().
  explicit WordMatcher(const std::vector<std::string>& entries);
  WordMatcher(const std::vector<std::string>& entries, const ui::LocaleCollator& collator);

  // A matcher that leaves out every period, of the entries and of the words it is asked about, before
  // comparing: "Esq." matches "Esq", "ph.d." matches "PhD". An entry or word of periods alone matches
  // nothing.
  static WordMatcher IgnoringPeriods(const std::vector<std::string>& entries, const ui::LocaleCollator& collator);

  bool Matches(std::string_view word) const;
  // The most entries that one word is ever compared with, byte by byte, before the answer is known
  // (collation keys aside): a few, however many entries there are and however long they are.
  size_t MostComparisons() const { return std::max(FPackedProbes, FLongProbes); }
  // True when no entry can match any word (no entries, or only entries with a blank).
  bool Empty() const { return FKeys.empty(); }
  const ui::LocaleCollator& Collator() const { return *FCollator; }

private:
  enum class Answer { No, Yes, Unknown };
  struct PeriodsIgnored {};
  WordMatcher(const std::vector<std::string>& entries, const ui::LocaleCollator& collator, PeriodsIgnored);
  bool MatchesAsIs(std::string_view word) const;
  // Matches for a matcher that ignores periods, by the word without them.
  bool MatchesWithPeriods(std::string_view word) const;
  // Matches for every word; Matches itself only takes the usual short word by a shortcut.
  bool MatchesInGeneral(std::string_view word) const;
  // The answer by spelling classes, or Unknown when the word or an entry needs the collator.
  Answer MatchesBySpelling(std::string_view word) const;
  bool HasPacked(uint64_t packed) const;
  // The answer for a word of 1 to 8 bytes (`bytes`, first byte lowest, zeros behind) by its packed
  // spelling in a locale whose classes are the lower-case bytes; Unknown when that cannot tell.
  Answer ShortAnswer(uint64_t bytes, size_t length) const;
  // Whether a spelling of 9 to kMaxSpelt class bytes is one of FLongPool's.
  bool HasLong(const char* spelt, size_t length) const;
  bool MatchesByKey(std::string_view word) const;
  std::string SpeltAs(std::string_view entry) const;
  static std::string AsciiForm(std::string_view text);

  // The spelling classes of the collator's locale (defined in WordMatcher.cpp), shared by all matchers
  // of that locale and kept until exit.
  struct Spelling;
  static const Spelling& SpellingFor(const ui::LocaleCollator& collator);
  const Spelling* FSpelling;
  const ui::LocaleCollator* FCollator;
  // The usable entries spelt with class bytes: those of up to 8 bytes packed into a number each (first
  // byte lowest, so the length shows and no packed entry is 0), in an open-addressed table where 0
  // marks a free slot and an entry lies at most FPackedProbes - 1 slots after the one its hash gives;
  // longer ones in FLongPool, kMaxSpelt bytes each (zeros after a shorter one), found through a table
  // of the same kind, FLongSlots, whose slots hold a tag of the hash in the high half and an index
  // into FLongPool plus one in the low half.
  // An entry with a byte of class 0 or longer than kMaxSpelt is in neither.
  static constexpr size_t kMaxSpelt = 24;
  std::vector<uint64_t> FPackedSpelt;
  int FPackedShift = 64;
  size_t FPackedProbes = 1;
  std::string FLongPool;
  std::vector<uint64_t> FLongSlots;
  int FLongShift = 64;
  size_t FLongProbes = 0;
  bool FIgnorePeriods = false;
  // Some usable entry is not in FSpelt, so a word that matches none of FSpelt still needs its key.
  bool FUnspeltEntries = false;
  bool FEmptyWordMatches = false;
  std::vector<std::string> FEntries;  // sorted bytes of the usable entries, for the exact fast path
  std::vector<std::string> FKeys;     // sorted collation keys of the usable entries

  // The memo: answers for words of up to kMemoWordBytes bytes, one slot per hash of the word, a newer
  // word taking the slot of an older one. Made on the first word that needs a key.
  static constexpr size_t kMemoWordBytes = 30;
  static constexpr int kMemoSlotBits = 10;
  struct MemoSlot {
    unsigned char Length = 0;
    bool Used = false;
    bool Matches = false;
    char Word[kMemoWordBytes];
  };
  mutable std::vector<MemoSlot> FMemo;
  mutable std::string FScratchKey;
};

}  // namespace zelbran
