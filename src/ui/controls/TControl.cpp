// Placement, visibility and parent of controls.
#include "ui/controls/TControl.h"

#include "ui/controls/TWinControl.h"
#include "ui/core/Exception.h"

namespace ui {

// Holds a control's place, visibility, enabled state and link to its parent. Each setter returns
// early when nothing changes; otherwise it stores the new state and then calls a hook, so the hook
// reads current values. SetParent keeps FParent and the parent's own list of controls in step.
TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() {
  if (FParent) FParent->RemoveControl(this);
}

const TPropertyTable& TControl::PropertyTable() {
  static const TPropertyTable table(nullptr, {
    prop::Integer("Left", &TControl::Left, &TControl::SetLeft),
    prop::Integer("Top", &TControl::Top, &TControl::SetTop),
    prop::Integer("Width", &TControl::Width, &TControl::SetWidth),
    prop::Integer("Height", &TControl::Height, &TControl::SetHeight),
  });
  return table;
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == FParent) return;
  // Tested before the old parent is left, so a refusal changes nothing. A null parent skips the
  // test and just detaches the control.
  if (parent && !parent->AcceptsControls())
    throw EInvalidOperation("A " + parent->ClassName() + " cannot hold other controls");
  if (FParent) FParent->RemoveControl(this);
  FParent = parent;
  if (FParent) FParent->InsertControl(this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
  FLeft = left;
  FTop = top;
  FWidth = width;
  FHeight = height;
  BoundsChanged();
}

void TControl::SetVisible(bool value) {
  if (value == FVisible) return;
  FVisible = value;
  VisibleChanged();
}

void TControl::SetEnabled(bool value) {
  if (value == FEnabled) return;
  FEnabled = value;
  EnabledChanged();
}

}  // namespace ui
