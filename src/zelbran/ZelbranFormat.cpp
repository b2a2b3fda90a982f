// TZelbran's formatting while the user types: the key hooks and Change describe each change of the text to
// the typing engine and apply what it returns through the edit box's own undoable edits.
#include "Zelbran.h"

#include "ui/controls/Keys.h"
#include "ui/core/Utf8.h"

#include <algorithm>
#include <array>
#include <utility>

void TZelbran::KeyDown(std::uint16_t& key, ui::TShiftState shift) {
  // A key that types no character but changes the text (Ctrl+V) inserts what it brings.
  FKey.Kind = key == ui::VK_BACK     ? zelbran::TChangeKind::Backspace
              : key == ui::VK_DELETE ? zelbran::TChangeKind::Delete
                                     : zelbran::TChangeKind::Inserted;
  FKey.Pending = true;
  // Ctrl without Alt (which AltGr gives) makes a shortcut, whatever character the key carries.
  FKey.Shortcut = shift.Contains(ui::TShift::ssCtrl) && !shift.Contains(ui::TShift::ssAlt);
  FKey.Sel = GetSelRange();
  ui::TEdit::KeyDown(key, shift);
}

void TZelbran::KeyPress(char32_t& key) {
  // A control character (Ctrl+V gives one) types nothing: the key's change is what KeyDown said.
  if (key >= 32 && key != 127 && !FKey.Shortcut) FKey.Kind = zelbran::TChangeKind::Typed;
  FKey.Pending = true;
  FKey.Sel = GetSelRange();
  ui::TEdit::KeyPress(key);
}

void TZelbran::SyncEngineSettings() {
  const zelbran::TTypingSettings& now = FEngine.Settings();
  // The lists' stamps tell whether their lines are those the engine has, without comparing the lines
  // on every key.
  const std::array<std::uint64_t, 5> stamps{FSuffixParser->Stamp(), FGreetingParser->Stamp(),
                                            FParticleParser->Stamp(), FLowerParticles->Stamp(),
                                            FKnownSpellings->Stamp()};
  if (now.AutoFormat == FAutoFormat && now.StripSpaces == FStripSpaces && now.FixCapitals == FFixCapitals &&
      now.Locale == FLocale && stamps == FEngineStamps)
    return;
  FEngineStamps = stamps;
  zelbran::TTypingSettings settings;
  settings.AutoFormat = FAutoFormat;
  settings.StripSpaces = FStripSpaces;
  settings.FixCapitals = FFixCapitals;
  settings.Locale = FLocale;
  settings.Suffixes = FSuffixParser->Lines();
  settings.Greetings = FGreetingParser->Lines();
  settings.Particles = FParticleParser->Lines();
  settings.LowerParticles = FLowerParticles->Lines();
  settings.KnownSpellings = FKnownSpellings->Lines();
  FEngine.SetSettings(std::move(settings));
}

// Every change of the text reaches OnChange at least once. A formatted change raises it as many times as
// a chain of write-backs, each reported at once, would have: once for the change, and once for each rewrite
// unless the key was typed at the very start.
void TZelbran::Change() {
  if (FWriting) return;  // the formatting's own write: it reports the change itself
  const std::string text = Text();
  const std::string before = std::exchange(FLastText, text);
  FLastPasses = 0;
  int reports = 1;
  // A text read from a stored layout is kept as stored: formatting is for what the user types, and it
  // would ask for the selection, making the windows of a form that is still being read.
  if (!Loading()) {
    try {
      const ui::TSelRange sel = GetSelRange();
      zelbran::TChangeKind kind = zelbran::TChangeKind::Program;
      ui::TSelRange was{0, 0};
      switch (ChangeOrigin()) {
        case ui::TChangeOrigin::coUndo: kind = zelbran::TChangeKind::Undo; break;
        case ui::TChangeOrigin::coRedo: kind = zelbran::TChangeKind::Redo; break;
        case ui::TChangeOrigin::coProgram: break;
        case ui::TChangeOrigin::coUser:
          // A change without a key (a drop, the context menu's paste) inserts a run.
          kind = FKey.Pending ? FKey.Kind : zelbran::TChangeKind::Inserted;
          if (FKey.Pending) was = FKey.Sel;
          break;
      }
      const bool keyed = FKey.Pending;
      FKey.Pending = false;
      // A key whose character was swallowed leaves its hooks' word behind: a change of more than one character
      // that follows is an insertion.
      if (kind == zelbran::TChangeKind::Typed && ui::CodePointCount(text) > ui::CodePointCount(before) + 1)
        kind = zelbran::TChangeKind::Inserted;
      // Without a key, a change that only shortened the text deleted a selection (a composition begun over it).
      if (!keyed && kind == zelbran::TChangeKind::Inserted && ui::CodePointCount(text) < ui::CodePointCount(before))
        kind = zelbran::TChangeKind::Delete;
      SyncEngineSettings();
      const zelbran::TTypingResult result =
          FEngine.Change({before, was.Start, was.End}, {text, sel.Start, sel.End}, kind);
      FLastPasses = result.Passes;
      if (result.RewritesReported) reports += result.Rewrites;
      ApplyFormatting(result, kind == zelbran::TChangeKind::Undo || kind == zelbran::TChangeKind::Redo);
    } catch (const ui::Exception&) {
      // No window can be had for the control: the change goes unformatted.
    }
  }
  for (int i = 0; i < reports; ++i) ui::TEdit::Change();
}

// Each rewrite goes in as a replacement of its range, which the user can undo in one step; the caret goes
// where the engine puts it. After undo and redo the caret goes where the engine puts it too, with nothing
// selected; other changes that the engine leaves alone keep the edit box's selection.
void TZelbran::ApplyFormatting(const zelbran::TTypingResult& result, bool undoOrRedo) {
  for (const zelbran::TRewriteStep& step : result.Steps) {
    FWriting = true;
    struct TDone {
      bool& Writing;
      ~TDone() { Writing = false; }
    } done{FWriting};
    SetSelRange(step.Start, step.End);
    SetSelText(step.Replacement);
  }
  if (!result.Steps.empty()) FLastText = Text();
  const ui::TSelRange sel = GetSelRange();
  if (!result.Steps.empty() || (undoOrRedo && (sel.Start != result.Caret || sel.End != result.Caret)))
    SetSelRange(result.Caret, result.Caret);
}

void TZelbran::FormatText() {
  const ui::TSelRange sel = GetSelRange();
  SyncEngineSettings();
  const std::string text = Text();
  const zelbran::TTypingResult result = FEngine.FormatText({text, sel.Start, sel.End});
  ApplyFormatting(result, false);
  // The rewrite is the control's own edit: it is reported as one change.
  if (!result.Steps.empty()) ui::TEdit::Change();
}
