// An unsorted list of lines, the layer's word-list type.
#pragma once

#include "ZelbranExport.h"

#include "ui/core/TObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ui {

// Lines in the order added; duplicates allowed. Not a component: whoever creates it frees it.
class ZELBRAN_EXPORT TStringList : public TObject {
public:
  TStringList() = default;

  std::string ClassName() const override { return "TStringList"; }

  void Add(const std::string& line) {
    FLines.push_back(line);
    FStamp = NextStamp();
  }
  void Clear() {
    FLines.clear();
    FStamp = NextStamp();
  }
  // Replaces every line by a copy of source's lines. Throws EConvertError for a nil source and leaves
  // the list as it was; assigning a list to itself changes nothing.
  void Assign(const TStringList* source);
  int Count() const { return static_cast<int>(FLines.size()); }
  // The line at index (from 0); throws EInvalidOperation outside 0..Count-1.
  const std::string& Strings(int index) const;
  // The index of the first line equal to `line` (case-sensitive), or -1.
  int IndexOf(const std::string& line) const;
  const std::vector<std::string>& Lines() const { return FLines; }
  // A number that every change of the lines renews and that no other list shares, so that whoever
  // keeps a copy of the lines knows without comparing them whether they are still the same.
  std::uint64_t Stamp() const { return FStamp; }

private:
  static std::uint64_t NextStamp();

  std::vector<std::string> FLines;
  std::uint64_t FStamp = NextStamp();
};

}  // namespace ui
