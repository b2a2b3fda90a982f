// The typing engine: formats a name while it is typed into an edit box, with no widget behind it.
#pragma once

#include "ZelbranCoreExport.h"

#include <string>
#include <string_view>
#include <vector>

namespace zelbran {

// The switches and word lists of a face. Lists hold one entry a string.
struct ZELBRAN_CORE_EXPORT TTypingSettings {
  bool AutoFormat = true, StripSpaces = true, FixCapitals = true;
  std::vector<std::string> Greetings, Suffixes, Particles, LowerParticles, KnownSpellings;
  std::string Locale;  // ICU locale id; "" = ICU's root

  bool operator==(const TTypingSettings&) const = default;
};

// What the edit box has just done to its text.
enum class TChangeKind { Typed, Backspace, Delete, Inserted, Undo, Redo, Program };

// A text and its selection, offsets in code points from 0 (SelStart <= SelEnd; the caret when equal).
struct ZELBRAN_CORE_EXPORT TTextState {
  std::string Text;
  int SelStart = 0;
  int SelEnd = 0;
};

// One rewrite, its own undo step, applied in order after the change.
struct ZELBRAN_CORE_EXPORT TRewriteStep {
  int Start = 0, End = 0;  // code points [Start, End) of the text as the previous step left it
  std::string Replacement;
  int Caret = 0;  // the caret after this step
};

// What the engine makes of a change: the text after formatting, the caret, and the rewrites to apply
// (empty: nothing to do). Rewrites counts the rules that rewrote the text; Passes the formatting passes
// run (0: the change was not formatted). A face that reports each rewrite as a change of its own reads
// Rewrites and RewritesReported.
struct ZELBRAN_CORE_EXPORT TTypingResult {
  std::string Text;
  int Caret = 0;
  std::vector<TRewriteStep> Steps;
  int Rewrites = 0;
  int Passes = 0;
  // False when the last key was typed at the very start of the text: then the rewrites of a chain of
  // write-backs would each have met a pass that ended at once, and are not reported.
  bool RewritesReported = true;
};

class TWorkingCopy;

// Formats the text of one edit box as the user changes it. The face tells it of every change its edit box
// has made (typing, deleting, inserting a run, undo and redo, a text set by the program), whether or not
// AutoFormat is on, and applies the rewrites that it returns as undoable edits of the box, without telling
// the engine of those edits again. The engine keeps the bookkeeping that formatting needs across changes:
// whether the last key deleted, where the selection started at the last typed key, the characters that undo
// gave back (which the formatting leaves as they are) and the latest rewrites, so that undo and redo of one
// put the caret where it stood. One engine serves one edit box; it is not shared between threads.
class ZELBRAN_CORE_EXPORT TTypingEngine {
public:
  TTypingEngine();
  ~TTypingEngine();
  TTypingEngine(const TTypingEngine&) = delete;
  TTypingEngine& operator=(const TTypingEngine&) = delete;

  void SetSettings(TTypingSettings settings);
  const TTypingSettings& Settings() const { return FSettings; }

  // A change the edit box has just applied: the text and selection before it, the text and caret after it.
  // Returns the text after formatting, the caret, and the rewrites to apply (empty: nothing to do).
  TTypingResult Change(const TTextState& before, const TTextState& after, TChangeKind kind);
  // Forgets the bookkeeping (a new text set by the program).
  void Reset();

  // One formatting pass runs again while the one before it changed the text, at most this many times.
  // Names need two or three; only contrived texts (a chain of trailing ", " that each pass shortens by
  // one) reach the bound, which is a safety net.
  static constexpr int kMaxPasses = 8;

private:
  // A rewrite that the engine gave out: what it replaced (the lengths of the text before and after it, and
  // of the parts it left alone at either end) and the caret before and after it.
  struct TRewrite {
    int Front = 0;
    int Back = 0;
    int LengthBefore = 0;
    int LengthAfter = 0;
    int CaretBefore = 0;
    int CaretAfter = 0;
  };

  // Moves the kept characters along with a change and, for undo and redo, returns the caret that a rewrite
  // taken back or given again puts back (-1: none).
  int FollowChange(const std::u32string& before, const std::u32string& after, TChangeKind kind);
  TTypingResult Format(const std::u32string& text, int selStart, int selEnd);
  bool FormatPass(TWorkingCopy& w, int& caret, int& writes);
  void Remember(const std::u32string& before, const TWorkingCopy& w, int caretBefore, TTypingResult& result);

  TTypingSettings FSettings;
  std::vector<std::u32string> FSuffixes;  // the entries of 2 to 4 characters that the suffix rule tries

  bool FDeleting = false;
  int FKeySelStart = 0;
  std::vector<int> FKept;
  std::vector<TRewrite> FUndoable;
  std::vector<TRewrite> FRedoable;
};

// The whole name formatted as if it had been typed key by key into an empty box.
ZELBRAN_CORE_EXPORT std::string FormatName(std::string_view text, const TTypingSettings& settings);

}  // namespace zelbran
