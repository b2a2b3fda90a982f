// Push buttons.
#pragma once

#include "ZelbranExport.h"

#include "ui/controls/TWinControl.h"

namespace ui {

// A button runs OnClick when clicked: by the mouse, by Space while it has the focus, and, when it is
// its form's default button, by Enter anywhere in the form (see TForm::DialogKey).
class ZELBRAN_EXPORT TButton : public TWinControl {
public:
  explicit TButton(TComponent* owner);
  std::string ClassName() const override { return "TButton"; }
  static const TPropertyTable& PropertyTable();

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& value);
  bool Default() const { return FDefault; }
  void SetDefault(bool value);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool value) { FCancel = value; }

  const TNotifyEvent& OnClick() const { return FOnClick; }
  void SetOnClick(TNotifyEvent handler);
  // The name under which a stored layout bound OnClick; empty when it was set in code.
  const std::string& OnClickName() const { return FOnClickName; }
  void SetOnClickHandler(const std::string& name, TNotifyEvent handler);

  virtual void Click();

protected:
  std::unique_ptr<TWinPeer> CreatePeer(TWinPeer* parent) override;
  void InitializePeer() override;

private:
  TButtonPeer* ButtonPeer() const { return static_cast<TButtonPeer*>(Peer()); }

  std::string FCaption;
  bool FDefault = false;
  bool FCancel = false;
  TNotifyEvent FOnClick;
  std::string FOnClickName;
};

}  // namespace ui
