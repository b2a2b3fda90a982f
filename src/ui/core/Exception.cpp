// The errors of the layer: their destructors, which anchor each class's type information in the core library.
#include "ui/core/Exception.h"

namespace ui {

Exception::~Exception() = default;
EConvertError::~EConvertError() = default;
EInvalidOperation::~EInvalidOperation() = default;
EReadError::~EReadError() = default;

}  // namespace ui
