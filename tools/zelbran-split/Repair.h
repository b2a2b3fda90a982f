// Input repair: what a text holds, whether it is UTF-8, and its other blanks made plain ones.
#pragma once

#include "Common.h"

namespace zelbran_split {

// What a text holds besides printable ASCII and LF.
struct TextBytes {
  bool NonAscii = false;
  bool Control = false;     // U+0000 to U+001F other than LF, or U+007F
  bool CsvSpecial = false;  // a comma or a double quote
  bool MaybeBlank = false;  // a byte that starts a Unicode blank other than U+0020 (0xC2, 0xE1 to 0xE3)
};

// What `text` holds besides printable ASCII and LF, sixteen bytes at a time where SSE2 is at hand.
TextBytes ScanText(std::string_view text);
// Whether a text is UTF-8, quickly for text that is mostly ASCII.
bool IsValidUtf8Text(std::string_view text);
// `text` with every blank other than U+0020 (a tab, a Unicode space) made a U+0020, in `out`; false, and
// `out` untouched, when it has none.
bool ReadBlanks(std::string_view text, std::string& out);
// The bytes RepairUtf8 replaced in `original` to give `repaired`.
size_t RepairedBytes(std::string_view original, std::string_view repaired);

}  // namespace zelbran_split
