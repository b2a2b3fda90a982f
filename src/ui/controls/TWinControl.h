// Windowed controls: a control with a window of its own, made on first use, and the key hooks.
#pragma once

#include "ZelbranExport.h"

#include "ui/controls/Keys.h"
#include "ui/controls/Peers.h"
#include "ui/controls/TControl.h"

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace ui {

using TKeyEvent = std::function<void(TObject* sender, std::uint16_t& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(TObject* sender, char32_t& key)>;

// A TWinControl gets its window (its peer) on first use of Handle(); only a control that has a parent
// window can have one, and a TForm is its own. Child controls are kept in creation order and get their
// windows with their parent's. The key hooks run inside the peer's key handling, before the window acts
// on the key: a hook that sets the key (or character) to 0 swallows it.
class ZELBRAN_EXPORT TWinControl : public TControl {
public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  std::string ClassName() const override { return "TWinControl"; }
  static const TPropertyTable& PropertyTable();

  // The control's QWidget, made now when it does not exist yet. Throws EInvalidOperation
  // "Control 'NAME' has no parent window" when the control has no parent window.
  QWidget* Handle();
  bool HandleAllocated() const { return FPeer != nullptr; }
  // Whether a window can be had: the control is a top-level window, has a parent window of its own, or
  // has a parent that can.
  virtual bool HasParentWindow() const;

  // A widget of the program's own, which no control owns, for the window of a control without a parent
  // control: the window is made at once as that widget's child, so it joins the widget's layout, focus
  // chain and key handling as any child widget does. nullptr takes the window back out (and frees it).
  // When the widget goes first, the control keeps its state and goes on without a window. Throws
  // EInvalidOperation when the control has a parent control.
  QWidget* ParentWindow() const { return FParentWindow; }
  void SetParentWindow(QWidget* window);

  // The place among the parent's controls that have one (-1 for none). Setting it moves the control there,
  // the others keeping their order; it does nothing for a control without a place. While the control is
  // being read from a stored layout the value is only kept: once the whole layout is read, the parent's
  // Loaded puts the controls at their stored places, lowest first, so that the places a layout stores
  // read back as they were, whatever the order of the objects.
  int TabOrder() const;
  void SetTabOrder(int value);
  // Whether the control has a place in its parent's tab order. A label has none: it never takes the
  // focus and stores no TabOrder, so it must not shift the places of the controls that do.
  virtual bool HasTabOrder() const { return true; }
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool value);

  void SetFocus();
  bool Focused() const;
  // The first control in tab order, depth first, that is a visible, enabled tab stop; or nullptr.
  TWinControl* FirstTabStop() const;

  // Whether other controls can be placed in this one. Only a window made to hold controls can (a form);
  // an edit, a label or a button cannot.
  virtual bool AcceptsControls() const { return false; }
  int ControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* Controls(int index) const { return FControls.at(static_cast<size_t>(index)); }

  const TKeyEvent& OnKeyDown() const { return FOnKeyDown; }
  void SetOnKeyDown(TKeyEvent handler) { FOnKeyDown = std::move(handler); }
  const TKeyPressEvent& OnKeyPress() const { return FOnKeyPress; }
  void SetOnKeyPress(TKeyPressEvent handler) { FOnKeyPress = std::move(handler); }

  // Entry points for the peer: run the hooks, which raise the events.
  void DispatchKeyDown(std::uint16_t& key, TShiftState shift) { KeyDown(key, shift); }
  void DispatchKeyPress(char32_t& key) { KeyPress(key); }
  // Entry point for a peer freed by the parent widget of a foreign window rather than by this control.
  void WindowDestroyed();

protected:
  virtual void KeyDown(std::uint16_t& key, TShiftState shift);
  virtual void KeyPress(char32_t& key);

  // Makes the peer of this kind of control under the parent's peer (nullptr for a top-level window).
  virtual std::unique_ptr<TWinPeer> CreatePeer(TWinPeer* parent) = 0;
  // Called after the peer is made, to hand it the state kept while there was none.
  virtual void InitializePeer() {}
  // Called before the peer is freed, to take back the state that lives in it.
  virtual void SavePeerState() {}
  TWinPeer* Peer() const { return FPeer.get(); }
  // Throws the "has no parent window" error unless a window can be had, then makes it.
  TWinPeer& RequirePeer();

  void BoundsChanged() override;
  void VisibleChanged() override;
  void EnabledChanged() override;
  void Loaded() override;

private:
  friend class TControl;
  void MoveInTabOrder(int value);
  void PlaceStoredTabOrders();
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  void CreateHandle();
  void DestroyHandle();
  // Frees the children's windows, takes back the state kept in the peer and detaches it from this control.
  void LeavePeer();
  void UpdateTabChain();
  void AppendToTabChain(TWinControl* control);

  std::unique_ptr<TWinPeer> FPeer;
  QWidget* FParentWindow = nullptr;
  std::vector<TControl*> FControls;
  std::vector<TWinControl*> FTabList;
  bool FTabStop = true;
  int FPendingTabOrder = -1;  // a tab order set while the control had no parent
  int FStoredTabOrder = -1;   // a tab order read from a layout, for the parent to place
  TKeyEvent FOnKeyDown;
  TKeyPressEvent FOnKeyPress;
};

}  // namespace ui
