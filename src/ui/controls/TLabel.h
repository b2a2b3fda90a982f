// Static captions.
#pragma once

#include "ZelbranExport.h"

#include "ui/controls/TWinControl.h"

namespace ui {

// A caption drawn inside a box of the label's size. It never takes the focus.
class ZELBRAN_EXPORT TLabel : public TWinControl {
public:
  explicit TLabel(TComponent* owner);
  std::string ClassName() const override { return "TLabel"; }
  static const TPropertyTable& PropertyTable();

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  // Whether the label sizes itself to its caption; a label that does not keeps its stored size.
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value) { FAutoSize = value; }
  bool HasTabOrder() const override { return false; }

protected:
  std::unique_ptr<TWinPeer> CreatePeer(TWinPeer* parent) override;
  void InitializePeer() override;

private:
  TLabelPeer* LabelPeer() const { return static_cast<TLabelPeer*>(Peer()); }

  std::string FCaption;
  TAlignment FAlignment = TAlignment::taLeftJustify;
  bool FAutoSize = true;
};

}  // namespace ui
