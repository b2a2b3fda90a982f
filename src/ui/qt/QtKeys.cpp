// Qt keys to virtual keys.
#include "ui/qt/QtKeys.h"

#include <QKeyEvent>

namespace ui::qt {

// Translates a Qt key event into the three things the key hooks deal in: a virtual key code, the
// modifier state and the typed character. The functions keep no state and read the event
// independently, so one key press can yield a code without a character, as an arrow key does.
// QtEditPeer::keyPressEvent takes 0 from VirtualKey or TypedCharacter to mean that the matching
// hook is not run.
std::uint16_t VirtualKey(const QKeyEvent& event) {
  const int key = event.key();
  // Qt numbers these keys by their ASCII codes, as virtual keys do, so Key_A (0x41) passes
  // unchanged.
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
    return static_cast<std::uint16_t>(key);
  // Both ranges are consecutive, so F5 becomes VK_F1 + 4.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<std::uint16_t>(VK_F1 + (key - Qt::Key_F1));
  switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    // Qt reports Shift+Tab as Key_Backtab; the Shift itself is left to ShiftState.
    case Qt::Key_Tab: case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return: case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    // Shifted symbols share the code of their key on a US keyboard.
    case Qt::Key_Semicolon: case Qt::Key_Colon: return VK_OEM_1;
    case Qt::Key_Equal: case Qt::Key_Plus: return VK_OEM_PLUS;
    case Qt::Key_Comma: case Qt::Key_Less: return VK_OEM_COMMA;
    case Qt::Key_Minus: case Qt::Key_Underscore: return VK_OEM_MINUS;
    case Qt::Key_Period: case Qt::Key_Greater: return VK_OEM_PERIOD;
    case Qt::Key_Slash: case Qt::Key_Question: return VK_OEM_2;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return VK_OEM_3;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return VK_OEM_4;
    case Qt::Key_Backslash: case Qt::Key_Bar: return VK_OEM_5;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return VK_OEM_6;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return VK_OEM_7;
    // Shift+1 may arrive as Key_Exclam and still has to give the code of the 1 key.
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    // A key that types a character without a key code of its own (an input method, a dead key).
    default: return event.text().isEmpty() ? 0 : VK_PROCESSKEY;
  }
}

// The Meta modifier has no counterpart here and is dropped.
TShiftState ShiftState(const QKeyEvent& event) {
  TShiftState state;
  const Qt::KeyboardModifiers m = event.modifiers();
  if (m & Qt::ShiftModifier) state = state | TShift::ssShift;
  if (m & Qt::AltModifier) state = state | TShift::ssAlt;
  if (m & Qt::ControlModifier) state = state | TShift::ssCtrl;
  return state;
}

char32_t TypedCharacter(const QKeyEvent& event) {
  // Fixed at 8 whatever text the event carries, so keyPressEvent can recognize Backspace by that
  // value.
  if (event.key() == Qt::Key_Backspace) return 8;
  if (event.key() == Qt::Key_Delete) return 0;
  const QString text = event.text();
  if (text.isEmpty()) return 0;
  // Converting to UCS-4 joins surrogate pairs, so a character beyond U+FFFF comes out whole. Only
  // the first character of a longer text is returned.
  const char32_t c = text.toUcs4().value(0);
  return c == 0x7f ? 0 : c;
}

}  // namespace ui::qt
