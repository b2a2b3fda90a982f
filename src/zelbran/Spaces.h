// Blank tidying of a name: collapsing runs of blanks and dropping the blanks in front.
#pragma once

#include "ZelbranCoreExport.h"

#include <string>
#include <string_view>

namespace zelbran {

// A blank is the character with code 32 only; tabs and the non-breaking space are ordinary characters.
// These functions always tidy: the control's members of the same name consult StripSpaces first.
// Both work on bytes, and since a blank never occurs inside a multi-byte UTF-8 sequence, they never
// split one.

// Every run of two or more blanks becomes one blank, at the start, the middle and the end alike.
ZELBRAN_CORE_EXPORT std::string CollapseSpaces(std::string_view text);
// The text without the blanks in front of its first other character; trailing blanks stay.
ZELBRAN_CORE_EXPORT std::string TrimLeadingSpaces(std::string_view text);

}  // namespace zelbran
