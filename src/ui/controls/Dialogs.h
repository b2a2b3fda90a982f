// System services that controls use: the modal message box and the beep, each replaceable for tests.
#pragma once

#include "ui/controls/Peers.h"

#include <functional>
#include <string>

namespace ui {

class TWinControl;

using TMessageBoxHandler =
    std::function<int(TWinControl* owner, const std::string& text, const std::string& caption, unsigned flags)>;
using TMessageBeepHandler = std::function<void(unsigned type)>;

// Shows a modal message box owned by owner's window (or by none) and returns the button pressed.
int MessageBox(TWinControl* owner, const std::string& text, const std::string& caption, unsigned flags);
// Sounds the system's beep of that type.
void MessageBeep(unsigned type);

// Install a handler in place of the system's service (an empty one restores it); each returns the
// handler that was installed before.
TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler handler);
TMessageBeepHandler SetMessageBeepHandler(TMessageBeepHandler handler);

}  // namespace ui
