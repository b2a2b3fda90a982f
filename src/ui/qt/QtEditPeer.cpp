// QLineEdit as the layer's edit box.
#include "ui/qt/QtEditPeer.h"

#include "ui/qt/QtKeys.h"
#include "ui/qt/QtText.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>

#include <algorithm>
#include <limits>

namespace ui::qt {

QtEditPeer::QtEditPeer(TCustomEdit& owner, TWinPeer* parent) : QtPeer(owner, parent) {
  SetMaxLength(0);
  connect(this, &QLineEdit::textChanged, this, [this] {
    // Our own replacements report the change themselves, after placing the caret.
    if (FReplacing || !FOwner) return;
    Guarded([this] { Edit()->DispatchChange(); });
  });
}

QtEditPeer::~QtEditPeer() {
  if (FOwner) FOwner->WindowDestroyed();
}

std::string QtEditPeer::Text() const { return ToStdString(text()); }

void QtEditPeer::ReplaceText(const QString& value) {
  const bool outer = FReplacing;
  FReplacing = true;
  setText(value);
  FReplacing = outer;
}

void QtEditPeer::SetText(const std::string& value) {
  const QString next = ToQString(value);
  if (next == text()) return;  // an equal text is no change
  ReplaceText(next);
  // setText leaves the caret at the end; a replaced text starts with the selection at 0..0.
  setCursorPosition(0);
  if (FOwner) Edit()->DispatchChange();
}

void QtEditPeer::LoadText(const std::string& value) { ReplaceText(ToQString(value)); }

void QtEditPeer::GetSel(int& start, int& end) const {
  const QString t = text();
  if (hasSelectedText()) {
    start = CodePointOffset(t, selectionStart());
    end = CodePointOffset(t, selectionEnd());
  } else {
    start = end = CodePointOffset(t, cursorPosition());
  }
}

void QtEditPeer::SetSel(int start, int end) {
  const QString t = text();
  const int length = CodePointLength(t);
  if (start == -1) {
    deselect();
    return;
  }
  // Offsets outside the text go to its nearest end; an end of -1 means the end of the text.
  start = std::clamp(start, 0, length);
  end = end < 0 ? length : std::min(end, length);
  const int s16 = Utf16Offset(t, start);
  const int e16 = Utf16Offset(t, end);
  if (s16 == e16)
    setCursorPosition(e16);
  else
    setSelection(s16, e16 - s16);  // the caret goes to end, as a backwards selection when end < start
}

void QtEditPeer::SetMaxLength(int maxLength) {
  setMaxLength(maxLength > 0 ? maxLength : std::numeric_limits<int>::max());
}

void QtEditPeer::keyPressEvent(QKeyEvent* event) {
  QPointer<QtEditPeer> alive(this);
  bool swallowed = false;
  char32_t typed = TypedCharacter(*event);
  const char32_t original = typed;
  Guarded([&] {
    if (!FOwner) return;
    std::uint16_t key = VirtualKey(*event);
    if (key != 0) {
      FOwner->DispatchKeyDown(key, ShiftState(*event));
      if (key == 0) swallowed = true;
    }
    if (!swallowed && typed != 0 && alive && FOwner) {
      FOwner->DispatchKeyPress(typed);
      if (typed == 0) swallowed = true;
    }
  });
  if (!alive) return;
  if (swallowed) {
    event->accept();
    return;
  }
  if (typed != original && original != 8 && typed >= 32) {
    // The hook changed the character: the edit box types the new one instead.
    QKeyEvent replaced(event->type(), event->key(), event->modifiers(), QString::fromUcs4(&typed, 1),
                       event->isAutoRepeat(), static_cast<ushort>(event->count()));
    QLineEdit::keyPressEvent(&replaced);
    event->setAccepted(replaced.isAccepted());
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void QtEditPeer::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // QLineEdit selects all when the focus comes by the keyboard; without AutoSelect it must not.
  if (!FAutoSelect && hasSelectedText()) setCursorPosition(cursorPosition());
}

}  // namespace ui::qt
