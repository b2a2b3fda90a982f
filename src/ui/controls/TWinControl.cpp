// Windows of controls: made on first use, parented along the control tree, freed with the control.
#include "ui/controls/TWinControl.h"

#include "ui/core/Exception.h"

#include <algorithm>

namespace ui {

namespace {

template <class T>
void EraseLast(std::vector<T*>& list, T* item) {
  const auto it = std::find(list.rbegin(), list.rend(), item);
  if (it != list.rend()) list.erase(std::next(it).base());
}

}  // namespace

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
  LeavePeer();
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
  LeavePeer();
  FPeer.reset();
}

void TWinControl::LeavePeer() {
  for (TControl* c : FControls)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandle();
  SavePeerState();
  FPeer->Detach();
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

// As the layout stored them: each control with a stored place in range goes there (of two with the same
// place, the later one), the others fill the free places in their order. One pass, and the window's tab
// chain is made once, so that a layout of many controls loads in time linear in their number.
void TWinControl::PlaceStoredTabOrders() {
  std::vector<TWinControl*> places(FTabList.size(), nullptr);
  const auto placeOf = [&](const TWinControl* w) -> TWinControl** {
    if (w->FStoredTabOrder < 0 || static_cast<size_t>(w->FStoredTabOrder) >= places.size()) return nullptr;
    return &places[static_cast<size_t>(w->FStoredTabOrder)];
  };
  bool stored = false;
  for (TWinControl* w : FTabList)
    if (TWinControl** place = placeOf(w)) {
      *place = w;
      stored = true;
    }
  if (stored) {
    size_t free = 0;
    for (TWinControl* w : FTabList) {
      TWinControl** place = placeOf(w);
      if (place && *place == w) continue;
      while (places[free]) ++free;
      places[free] = w;
    }
    FTabList.swap(places);
    UpdateTabChain();
  }
  for (TWinControl* w : FTabList) w->FStoredTabOrder = -1;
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
      AppendToTabChain(w);
    }
  }
}

void TWinControl::RemoveControl(TControl* control) {
  // Controls mostly leave newest first (the owner frees them so), so look from the end.
  EraseLast(FControls, control);
  if (auto* w = dynamic_cast<TWinControl*>(control)) {
    w->FPendingTabOrder = -1;
    EraseLast(FTabList, w);
    // Without a parent there is no window to be in; the window leaves the tab chain with it, and the
    // others keep their order.
    w->DestroyHandle();
  }
}

// A control that came last in the tab order follows the one before it in the window's chain: the rest of
// the chain is as it was, so it need not be made again. Anywhere else, the whole chain is made again.
void TWinControl::AppendToTabChain(TWinControl* control) {
  if (FTabList.empty() || FTabList.back() != control || !control->FPeer) {
    if (control->HasTabOrder()) UpdateTabChain();
    return;
  }
  for (auto it = FTabList.rbegin() + 1; it != FTabList.rend(); ++it)
    if ((*it)->FPeer) {
      FPeer->SetTabChain({(*it)->FPeer.get(), control->FPeer.get()});
      return;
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
