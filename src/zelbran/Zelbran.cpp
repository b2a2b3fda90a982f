// TZelbran: properties, word lists, links, the text operations and the split.
#include "Zelbran.h"

#include "ui/core/LocaleCollator.h"
#include "ui/core/Utf8.h"
#include "zelbran/NameCase.h"
#include "zelbran/NameSplit.h"
#include "zelbran/Spaces.h"

#include <array>

namespace {

// FillAbout copies these into the control's own list, so an edit made through About() never
// reaches this array.
constexpr std::array<const char*, 6> kAboutLines = {
  "TZelbran name-entry control",
  "-----------------------------------------",
  " ",
  "Version 1.0.0",
  " ",
  "E-Mail comments or questions to: zelbran@example.org",
};

// Lines is a template parameter because the sources differ: an array of C strings for the About
// text, the default word lists for the others. Clearing first makes a second call replace the
// lines instead of appending them.
template <class Lines>
void Fill(ui::TStringList& list, const Lines& lines) {
  list.Clear();
  for (const auto& line : lines) list.Add(line);
}

// The default word lists of the casing, read once.
const zelbran::TCaseSettings& DefaultCasing() {
  // Built on the first call and kept until the program ends, so references into its lists stay
  // valid. PropertyTable relies on that.
  static const zelbran::TCaseSettings settings = zelbran::TNameCaser::DefaultSettings();
  return settings;
}

}  // namespace

// The word lists are created in the initializer list and filled in the body, so each control
// starts with its own copy of the defaults and editing one control's list leaves the others alone.
TZelbran::TZelbran(ui::TComponent* owner)
    : ui::TEdit(owner),
      FGreetingParser(std::make_unique<ui::TStringList>()),
      FSuffixParser(std::make_unique<ui::TStringList>()),
      FParticleParser(std::make_unique<ui::TStringList>()),
      FLowerParticles(std::make_unique<ui::TStringList>()),
      FKnownSpellings(std::make_unique<ui::TStringList>()),
      FLocale(zelbran::LocaleFromEnvironment()) {
  // Must exist before FillAbout, which writes through this pointer.
  FAbout = std::make_unique<ui::TStringList>();
  FillAbout();
  Fill(*FGreetingParser, zelbran::DefaultGreetings());
  Fill(*FSuffixParser, zelbran::DefaultSuffixes());
  Fill(*FParticleParser, zelbran::DefaultParticles());
  Fill(*FLowerParticles, DefaultCasing().LowerParticles);
  Fill(*FKnownSpellings, DefaultCasing().KnownSpellings);
}

// Detaches from the linked edits first, since they may outlive this control and would otherwise
// still notify it when they are destroyed. Links whose edit has already gone were set to null by
// Notification and are skipped.
TZelbran::~TZelbran() {
  for (ui::TEdit* link : {FFirstNameParsedField, FLastNameParsedField, FGreetingParsedField, FSuffixParsedField,
                          FMiddleNameParsedField, FNicknameParsedField})
    if (link) link->RemoveFreeNotification(this);
  FGreetingParser.reset();
  FSuffixParser.reset();
  FParticleParser.reset();
  FLowerParticles.reset();
  FKnownSpellings.reset();
  FAbout.reset();
}

// Extends the table of TEdit with this control's own properties. Each entry pairs a getter with
// its setter, and a list entry also has a predicate that decides whether the property is stored.
const ui::TPropertyTable& TZelbran::PropertyTable() {
  using namespace ui;
  auto hasLines = [](TStringList* (TZelbran::*list)() const) {
    return [list](const TComponent& c) { return (static_cast<const TZelbran&>(c).*list)()->Count() > 0; };
  };
  // The lists and switches added later are stored only where they differ from their defaults, so that a
  // layout written before them reads as it did.
  auto differs = [](TStringList* (TZelbran::*list)() const, const std::vector<std::string>& defaults) {
    // The defaults are captured by reference, so the vector passed in must outlive the table. Both
    // callers pass a list held by the static settings in DefaultCasing; a temporary here would
    // dangle.
    return [list, &defaults](const TComponent& c) {
      return (static_cast<const TZelbran&>(c).*list)()->Lines() != defaults;
    };
  };
  TPropertyInfo fixCapitals = prop::Boolean("FixCapitals", &TZelbran::FixCapitals, &TZelbran::SetFixCapitals);
  // The switch is on by default, so only a control with it turned off stores it.
  fixCapitals.Stored = [](const TComponent& c) { return !static_cast<const TZelbran&>(c).FixCapitals(); };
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
    prop::Reference("NicknameParsedField", &TZelbran::NicknameParsedField, &TZelbran::SetNicknameParsedField),
    prop::List("GreetingParser", &TZelbran::GreetingParser, hasLines(&TZelbran::GreetingParser)),
    prop::List("SuffixParser", &TZelbran::SuffixParser, hasLines(&TZelbran::SuffixParser)),
    prop::List("ParticleParser", &TZelbran::ParticleParser, hasLines(&TZelbran::ParticleParser)),
    prop::List("LowerParticles", &TZelbran::LowerParticles,
               differs(&TZelbran::LowerParticles, DefaultCasing().LowerParticles)),
    prop::List("KnownSpellings", &TZelbran::KnownSpellings,
               differs(&TZelbran::KnownSpellings, DefaultCasing().KnownSpellings)),
    fixCapitals,
  });
  return table;
}

void TZelbran::FillAbout() { Fill(*FAbout, kAboutLines); }

void TZelbran::SetAbout(const ui::TStringList* value) {
  // The control's own list is not assigned to itself, but the beep and the refill below still
  // follow.
  if (value != FAbout.get()) FAbout->Assign(value);  // a nil list fails here, before the beep
  ui::MessageBeep(ui::MB_OK);
  FillAbout();
}

// Assign replaces the lines inside the existing list, so a pointer obtained earlier from
// GreetingParser() stays valid. Passing that same pointer back changes nothing.
void TZelbran::SetGreetingParser(const ui::TStringList* value) {
  if (value != FGreetingParser.get()) FGreetingParser->Assign(value);
}

void TZelbran::SetSuffixParser(const ui::TStringList* value) {
  if (value != FSuffixParser.get()) FSuffixParser->Assign(value);
}

void TZelbran::SetParticleParser(const ui::TStringList* value) {
  if (value != FParticleParser.get()) FParticleParser->Assign(value);
}

// SplitName does not read this list or KnownSpellings. They reach the typing engine through
// SyncEngineSettings, which notices new contents by the list's stamp before the next formatting.
void TZelbran::SetLowerParticles(const ui::TStringList* value) {
  if (value != FLowerParticles.get()) FLowerParticles->Assign(value);
}

void TZelbran::SetKnownSpellings(const ui::TStringList* value) {
  if (value != FKnownSpellings.get()) FKnownSpellings->Assign(value);
}

// A null edit matches any unset link, so callers must rule out null before asking.
bool TZelbran::IsLinked(const ui::TEdit* edit) const {
  return edit == FFirstNameParsedField || edit == FLastNameParsedField || edit == FGreetingParsedField ||
         edit == FSuffixParsedField || edit == FMiddleNameParsedField || edit == FNicknameParsedField;
}

// All six link setters come through here. The self-link check runs before anything is changed, so
// a rejected value leaves the old link in place.
void TZelbran::SetLink(ui::TEdit*& field, ui::TEdit* value, const char* property) {
  if (value == this)
    throw ui::EInvalidOperation("A TZelbran cannot be linked to itself: " + std::string(property) + " of " +
                                (Name().empty() ? std::string("an unnamed TZelbran") : Name()) +
                                " must be another edit");
  ui::TEdit* old = field;
  field = value;
  // The field already holds the new value, so IsLinked looks only at links still in use. If one
  // edit serves as both first and last name and the first-name link is cleared, the last-name link
  // still needs the notification and it is kept.
  if (old && old != value && !IsLinked(old)) old->RemoveFreeNotification(this);
  // Watching the edit clears the link when it is destroyed, so a link never dangles.
  if (value) value->FreeNotification(this);
}

void TZelbran::Notification(ui::TComponent* component, ui::TOperation operation) {
  ui::TEdit::Notification(component, operation);
  if (operation != ui::TOperation::opRemove) return;
  // One edit may stand in several links, so the loop does not stop at the first match. Comparing
  // as TComponent avoids a downcast of an object that may already be partly destroyed.
  for (ui::TEdit** link : {&FFirstNameParsedField, &FLastNameParsedField, &FGreetingParsedField, &FSuffixParsedField,
                           &FMiddleNameParsedField, &FNicknameParsedField})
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
  // The qualification selects the free function; an unqualified call would find this method again.
  text = zelbran::CollapseSpaces(text);
  return text;
}

std::string TZelbran::TrimLeadingSpaces(const std::string& text) const {
  return FStripSpaces ? zelbran::TrimLeadingSpaces(text) : text;
}

// Works in three stages: blank every linked edit, split the current text into parts, then write
// the parts and optionally shorten the control's own text. For "Mr. John Q. Public, Jr." the parts
// are "Mr.", "John", "Q.", "Public" and "Jr.".
void TZelbran::SplitName() {
  for (ui::TEdit* link : {FFirstNameParsedField, FLastNameParsedField, FMiddleNameParsedField, FGreetingParsedField,
                          FSuffixParsedField, FNicknameParsedField})
    if (link) link->SetText("");

  // The lists may have changed since the last call; their matchers are cheap to build.
  const ui::LocaleCollator& collator = ui::LocaleCollator::Default();
  // The settings below hold pointers to these local matchers, so they must live until CutSuffix,
  // the last user of the settings, has returned.
  const zelbran::WordMatcher greetings(FGreetingParser->Lines(), collator);
  const zelbran::WordMatcher suffixes = zelbran::WordMatcher::IgnoringPeriods(FSuffixParser->Lines(), collator);
  const zelbran::WordMatcher particles(FParticleParser->Lines(), collator);
  const zelbran::SplitSettings settings{FStripSpaces, &greetings, &suffixes, &particles, &zelbran::DefaultGivenNameMatcher()};
  const zelbran::SplitResult result = zelbran::Split(Text(), settings);
  // The links were blanked above, so an empty name leaves no parts of an earlier one behind.
  if (result.Empty) return;
  if (result.Credits)
    ui::MessageBox(this, std::string(zelbran::kCreditsMessage), std::string(zelbran::kCreditsCaption), ui::MB_OK);

  // Each link is read again before it is written: a handler run by an earlier write may have changed it.
  const zelbran::NameParts& parts = result.Parts;
  // Without a greeting its edit simply stays blank from the loop at the top, and the control's
  // text is not touched.
  if (result.GreetingFound) {
    if (FGreetingParsedField) FGreetingParsedField->SetText(parts.Greeting);
    // This write runs the formatting nested in the call. The parts written below are unaffected,
    // because they were taken from the text before it changed.
    if (FRemoveGreeting) UpdateText(TrimLeadingSpaces(result.AfterGreeting));
  }
  if (FFirstNameParsedField) FFirstNameParsedField->SetText(parts.FirstName);
  if (FMiddleNameParsedField) FMiddleNameParsedField->SetText(parts.MiddleName);
  if (FSuffixParsedField) FSuffixParsedField->SetText(parts.Suffix);
  if (FLastNameParsedField) FLastNameParsedField->SetText(parts.LastName);
  if (FNicknameParsedField) FNicknameParsedField->SetText(parts.Nickname);

  // Works on the text as it is now, since removing the greeting and the formatting that followed
  // may have changed it after the split. When CutSuffix returns no value, the text stays as it is.
  if (FRemoveSuffix)
    if (std::optional<std::string> cut = zelbran::CutSuffix(Text(), result, settings))
      UpdateText(TrimLeadingSpaces(*cut));
}
