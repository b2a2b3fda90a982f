// Windows of controls: made on first use, parented along the control tree, freed with the control.
#include "ui/controls/TWinControl.h"

#include "ui/core/Exception.h"

#include <algorithm>

namespace ui {

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  // Owned controls go while this window still exists, so their windows leave it one by one; children
  // that belong to someone else lose their parent, and with it their window, before ours is freed.
  DestroyComponents();
  while (!FControls.empty()) FControls.back()->SetParent(nullptr);
  // Leaving the parent here, while this is still a TWinControl, takes it off the parent's tab list too.
  SetParent(nullptr);
  DestroyHandle();
}

const TPropertyTable& TWinControl::PropertyTable() {
  static const TPropertyTable table(&TControl::PropertyTable(), {
    prop::Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder),
    prop::Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop),
    prop::Boolean("Visible", &TControl::Visible, &TControl::SetVisible),
    prop::Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled),
  });
  return table;
}

QWidget* TWinControl::Handle() { return RequirePeer().Widget(); }

bool TWinControl::HasParentWindow() const {
  return FParentWindow != nullptr || (Parent() && Parent()->HasParentWindow());
}

void TWinControl::SetParentWindow(QWidget* window) {
  if (window == FParentWindow) return;
  if (window && Parent())
    throw EInvalidOperation("Control '" + Name() + "' has a parent control and cannot take a parent window");
  FParentWindow = window;
  if (!window) {
    DestroyHandle();
    return;
  }
  // Made at once: the widget may be freed at any time, and then takes the window with it.
  if (FPeer)
    FPeer->SetParentWidget(window);
  else
    CreateHandle();
  FPeer->SetVisible(Visible());
}

void TWinControl::WindowDestroyed() {
  if (!FPeer) return;
  for (TControl* c : FControls)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandle();
  SavePeerState();
  FPeer->Detach();
  // The widget is in its destructor already; the foreign window that freed it is going away too.
  static_cast<void>(FPeer.release());
  FParentWindow = nullptr;
}

TWinPeer& TWinControl::RequirePeer() {
  if (!FPeer) {
    if (!HasParentWindow()) throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    CreateHandle();
  }
  return *FPeer;
}

void TWinControl::CreateHandle() {
  TWinPeer* parentPeer = Parent() ? &Parent()->RequirePeer() : nullptr;
  if (FPeer) return;  // the parent's window brought ours along
  FPeer = CreatePeer(parentPeer);
  if (!Parent() && FParentWindow) FPeer->SetParentWidget(FParentWindow);
  FPeer->SetBounds(Left(), Top(), Width(), Height());
  FPeer->SetEnabled(Enabled());
  FPeer->SetTabStop(FTabStop);
  InitializePeer();
  // Children get their windows with ours, in creation order.
  for (TControl* c : FControls)
    if (auto* w = dynamic_cast<TWinControl*>(c); w && !w->FPeer) w->CreateHandle();
  UpdateTabChain();
  FPeer->SetVisible(Visible() && (Parent() != nullptr || FParentWindow != nullptr));
}

void TWinControl::DestroyHandle() {
  if (!FPeer) return;
  for (TControl* c : FControls)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandle();
  SavePeerState();
  FPeer->Detach();
  FPeer.reset();
}

int TWinControl::TabOrder() const {
  if (!HasTabOrder()) return -1;
  if (!Parent()) return FPendingTabOrder;
  const auto& list = Parent()->FTabList;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int value) {
  if (!HasTabOrder()) return;
  if (!Parent()) {
    FPendingTabOrder = value;
    return;
  }
  if (Loading()) {
    FStoredTabOrder = value;
    return;
  }
  MoveInTabOrder(value);
}

void TWinControl::MoveInTabOrder(int value) {
  auto& list = Parent()->FTabList;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  auto index = static_cast<size_t>(std::clamp(value, 0, static_cast<int>(list.size())));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), this);
  Parent()->UpdateTabChain();
}

void TWinControl::Loaded() {
  TControl::Loaded();
  PlaceStoredTabOrders();
}

// As the layout stored them: each control with a stored place in range goes there, lowest place first (of
// two with the same place, the later one), the others keep their order around them.
void TWinControl::PlaceStoredTabOrders() {
  std::vector<TWinControl*> places(FTabList.size(), nullptr);
  for (TWinControl* w : FTabList) {
    if (w->FStoredTabOrder >= 0 && static_cast<size_t>(w->FStoredTabOrder) < places.size())
      places[static_cast<size_t>(w->FStoredTabOrder)] = w;
    w->FStoredTabOrder = -1;
  }
  for (size_t i = 0; i < places.size(); ++i)
    if (places[i]) places[i]->MoveInTabOrder(static_cast<int>(i));
}

void TWinControl::SetTabStop(bool value) {
  FTabStop = value;
  if (FPeer) FPeer->SetTabStop(value);
}

void TWinControl::SetFocus() { RequirePeer().SetFocus(); }

bool TWinControl::Focused() const { return FPeer && FPeer->Focused(); }

TWinControl* TWinControl::FirstTabStop() const {
  for (TWinControl* w : FTabList) {
    if (!w->Visible() || !w->Enabled()) continue;
    if (w->FTabStop && w->FControls.empty()) return w;
    if (TWinControl* inner = w->FirstTabStop()) return inner;
  }
  return nullptr;
}

void TWinControl::KeyDown(std::uint16_t& key, TShiftState shift) {
  if (FOnKeyDown) FOnKeyDown(this, key, shift);
}

void TWinControl::KeyPress(char32_t& key) {
  if (FOnKeyPress) FOnKeyPress(this, key);
}

void TWinControl::BoundsChanged() {
  if (FPeer) FPeer->SetBounds(Left(), Top(), Width(), Height());
}

void TWinControl::VisibleChanged() {
  if (FPeer) FPeer->SetVisible(Visible());
}

void TWinControl::EnabledChanged() {
  if (FPeer) FPeer->SetEnabled(Enabled());
}

void TWinControl::InsertControl(TControl* control) {
  FControls.push_back(control);
  if (auto* w = dynamic_cast<TWinControl*>(control)) {
    if (w->HasTabOrder()) {
      FTabList.push_back(w);
      if (w->FPendingTabOrder >= 0) w->SetTabOrder(w->FPendingTabOrder);
    }
    // A parent control takes the place of a parent window: the window is made again under the parent.
    if (w->FParentWindow) {
      w->DestroyHandle();
      w->FParentWindow = nullptr;
    }
    // A control placed on a window that is already there gets its window at once, so it shows.
    if (FPeer) {
      if (w->FPeer)
        w->FPeer->SetParentPeer(FPeer.get());
      else
        w->CreateHandle();
      w->FPeer->SetVisible(w->Visible());
    }
    UpdateTabChain();
  }
}

void TWinControl::RemoveControl(TControl* control) {
  FControls.erase(std::remove(FControls.begin(), FControls.end(), control), FControls.end());
  if (auto* w = dynamic_cast<TWinControl*>(control)) {
    w->FPendingTabOrder = -1;
    FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), w), FTabList.end());
    // Without a parent there is no window to be in.
    w->DestroyHandle();
    UpdateTabChain();
  }
}

void TWinControl::UpdateTabChain() {
  if (!FPeer) return;
  std::vector<TWinPeer*> chain;
  for (TWinControl* w : FTabList)
    if (w->FPeer) chain.push_back(w->FPeer.get());
  FPeer->SetTabChain(chain);
}

}  // namespace ui
