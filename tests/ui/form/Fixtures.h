// Small Qt-free components with their own property tables, for the layout reader and writer tests.
#pragma once

#include "ui/core/Properties.h"
#include "ui/core/TComponent.h"
#include "ui/core/TStringList.h"
#include "ui/form/TFieldTable.h"
#include "ui/form/THandlerTable.h"
#include "ui/form/TRegistry.h"

#include <memory>
#include <string>
#include <vector>

namespace formtest {

// What the fixtures report to the test that made them: how many are alive, and the order of Loaded.
struct TTrace {
  int Live = 0;
  std::vector<std::string> Loaded;  // each name, with " (loading)" when Loading was set at the call
};

// A control: a component with a parent and a place. Only the form and the panel take children.
class TTestControl : public ui::TComponent {
public:
  TTestControl(ui::TComponent* owner, TTrace& trace);
  ~TTestControl() override;
  std::string ClassName() const override { return "TTestControl"; }
  static const ui::TPropertyTable& PropertyTable();

  TTestControl* Parent() const { return FParent; }
  // Throws EInvalidOperation for a parent that takes no children.
  void SetParent(ui::TComponent* parent);
  virtual bool TakesChildren() const { return false; }

  int Left() const { return FLeft; }
  // Also notes whether the control was loading at the time.
  void SetLeft(int v) {
    FLeft = v;
    LeftSetWhileLoading = Loading();
  }
  int Top() const { return FTop; }
  void SetTop(int v) { FTop = v; }
  int Width() const { return FWidth; }
  void SetWidth(int v) { FWidth = v; }
  int Height() const { return FHeight; }
  void SetHeight(int v) { FHeight = v; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool v) { FVisible = v; }
  // Tag 13 makes Loaded fail, to test an error after the whole tree is built.
  int Tag() const { return FTag; }
  void SetTag(int v) { FTag = v; }

  void Loaded() override;

  bool LeftSetWhileLoading = false;

private:
  TTrace& FTrace;
  TTestControl* FParent = nullptr;
  int FLeft = 0;
  int FTop = 0;
  int FWidth = 10;
  int FHeight = 10;
  bool FVisible = true;
  int FTag = 0;
};

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TPosition { poDesigned, poDefault, poScreenCenter };

class TTestPanel : public TTestControl {
public:
  using TTestControl::TTestControl;
  std::string ClassName() const override { return "TTestPanel"; }
  static const ui::TPropertyTable& PropertyTable();
  bool TakesChildren() const override { return true; }

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& v) { FCaption = v; }

private:
  std::string FCaption;
};

class TTestLabel : public TTestControl {
public:
  using TTestControl::TTestControl;
  std::string ClassName() const override { return "TTestLabel"; }
  static const ui::TPropertyTable& PropertyTable();

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& v) { FCaption = v; }
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment v) { FAlignment = v; }
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool v) { FAutoSize = v; }
  TTestControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TTestControl* v) { FFocusControl = v; }

private:
  std::string FCaption;
  TAlignment FAlignment = TAlignment::taLeftJustify;
  bool FAutoSize = true;
  TTestControl* FFocusControl = nullptr;
};

class TTestEdit : public TTestControl {
public:
  TTestEdit(ui::TComponent* owner, TTrace& trace);
  std::string ClassName() const override { return "TTestEdit"; }
  static const ui::TPropertyTable& PropertyTable();

  const std::string& Text() const { return FText; }
  void SetText(const std::string& v) { FText = v; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool v) { FReadOnly = v; }
  // Throws EInvalidOperation for a negative length.
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int v);
  // Starts with the lines "one" and "two"; writing it counts the write and copies the lines.
  ui::TStringList* Lines() const { return FLines.get(); }
  void SetLines(const ui::TStringList* lines);
  int LineWrites() const { return FLineWrites; }
  TTestEdit* Buddy() const { return FBuddy; }
  void SetBuddy(TTestEdit* v) { FBuddy = v; }
  const std::string& OnChangeName() const { return FOnChangeName; }
  void SetOnChange(const std::string& name, ui::TNotifyEvent handler);
  void Change();

private:
  std::string FText;
  bool FReadOnly = false;
  int FMaxLength = 0;
  std::unique_ptr<ui::TStringList> FLines = std::make_unique<ui::TStringList>();
  int FLineWrites = 0;
  TTestEdit* FBuddy = nullptr;
  std::string FOnChangeName;
  ui::TNotifyEvent FOnChange;
};

class TTestButton : public TTestControl {
public:
  using TTestControl::TTestControl;
  std::string ClassName() const override { return "TTestButton"; }
  static const ui::TPropertyTable& PropertyTable();

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& v) { FCaption = v; }
  bool Default() const { return FDefault; }
  void SetDefault(bool v) { FDefault = v; }
  const std::string& OnClickName() const { return FOnClickName; }
  void SetOnClick(const std::string& name, ui::TNotifyEvent handler);
  void Click();

private:
  std::string FCaption;
  bool FDefault = false;
  std::string FOnClickName;
  ui::TNotifyEvent FOnClick;
};

// The root of the test layouts, with its fields and published handlers.
class TTestForm : public TTestControl {
public:
  explicit TTestForm(TTrace& trace, ui::TComponent* owner = nullptr) : TTestControl(owner, trace) {}
  std::string ClassName() const override { return "TTestForm"; }
  static const ui::TPropertyTable& PropertyTable();
  bool TakesChildren() const override { return true; }

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& v) { FCaption = v; }
  int FontHeight() const { return FFontHeight; }
  void SetFontHeight(int v) { FFontHeight = v; }
  std::vector<std::string> FontStyle() const { return FFontStyle; }
  void SetFontStyle(const std::vector<std::string>& v) { FFontStyle = v; }
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition v) { FPosition = v; }
  TTestControl* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TTestControl* v) { FActiveControl = v; }
  const std::string& OnShowName() const { return FOnShowName; }
  void SetOnShow(const std::string& name, ui::TNotifyEvent handler);
  void Show();

  ui::form::THandlerTable Handlers();
  ui::form::TFieldTable Fields();

  // Published handlers, counting their calls.
  void Button1Click(ui::TObject*) { ++Clicks; }
  void EditChanged(ui::TObject*) { ++Changes; }
  void FormShow(ui::TObject*) { ++Shows; }

  // Fields, bound by name when a layout is loaded.
  TTestPanel* Panel1 = nullptr;
  TTestLabel* Label1 = nullptr;
  TTestEdit* Edit1 = nullptr;
  TTestButton* Button1 = nullptr;

  int Clicks = 0;
  int Changes = 0;
  int Shows = 0;

private:
  std::string FCaption;
  int FFontHeight = -13;
  std::vector<std::string> FFontStyle;
  TPosition FPosition = TPosition::poDesigned;
  TTestControl* FActiveControl = nullptr;
  std::string FOnShowName;
  ui::TNotifyEvent FOnShow;
};

// A registry of the fixture classes whose factories report to `trace`; the form is a root only.
ui::form::TRegistry MakeRegistry(TTrace& trace);

// The text of a file in the test data directory.
std::string ReadDataFile(const std::string& name);

}  // namespace formtest
