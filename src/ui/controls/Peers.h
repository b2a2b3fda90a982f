// The abstract peers through which controls reach the windowing system, and the platform that makes them.
#pragma once

#include "ZelbranExport.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace ui {

class TButton;
class TComponent;
class TCustomEdit;
class TForm;
class TLabel;
class TWinControl;

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// A window of a control. It only translates: calls into the window system here, and key, change and
// click reports from it back to its owner control. The owner frees its peer; a peer whose owner has
// been detached drops every report.
class ZELBRAN_EXPORT TWinPeer {
public:
  virtual ~TWinPeer() = default;
  virtual QWidget* Widget() = 0;
  virtual void SetParentPeer(TWinPeer* parent) = 0;
  // Puts the window inside a widget that no control of the layer owns (nullptr: a window of its own).
  virtual void SetParentWidget(QWidget* parent) = 0;
  virtual void SetBounds(int left, int top, int width, int height) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual void SetTabStop(bool tabStop) = 0;
  // Orders the keyboard focus chain of the given children of this window.
  virtual void SetTabChain(const std::vector<TWinPeer*>& children) = 0;
  virtual void SetFocus() = 0;
  virtual bool Focused() const = 0;
  virtual void Detach() = 0;
};

// A single-line edit box. Offsets are code points counted from 0. SetText replaces the whole text:
// it reports nothing when the text is equal, and otherwise puts the selection at 0..0 and then reports
// the change synchronously, even when it runs inside an earlier change report. ReplaceSel replaces the
// selection as one step of the box's undo history, leaves the caret after the new text and reports the
// change the same way. The owner's Change learns from DispatchChange what made each change.
class ZELBRAN_EXPORT TEditPeer : public TWinPeer {
public:
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
  // Puts the text in without reporting a change, when the window takes over the text kept so far.
  virtual void LoadText(const std::string& text) = 0;
  virtual void GetSel(int& start, int& end) const = 0;
  virtual void SetSel(int start, int end) = 0;
  virtual void ReplaceSel(const std::string& text) = 0;
  virtual void SetReadOnly(bool readOnly) = 0;
  virtual void SetMaxLength(int maxLength) = 0;
  virtual void SetAutoSelect(bool autoSelect) = 0;
};

class ZELBRAN_EXPORT TLabelPeer : public TWinPeer {
public:
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void SetAlignment(TAlignment alignment) = 0;
};

class ZELBRAN_EXPORT TButtonPeer : public TWinPeer {
public:
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void SetDefault(bool isDefault) = 0;
};

struct ZELBRAN_EXPORT TFontSpec {
  std::string Name = "MS Sans Serif";
  int Height = -11;  // negative: character height in pixels, without internal leading
  std::vector<std::string> Style;  // fsBold, fsItalic, fsUnderline, fsStrikeOut
};

class ZELBRAN_EXPORT TFormPeer : public TWinPeer {
public:
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void SetFont(const TFontSpec& font) = 0;
  // Centres the window on the screen that it is shown on.
  virtual void CenterOnScreen() = 0;
  virtual void Show() = 0;
  virtual void Close() = 0;
};

// Message box styles and answers.
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr int IDOK = 1;
// Beep types.
inline constexpr unsigned MB_BEEP_DEFAULT = MB_OK;

// The window system: peers for each kind of control, the event loop and a few system services.
class ZELBRAN_EXPORT TPlatform {
public:
  virtual ~TPlatform() = default;
  virtual std::unique_ptr<TEditPeer> CreateEditPeer(TCustomEdit& owner, TWinPeer* parent) = 0;
  virtual std::unique_ptr<TLabelPeer> CreateLabelPeer(TLabel& owner, TWinPeer* parent) = 0;
  virtual std::unique_ptr<TButtonPeer> CreateButtonPeer(TButton& owner, TWinPeer* parent) = 0;
  virtual std::unique_ptr<TFormPeer> CreateFormPeer(TForm& owner) = 0;

  virtual void Initialize() = 0;
  virtual int Run() = 0;
  virtual void Quit() = 0;
  virtual void ProcessMessages() = 0;
  virtual int MessageBox(QWidget* owner, const std::string& text, const std::string& caption, unsigned flags) = 0;
  virtual void MessageBeep(unsigned type) = 0;
  // The name of the running program, as the window system shows it (its file name without the folder).
  virtual std::string ProgramName() const = 0;
};

// The one platform of the program; the Qt layer provides it.
ZELBRAN_EXPORT TPlatform& Platform();

}  // namespace ui
