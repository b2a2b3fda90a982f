// Word-list matching by collation keys, with a small memo of recent words.
#include "zelbran/WordMatcher.h"

#include "ui/core/LocaleCollator.h"

#include <algorithm>

namespace zelbran {

namespace {

// Names repeat a lot in bulk input, so a few thousand remembered first words catch most of them,
// while the bounds keep the memory small whatever the input.
constexpr size_t kMemoCapacity = 4096;
constexpr size_t kMemoWordBytes = 32;

void SortUnique(std::vector<std::string>& values) {
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
}

bool SortedContains(const std::vector<std::string>& values, std::string_view value) {
  auto it = std::lower_bound(values.begin(), values.end(), value);
  return it != values.end() && *it == value;
}

}  // namespace

WordMatcher::WordMatcher(const std::vector<std::string>& entries)
    : WordMatcher(entries, ui::LocaleCollator::Default()) {}

WordMatcher::WordMatcher(const std::vector<std::string>& entries, const ui::LocaleCollator& collator)
    : FCollator(&collator) {
  for (const std::string& entry : entries) {
    // The words that are looked up never contain a blank, so such an entry could only ever match by
    // a quirk of collation; leaving it out makes "compared whole" hold exactly.
    if (entry.find(' ') != std::string::npos) continue;
    FEntries.push_back(entry);
    FKeys.push_back(collator.Key(entry));
  }
  SortUnique(FEntries);
  SortUnique(FKeys);
}

bool WordMatcher::Matches(std::string_view word) const {
  if (FKeys.empty()) return false;
  // The same bytes always collate equal, and the list's own spelling is the usual case.
  if (SortedContains(FEntries, word)) return true;
  if (word.size() > kMemoWordBytes) return MatchesByKey(word);
  if (auto it = FMemo.find(word); it != FMemo.end()) return it->second;
  bool matches = MatchesByKey(word);
  if (FMemo.size() >= kMemoCapacity) FMemo.clear();
  FMemo.emplace(std::string(word), matches);
  return matches;
}

bool WordMatcher::MatchesByKey(std::string_view word) const {
  FCollator->KeyInto(word, FScratchKey);
  return SortedContains(FKeys, FScratchKey);
}

}  // namespace zelbran
