// The bounds beyond which the layout reader refuses a text instead of reading it.
#pragma once

#include "ZelbranExport.h"

#include <cstddef>
#include <string>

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

  // Limits that bound nothing, for a caller that checks what it needs itself.
  static TReadLimits Unbounded();
};

// What the reader says of a text beyond a limit; the writer refuses a layout beyond one in the same words.
// "the layout is 17 bytes long, ..."
ZELBRAN_EXPORT std::string TextTooLongMessage(std::size_t size, const TReadLimits& limits);
// "nested deeper than the limit of 32 levels"
ZELBRAN_EXPORT std::string NestedTooDeepMessage(const TReadLimits& limits);
// "more than the limit of 10000 objects"
ZELBRAN_EXPORT std::string TooManyObjectsMessage(const TReadLimits& limits);
// "string longer than the limit of 65536 bytes"
ZELBRAN_EXPORT std::string StringTooLongMessage(const TReadLimits& limits);
// "binary data longer than the limit of ..."
ZELBRAN_EXPORT std::string BinaryTooLongMessage(const TReadLimits& limits);
// "list longer than the limit of 10000 lines"
ZELBRAN_EXPORT std::string ListTooLongMessage(const TReadLimits& limits);

}  // namespace ui::form
