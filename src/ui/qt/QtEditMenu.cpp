// The context menu of a QLineEdit: its editing actions named.
#include "ui/qt/QtEditMenu.h"

#include <QAction>
#include <QMenu>

#include <iterator>

namespace ui::qt {

// Names an edit box's menu actions by position, once the separators among the first nine entries
// stand where expected; further entries are ignored.
void NameEditMenuActions(QMenu& menu) {
  const char* const names[] = {"edit-undo",  "edit-redo",   nullptr, "edit-cut",  "edit-copy",
                               "edit-paste", "edit-delete", nullptr, "select-all"};
  constexpr qsizetype kCount = static_cast<qsizetype>(std::size(names));
  const QList<QAction*> actions = menu.actions();
  if (actions.size() < kCount) return;
  // A pass of its own, so that a mismatch at the last place leaves no earlier action named.
  for (qsizetype i = 0; i < kCount; ++i)
    if ((names[i] == nullptr) != actions[i]->isSeparator()) return;
  for (qsizetype i = 0; i < kCount; ++i)
    if (names[i] && actions[i]->objectName().isEmpty()) actions[i]->setObjectName(QLatin1String(names[i]));
}

}  // namespace ui::qt
