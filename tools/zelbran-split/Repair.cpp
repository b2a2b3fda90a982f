// Input repair: byte scans, UTF-8 checks and blanks.
#include "Repair.h"

namespace zelbran_split {

namespace {

void ScanBytes(const char* bytes, size_t size, TextBytes& found) {
  for (size_t at = 0; at < size; ++at) {
    auto c = static_cast<unsigned char>(bytes[at]);
    found.NonAscii |= c >= 0x80;
    found.Control |= (c < 0x20 && c != '\n') || c == 0x7F;
    found.CsvSpecial |= c == ',' || c == '"';
    found.MaybeBlank |= c == 0xC2 || (c >= 0xE1 && c <= 0xE3);
  }
}


}  // namespace

// Sixteen bytes at a time where SSE2 is at hand, then the tail byte by byte.
TextBytes ScanText(std::string_view text) {
  TextBytes found;
  size_t at = 0;
#if defined(__SSE2__)
  __m128i high = _mm_setzero_si128();
  __m128i control = _mm_setzero_si128();
  __m128i csv = _mm_setzero_si128();
  __m128i blank = _mm_setzero_si128();
  const __m128i lastControl = _mm_set1_epi8(0x1F);
  for (; at + 16 <= text.size(); at += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
    high = _mm_or_si128(high, chunk);
    const __m128i belowSpace = _mm_cmpeq_epi8(_mm_max_epu8(chunk, lastControl), lastControl);
    control = _mm_or_si128(control, _mm_andnot_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\n')), belowSpace));
    control = _mm_or_si128(control, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(0x7F)));
    csv = _mm_or_si128(csv, _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(',')),
                                         _mm_cmpeq_epi8(chunk, _mm_set1_epi8('"'))));
    // 0xE1 to 0xE3 are the bytes that 0xE1 and 0xFC together leave unchanged.
    const __m128i e1 = _mm_set1_epi8(static_cast<char>(0xE1));
    const __m128i upToE3 = _mm_cmpeq_epi8(_mm_min_epu8(_mm_max_epu8(chunk, e1), _mm_set1_epi8(static_cast<char>(0xE3))), chunk);
    blank = _mm_or_si128(blank, _mm_or_si128(upToE3, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(static_cast<char>(0xC2)))));
  }
  found = {_mm_movemask_epi8(high) != 0, _mm_movemask_epi8(control) != 0, _mm_movemask_epi8(csv) != 0,
           _mm_movemask_epi8(blank) != 0};
#endif
  ScanBytes(text.data() + at, text.size() - at, found);
  return found;
}

// Whether a text is UTF-8. ASCII bytes are always valid and every byte of a multi-byte character is
// above 0x7F, so the text is valid exactly when each of its runs of such bytes is; only those runs go
// to ui::IsValidUtf8, which is quick for text that is mostly ASCII.
bool IsValidUtf8Text(std::string_view text) {
  const auto high = [&](size_t at) { return static_cast<unsigned char>(text[at]) >= 0x80; };
  size_t at = 0;
  for (;;) {
#if defined(__SSE2__)
    for (; at + 16 <= text.size(); at += 16) {
      auto bits = static_cast<unsigned>(
          _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at))));
      if (bits) {
        at += static_cast<size_t>(std::countr_zero(bits));
        break;
      }
    }
#endif
    while (at < text.size() && !high(at)) ++at;
    if (at == text.size()) return true;
    const size_t run = at;
    while (at < text.size() && high(at)) ++at;
    if (!ui::IsValidUtf8(text.substr(run, at - run))) return false;
  }
}

// The length of the blank that starts at `at` other than U+0020: a tab, vertical tab or form feed, or a
// Unicode space separator (U+00A0, U+1680, U+2000 to U+200A, U+202F, U+205F, U+3000) or line or
// paragraph separator (U+2028, U+2029); 0 for anything else.
size_t OtherBlankAt(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u; };
  switch (byte(0)) {
    case '\t': case '\v': case '\f': return 1;
    case 0xC2: return byte(1) == 0xA0 ? 2 : 0;
    case 0xE1: return byte(1) == 0x9A && byte(2) == 0x80 ? 3 : 0;
    case 0xE2:
      if (byte(1) == 0x80) return (byte(2) >= 0x80 && byte(2) <= 0x8A) || byte(2) == 0xA8 || byte(2) == 0xA9 || byte(2) == 0xAF ? 3 : 0;
      return byte(1) == 0x81 && byte(2) == 0x9F ? 3 : 0;
    case 0xE3: return byte(1) == 0x80 && byte(2) == 0x80 ? 3 : 0;
    default: return 0;
  }
}

// `text` with every other blank made a U+0020, in `out`; false, and `out` untouched, when it has none.
bool ReadBlanks(std::string_view text, std::string& out) {
  size_t at = 0;
  while (at < text.size() && OtherBlankAt(text, at) == 0) ++at;
  if (at == text.size()) return false;
  std::string made(text.substr(0, at));
  while (at < text.size()) {
    if (const size_t length = OtherBlankAt(text, at)) {
      made.push_back(' ');
      at += length;
    } else {
      made.push_back(text[at++]);
    }
  }
  out = std::move(made);
  return true;
}

size_t CountReplacements(std::string_view text) {
  size_t count = 0;
  for (size_t at = text.find(kReplacementCharacter); at != std::string_view::npos;
       at = text.find(kReplacementCharacter, at + kReplacementCharacter.size()))
    ++count;
  return count;
}

// The bytes RepairUtf8 replaced: each became one U+FFFD and valid text is copied as it is, so they are
// the U+FFFD it added. (A U+FFFD in a valid text can only be read as that whole character.)
size_t RepairedBytes(std::string_view original, std::string_view repaired) {
  return CountReplacements(repaired) - CountReplacements(original);
}

}  // namespace zelbran_split
