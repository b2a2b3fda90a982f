// Limits that bound nothing, and the messages of the layout reader's limits, which the writer shares.
#include "ui/form/ReadLimits.h"

#include <limits>

namespace ui::form {

// Supplies limits raised to the maximum of each field's type, and words the messages for limits
// that were exceeded. The message functions test nothing themselves, so the caller must already
// have found the excess. A field added to TReadLimits keeps its default in Unbounded() until it is
// raised there too.
TReadLimits TReadLimits::Unbounded() {
  TReadLimits limits;
  limits.MaxTextSize = std::numeric_limits<std::size_t>::max();
  limits.MaxDepth = std::numeric_limits<int>::max();
  limits.MaxObjects = std::numeric_limits<int>::max();
  limits.MaxStringLength = std::numeric_limits<std::size_t>::max();
  limits.MaxListLines = std::numeric_limits<int>::max();
  return limits;
}

// Takes the actual size as well: 17 bytes against a limit of 16 gives "the layout is 17 bytes
// long, more than the limit of 16".
std::string TextTooLongMessage(std::size_t size, const TReadLimits& limits) {
  return "the layout is " + std::to_string(size) + " bytes long, more than the limit of " +
         std::to_string(limits.MaxTextSize);
}

std::string NestedTooDeepMessage(const TReadLimits& limits) {
  return "nested deeper than the limit of " + std::to_string(limits.MaxDepth) + " levels";
}

std::string TooManyObjectsMessage(const TReadLimits& limits) {
  return "more than the limit of " + std::to_string(limits.MaxObjects) + " objects";
}

std::string StringTooLongMessage(const TReadLimits& limits) {
  return "string longer than the limit of " + std::to_string(limits.MaxStringLength) + " bytes";
}

// Binary data has no limit of its own and is reported against MaxStringLength, 65536 by default.
std::string BinaryTooLongMessage(const TReadLimits& limits) {
  return "binary data longer than the limit of " + std::to_string(limits.MaxStringLength) + " bytes";
}

std::string ListTooLongMessage(const TReadLimits& limits) {
  return "list longer than the limit of " + std::to_string(limits.MaxListLines) + " lines";
}

}  // namespace ui::form
