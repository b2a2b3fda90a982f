// Line scan: the line ends of a block and whether its lines need any care, found in one pass.
#pragma once

#include "Repair.h"

namespace zelbran_split {

// One pass over a block of lines, sixteen bytes at a time where SSE2 is at hand, that keeps its LFs as
// bits (a 64-bit word for each 64 bytes), and as bits too the bytes that need care: control characters
// (CR among them), the first byte of a run that is not UTF-8 or that may hold a blank other than U+0020,
// and for CSV commas and double quotes. So it tells whether a block, or a line of it, needs no care.
class LineScan {
public:
  // The most bytes a block may have.
  static constexpr size_t kMostBytes = kBlockBytes;

  // The words after the block's last one are read too: zero to begin with, and afterwards at most bits
  // of an earlier block, behind this block's end.
  LineScan()
      : FEnds(new uint64_t[kWords]()), FCare(new uint64_t[kWords]()), FQuotes(new uint64_t[kWords]()) {}

  // Scans `block`, of at most kMostBytes. `csv`: commas and double quotes are looked for.
  void Scan(std::string_view block, bool csv);

  // Whether the block needs no care at all.
  bool Plain() const { return FPlain; }

  // Whether bytes [from, to) hold a control character, or a byte that is not UTF-8 or may start
  // another blank; and whether they hold a comma or a double quote (for CSV).
  bool NeedsCare(size_t from, size_t to) const { return AnyIn(FCare.get(), from, to); }
  bool HasQuotes(size_t from, size_t to) const { return AnyIn(FQuotes.get(), from, to); }

  // The end of the line that starts at `at`: the offset of its LF, or the block's size for a last line
  // without one. "ab\ncd": 2 from 0, 5 from 3.
  size_t LineEnd(size_t at) const {
    const uint64_t bits = BitsFrom(FEnds.get(), at);
    if (bits != 0) return at + static_cast<size_t>(std::countr_zero(bits));
    // A line of 64 bytes or more; the bit at the block's size ends the search.
    size_t next = (at >> 6) + 1;
    while (FEnds[next] == 0) ++next;
    return (next << 6) + static_cast<size_t>(std::countr_zero(FEnds[next]));
  }

private:
  static constexpr size_t kWords = kMostBytes / 64 + 2;

  // The 64 bits of `words` from bit `at` on, from its word and the next (for a shift of 0, none of the
  // next).
  static uint64_t BitsFrom(const uint64_t* words, size_t at) {
    const size_t word = at >> 6;
    const unsigned shift = at & 63;
    return (words[word] >> shift) | ((words[word + 1] << 1) << (63 - shift));
  }

  // Whether any of bits [from, to) is set in `words`.
  static bool AnyIn(const uint64_t* words, size_t from, size_t to) {
    for (; to - from >= 64; from += 64)
      if (BitsFrom(words, from) != 0) return true;
    return (BitsFrom(words, from) & ((uint64_t{1} << (to - from)) - 1)) != 0;
  }

  std::unique_ptr<uint64_t[]> FEnds;    // bit i of word w: byte 64 * w + i is an LF, or the block's end
  std::unique_ptr<uint64_t[]> FCare;    // ... needs care (see NeedsCare)
  std::unique_ptr<uint64_t[]> FQuotes;  // ... is a comma or a double quote
  bool FPlain = true;
};

}  // namespace zelbran_split
