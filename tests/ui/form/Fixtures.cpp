// The fixture components of the layout tests and their property tables.
#include "Fixtures.h"

#include "ui/core/Exception.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace formtest {

using ui::TComponent;
using ui::TPropertyInfo;
using ui::TPropertyTable;
namespace prop = ui::prop;

// Live goes up here and down in the destructor, so a test can tell from one number whether a
// failed load leaked a control or freed one twice. The trace must outlive every control.
TTestControl::TTestControl(TComponent* owner, TTrace& trace) : TComponent(owner), FTrace(trace) { ++FTrace.Live; }

TTestControl::~TTestControl() { --FTrace.Live; }

void TTestControl::SetParent(TComponent* parent) {
  auto* control = dynamic_cast<TTestControl*>(parent);
  // A null parent is allowed and detaches the control. A parent that is no control, or one that
  // takes no children such as a label, throws before FParent is assigned, so the previous parent
  // stays.
  if (parent && (!control || !control->TakesChildren()))
    throw ui::EInvalidOperation("A " + parent->ClassName() + " cannot hold other controls");
  FParent = control;
}

void TTestControl::Loaded() {
  // The flag must be read before the call to the base class, because the tests expect to see it
  // still set.
  FTrace.Loaded.push_back(Name() + (Loading() ? " (loading)" : ""));
  TComponent::Loaded();
  // Tag 13 makes a load fail at its last stage, when the tree is built and the base Loaded has
  // run. The test of late errors depends on it.
  if (FTag == 13) throw ui::EInvalidOperation("Tag 13 is unlucky");
}

const TPropertyTable& TTestControl::PropertyTable() {
  // The table is a function-local static, built on first use and kept at one address. The tables
  // of derived classes store a pointer to it, so it must never be a temporary.
  static const TPropertyTable table(nullptr, [] {
    std::vector<TPropertyInfo> own{
        prop::Integer("Left", &TTestControl::Left, &TTestControl::SetLeft),
        prop::Integer("Top", &TTestControl::Top, &TTestControl::SetTop),
        prop::Integer("Width", &TTestControl::Width, &TTestControl::SetWidth),
        prop::Integer("Height", &TTestControl::Height, &TTestControl::SetHeight),
        prop::Boolean("Visible", &TTestControl::Visible, &TTestControl::SetVisible),
        prop::Integer("Tag", &TTestControl::Tag, &TTestControl::SetTag),
    };
    // The indexes follow the order of the list above: 4 is Visible and 5 is Tag. A property
    // inserted before them shifts both conditions to the wrong entry. Visible is written only when
    // false and Tag only when it is not 0.
    own[4].Stored = [](const TComponent& c) { return !static_cast<const TTestControl&>(c).Visible(); };
    own[5].Stored = [](const TComponent& c) { return static_cast<const TTestControl&>(c).Tag() != 0; };
    return own;
  }());
  return table;
}

const TPropertyTable& TTestPanel::PropertyTable() {
  // Only Caption is listed here; Left, Top and the other common properties are reached through the
  // base table given first.
  static const TPropertyTable table(&TTestControl::PropertyTable(),
                                    {prop::String("Caption", &TTestPanel::Caption, &TTestPanel::SetCaption)});
  return table;
}

const TPropertyTable& TTestLabel::PropertyTable() {
  static const TPropertyTable table(
      &TTestControl::PropertyTable(),
      {
          prop::String("Caption", &TTestLabel::Caption, &TTestLabel::SetCaption),
          prop::Enum("Alignment", {"taLeftJustify", "taRightJustify", "taCenter"}, &TTestLabel::Alignment,
                     &TTestLabel::SetAlignment),
          prop::Boolean("AutoSize", &TTestLabel::AutoSize, &TTestLabel::SetAutoSize),
          prop::Reference("FocusControl", &TTestLabel::FocusControl, &TTestLabel::SetFocusControl),
      });
  return table;
}

TTestEdit::TTestEdit(TComponent* owner, TTrace& trace) : TTestControl(owner, trace) {
  // The two starting lines let a test tell a list that the layout never mentioned from one that
  // was refilled.
  FLines->Add("one");
  FLines->Add("two");
}

void TTestEdit::SetMaxLength(int v) {
  // The check comes before the assignment, so a refused value leaves the old one in place; 0 is
  // accepted.
  if (v < 0) throw ui::EInvalidOperation("MaxLength cannot be negative");
  FMaxLength = v;
}

void TTestEdit::SetLines(const ui::TStringList* lines) {
  // Counts calls of the setter, also those where Assign then throws. Loading Lines.Strings fills
  // the list directly and leaves this count alone.
  ++FLineWrites;
  FLines->Assign(lines);
}

void TTestEdit::SetOnChange(const std::string& name, ui::TNotifyEvent handler) {
  // The name is kept beside the function because a function cannot be turned back into the name
  // that a layout stores.
  FOnChangeName = name;
  FOnChange = std::move(handler);
}

void TTestEdit::Change() {
  // An edit without a handler is normal, so an empty event is skipped.
  if (FOnChange) FOnChange(this);
}

const TPropertyTable& TTestEdit::PropertyTable() {
  static const TPropertyTable table(&TTestControl::PropertyTable(), [] {
    // Lines is listed with a getter and a condition but no setter: its strings are put into the
    // existing list, and an empty list is not written at all.
    std::vector<TPropertyInfo> own{
        prop::String("Text", &TTestEdit::Text, &TTestEdit::SetText),
        prop::Boolean("ReadOnly", &TTestEdit::ReadOnly, &TTestEdit::SetReadOnly),
        prop::Integer("MaxLength", &TTestEdit::MaxLength, &TTestEdit::SetMaxLength),
        prop::List("Lines", &TTestEdit::Lines,
                   [](const TComponent& c) { return static_cast<const TTestEdit&>(c).Lines()->Count() > 0; }),
        prop::Reference("Buddy", &TTestEdit::Buddy, &TTestEdit::SetBuddy),
        prop::Event("OnChange", &TTestEdit::OnChangeName, &TTestEdit::SetOnChange),
    };
    // Index 0 is Text, so it must stay first in the list for this condition to reach it. An empty
    // text is not written.
    own[0].Stored = [](const TComponent& c) { return !static_cast<const TTestEdit&>(c).Text().empty(); };
    return own;
  }());
  return table;
}

void TTestButton::SetOnClick(const std::string& name, ui::TNotifyEvent handler) {
  FOnClickName = name;
  FOnClick = std::move(handler);
}

void TTestButton::Click() {
  if (FOnClick) FOnClick(this);
}

const TPropertyTable& TTestButton::PropertyTable() {
  // Default and OnClick belong to the button alone; a layout that sets them on another control is
  // refused for an unknown property.
  static const TPropertyTable table(&TTestControl::PropertyTable(),
                                    {
                                        prop::String("Caption", &TTestButton::Caption, &TTestButton::SetCaption),
                                        prop::Boolean("Default", &TTestButton::Default, &TTestButton::SetDefault),
                                        prop::Event("OnClick", &TTestButton::OnClickName, &TTestButton::SetOnClick),
                                    });
  return table;
}

void TTestForm::SetOnShow(const std::string& name, ui::TNotifyEvent handler) {
  FOnShowName = name;
  FOnShow = std::move(handler);
}

void TTestForm::Show() {
  if (FOnShow) FOnShow(this);
}

const TPropertyTable& TTestForm::PropertyTable() {
  // The dotted names are ordinary entries of the form's own table: Font.Height goes straight to
  // SetFontHeight, and no separate font component is involved.
  static const TPropertyTable table(
      &TTestControl::PropertyTable(),
      {
          prop::String("Caption", &TTestForm::Caption, &TTestForm::SetCaption),
          prop::Integer("Font.Height", &TTestForm::FontHeight, &TTestForm::SetFontHeight),
          prop::Set("Font.Style", {"fsBold", "fsItalic", "fsUnderline"}, &TTestForm::FontStyle,
                    &TTestForm::SetFontStyle),
          prop::Enum("Position", {"poDesigned", "poDefault", "poScreenCenter"}, &TTestForm::Position,
                     &TTestForm::SetPosition),
          prop::Reference("ActiveControl", &TTestForm::ActiveControl, &TTestForm::SetActiveControl),
          prop::Event("OnShow", &TTestForm::OnShowName, &TTestForm::SetOnShow),
      });
  return table;
}

// Each entry captures this, so the table, and the events bound from it, may be used only while the
// form is alive.
ui::form::THandlerTable TTestForm::Handlers() {
  return {
      {"Button1Click", [this](ui::TObject* sender) { Button1Click(sender); }},
      {"EditChanged", [this](ui::TObject* sender) { EditChanged(sender); }},
      {"FormShow", [this](ui::TObject* sender) { FormShow(sender); }},
  };
}

ui::form::TFieldTable TTestForm::Fields() {
  // The table refers to the pointer members themselves, which is how a load can fill them. The
  // form must therefore not move or die while the table is in use, and a component without an
  // entry, such as Edit2, is found by name only.
  ui::form::TFieldTable fields;
  fields.Add("Panel1", Panel1);
  fields.Add("Label1", Label1);
  fields.Add("Edit1", Edit1);
  fields.Add("Button1", Button1);
  return fields;
}

namespace {

// Owner and parent are separate: the owner decides who frees the control, and the parent decides
// where it sits. With a panel inside the form, its label is owned by the form but placed in the
// panel.
template <class T>
ui::form::TFactory FactoryOf(TTrace& trace) {
  // The trace is captured by reference and must outlive every registry that holds this factory.
  return [&trace](TComponent* owner, TComponent* parent) -> TComponent* {
    auto* control = new T(owner, trace);
    // The owner frees the control if it cannot be placed.
    control->SetParent(parent);
    return control;
  };
}

}  // namespace

ui::form::TRegistry MakeRegistry(TTrace& trace) {
  ui::form::TRegistry registry;
  // The form has no factory: it is registered so that its properties are known when it is the
  // root, but a layout that nests one is told that the class cannot be made.
  registry.Register("TTestForm", nullptr, TTestForm::PropertyTable());
  registry.Register("TTestPanel", FactoryOf<TTestPanel>(trace), TTestPanel::PropertyTable());
  registry.Register("TTestLabel", FactoryOf<TTestLabel>(trace), TTestLabel::PropertyTable());
  registry.Register("TTestEdit", FactoryOf<TTestEdit>(trace), TTestEdit::PropertyTable());
  registry.Register("TTestButton", FactoryOf<TTestButton>(trace), TTestButton::PropertyTable());
  // The parent is kept by TTestControl and not by TComponent, so the registry is given a function
  // to ask for it. For a component that is no control the answer is null.
  registry.SetParentOf([](const TComponent& c) -> TComponent* {
    const auto* control = dynamic_cast<const TTestControl*>(&c);
    return control ? control->Parent() : nullptr;
  });
  return registry;
}

std::string ReadDataFile(const std::string& name) {
  const std::string path = std::string(ZELBRAN_TEST_DATA) + "/" + name;
  // Binary mode keeps the line endings as they are on disk, so reported positions and compared
  // texts do not depend on the platform.
  std::ifstream in(path, std::ios::binary);
  // A missing file is reported with its path here; an empty text would only fail later as a
  // confusing read error.
  if (!in) throw std::runtime_error("cannot open " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace formtest
