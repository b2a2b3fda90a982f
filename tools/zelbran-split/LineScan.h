// Line scan: the line ends of a block and whether its lines need any care, found in one pass.
#pragma once

#include "Repair.h"

namespace zelbran_split {

// One pass over a block of lines, sixteen bytes at a time where SSE2 is at hand, that keeps its LFs as
// bits (a 64-bit word for each 64 bytes) and tells whether the block needs no care in any line: valid
// UTF-8 without control characters (CR among them), without a byte that may start a blank other than
// U+0020 and, for CSV, without a comma or a double quote.
class LineScan {
public:
  // The most bytes a block may have.
  static constexpr size_t kMostBytes = kBlockBytes;

  // LineEnd reads the word after the block's last one too: zero to begin with, and afterwards at most
  // bits of an earlier block, behind the bit at this block's end.
  LineScan() : FEnds(new uint64_t[kMostBytes / 64 + 2]()) {}

  // Scans `block`, of at most kMostBytes. `csv`: commas and double quotes need care.
  void Scan(std::string_view block, bool csv);

  // Whether the block is UTF-8, and whether it needs no care at all.
  bool Valid() const { return FValid; }
  bool Plain() const { return FPlain; }

  // The end of the line that starts at `at`: the offset of its LF, or the block's size for a last line
  // without one. "ab\ncd": 2 from 0, 5 from 3.
  size_t LineEnd(size_t at) const {
    const size_t word = at >> 6;
    const unsigned shift = at & 63;
    // The 64 bits from `at` on, from its word and the next (for a shift of 0, none of the next).
    const uint64_t bits = (FEnds[word] >> shift) | ((FEnds[word + 1] << 1) << (63 - shift));
    if (bits != 0) return at + static_cast<size_t>(std::countr_zero(bits));
    // A line of 64 bytes or more; the bit at the block's size ends the search.
    size_t next = word + 1;
    while (FEnds[next] == 0) ++next;
    return (next << 6) + static_cast<size_t>(std::countr_zero(FEnds[next]));
  }

private:
  // The run of bytes above 0x7F that starts at `at`: checked as UTF-8, and for bytes that may start
  // another blank. Returns where the run ends.
  size_t CheckRun(std::string_view block, size_t at);

  std::unique_ptr<uint64_t[]> FEnds;  // bit i of word w: byte 64 * w + i is an LF, or the block's end
  bool FValid = true;
  bool FPlain = true;
};

}  // namespace zelbran_split
