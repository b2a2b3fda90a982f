// Forms.
#include "ui/controls/TForm.h"

#include "ui/controls/TApplication.h"
#include "ui/controls/TButton.h"
#include "ui/core/Utf8.h"

namespace ui {

namespace {

// The first control, depth first in creation order, that satisfies the test.
template <class Test>
TWinControl* FindControl(const TWinControl& parent, Test test) {
  // The parent itself is not tested, only what lies below it. Each control is tested before its
  // own children.
  for (int i = 0; i < parent.ControlCount(); ++i) {
    auto* w = dynamic_cast<TWinControl*>(parent.Controls(i));
    if (!w) continue;
    if (test(*w)) return w;
    if (TWinControl* inner = FindControl(*w, test)) return inner;
  }
  return nullptr;
}

}  // namespace

TForm::TForm(TComponent* owner) : TWinControl(owner) {
  // There is no window yet, so these bounds are only kept until CreateHandle hands them to the new
  // peer.
  SetBounds(0, 0, 320, 240);
  SetVisible(false);
}

TForm::~TForm() {
  // Clears the application's pointer, which would otherwise dangle once the form is gone.
  if (Application.MainForm() == this) Application.SetMainForm(nullptr);
}

const TPropertyTable& TForm::PropertyTable() {
  // Built once, on the first call, and chained to TControl's table, so TWinControl's own entries
  // such as TabOrder are not inherited. The enum names stand in the same order as the enumerators
  // in the header.
  static const TPropertyTable table(&TControl::PropertyTable(), {
    prop::String("Caption", &TForm::Caption, &TForm::SetCaption),
    prop::Enum("Font.Charset", {"ANSI_CHARSET", "DEFAULT_CHARSET", "SYMBOL_CHARSET", "OEM_CHARSET"},
               &TForm::FontCharset, &TForm::SetFontCharset),
    prop::Enum("Font.Color", {"clWindowText", "clBlack", "clWindow", "clBtnFace", "clBtnText", "clWhite"},
               &TForm::FontColor, &TForm::SetFontColor),
    prop::String("Font.Name", &TForm::FontName, &TForm::SetFontName),
    prop::Integer("Font.Height", &TForm::FontHeight, &TForm::SetFontHeight),
    prop::Set("Font.Style", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}, &TForm::FontStyle,
              &TForm::SetFontStyle),
    prop::Enum("Position",
               {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter",
                "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"},
               &TForm::Position, &TForm::SetPosition),
    prop::Integer("PixelsPerInch", &TForm::PixelsPerInch, &TForm::SetPixelsPerInch),
    prop::Integer("TextHeight", &TForm::TextHeight, &TForm::SetTextHeight),
  });
  return table;
}

void TForm::SetCaption(const std::string& value) {
  // The repaired text is what gets stored, so Caption() and the window agree. Without a peer the
  // value waits for InitializePeer.
  FCaption = RepairUtf8(value);
  if (FormPeer()) FormPeer()->SetCaption(FCaption);
}

void TForm::SetFontName(const std::string& value) {
  FFont.Name = value;
  if (FormPeer()) FormPeer()->SetFont(FFont);
}

void TForm::SetFontHeight(int value) {
  FFont.Height = value;
  if (FormPeer()) FormPeer()->SetFont(FFont);
}

void TForm::SetFontStyle(const std::vector<std::string>& value) {
  FFont.Style = value;
  if (FormPeer()) FormPeer()->SetFont(FFont);
}

void TForm::Show() {
  // The window must exist before it can be centred, so it is made here if need be.
  TFormPeer& peer = static_cast<TFormPeer&>(RequirePeer());
  if (!FShown && (FPosition == TPosition::poScreenCenter || FPosition == TPosition::poDesktopCenter))
    peer.CenterOnScreen();
  // Remembered before FShown changes, because the focus step at the end still needs it.
  const bool first = !FShown;
  FShown = true;
  SetVisible(true);
  peer.Show();
  // The focus starts in the first control of the tab order; later showings keep where it was.
  if (first)
    if (TWinControl* control = FirstTabStop()) control->SetFocus();
}

void TForm::Close() {
  if (FormPeer())
    FormPeer()->Close();  // the window reports back through WindowClosed
  else
    WindowClosed();
}

// Hides the form but keeps its window and FShown, so a later Show neither centres it again nor
// moves the focus.
void TForm::WindowClosed() {
  SetVisible(false);
  if (Application.MainForm() == this) Application.Terminate();
}

TButton* TForm::DefaultButton() const {
  // When an edit has the focus the cast gives null and the search below runs. With Cancel focused
  // and OK the default, Enter clicks Cancel.
  if (auto* focused = dynamic_cast<TButton*>(FindControl(*this, [](TWinControl& w) { return w.Focused(); })))
    return focused;
  // The test accepts nothing but a TButton, so the static_cast holds, and null passes through.
  return static_cast<TButton*>(FindControl(*this, [](TWinControl& w) {
    auto* b = dynamic_cast<TButton*>(&w);
    return b && b->Default() && b->Visible() && b->Enabled();
  }));
}

bool TForm::DialogKey(std::uint16_t key, TShiftState shift) {
  if (key != VK_RETURN || !shift.Empty()) return false;
  TButton* button = DefaultButton();
  // With no button to click, Enter goes on to the focused control.
  if (!button) return false;
  button->Click();
  return true;
}

std::unique_ptr<TWinPeer> TForm::CreatePeer(TWinPeer* /*parent*/) { return Platform().CreateFormPeer(*this); }

// CreateHandle calls this once FPeer is set, so FormPeer() is not null here.
void TForm::InitializePeer() {
  FormPeer()->SetCaption(FCaption);
  FormPeer()->SetFont(FFont);
}

}  // namespace ui
