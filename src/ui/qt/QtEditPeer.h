// The edit box's peer: a QLineEdit that runs the control's key hooks before it edits and reports every
// change of its text at once.
#pragma once

#include "ui/controls/TCustomEdit.h"
#include "ui/qt/QtPeer.h"

#include <QLineEdit>

namespace ui::qt {

// Program writes and user edits both reach TCustomEdit::Change synchronously: user edits through
// textChanged, whole-text replacements by SetText itself once the caret is at 0. A QCompleter must not
// be attached: it would act after the change hook has placed the caret.
class QtEditPeer : public QtPeer<QLineEdit, TEditPeer> {
public:
  QtEditPeer(TCustomEdit& owner, TWinPeer* parent);
  // Freed by a foreign parent widget: the control takes its text back while the edit box still has it.
  ~QtEditPeer() override;

  std::string Text() const override;
  void SetText(const std::string& text) override;
  void LoadText(const std::string& text) override;
  void GetSel(int& start, int& end) const override;
  void SetSel(int start, int end) override;
  void SetReadOnly(bool readOnly) override { setReadOnly(readOnly); }
  void SetMaxLength(int maxLength) override;
  void SetAutoSelect(bool autoSelect) override { FAutoSelect = autoSelect; }

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

private:
  TCustomEdit* Edit() const { return static_cast<TCustomEdit*>(FOwner); }
  void ReplaceText(const QString& text);

  bool FReplacing = false;
  bool FAutoSelect = true;
};

}  // namespace ui::qt
