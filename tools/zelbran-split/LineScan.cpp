// Line scan: LFs, bytes that need care and runs of bytes above 0x7F, in one pass over a block.
#include "LineScan.h"

namespace zelbran_split {

namespace {

// The bytes of a stretch of up to 64 that are LFs, control characters, commas or double quotes (for
// CSV), and above 0x7F, bit i for byte i.
struct StretchBits {
  uint64_t Ends = 0;
  uint64_t Control = 0;
  uint64_t Quotes = 0;
  uint64_t High = 0;
};

// A control character other than LF: CR, tab, NUL, DEL and the like.
bool IsControl(unsigned char c) { return (c < 0x20 && c != '\n') || c == 0x7F; }

// A byte that may start a blank other than U+0020: U+00A0 (0xC2), U+1680 (0xE1), U+2000 to U+205F
// (0xE2), U+3000 (0xE3).
bool MayStartBlank(unsigned char c) { return c == 0xC2 || (c >= 0xE1 && c <= 0xE3); }

// The bits of `size` bytes at `bytes`, from bit `first` on, byte by byte.
template <bool kCsv>
void AddBytes(const char* bytes, size_t first, size_t size, StretchBits& bits) {
  for (size_t i = 0; i < size; ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    const uint64_t bit = uint64_t{1} << (first + i);
    if (c == '\n') bits.Ends |= bit;
    if (IsControl(c)) bits.Control |= bit;
    if (kCsv && (c == ',' || c == '"')) bits.Quotes |= bit;
    if (c >= 0x80) bits.High |= bit;
  }
}

#if defined(__SSE2__)
// The bits of the sixteen bytes at `bytes`, from bit `first` on.
template <bool kCsv>
void AddChunk(const char* bytes, size_t first, StretchBits& bits) {
  const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  const __m128i lf = _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\n'));
  // Bytes 0x00 to 0x1F and 0x7F to 0xFF: one more than each is, as a signed byte, below 0x21. Those
  // that are neither above 0x7F nor LF are the control characters.
  const __m128i lowOrHigh = _mm_cmpgt_epi8(_mm_set1_epi8(0x21), _mm_add_epi8(chunk, _mm_set1_epi8(1)));
  const auto mask = [](__m128i bytes) { return static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(bytes))); };
  const uint64_t ends = mask(lf);
  const uint64_t high = mask(chunk);
  bits.Ends |= ends << first;
  bits.High |= high << first;
  bits.Control |= (mask(lowOrHigh) & ~(ends | high)) << first;
  if constexpr (kCsv)
    bits.Quotes |= mask(_mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(',')),
                                     _mm_cmpeq_epi8(chunk, _mm_set1_epi8('"')))) << first;
}
#endif

// The bits of the `size` (at most 64) bytes at `bytes`.
template <bool kCsv>
StretchBits StretchAt(const char* bytes, size_t size) {
  StretchBits bits;
  size_t at = 0;
#if defined(__SSE2__)
  for (; at + 16 <= size; at += 16) AddChunk<kCsv>(bytes + at, at, bits);
#endif
  AddBytes<kCsv>(bytes + at, at, size - at, bits);
  return bits;
}

// Whether a run of bytes above 0x7F is UTF-8; the usual run, one two-byte character, without a call.
bool IsValidRun(std::string_view run) {
  if (run.size() == 2) {
    const auto lead = static_cast<unsigned char>(run[0]);
    const auto next = static_cast<unsigned char>(run[1]);
    if (lead >= 0xC2 && lead <= 0xDF && (next & 0xC0) == 0x80) return true;
  }
  return ui::IsValidUtf8(run);
}

}  // namespace

void LineScan::Scan(std::string_view block, bool csv) {
  const size_t size = block.size();
  uint64_t any = 0;  // the bits of the control characters, commas and quotes of every stretch
  size_t checkedTo = 0;  // the runs above 0x7F before this are checked
  for (size_t start = 0; start < size; start += 64) {
    const size_t count = std::min<size_t>(64, size - start);
    const StretchBits bits = csv ? StretchAt<true>(block.data() + start, count)
                                 : StretchAt<false>(block.data() + start, count);
    const size_t word = start >> 6;
    FEnds[word] = bits.Ends;
    FCare[word] = bits.Control;
    FQuotes[word] = bits.Quotes;
    any |= bits.Control | bits.Quotes;
    for (uint64_t high = bits.High; high != 0;) {
      const size_t at = start + static_cast<size_t>(std::countr_zero(high));
      if (at >= checkedTo) {
        // ASCII bytes are valid whatever surrounds them and every byte of a multi-byte character is
        // above 0x7F, so the text is valid exactly when each run of such bytes is. A run that is not,
        // or that may hold another blank, marks its line by its first byte.
        size_t end = at;
        bool blank = false;
        while (end < size && static_cast<unsigned char>(block[end]) >= 0x80)
          blank |= MayStartBlank(static_cast<unsigned char>(block[end++]));
        if (blank || !IsValidRun(block.substr(at, end - at))) {
          FCare[word] |= uint64_t{1} << (at & 63);
          any = 1;
        }
        checkedTo = end;
      }
      const size_t done = checkedTo - start;
      high = done >= 64 ? 0 : high & (~uint64_t{0} << done);
    }
  }
  // The block's end ends its last line.
  const uint64_t endBit = uint64_t{1} << (size & 63);
  if (size % 64 == 0)
    FEnds[size >> 6] = endBit;
  else
    FEnds[size >> 6] |= endBit;
  FPlain = any == 0;
}

}  // namespace zelbran_split
