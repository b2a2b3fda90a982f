// Message box and beep, through the platform unless a handler stands in.
#include "ui/controls/Dialogs.h"

#include "ui/controls/TWinControl.h"

namespace ui {

namespace {

TMessageBoxHandler& BoxHandler() {
  static TMessageBoxHandler handler;
  return handler;
}

TMessageBeepHandler& BeepHandler() {
  static TMessageBeepHandler handler;
  return handler;
}

}  // namespace

int MessageBox(TWinControl* owner, const std::string& text, const std::string& caption, unsigned flags) {
  if (BoxHandler()) return BoxHandler()(owner, text, caption, flags);
  // The box is modal to the owner's window, which is made now if need be.
  return Platform().MessageBox(owner ? owner->Handle() : nullptr, text, caption, flags);
}

void MessageBeep(unsigned type) {
  if (BeepHandler()) return BeepHandler()(type);
  Platform().MessageBeep(type);
}

TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler handler) {
  std::swap(BoxHandler(), handler);
  return handler;
}

TMessageBeepHandler SetMessageBeepHandler(TMessageBeepHandler handler) {
  std::swap(BeepHandler(), handler);
  return handler;
}

}  // namespace ui
