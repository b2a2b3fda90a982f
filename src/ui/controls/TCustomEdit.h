// The single-line edit box: text, selection, and the change hook that runs after every change of the text.
#pragma once

#include "ZelbranExport.h"

#include "ui/controls/TWinControl.h"

#include <string>

namespace ui {

// Selection offsets of an edit box: code points counted from 0, Start <= End.
struct ZELBRAN_EXPORT TSelRange {
  int Start = 0;
  int End = 0;
  bool operator==(const TSelRange&) const = default;
};

// What made the text change, as Change sees it: the user's editing (typing, pasting, dropping, an input
// method), the program (SetText, SetSelText), or the edit box's own undo or redo.
enum class TChangeOrigin { coUser, coProgram, coUndo, coRedo };

// TCustomEdit holds one line of UTF-8 text. Change runs synchronously after every change of the text,
// by the user or by the program, before the call that caused it returns; so Change may run nested
// inside SetText called from Change. Replacing the whole text puts the selection at 0..0 first, and
// setting a text equal to the current one changes and reports nothing. Without a window the text is
// kept here and setting it still runs Change. Text from outside that is not valid UTF-8 is repaired.
class ZELBRAN_EXPORT TCustomEdit : public TWinControl {
public:
  explicit TCustomEdit(TComponent* owner);
  ~TCustomEdit() override;

  std::string ClassName() const override { return "TCustomEdit"; }
  static const TPropertyTable& PropertyTable();

  std::string Text() const;
  void SetText(const std::string& text);
  // Replaces the text from a null-terminated buffer.
  void SetTextBuf(const char* buffer);

  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value);
  // 0 means no limit. A limit cuts only what the user types, never what the program sets.
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int value);
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool value);

  // The selection as the edit box reports it (start and end from 0); needs the window.
  TSelRange GetSel();
  // Selects start..end, each clamped to the text; the caret goes to end. A start of -1 removes the
  // selection and leaves the caret where it is. Needs the window.
  void SetSel(int start, int end);
  int SelStart();
  void SetSelStart(int value);
  int SelLength();
  void SetSelLength(int value);
  // Replaces the selection (or inserts at the caret) with text, as one step that the user can undo; the
  // caret goes after the new text and Change runs once. Needs the window.
  void SetSelText(const std::string& text);

  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent handler) { FOnChange = std::move(handler); }

  // Entry point for the peer's change report.
  void DispatchChange(TChangeOrigin origin = TChangeOrigin::coUser);

protected:
  virtual void Change();
  // While Change runs: what made this change. Nested changes keep their own and put the outer one back.
  TChangeOrigin ChangeOrigin() const { return FChangeOrigin; }

  std::unique_ptr<TWinPeer> CreatePeer(TWinPeer* parent) override;
  void InitializePeer() override;
  void SavePeerState() override;
  TEditPeer& EditPeer();

private:
  std::string FText;  // the text while there is no window
  bool FReadOnly = false;
  int FMaxLength = 0;
  bool FAutoSelect = true;
  TChangeOrigin FChangeOrigin = TChangeOrigin::coUser;
  TNotifyEvent FOnChange;
};

// The published edit box.
class ZELBRAN_EXPORT TEdit : public TCustomEdit {
public:
  explicit TEdit(TComponent* owner);
  std::string ClassName() const override { return "TEdit"; }
  static const TPropertyTable& PropertyTable();
};

}  // namespace ui
