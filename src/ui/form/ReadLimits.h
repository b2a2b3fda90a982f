// The bounds beyond which the layout reader refuses a text instead of reading it.
#pragma once

#include "ZelbranExport.h"

#include <cstddef>

namespace ui::form {

// Bounds on what the lexer and parser accept. A layout beyond any of them is an EReadError, so that a
// damaged or hostile text costs bounded time and memory. The defaults are far above any real window.
//
// The writer stores every property of an object, so a layout it writes is larger than a terse one that
// it was read from: each stored control costs up to about 1.4 KB (a TZelbran with its word lists), ten
// times what a layout that names only its objects needs. MaxTextSize leaves room for MaxObjects such
// controls written out; the reader refuses a layout whose objects would be written as more text than
// MaxTextSize, so that whatever it reads is written as a text that these limits read again. Parsing
// takes at most about 25 times the text's size in memory (400 MB for 16 MiB of one-line properties).
struct ZELBRAN_EXPORT TReadLimits {
  std::size_t MaxTextSize = 16 * 1024 * 1024;  // bytes of layout text
  int MaxDepth = 32;                           // nesting of objects and collections, the root counting as 1
  int MaxObjects = 10000;                      // objects and collection items in the whole layout
  std::size_t MaxStringLength = 64 * 1024;     // bytes of one decoded string value
  int MaxListLines = 10000;                    // lines of one string list
};

}  // namespace ui::form
