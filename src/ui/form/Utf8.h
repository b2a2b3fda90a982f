// UTF-8 decoding and encoding for the layout text, which is UTF-8 throughout.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ui::form {

// The largest code point, and whether c may be stored (not above it and not a surrogate half).
inline constexpr char32_t kMaxCodePoint = 0x10FFFF;
bool IsValidCodePoint(char32_t c);

// Decodes the code point that starts at text[pos] and moves pos behind it. Returns nothing, leaving pos
// unchanged, for a malformed sequence: a stray continuation byte, a truncated sequence, an overlong
// form, a surrogate or a value above kMaxCodePoint.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos);

// Appends the UTF-8 form of a valid code point.
void AppendUtf8(std::string& out, char32_t c);

// Whether the whole text is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

}  // namespace ui::form
