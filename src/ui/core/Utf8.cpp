// UTF-8 decoding, validation and repair.
#include "ui/core/Utf8.h"

#include <algorithm>

namespace ui {

bool IsValidCodePoint(char32_t c) { return c <= kMaxCodePoint && (c < 0xD800 || c > 0xDFFF); }

std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos) {
  if (pos >= text.size()) return std::nullopt;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  std::size_t length = 0;
  char32_t c = 0;
  char32_t smallest = 0;  // below this the sequence is overlong
  if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07, smallest = 0x10000;
  } else {
    return std::nullopt;  // a continuation byte or 0xF8..0xFF where a character should start
  }
  // Checked before the loop so that byte() never reads past the end; pos is below the size here,
  // so the subtraction cannot wrap.
  if (text.size() - pos < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = byte(pos + i);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    c = (c << 6) | (next & 0x3F);
  }
  // Only the finished value shows these errors: C0 80 gives 0, below 0x80, and ED A0 80 gives the
  // surrogate 0xD800.
  if (c < smallest || !IsValidCodePoint(c)) return std::nullopt;
  // pos moves only on success, so a caller that loops must step over a bad byte itself or it would
  // never end.
  pos += length;
  return c;
}

// The inverse of DecodeUtf8, without a check of c: 0x20AC takes the three-byte branch and gives E2
// 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  const auto put = [&](char32_t bits) { out.push_back(static_cast<char>(bits)); };
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | (c >> 6));
    put(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    put(0xE0 | (c >> 12));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  } else {
    put(0xF0 | (c >> 18));
    put(0x80 | ((c >> 12) & 0x3F));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  }
}

bool IsValidUtf8(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size())
    if (!DecodeUtf8(text, pos)) return false;
  return true;
}


std::string RepairUtf8(std::string_view text) {
  if (IsValidUtf8(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    if (DecodeUtf8(text, pos)) {
      out.append(text.substr(start, pos - start));
    } else {
      out += "\xEF\xBF\xBD";
      // Stepping one byte, not the length the lead promised, keeps good text that follows: E2 82
      // 41 becomes two U+FFFD and then "A".
      ++pos;
    }
  }
  return out;
}

int CodePointCount(std::string_view text) {
  // Counts the bytes that are not continuation bytes, one per character, so E2 82 AC adds 1;
  // nothing is decoded.
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::u32string ToCodePoints(std::string_view text) {
  std::u32string out;
  // The byte count is an upper bound, since every code point takes at least one byte.
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    // Names are mostly ASCII, which needs no decoding.
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      out.push_back(static_cast<unsigned char>(text[pos++]));
      continue;
    }
    if (const std::optional<char32_t> c = DecodeUtf8(text, pos))
      out.push_back(*c);
    else
      ++pos;
  }
  return out;
}

std::string ToUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c < 0x80)
      out.push_back(static_cast<char>(c));
    else
      AppendUtf8(out, c);
  }
  return out;
}

}  // namespace ui
