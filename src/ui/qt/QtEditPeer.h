// The edit box's peer: a QLineEdit that runs the control's key hooks before it edits and reports every
// change of its text at once.
#pragma once

#include "ZelbranExport.h"

#include "ui/controls/TCustomEdit.h"
#include "ui/qt/QtPeer.h"

#include <QLineEdit>

#include <optional>

namespace ui::qt {

// Program writes and user edits both reach TCustomEdit::Change synchronously: user edits through
// textChanged, whole-text replacements by SetText itself once the caret is at 0, selection replacements
// by ReplaceSel once the caret is after the new text. Each report says what made the change; undo and
// redo are told apart from editing, by the key or by the context menu's action. An input method's commit
// goes in as QLineEdit puts it in, one insertion reported once, as a paste is, without the key hooks; a
// composition begun over a selection deletes it first, as an edit of its own. A QCompleter must not be
// attached: it would act after the change hook has
// placed the caret.
class ZELBRAN_EXPORT QtEditPeer : public QtPeer<QLineEdit, TEditPeer> {
public:
  QtEditPeer(TCustomEdit& owner, TWinPeer* parent);
  // Freed by a foreign parent widget: the control takes its text back while the edit box still has it.
  ~QtEditPeer() override;

  std::string Text() const override;
  void SetText(const std::string& text) override;
  void LoadText(const std::string& text) override;
  void GetSel(int& start, int& end) const override;
  void SetSel(int start, int end) override;
  void ReplaceSel(const std::string& text) override;
  void SetReadOnly(bool readOnly) override { setReadOnly(readOnly); }
  void SetMaxLength(int maxLength) override;
  void SetAutoSelect(bool autoSelect) override { FAutoSelect = autoSelect; }

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  TCustomEdit* Edit() const { return static_cast<TCustomEdit*>(FOwner); }
  void ReplaceText(const QString& text);
  // Ends the edit box's undo step (by a move of the cursor there and back), keeping the selection, so that
  // the next edit is an undo step of its own.
  void EndUndoStep();
  void Report(TChangeOrigin origin);
  // Lets the edit box handle a key, which types `typed` (0: none).
  void TypeKey(QKeyEvent* event, char32_t typed);

  bool FReplacing = false;
  bool FAutoSelect = true;
  // Set while the edit box handles an undo or redo key or context-menu action, so that its change report
  // says so.
  std::optional<TChangeOrigin> FKeyOrigin;
};

}  // namespace ui::qt
