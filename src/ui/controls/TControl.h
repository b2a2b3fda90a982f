// Controls: components with a place on a parent window.
#pragma once

#include "ZelbranExport.h"

#include "ui/core/Properties.h"
#include "ui/core/TComponent.h"

namespace ui {

class TWinControl;

// A TControl sits inside a parent TWinControl at a position relative to the parent's client area.
// The parent does not own it (its owner does); when the parent goes away first, the control loses
// its parent and with it its window.
class ZELBRAN_EXPORT TControl : public TComponent {
public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  std::string ClassName() const override { return "TControl"; }
  static const TPropertyTable& PropertyTable();

  TWinControl* Parent() const { return FParent; }
  // Throws EInvalidOperation, leaving the control where it was, when the parent cannot hold controls.
  virtual void SetParent(TWinControl* parent);

  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int value) { SetBounds(value, FTop, FWidth, FHeight); }
  void SetTop(int value) { SetBounds(FLeft, value, FWidth, FHeight); }
  void SetWidth(int value) { SetBounds(FLeft, FTop, value, FHeight); }
  void SetHeight(int value) { SetBounds(FLeft, FTop, FWidth, value); }
  void SetBounds(int left, int top, int width, int height);

  bool Visible() const { return FVisible; }
  void SetVisible(bool value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value);

protected:
  // Hooks for TWinControl to pass the new state on to its window.
  virtual void BoundsChanged() {}
  virtual void VisibleChanged() {}
  virtual void EnabledChanged() {}

private:
  TWinControl* FParent = nullptr;
  int FLeft = 0;
  int FTop = 0;
  int FWidth = 0;
  int FHeight = 0;
  bool FVisible = true;
  bool FEnabled = true;
};

}  // namespace ui
