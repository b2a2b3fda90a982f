// TZelbran: properties, word lists, links, the text operations and the split.
#include "Zelbran.h"

#include "ui/core/Utf8.h"

#include <array>

namespace {

constexpr std::array<const char*, 6> kAboutLines = {
  "TZelbran name-entry control",
  "-----------------------------------------",
  " ",
  "Version 1.0.0",
  " ",
  "E-Mail comments or questions to: zelbran@example.org",
};

// The default word lists; the split shares them with bulk users.
constexpr std::array<const char*, 18> kDefaultGreetings = {
  "Mr.", "Ms.", "Miss.", "Mrs.", "Dr.", "Mr", "Ms", "Miss", "Mrs", "Dr",
  "Fr.", "Capt.", "Lt.", "Gen.", "President", "Sister", "Father", "Brother",
};
constexpr std::array<const char*, 15> kDefaultSuffixes = {
  "PC.", "P.C.", "CFA", "Esq", "CFO", "CEO", "CPA", "MBA", "Phd", "MD", "DC", "Sr.", "Jr.", "II", "III",
};

template <size_t N>
void Fill(ui::TStringList& list, const std::array<const char*, N>& lines) {
  list.Clear();
  for (const char* line : lines) list.Add(line);
}

}  // namespace

TZelbran::TZelbran(ui::TComponent* owner)
    : ui::TEdit(owner),
      FGreetingParser(std::make_unique<ui::TStringList>()),
      FSuffixParser(std::make_unique<ui::TStringList>()) {
  FAbout = std::make_unique<ui::TStringList>();
  FillAbout();
  Fill(*FGreetingParser, kDefaultGreetings);
  Fill(*FSuffixParser, kDefaultSuffixes);
}

TZelbran::~TZelbran() {
  for (ui::TEdit* link : {FFirstNameParsedField, FLastNameParsedField, FGreetingParsedField, FSuffixParsedField,
                          FMiddleNameParsedField})
    if (link) link->RemoveFreeNotification(this);
  FGreetingParser.reset();
  FSuffixParser.reset();
  FAbout.reset();
}

const ui::TPropertyTable& TZelbran::PropertyTable() {
  using namespace ui;
  auto hasLines = [](TStringList* (TZelbran::*list)() const) {
    return [list](const TComponent& c) { return (static_cast<const TZelbran&>(c).*list)()->Count() > 0; };
  };
  static const TPropertyTable table(&TEdit::PropertyTable(), {
    prop::List("About", &TZelbran::About, hasLines(&TZelbran::About)),
    prop::Boolean("AutoFormat", &TZelbran::AutoFormat, &TZelbran::SetAutoFormat),
    prop::Boolean("StripSpaces", &TZelbran::StripSpaces, &TZelbran::SetStripSpaces),
    prop::Boolean("RemoveSuffix", &TZelbran::RemoveSuffix, &TZelbran::SetRemoveSuffix),
    prop::Boolean("RemoveGreeting", &TZelbran::RemoveGreeting, &TZelbran::SetRemoveGreeting),
    prop::Reference("FirstNameParsedField", &TZelbran::FirstNameParsedField, &TZelbran::SetFirstNameParsedField),
    prop::Reference("LastNameParsedField", &TZelbran::LastNameParsedField, &TZelbran::SetLastNameParsedField),
    prop::Reference("GreetingParsedField", &TZelbran::GreetingParsedField, &TZelbran::SetGreetingParsedField),
    prop::Reference("MiddleNameParsedField", &TZelbran::MiddleNameParsedField, &TZelbran::SetMiddleNameParsedField),
    prop::Reference("SuffixParsedField", &TZelbran::SuffixParsedField, &TZelbran::SetSuffixParsedField),
    prop::List("GreetingParser", &TZelbran::GreetingParser, hasLines(&TZelbran::GreetingParser)),
    prop::List("SuffixParser", &TZelbran::SuffixParser, hasLines(&TZelbran::SuffixParser)),
  });
  return table;
}

void TZelbran::FillAbout() { Fill(*FAbout, kAboutLines); }

void TZelbran::SetAbout(const ui::TStringList* value) {
  if (value != FAbout.get()) FAbout->Assign(value);  // a nil list fails here, before the beep
  ui::MessageBeep(ui::MB_OK);
  FillAbout();
}

void TZelbran::SetGreetingParser(const ui::TStringList* value) {
  if (value != FGreetingParser.get()) FGreetingParser->Assign(value);
}

void TZelbran::SetSuffixParser(const ui::TStringList* value) {
  if (value != FSuffixParser.get()) FSuffixParser->Assign(value);
}

bool TZelbran::IsLinked(const ui::TEdit* edit) const {
  return edit == FFirstNameParsedField || edit == FLastNameParsedField || edit == FGreetingParsedField ||
         edit == FSuffixParsedField || edit == FMiddleNameParsedField;
}

void TZelbran::SetLink(ui::TEdit*& field, ui::TEdit* value) {
  ui::TEdit* old = field;
  field = value;
  if (old && old != value && !IsLinked(old)) old->RemoveFreeNotification(this);
  // Watching the edit clears the link when it is destroyed, so a link never dangles.
  if (value) value->FreeNotification(this);
}

void TZelbran::Notification(ui::TComponent* component, ui::TOperation operation) {
  ui::TEdit::Notification(component, operation);
  if (operation != ui::TOperation::opRemove) return;
  for (ui::TEdit** link : {&FFirstNameParsedField, &FLastNameParsedField, &FGreetingParsedField, &FSuffixParsedField,
                           &FMiddleNameParsedField})
    if (static_cast<ui::TComponent*>(*link) == component) *link = nullptr;
}

void TZelbran::UpdateText(const std::string& newText) {
  // Compared in the form the edit box would hold it, so that a repaired text ends the chain as well.
  const std::string next = ui::RepairUtf8(newText);
  if (Text() == next) return;
  SetText(next);
}

ui::TSelRange TZelbran::GetSelRange() { return GetSel(); }

void TZelbran::SetSelRange(int start, int end) { SetSel(start, end); }

std::string TZelbran::CollapseSpaces(std::string& text) const {
  if (!FStripSpaces) return text;
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (!(c == ' ' && !out.empty() && out.back() == ' ')) out.push_back(c);
  text = out;
  return out;
}

std::string TZelbran::TrimLeadingSpaces(const std::string& text) const {
  if (!FStripSpaces) return text;
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

void TZelbran::SplitName() {
  // FIXME: the split is not wired in yet.
}
