// The messages of the layout reader's limits, shared by the reader and the writer.
#include "ui/form/ReadLimits.h"

namespace ui::form {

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

std::string BinaryTooLongMessage(const TReadLimits& limits) {
  return "binary data longer than the limit of " + std::to_string(limits.MaxStringLength) + " bytes";
}

std::string ListTooLongMessage(const TReadLimits& limits) {
  return "list longer than the limit of " + std::to_string(limits.MaxListLines) + " lines";
}

}  // namespace ui::form
