// The bounds beyond which the layout reader refuses a text instead of reading it.
#pragma once

#include <cstddef>

namespace ui::form {

// Bounds on what the lexer and parser accept. A layout beyond any of them is an EReadError, so that a
// damaged or hostile text costs bounded time and memory. The defaults are far above any real window.
struct TReadLimits {
  std::size_t MaxTextSize = 1024 * 1024;   // bytes of layout text
  int MaxDepth = 32;                       // nesting of objects and collections, the root counting as 1
  int MaxObjects = 10000;                  // objects and collection items in the whole layout
  std::size_t MaxStringLength = 64 * 1024; // bytes of one decoded string value
  int MaxListLines = 10000;                // lines of one string list
};

}  // namespace ui::form
