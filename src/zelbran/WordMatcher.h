// A word list matched by the locale's case-insensitive comparison, through precomputed collation keys.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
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
// The matcher copies the entries' keys when it is built; later changes to the source list do not reach
// it, so whoever owns an editable list builds a new matcher after a change. The collator must outlive
// the matcher. Matches remembers recent answers (a bounded cache), so one matcher must not be used by
// two threads at once; give each thread its own copy.
class WordMatcher {
public:
  // Compares by ui::LocaleCollator::Default().
  explicit WordMatcher(const std::vector<std::string>& entries);
  WordMatcher(const std::vector<std::string>& entries, const ui::LocaleCollator& collator);

  bool Matches(std::string_view word) const;
  // True when no entry can match any word (no entries, or only entries with a blank).
  bool Empty() const { return FKeys.empty(); }
  const ui::LocaleCollator& Collator() const { return *FCollator; }

private:
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
  };

  bool MatchesByKey(std::string_view word) const;

  const ui::LocaleCollator* FCollator;
  std::vector<std::string> FEntries;  // sorted bytes of the usable entries, for the exact fast path
  std::vector<std::string> FKeys;     // sorted collation keys of the usable entries
  mutable std::unordered_map<std::string, bool, TextHash, std::equal_to<>> FMemo;
  mutable std::string FScratchKey;
};

}  // namespace zelbran
