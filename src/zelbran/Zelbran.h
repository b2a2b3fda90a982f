// TZelbran, the name-entry edit control. Including this header gives the control and the layer classes
// that an application needs to put it on a form.
#pragma once

#include "ZelbranExport.h"

#include "ui/controls/Dialogs.h"
#include "ui/controls/TApplication.h"
#include "ui/controls/TButton.h"
#include "ui/controls/TCustomEdit.h"
#include "ui/controls/TForm.h"
#include "ui/controls/TLabel.h"
#include "ui/core/Exception.h"
#include "ui/core/TStringList.h"
#include "zelbran/TypingEngine.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A single-line edit box for a person's full name. While the user types (AutoFormat), each change of the
// text runs one formatting pass in Change; a text read from a stored layout (while Loading) is kept as
// stored. SplitName splits the name into greeting, first, middle and last name and suffix and writes
// each into its linked edit. The control owns its four word lists; the links are plain references that
// clear themselves when their edit is destroyed, whatever links the edit has of its own. A control
// cannot be linked to itself (EInvalidOperation): SplitName would empty the text that it splits.
//
// Formatting: the key hooks and Change tell the typing engine (zelbran::TTypingEngine) what each change of
// the text was (a typed key, Backspace, Delete, a pasted or dropped run or an input method's commit, undo,
// redo, the program's write) and write what it returns as one step of the edit box's undo history (so the
// first undo takes back the formatting alone), put the caret right after the character before it (the one
// just typed, or the end of what was pasted) wherever the rules moved it, and raise OnChange. Undo and redo
// are not formatted; a character that undo gave back is left as it is.
//
// Re-entrancy: UpdateText sets the text only when it differs from the current one, and the edit box
// reports the change before UpdateText returns, so the formatting runs nested inside the caller (the
// split's rewrites). An OnChange handler may change the text again; that change is formatted in turn.
class ZELBRAN_EXPORT TZelbran : public ui::TEdit {
public:
  explicit TZelbran(ui::TComponent* owner);
  ~TZelbran() override;

  std::string ClassName() const override { return "TZelbran"; }
  static const ui::TPropertyTable& PropertyTable();

  // The About text. Writing it copies the list, beeps, and puts the fixed lines back: it cannot be
  // changed through the property, only through the list that reading it gives.
  ui::TStringList* About() const { return FAbout.get(); }
  void SetAbout(const ui::TStringList* value);
  bool AutoFormat() const { return FAutoFormat; }
  void SetAutoFormat(bool value) { FAutoFormat = value; }
  bool StripSpaces() const { return FStripSpaces; }
  void SetStripSpaces(bool value) { FStripSpaces = value; }
  bool RemoveSuffix() const { return FRemoveSuffix; }
  void SetRemoveSuffix(bool value) { FRemoveSuffix = value; }
  bool RemoveGreeting() const { return FRemoveGreeting; }
  void SetRemoveGreeting(bool value) { FRemoveGreeting = value; }
  // A name typed or pasted with no small letter at all is given name casing word by word.
  bool FixCapitals() const { return FFixCapitals; }
  void SetFixCapitals(bool value) { FFixCapitals = value; }
  // The ICU locale whose case rules the formatting follows ("tr" gives "İsmail"); "" is ICU's root. A new
  // control takes it from the environment (LC_ALL, LC_CTYPE, LANG). Not stored.
  const std::string& Locale() const { return FLocale; }
  void SetLocale(const std::string& value) { FLocale = value; }

  ui::TEdit* FirstNameParsedField() const { return FFirstNameParsedField; }
  void SetFirstNameParsedField(ui::TEdit* value) { SetLink(FFirstNameParsedField, value, "FirstNameParsedField"); }
  ui::TEdit* LastNameParsedField() const { return FLastNameParsedField; }
  void SetLastNameParsedField(ui::TEdit* value) { SetLink(FLastNameParsedField, value, "LastNameParsedField"); }
  ui::TEdit* GreetingParsedField() const { return FGreetingParsedField; }
  void SetGreetingParsedField(ui::TEdit* value) { SetLink(FGreetingParsedField, value, "GreetingParsedField"); }
  ui::TEdit* MiddleNameParsedField() const { return FMiddleNameParsedField; }
  void SetMiddleNameParsedField(ui::TEdit* value) { SetLink(FMiddleNameParsedField, value, "MiddleNameParsedField"); }
  ui::TEdit* SuffixParsedField() const { return FSuffixParsedField; }
  void SetSuffixParsedField(ui::TEdit* value) { SetLink(FSuffixParsedField, value, "SuffixParsedField"); }
  // Where SplitName writes the nickname (text in quotes or brackets in the name).
  ui::TEdit* NicknameParsedField() const { return FNicknameParsedField; }
  void SetNicknameParsedField(ui::TEdit* value) { SetLink(FNicknameParsedField, value, "NicknameParsedField"); }

  // The greetings that SplitName recognises and the suffixes that the formatting moves behind the name.
  // Writing either copies the given list's lines into the control's own list.
  ui::TStringList* GreetingParser() const { return FGreetingParser.get(); }
  void SetGreetingParser(const ui::TStringList* value);
  ui::TStringList* SuffixParser() const { return FSuffixParser.get(); }
  void SetSuffixParser(const ui::TStringList* value);
  // The surname particles that the split keeps with the last name ("de Gaulle"). Written like the others.
  ui::TStringList* ParticleParser() const { return FParticleParser.get(); }
  void SetParticleParser(const ui::TStringList* value);
  // The particles that the formatting writes small between a given name and the surname ("van", "de"), and
  // the words with a fixed spelling ("Machado", "DeVito", "PhD"). Written like the others; their defaults
  // come from the data files.
  ui::TStringList* LowerParticles() const { return FLowerParticles.get(); }
  void SetLowerParticles(const ui::TStringList* value);
  ui::TStringList* KnownSpellings() const { return FKnownSpellings.get(); }
  void SetKnownSpellings(const ui::TStringList* value);

  // Formats the whole text as if it had been typed, as one step that undo takes back; the caret goes right
  // after its last character, wherever the formatting moved it. Characters that undo gave back are
  // formatted too.
  void FormatText();

  // Splits the name in the control into its linked edits; with RemoveGreeting or RemoveSuffix it also
  // rewrites the control's own text (through UpdateText, so the formatting runs on the result).
  void SplitName();

  // Sets the text when it differs from the current one (exact comparison); Change runs once, nested.
  void UpdateText(const std::string& newText);
  // The selection as start and end offsets from 0. Throws EInvalidOperation without a parent window.
  ui::TSelRange GetSelRange();
  void SetSelRange(int start, int end);

  // Blank handling, governed by StripSpaces (without it both give their argument back unchanged).
  // CollapseSpaces reduces every run of blanks to one and leaves its argument equal to its result;
  // TrimLeadingSpaces drops the leading blanks and leaves its argument alone.
  std::string CollapseSpaces(std::string& text) const;
  std::string TrimLeadingSpaces(const std::string& text) const;

protected:
  void KeyDown(std::uint16_t& key, ui::TShiftState shift) override;
  void KeyPress(char32_t& key) override;
  void Change() override;
  void Notification(ui::TComponent* component, ui::TOperation operation) override;
  // The formatting passes that the latest change of the text ran (0 when it was not formatted).
  int FormatPasses() const { return FLastPasses; }

private:
  // What the key being handled does to the text, as the key hooks saw it: set by KeyDown and KeyPress and
  // used by the change that the key makes, with the selection before it.
  struct TKeyState {
    zelbran::TChangeKind Kind = zelbran::TChangeKind::Inserted;
    bool Pending = false;
    bool Shortcut = false;
    ui::TSelRange Sel;
  };

  void SetLink(ui::TEdit*& field, ui::TEdit* value, const char* property);
  bool IsLinked(const ui::TEdit* edit) const;
  void FillAbout();
  // Gives the engine the control's switches and lists when they differ from what it has.
  void SyncEngineSettings();
  // Applies what the engine made of a change: its rewrites as undoable edits, then the caret.
  void ApplyFormatting(const zelbran::TTypingResult& result, bool undoOrRedo);

  bool FWriting = false;
  int FLastPasses = 0;
  // The text as the latest change left it, which the engine is told the next change started from.
  std::string FLastText;
  TKeyState FKey;
  zelbran::TTypingEngine FEngine;

  std::unique_ptr<ui::TStringList> FAbout;
  bool FAutoFormat = true;
  bool FStripSpaces = true;
  bool FRemoveSuffix = false;
  bool FRemoveGreeting = false;
  ui::TEdit* FFirstNameParsedField = nullptr;
  ui::TEdit* FLastNameParsedField = nullptr;
  ui::TEdit* FGreetingParsedField = nullptr;
  ui::TEdit* FSuffixParsedField = nullptr;
  ui::TEdit* FMiddleNameParsedField = nullptr;
  ui::TEdit* FNicknameParsedField = nullptr;
  std::unique_ptr<ui::TStringList> FGreetingParser;
  std::unique_ptr<ui::TStringList> FSuffixParser;
  std::unique_ptr<ui::TStringList> FParticleParser;
  std::unique_ptr<ui::TStringList> FLowerParticles;
  std::unique_ptr<ui::TStringList> FKnownSpellings;
  // The stamps of the five lists above as the engine last got them.
  std::array<std::uint64_t, 5> FEngineStamps{};
  bool FFixCapitals = true;
  std::string FLocale;
};
