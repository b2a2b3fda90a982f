// Translation of Qt key events into the virtual-key codes, shift states and characters of the key hooks.
#pragma once

#include "ZelbranExport.h"

#include "ui/controls/Keys.h"

class QKeyEvent;

namespace ui::qt {

// The virtual-key code of the key, or 0 for a key without one.
ZELBRAN_EXPORT std::uint16_t VirtualKey(const QKeyEvent& event);
ZELBRAN_EXPORT TShiftState ShiftState(const QKeyEvent& event);
// The character that the key types, as a key-press hook sees it: 8 for Backspace, the typed code
// point (control characters included, as Ctrl+letter gives them), or 0 when the key types nothing.
ZELBRAN_EXPORT char32_t TypedCharacter(const QKeyEvent& event);

}  // namespace ui::qt
