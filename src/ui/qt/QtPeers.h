// Peers of labels, buttons and forms.
#pragma once

#include "ZelbranExport.h"

#include "ui/controls/TButton.h"
#include "ui/controls/TForm.h"
#include "ui/controls/TLabel.h"
#include "ui/qt/QtPeer.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace ui::qt {

// A caption in a box of fixed size. Where the window's font is wider than the one the layout was made
// for, the box grows away from its aligned edge, so the caption stays whole and keeps its place.
class ZELBRAN_EXPORT QtLabelPeer : public QtPeer<QLabel, TLabelPeer> {
public:
  QtLabelPeer(TLabel& owner, TWinPeer* parent);
  void SetBounds(int left, int top, int width, int height) override;
  void SetCaption(const std::string& caption) override;
  void SetAlignment(TAlignment alignment) override;
  void SetTabStop(bool) override { setFocusPolicy(Qt::NoFocus); }

protected:
  void changeEvent(QEvent* event) override;

private:
  void Fit();

  QRect FBounds;
};

// Clicks by the mouse and by Space on the focused button arrive through clicked.
class ZELBRAN_EXPORT QtButtonPeer : public QtPeer<QPushButton, TButtonPeer> {
public:
  QtButtonPeer(TButton& owner, TWinPeer* parent);
  void SetCaption(const std::string& caption) override;
  void SetDefault(bool isDefault) override { setDefault(isDefault); }
};

// A top-level window. Its stored size is the outer frame's, so the client area is that less the frame
// of a classic sizeable window; the outer frame is at most as large as the desktop.
class ZELBRAN_EXPORT QtFormPeer : public QtPeer<QWidget, TFormPeer> {
public:
  static constexpr int kFrameWidth = 8;
  static constexpr int kFrameHeight = 27;

  explicit QtFormPeer(TForm& owner);
  TForm* Form() const { return static_cast<TForm*>(FOwner); }

  void SetBounds(int left, int top, int width, int height) override;
  void SetCaption(const std::string& caption) override;
  void SetFont(const TFontSpec& font) override;
  void CenterOnScreen() override;
  void Show() override;
  void Close() override { close(); }
  // The window itself never takes the focus from its controls.
  void SetTabStop(bool) override { setFocusPolicy(Qt::NoFocus); }

protected:
  void closeEvent(QCloseEvent* event) override;
};

}  // namespace ui::qt
