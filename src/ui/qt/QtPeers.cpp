// Labels, buttons and forms over Qt widgets.
#include "ui/qt/QtPeers.h"

#include "ui/qt/QtText.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace ui::qt {

QRect ShownBounds(int left, int top, int width, int height) {
  return QRect(std::clamp(left, -kMaxShownSize, kMaxShownSize), std::clamp(top, -kMaxShownSize, kMaxShownSize),
               std::clamp(width, 0, kMaxShownSize), std::clamp(height, 0, kMaxShownSize));
}

int ShownFontPixels(int height) {
  // Both signs give the same size; the most negative height has no positive int of its own.
  const long long pixels = height < 0 ? -static_cast<long long>(height) : height;
  return static_cast<int>(std::clamp<long long>(pixels, 1, kMaxFontPixels));
}

QtLabelPeer::QtLabelPeer(TLabel& owner, TWinPeer* parent) : QtPeer(owner, parent) {
  setFocusPolicy(Qt::NoFocus);
  setTextFormat(Qt::PlainText);
}

void QtLabelPeer::SetBounds(int left, int top, int width, int height) {
  FBounds = ShownBounds(left, top, width, height);
  Fit();
}

void QtLabelPeer::SetCaption(const std::string& caption) {
  setText(ToQString(caption));
  Fit();
}

void QtLabelPeer::SetAlignment(TAlignment alignment) {
  Qt::Alignment h = alignment == TAlignment::taRightJustify ? Qt::AlignRight
                    : alignment == TAlignment::taCenter     ? Qt::AlignHCenter
                                                            : Qt::AlignLeft;
  setAlignment(h | Qt::AlignTop);
  Fit();
}

void QtLabelPeer::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) Fit();
}

void QtLabelPeer::Fit() {
  QRect r = FBounds;
  // The box grows to the caption's width, but no further than a window can be wide.
  const int extra = std::min(fontMetrics().horizontalAdvance(text()), kMaxShownSize) - r.width();
  if (extra > 0) {
    if (alignment() & Qt::AlignRight)
      r.setLeft(std::max(0, r.left() - extra));
    else if (alignment() & Qt::AlignHCenter)
      r.adjust(-extra / 2 - 1, 0, extra / 2 + 1, 0);
    else
      r.setWidth(r.width() + extra);
  }
  setGeometry(r);
}

QtButtonPeer::QtButtonPeer(TButton& owner, TWinPeer* parent) : QtPeer(owner, parent) {
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [this] {
    if (FOwner) Guarded([this] { static_cast<TButton*>(FOwner)->Click(); });
  });
}

void QtButtonPeer::SetCaption(const std::string& caption) { setText(ToQString(caption)); }

QtFormPeer::QtFormPeer(TForm& owner) : QtPeer(owner, nullptr) {}

void QtFormPeer::SetBounds(int left, int top, int width, int height) {
  const QRect shown = ShownBounds(left, top, width, height);
  // As a sizeable window of the platform, the window is never made larger than the desktop: its
  // picture is kept in memory whole, which a stored size of millions of pixels would not fit.
  const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  const QSize desktop = s ? s->virtualSize() : QSize(kMaxShownSize, kMaxShownSize);
  move(shown.topLeft());
  resize(std::max(0, std::min(shown.width(), desktop.width()) - kFrameWidth),
         std::max(0, std::min(shown.height(), desktop.height()) - kFrameHeight));
}

void QtFormPeer::SetCaption(const std::string& caption) { setWindowTitle(ToQString(caption)); }

void QtFormPeer::SetFont(const TFontSpec& wanted) {
  // A family that is not installed falls back to the platform's sans serif, at the same pixel height.
  QFont font = QFontDatabase::families().contains(ToQString(wanted.Name)) ? QFont(ToQString(wanted.Name))
                                                                        : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  if (!QFontDatabase::families().contains(ToQString(wanted.Name))) font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(ShownFontPixels(wanted.Height));
  const auto has = [&](const char* s) { return std::find(wanted.Style.begin(), wanted.Style.end(), s) != wanted.Style.end(); };
  font.setBold(has("fsBold"));
  font.setItalic(has("fsItalic"));
  font.setUnderline(has("fsUnderline"));
  font.setStrikeOut(has("fsStrikeOut"));
  setFont(font);
}

void QtFormPeer::CenterOnScreen() {
  QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!s) return;
  const QRect area = s->availableGeometry();
  const QSize outer = size() + QSize(kFrameWidth, kFrameHeight);
  move(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
}

void QtFormPeer::Show() {
  show();
  activateWindow();
}

void QtFormPeer::closeEvent(QCloseEvent* event) {
  event->accept();
  if (FOwner) Guarded([this] { Form()->WindowClosed(); });
}

}  // namespace ui::qt
