// The part that every Qt peer shares: placement, visibility, focus, and the link back to its control.
#pragma once

#include "ZelbranExport.h"

#include "ui/controls/Peers.h"
#include "ui/controls/TWinControl.h"

#include <QRect>
#include <QWidget>

#include <vector>

namespace ui::qt {

// What a window is given of a stored place, size or font height, which the control itself keeps as
// stored. Qt takes widget sizes up to QWIDGETSIZE_MAX and font sizes up to 0xFFFF pixels, and adds a size
// to a place, so a place stays within one largest size of either side of 0 and never overflows int.
inline constexpr int kMaxShownSize = QWIDGETSIZE_MAX;
inline constexpr int kMaxFontPixels = 0xFFFF;
ZELBRAN_EXPORT QRect ShownBounds(int left, int top, int width, int height);
// A stored font height (negative for the character height without internal leading) as a pixel size.
ZELBRAN_EXPORT int ShownFontPixels(int height);

// W is the Qt widget class, P the peer interface. The peer is its widget: the control frees it, and a
// parent widget never does, because the control tree frees children's peers before their parent's.
template <class W, class P>
class QtPeer : public W, public P {
public:
  QtPeer(TWinControl& owner, TWinPeer* parent) : W(parent ? parent->Widget() : nullptr), FOwner(&owner) {}
  // The widget is freed here by its parent widget only when that is a foreign window going away (the
  // control frees its peer before its parent's otherwise): the control is told, so it never frees it again.
  ~QtPeer() override {
    if (FOwner) FOwner->WindowDestroyed();
  }

  QWidget* Widget() override { return this; }
  void SetParentPeer(TWinPeer* parent) override { this->setParent(parent ? parent->Widget() : nullptr); }
  void SetParentWidget(QWidget* parent) override { this->setParent(parent); }
  void SetBounds(int left, int top, int width, int height) override {
    this->setGeometry(ShownBounds(left, top, width, height));
  }
  void SetVisible(bool visible) override { this->setVisible(visible); }
  void SetEnabled(bool enabled) override { this->setEnabled(enabled); }
  // A control that is no tab stop can still be clicked into.
  void SetTabStop(bool tabStop) override { this->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus); }
  void SetTabChain(const std::vector<TWinPeer*>& children) override {
    for (size_t i = 1; i < children.size(); ++i) QWidget::setTabOrder(children[i - 1]->Widget(), children[i]->Widget());
  }
  void SetFocus() override { this->setFocus(Qt::OtherFocusReason); }
  bool Focused() const override { return this->hasFocus(); }
  void Detach() override { FOwner = nullptr; }

protected:
  TWinControl* FOwner;
};

// Runs a call into the control from a Qt event handler; an error it raises goes to the application's
// error report instead of through Qt, which cannot pass exceptions on.
template <class F>
void Guarded(F&& call);

}  // namespace ui::qt

#include "ui/controls/TApplication.h"

#include <exception>
#include <stdexcept>

template <class F>
void ui::qt::Guarded(F&& call) {
  try {
    call();
  } catch (const std::exception& error) {
    ui::Application.HandleException(error);
  } catch (...) {
    ui::Application.HandleException(std::runtime_error("Unknown error"));
  }
}
