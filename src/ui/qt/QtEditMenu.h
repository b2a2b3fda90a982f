// The context menu of a QLineEdit: its editing actions known by name.
#pragma once

#include "ZelbranExport.h"

class QMenu;

namespace ui::qt {

// Gives the actions of a menu made by QLineEdit::createStandardContextMenu the object names that later Qt
// versions give them ("edit-undo", "edit-redo", "edit-cut", "edit-copy", "edit-paste", "edit-delete",
// "select-all"), so that a handler tells them apart by name rather than by what they did. Qt 6.4 leaves them
// unnamed and lays the menu of an editable box out as Undo, Redo, a separator, Cut, Copy, Paste, Delete, a
// separator and Select All: an unnamed action takes its name from its place, when the separators stand
// where they belong; any other menu is left as it is.
ZELBRAN_EXPORT void NameEditMenuActions(QMenu& menu);

}  // namespace ui::qt
