// QLineEdit as the layer's edit box.
#include "ui/qt/QtEditPeer.h"

#include "ui/qt/QtEditMenu.h"
#include "ui/qt/QtKeys.h"
#include "ui/qt/QtText.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>

#include <algorithm>
#include <limits>
#include <utility>

namespace ui::qt {

namespace {

// Keys held with these make shortcuts rather than characters.
constexpr Qt::KeyboardModifiers kShortcutModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// Whether a key may be a shortcut such as undo: a character typed without Ctrl, Alt or Meta, and the editing
// keys alone, are told by the key itself, since matching key sequences costs more than the edit box's own
// handling of a typed key.
bool MayBeShortcut(const QKeyEvent& event) {
  if (event.modifiers() & kShortcutModifiers) return true;
  switch (event.key()) {
    case Qt::Key_Backspace: case Qt::Key_Delete: case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up:
    case Qt::Key_Down: case Qt::Key_Home: case Qt::Key_End: case Qt::Key_Shift: case Qt::Key_Space:
      return false;
    default:
      return event.text().isEmpty() || !event.text().front().isPrint();
  }
}

}  // namespace

QtEditPeer::QtEditPeer(TCustomEdit& owner, TWinPeer* parent) : QtPeer(owner, parent) {
  SetMaxLength(0);
  connect(this, &QLineEdit::textChanged, this, [this] {
    // Our own replacements report the change themselves, after placing the caret.
    if (FReplacing || !FOwner) return;
    Report(FKeyOrigin.value_or(TChangeOrigin::coUser));
  });
}

void QtEditPeer::Report(TChangeOrigin origin) {
  Guarded([this, origin] {
    if (FOwner) Edit()->DispatchChange(origin);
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
  if (FOwner) Edit()->DispatchChange(TChangeOrigin::coProgram);
}

void QtEditPeer::ReplaceSel(const std::string& value) {
  const QString next = ToQString(value);
  // insert() would cut the result to the length limit, and does not edit a read-only box: then the whole
  // text is set, which costs the undo history.
  const qsizetype kept = text().size() - selectedText().size();
  if (isReadOnly() || kept + next.size() > maxLength()) {
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const QString whole = text().left(start) + next + text().mid(start + selectedText().size());
    ReplaceText(whole);
    setCursorPosition(static_cast<int>(start + next.size()));
  } else {
    const bool outer = FReplacing;
    FReplacing = true;
    // A cursor move ends the undo step: an insertion right after typed text would otherwise be taken back
    // with it, and what is typed next with the insertion.
    EndUndoStep();
    insert(next);
    EndUndoStep();
    FReplacing = outer;
  }
  if (FOwner) Edit()->DispatchChange(TChangeOrigin::coProgram);
}

void QtEditPeer::EndUndoStep() {
  if (text().isEmpty()) return;
  // The selection is put back as it was, its caret end last.
  const bool selected = hasSelectedText();
  const int caret = cursorPosition();
  const int anchor = !selected ? caret : caret == selectionStart() ? selectionEnd() : selectionStart();
  setCursorPosition(caret == 0 ? static_cast<int>(text().size()) : 0);
  if (selected)
    setSelection(anchor, caret - anchor);
  else
    setCursorPosition(caret);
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
  if (start == -1) {
    deselect();
    return;
  }
  // Offsets outside the text go to its nearest end (Utf16Offset stops at the end, so that only the text
  // before the selection is read); an end of -1 means the end of the text.
  const QString t = text();
  const int s16 = Utf16Offset(t, std::max(start, 0));
  const int e16 = end < 0 ? static_cast<int>(t.size()) : Utf16Offset(t, end);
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
    TypeKey(&replaced, typed);
    event->setAccepted(replaced.isAccepted());
    return;
  }
  const std::optional<TChangeOrigin> outer = FKeyOrigin;
  if (MayBeShortcut(*event) && event->matches(QKeySequence::Undo))
    FKeyOrigin = TChangeOrigin::coUndo;
  else if (MayBeShortcut(*event) && event->matches(QKeySequence::Redo))
    FKeyOrigin = TChangeOrigin::coRedo;
  TypeKey(event, typed);
  if (alive) FKeyOrigin = outer;
}

void QtEditPeer::TypeKey(QKeyEvent* event, char32_t typed) {
  // QLineEdit lays out its whole text again after every edit, and the change hook may edit once more
  // before the key is done (a formatting rewrite that the user can undo on its own). In a long text each
  // of those layouts costs about as much as the key itself; so while a typed character or a long paste is
  // being edited in, the edit box shows nothing, which lays out nothing, and the text is laid out once when
  // the key is done. The edit box's undo history and its edits are the same in either mode. Short texts,
  // other keys with Ctrl, Alt or Meta (shortcuts, undo), read-only boxes and boxes with a completer (which
  // completes only text that is shown) take the plain way.
  constexpr qsizetype kLongText = 2048;
  const bool character = typed >= 32 && typed != 127 && !(event->modifiers() & kShortcutModifiers);
  const bool quiet = !isReadOnly() && !completer() && echoMode() == QLineEdit::Normal &&
                     (character ? text().size() >= kLongText
                                : MayBeShortcut(*event) && event->matches(QKeySequence::Paste) &&
                                      text().size() + QGuiApplication::clipboard()->text().size() >= kLongText);
  if (!quiet) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  QPointer<QtEditPeer> alive(this);
  const Qt::InputMethodHints hints = inputMethodHints();
  setEchoMode(QLineEdit::NoEcho);
  QLineEdit::keyPressEvent(event);
  // A change handler that chose another echo mode for the box meanwhile keeps it.
  if (!alive || echoMode() != QLineEdit::NoEcho) return;
  setEchoMode(QLineEdit::Normal);
  setInputMethodHints(hints);
  updateMicroFocus();
}

void QtEditPeer::inputMethodEvent(QInputMethodEvent* event) {
  // A composition that begins over a selection takes the selection out first, as an edit of its own:
  // QLineEdit would take it out inside its input-method handling, where the rewrite that the change hook
  // makes of it cannot become an undo step of its own. The commit then goes in as QLineEdit puts it in.
  if (hasSelectedText() && !isReadOnly() && !event->preeditString().isEmpty() && event->commitString().isEmpty()) {
    QPointer<QtEditPeer> alive(this);
    EndUndoStep();
    del();
    if (!alive) return;
  }
  QLineEdit::inputMethodEvent(event);
}

void QtEditPeer::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // QLineEdit selects all when the focus comes by the keyboard; without AutoSelect it must not.
  if (!FAutoSelect && hasSelectedText()) setCursorPosition(cursorPosition());
}

// QLineEdit's own menu, whose undo and redo report themselves as such: the menu reports an action as
// triggered before the action's slot runs, and the connection made here, after QLineEdit's, runs after it.
void QtEditPeer::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  if (!menu) return;
  menu->setAttribute(Qt::WA_DeleteOnClose);
  NameEditMenuActions(*menu);
  const struct {
    const char* Name;
    TChangeOrigin Origin;
  } actions[] = {{"edit-undo", TChangeOrigin::coUndo}, {"edit-redo", TChangeOrigin::coRedo}};
  for (const auto& a : actions) {
    QAction* action = menu->findChild<QAction*>(QLatin1String(a.Name));
    if (!action) continue;
    const TChangeOrigin origin = a.Origin;
    connect(menu, &QMenu::triggered, this, [this, action, origin](QAction* triggered) {
      if (triggered == action) FKeyOrigin = origin;
    });
    connect(action, &QAction::triggered, this, [this] { FKeyOrigin.reset(); });
  }
  menu->popup(event->globalPos());
}

}  // namespace ui::qt
