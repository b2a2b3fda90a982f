// System services that controls use: the modal message box and the beep, each replaceable for tests.
#pragma once

#include "ZelbranExport.h"

#include "ui/controls/Peers.h"

#include <functional>
#include <string>

namespace ui {

class TWinControl;

using TMessageBoxHandler =
    std::function<int(TWinControl* owner, const std::string& text, const std::string& caption, unsigned flags)>;
using TMessageBeepHandler = std::function<void(unsigned type)>;

// Shows a modal message box owned by owner's window (or by none) and returns the button pressed.
ZELBRAN_EXPORT int MessageBox(TWinControl* owner, const std::string& text, const std::string& caption, unsigned flags);
// Sounds the system's beep of that type.
ZELBRAN_EXPORT void MessageBeep(unsigned type);

// Install a handler in place of the system's service (an empty one restores it); each returns the
// handler that was installed before.
ZELBRAN_EXPORT TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler handler);
ZELBRAN_EXPORT TMessageBeepHandler SetMessageBeepHandler(TMessageBeepHandler handler);

}  // namespace ui
