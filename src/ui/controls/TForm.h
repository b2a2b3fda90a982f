// Forms: top-level windows that parent controls and take dialog keys for their default button.
#pragma once

#include "ZelbranExport.h"

#include "ui/controls/TWinControl.h"

#include <vector>

namespace ui {

class TButton;

enum class TFontCharset { ANSI_CHARSET, DEFAULT_CHARSET, SYMBOL_CHARSET, OEM_CHARSET };
enum class TColorName { clWindowText, clBlack, clWindow, clBtnFace, clBtnText, clWhite };

enum class TPosition {
  poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter, poMainFormCenter,
  poOwnerFormCenter
};

// A TForm is a top-level window and its own parent window. `new TForm(owner)` makes an empty, hidden
// form; subclasses fill it in code or from a stored layout. Left, Top, Width and Height are the outer
// frame's. Enter is offered to the form before the focused control sees it (DialogKey).
class ZELBRAN_EXPORT TForm : public TWinControl {
public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  std::string ClassName() const override { return "TForm"; }
  static const TPropertyTable& PropertyTable();

  bool HasParentWindow() const override { return true; }
  bool AcceptsControls() const override { return true; }

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& value);
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition value) { FPosition = value; }

  const TFontSpec& Font() const { return FFont; }
  const std::string& FontName() const { return FFont.Name; }
  void SetFontName(const std::string& value);
  int FontHeight() const { return FFont.Height; }
  void SetFontHeight(int value);
  std::vector<std::string> FontStyle() const { return FFont.Style; }
  void SetFontStyle(const std::vector<std::string>& value);
  // Stored for fidelity with layouts made for other screens; the platform scales windows itself.
  TFontCharset FontCharset() const { return FFontCharset; }
  void SetFontCharset(TFontCharset value) { FFontCharset = value; }
  TColorName FontColor() const { return FFontColor; }
  void SetFontColor(TColorName value) { FFontColor = value; }
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int value) { FPixelsPerInch = value; }
  int TextHeight() const { return FTextHeight; }
  void SetTextHeight(int value) { FTextHeight = value; }

  // Shows the form, centred the first time when Position asks for it, and activates it.
  void Show();
  // Closes (hides) the form; closing the application's main form ends the application's loop.
  void Close();
  // Entry point for the peer when the window was closed by the user or by Close.
  void WindowClosed();

  // The button that Enter clicks: the focused button, else the visible, enabled default button.
  TButton* DefaultButton() const;
  // Offers a key to the form before the focused control sees it; true when the form took it.
  // Enter without Shift, Ctrl or Alt clicks DefaultButton().
  bool DialogKey(std::uint16_t key, TShiftState shift);

protected:
  std::unique_ptr<TWinPeer> CreatePeer(TWinPeer* parent) override;
  void InitializePeer() override;

private:
  TFormPeer* FormPeer() const { return static_cast<TFormPeer*>(Peer()); }

  std::string FCaption;
  TPosition FPosition = TPosition::poDesigned;
  TFontSpec FFont;
  TFontCharset FFontCharset = TFontCharset::DEFAULT_CHARSET;
  TColorName FFontColor = TColorName::clWindowText;
  int FPixelsPerInch = 96;
  int FTextHeight = 13;
  bool FShown = false;
};

}  // namespace ui
