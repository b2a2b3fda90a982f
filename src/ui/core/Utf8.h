// UTF-8 helpers: repairing text from outside and counting code points.
#pragma once

#include <string>
#include <string_view>

namespace ui {

// Repairs bytes that are not UTF-8: each byte that starts no valid sequence becomes U+FFFD.
// Valid text comes back unchanged.
std::string RepairUtf8(std::string_view text);
// Whether the text is valid UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view text);
// The number of code points in valid UTF-8 text.
int CodePointCount(std::string_view text);
// The byte offset of code point `index` (clamped to the text's end).
size_t ByteOffsetOfCodePoint(std::string_view text, int index);

}  // namespace ui
