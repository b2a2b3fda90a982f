// Buttons.
#include "ui/controls/TButton.h"

#include "ui/core/Utf8.h"

namespace ui {

// Keeps a button's caption, default flag and click handler, and mirrors the first two to its
// window. A setter stores the value first and forwards it only if a window exists; InitializePeer
// passes on whatever was stored before then. Click runs the handler with the button as sender.
TButton::TButton(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 75, 25); }

const TPropertyTable& TButton::PropertyTable() {
  static const TPropertyTable table(&TWinControl::PropertyTable(), {
    prop::Boolean("Cancel", &TButton::Cancel, &TButton::SetCancel),
    prop::String("Caption", &TButton::Caption, &TButton::SetCaption),
    prop::Boolean("Default", &TButton::Default, &TButton::SetDefault),
    prop::Event("OnClick", &TButton::OnClickName, &TButton::SetOnClickHandler),
  });
  return table;
}

void TButton::SetCaption(const std::string& value) {
  FCaption = RepairUtf8(value);
  if (ButtonPeer()) ButtonPeer()->SetCaption(FCaption);
}

void TButton::SetDefault(bool value) {
  FDefault = value;
  if (ButtonPeer()) ButtonPeer()->SetDefault(value);
}

void TButton::SetOnClick(TNotifyEvent handler) {
  FOnClick = std::move(handler);
  // A handler set in code has no layout name, and a name left from an earlier binding would
  // describe the wrong handler.
  FOnClickName.clear();
}

void TButton::SetOnClickHandler(const std::string& name, TNotifyEvent handler) {
  FOnClick = std::move(handler);
  FOnClickName = name;
}

void TButton::Click() {
  // An empty std::function would throw when called, so a button without a handler does nothing.
  if (FOnClick) FOnClick(this);
}

std::unique_ptr<TWinPeer> TButton::CreatePeer(TWinPeer* parent) { return Platform().CreateButtonPeer(*this, parent); }

void TButton::InitializePeer() {
  ButtonPeer()->SetCaption(FCaption);
  ButtonPeer()->SetDefault(FDefault);
}

}  // namespace ui
