// Labels.
#include "ui/controls/TLabel.h"

#include "ui/core/Utf8.h"

namespace ui {

TLabel::TLabel(TComponent* owner) : TWinControl(owner) {
  // CreateHandle passes this flag on to the peer, so the window is told as well.
  SetTabStop(false);
  SetBounds(0, 0, 65, 13);
}

const TPropertyTable& TLabel::PropertyTable() {
  // Chained to TControl's table rather than TWinControl's, which leaves out that class's TabOrder
  // and TabStop entries; Visible is therefore listed here itself.
  static const TPropertyTable table(&TControl::PropertyTable(), {
    prop::Enum("Alignment", {"taLeftJustify", "taRightJustify", "taCenter"}, &TLabel::Alignment, &TLabel::SetAlignment),
    prop::Boolean("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize),
    prop::String("Caption", &TLabel::Caption, &TLabel::SetCaption),
    prop::Boolean("Visible", &TControl::Visible, &TControl::SetVisible),
  });
  return table;
}

void TLabel::SetCaption(const std::string& value) {
  FCaption = RepairUtf8(value);
  if (LabelPeer()) LabelPeer()->SetCaption(FCaption);
}

void TLabel::SetAlignment(TAlignment value) {
  FAlignment = value;
  // Without a window the value is only kept.
  if (LabelPeer()) LabelPeer()->SetAlignment(value);
}

std::unique_ptr<TWinPeer> TLabel::CreatePeer(TWinPeer* parent) { return Platform().CreateLabelPeer(*this, parent); }

void TLabel::InitializePeer() {
  // Hands over what the setters stored while there was no peer to receive it.
  LabelPeer()->SetCaption(FCaption);
  LabelPeer()->SetAlignment(FAlignment);
}

}  // namespace ui
