// Copying and indexing of string lists.
#include "ui/core/TStringList.h"

#include "ui/core/Exception.h"

#include <algorithm>
#include <atomic>

namespace ui {

std::uint64_t TStringList::NextStamp() {
  // One atomic counter serves every list, so lists changed on different threads still draw
  // distinct numbers, starting at 1.
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

void TStringList::Assign(const TStringList* source) {
  if (!source) throw EConvertError("Cannot assign a nil to a TStringList");
  if (source == this) return;
  FLines = source->FLines;
  // The copy takes a stamp of its own, not the source's, because the two lists can change
  // separately from here on.
  FStamp = NextStamp();
}

const std::string& TStringList::Strings(int index) const {
  if (index < 0 || index >= Count())
    throw EInvalidOperation("List index out of bounds (" + std::to_string(index) + ")");
  return FLines[static_cast<size_t>(index)];
}

int TStringList::IndexOf(const std::string& line) const {
  auto it = std::find(FLines.begin(), FLines.end(), line);
  // The first match wins among duplicates.
  return it == FLines.end() ? -1 : static_cast<int>(it - FLines.begin());
}

}  // namespace ui
