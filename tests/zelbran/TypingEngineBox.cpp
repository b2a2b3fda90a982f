// The in-memory edit box of the engine's rule tables.
#include "TypingEngineBox.h"

#include "ui/core/Utf8.h"
#include "zelbran/NameCase.h"
#include "zelbran/NameSplit.h"

#include <QString>

#include <algorithm>
#include <optional>
#include <utility>

namespace testing_support {

namespace {

// Plays a key script against an in-memory text and lets the typing engine rewrite that text after
// each change. Keys cuts the script into tokens; those that change text go through Edit, Restore
// or a direct write, and all three end in Tell, which hands the engine the states before and after
// and applies the steps it answers with. The text is kept as UTF-8, but selection, caret and step
// positions count code points, so each splice decodes first and encodes afterwards: in "😀 a" the
// letter is at position 2, not at byte 5.
std::u32string Decode(std::string_view text) { return QString::fromUtf8(text.data(), text.size()).toStdU32String(); }
std::string Encode(const std::u32string& text) { return QString::fromStdU32String(text).toStdString(); }

}  // namespace

TEngineBox::TEngineBox() : TEngineBox(ControlSettings()) {}

TEngineBox::TEngineBox(zelbran::TTypingSettings settings) { FEngine.SetSettings(std::move(settings)); }

// Fills only the word lists; the other members keep the defaults of TTypingSettings. The result is
// a value, so a caller can alter its own copy before building a box from it.
zelbran::TTypingSettings TEngineBox::ControlSettings() {
  zelbran::TTypingSettings settings;
  const zelbran::TCaseSettings casing = zelbran::TNameCaser::DefaultSettings();
  settings.LowerParticles = casing.LowerParticles;
  settings.KnownSpellings = casing.KnownSpellings;
  settings.Greetings = zelbran::DefaultGreetings();
  settings.Suffixes = zelbran::DefaultSuffixes();
  settings.Particles = zelbran::DefaultParticles();
  return settings;
}

void TEngineBox::Tell(const TState& before, zelbran::TChangeKind kind) {
  FLast = FEngine.Change({before.Text, before.SelStart, before.SelEnd}, {FText, FSelStart, FSelEnd}, kind);
  for (const zelbran::TRewriteStep& step : FLast.Steps) {
    // The state saved here already holds the user's edit, so the first undo takes back the rewrite
    // alone. Typing "a" into an empty box saves "" in Edit and "a" here, then shows "A"; two undos
    // lead back through "a" to "".
    FUndo.push_back({FText, FSelStart, FSelEnd});
    std::u32string t = Decode(FText);
    // Each step applies to the text the step before it left, hence the decoding inside the loop.
    // With "Ann s", a step from 4 to 5 with "S" gives "Ann S".
    t.replace(step.Start, step.End - step.Start, Decode(step.Replacement));
    FText = Encode(t);
    FSelStart = FSelEnd = FAnchor = step.Caret;
  }
  const bool undoOrRedo = kind == zelbran::TChangeKind::Undo || kind == zelbran::TChangeKind::Redo;
  // With no steps, a user's edit or a program write keeps the caret its caller set; undo and redo
  // take the engine's caret even then.
  if (!FLast.Steps.empty() || undoOrRedo) FSelStart = FSelEnd = FAnchor = FLast.Caret;
}

void TEngineBox::Edit(std::u32string replacement, zelbran::TChangeKind kind, int start, int end) {
  const TState before{FText, FSelStart, FSelEnd};
  std::u32string t = Decode(FText);
  t.replace(start, end - start, replacement);
  const std::string next = Encode(t);
  if (next == FText) return;  // an edit that changes nothing is no change
  // Only a real change gets this far, so an edit without effect leaves the redo list intact.
  FUndo.push_back(before);
  FRedo.clear();
  FText = next;
  // The caret goes behind the new run before the engine is told: eight characters put over 4 to 7
  // leave it at 12.
  FSelStart = FSelEnd = FAnchor = start + static_cast<int>(replacement.size());
  Tell(before, kind);
}

void TEngineBox::Restore(std::vector<TState>& from, std::vector<TState>& to, zelbran::TChangeKind kind) {
  if (from.empty()) return;
  const TState before{FText, FSelStart, FSelEnd};
  to.push_back(before);
  // A copy, because pop_back would leave a reference to the last entry dangling.
  const TState state = from.back();
  from.pop_back();
  FText = state.Text;
  FSelStart = FSelEnd = FAnchor = state.SelEnd;
  Tell(before, kind);
}

void TEngineBox::MoveCaret(int to, bool extend) {
  const int length = static_cast<int>(Decode(FText).size());
  to = std::clamp(to, 0, length);
  // A plain move takes the anchor along, which empties the selection; an extending move leaves it
  // as the fixed end. From 7, three steps left with extend select 4 to 7, and one step right then
  // gives 5 to 7.
  if (!extend) FAnchor = to;
  FSelStart = std::min(FAnchor, to);
  FSelEnd = std::max(FAnchor, to);
  FCaretAtStart = extend && to < FAnchor;
}

void TEngineBox::Keys(std::string_view script) {
  using zelbran::TChangeKind;
  while (!script.empty()) {
    auto take = [&](std::string_view name) {
      if (script.substr(0, name.size()) != name) return false;
      script.remove_prefix(name.size());
      return true;
    };
    const int caret = FCaretAtStart ? FSelStart : FSelEnd;
    const int length = static_cast<int>(Decode(FText).size());
    if (take("{BS}")) {
      // With nothing selected at position 0 no edit happens, so the engine is not told and Last()
      // keeps its earlier answer.
      if (FSelStart != FSelEnd)
        Edit(U"", TChangeKind::Backspace, FSelStart, FSelEnd);
      else if (FSelStart > 0)
        Edit(U"", TChangeKind::Backspace, FSelStart - 1, FSelStart);
    } else if (take("{DEL}")) {
      if (FSelStart != FSelEnd)
        Edit(U"", TChangeKind::Delete, FSelStart, FSelEnd);
      else if (FSelStart < length)
        Edit(U"", TChangeKind::Delete, FSelStart, FSelStart + 1);
    } else if (take("{HOME}")) {
      MoveCaret(0, false);
    } else if (take("{END}")) {
      MoveCaret(length, false);
    } else if (take("{LEFT}")) {
      MoveCaret(FSelStart != FSelEnd ? FSelStart : caret - 1, false);
    } else if (take("{RIGHT}")) {
      MoveCaret(FSelStart != FSelEnd ? FSelEnd : caret + 1, false);
    } else if (take("{S-LEFT}")) {
      MoveCaret(caret - 1, true);
    } else if (take("{S-RIGHT}")) {
      MoveCaret(caret + 1, true);
    } else if (take("{UNDO}")) {
      Restore(FUndo, FRedo, TChangeKind::Undo);
    } else if (take("{REDO}")) {
      Restore(FRedo, FUndo, TChangeKind::Redo);
    } else if (const bool program = take("{SET:"); program || take("{PASTE:")) {
      // The run ends at the first closing brace, so it cannot contain one.
      const size_t end = script.find('}');
      const std::u32string run = Decode(script.substr(0, end));
      script.remove_prefix(end + 1);
      if (program) {
        const TState before{FText, FSelStart, FSelEnd};
        const std::string next = Encode(run);
        if (next == FText) continue;
        // A replaced text has no undo history, and starts with the caret at 0.
        FUndo.clear();
        FRedo.clear();
        FText = next;
        FSelStart = FSelEnd = FAnchor = 0;
        Tell(before, TChangeKind::Program);
      } else {
        Edit(run, TChangeKind::Inserted, FSelStart, FSelEnd);
      }
    } else {
      size_t pos = 0;
      const std::optional<char32_t> c = ui::DecodeUtf8(script, pos);
      // At least one byte is dropped even if decoding did not advance, so the loop moves on; a
      // failed decode is typed as U+FFFD. A brace that starts no known token also lands here and
      // is typed as itself.
      script.remove_prefix(std::max<size_t>(pos, 1));
      Edit(std::u32string(1, c.value_or(U'\uFFFD')), TChangeKind::Typed, FSelStart, FSelEnd);
    }
  }
}

void TEngineBox::Preset(std::string_view script) {
  zelbran::TTypingSettings settings = FEngine.Settings();
  const bool autoFormat = settings.AutoFormat;
  settings.AutoFormat = false;
  FEngine.SetSettings(settings);
  // The keys still pass through Edit and Tell, so the engine hears of each change and the undo
  // list grows as usual.
  Keys(script);
  settings.AutoFormat = autoFormat;
  FEngine.SetSettings(settings);
}

}  // namespace testing_support
