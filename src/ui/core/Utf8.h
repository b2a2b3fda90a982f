// UTF-8 helpers: decoding and encoding code points, checking and repairing text from outside.
#pragma once

#include "ZelbranCoreExport.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

// The largest code point, and whether c may be stored (not above it and not a surrogate half).
inline constexpr char32_t kMaxCodePoint = 0x10FFFF;
ZELBRAN_CORE_EXPORT bool IsValidCodePoint(char32_t c);

// Decodes the code point that starts at text[pos] and moves pos behind it. Returns nothing, leaving pos
// unchanged, for a malformed sequence: a stray continuation byte, a truncated sequence, an overlong
// form, a surrogate or a value above kMaxCodePoint.
ZELBRAN_CORE_EXPORT std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos);
// Appends the UTF-8 form of a valid code point.
ZELBRAN_CORE_EXPORT void AppendUtf8(std::string& out, char32_t c);

// Whether the whole text is well-formed UTF-8.
ZELBRAN_CORE_EXPORT bool IsValidUtf8(std::string_view text);
// Repairs text that is not UTF-8: each byte that starts no valid sequence becomes U+FFFD.
// Valid text comes back unchanged.
ZELBRAN_CORE_EXPORT std::string RepairUtf8(std::string_view text);
// The number of code points in valid UTF-8 text.
ZELBRAN_CORE_EXPORT int CodePointCount(std::string_view text);

// The code points of UTF-8 text ("Zoë" gives U"Zoë"); a byte that starts no character is skipped.
ZELBRAN_CORE_EXPORT std::u32string ToCodePoints(std::string_view text);
// The UTF-8 form of valid code points.
ZELBRAN_CORE_EXPORT std::string ToUtf8(std::u32string_view text);

}  // namespace ui
