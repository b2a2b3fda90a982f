// The typing engine: formats a name while it is typed into an edit box, with no widget behind it.
#pragma once

#include "ZelbranCoreExport.h"

#include <memory>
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
class TNameCaser;

// Formats the text of one edit box as the user changes it: the structural rules (a surname typed first and
// ended by a comma goes behind the given name; suffixes typed first go behind the name) and the casing, by
// TNameCaser, of the words that the change touched, of the first word and of the words before and after the
// caret (whose place in the name the change may have altered: "Pieter Van" becomes "Pieter van " at the
// blank, "Van Dijk" becomes "P van Dijk" when a given name is typed in front of it).
// A capital that the user typed or pasted is never lowered, unless the name as it came holds no small
// letter and FixCapitals is on: then the whole name is cased. An inserted run is formatted as if its
// characters had been typed one by one, in one rewrite. A text set by the program gets the structural
// rules and the casing of its first word only.
//
// The face tells the engine of every change its edit box has made (typing, deleting, inserting a run, undo
// and redo, a text set by the program), whether or not AutoFormat is on, and applies the rewrites that it
// returns as undoable edits of the box, without telling the engine of those edits again. The engine keeps
// the bookkeeping that formatting needs across changes: whether the last key deleted, where the selection
// started at the last typed key, the characters that undo gave back (left as they are), the letters whose
// case the formatting set (which it may set again, unlike the user's own), and the latest rewrites, so that
// undo and redo of one put the caret where it stood. Reset() forgets it all, for a text set anew. One
// engine serves one edit box; it is not shared between threads.
class ZELBRAN_CORE_EXPORT TTypingEngine {
public:
  TTypingEngine();
  ~TTypingEngine();
  TTypingEngine(const TTypingEngine&) = delete;
  TTypingEngine& operator=(const TTypingEngine&) = delete;

  void SetSettings(TTypingSettings settings);
  const TTypingSettings& Settings() const { return FSettings; }

  // A change the edit box has just applied: the text and selection before it, the text and caret after it.
  // After an edit of the user only the caret (after.SelEnd) counts: an input method's commit over the
  // selected characters before the caret leaves them selected in some edit boxes, the caret at their end.
  // Returns the text after formatting, the caret, and the rewrites to apply (empty: nothing to do).
  TTypingResult Change(const TTextState& before, const TTextState& after, TChangeKind kind);
  // Forgets the bookkeeping (a new text set by the program).
  void Reset();
  // The whole text formatted as if it had been typed into an empty box, on request, as one rewrite; the
  // caret goes right after its last character, wherever the rules moved it. Characters that undo gave
  // back are formatted too.
  TTypingResult FormatText(const TTextState& state);

  // One formatting pass runs again while the one before it changed the text, at most this many times.
  // Names need two or three; only contrived texts (a chain of trailing ", " that each pass shortens by
  // one) reach the bound, which is a safety net.
  static constexpr int kMaxPasses = 8;

  // One run of the rules over a working copy (TypingEngine.cpp).
  struct TPass;

private:
  // A rewrite that the engine gave out: what it replaced (the lengths of the text before and after it, and
  // of the parts it left alone at either end), the caret before and after it, and the letters of the
  // rewritten range whose case the formatting set (offsets from the range's start), for redo.
  struct TRewrite {
    int Front = 0;
    int Back = 0;
    int LengthBefore = 0;
    int LengthAfter = 0;
    int CaretBefore = 0;
    int CaretAfter = 0;
    std::vector<int> Cased;
  };
  // What a change wrote: the text after it but its first Front and last Back code points.
  struct TChanged {
    int Front = 0;
    int Back = 0;
  };
  // Moves the bookkeeping along with a change and, for undo and redo, returns the caret that a rewrite
  // taken back or given again puts back (-1: none).
  int FollowChange(const std::u32string& before, const std::u32string& after, TChanged changed, TChangeKind kind);
  // `text` is `utf8` as code points.
  TTypingResult Format(std::u32string text, const std::string& utf8, int selStart, int selEnd, TChangeKind kind,
                       TChanged changed);
  // Runs the structural passes until one changes nothing, within the bound.
  void RunPasses(TPass& p);
  void StructuralPass(TPass& p);
  // Types the characters of `run` at the caret one by one, with the structural passes after each; those at
  // the offsets `cased` (sorted) come in with their case set by the formatting.
  // `dotted`: those of them that are a capital "I" written for a small "i" under Turkish rules.
  void TypeRun(TPass& p, std::u32string_view run, const std::vector<int>& cased = {},
               const std::vector<int>& dotted = {});
  // Cases the words that the spans [from, to) touch; true when a letter changed. Unless `fixCapitals`, a
  // capital that did not come from the formatting is not lowered. Characters that undo gave back stay.
  // `typing` is the word whose end is being typed, which is not yet read as initials.
  bool CaseWords(TWorkingCopy& w, std::vector<std::pair<int, int>> spans, bool fixCapitals,
                 std::pair<int, int> typing = {-1, -1}) const;
  // The cased form of the words [from, to) of the text (whole words), worked out in enough of the text
  // around them.
  std::u32string CasedSpan(const std::u32string& text, int from, int to) const;
  // The suffix words that the rules moved behind the name, cased as suffixes; true when a letter changed.
  // Unless `fixCapitals`, a capital that did not come from the formatting is not lowered.
  bool CaseSuffixWords(TWorkingCopy& w, bool fixCapitals) const;
  void Remember(const std::u32string& before, const TWorkingCopy& w, int caretBefore, TTypingResult& result);

  TTypingSettings FSettings;
  std::unique_ptr<TNameCaser> FCaser;
  std::vector<std::u32string> FSuffixes;  // the suffix entries without periods, compared in capitals

  bool FDeleting = false;
  int FKeySelStart = 0;
  // The first word was cased since the settings last changed.
  bool FFirstWordCased = false;
  // Code-point offsets, sorted: the characters that undo gave back, which the formatting leaves as they are,
  // and the letters whose case the formatting set (small for capital or capital for small, against the
  // character that came in).
  std::vector<int> FKept;
  std::vector<int> FCased;
  // Under casing rules where "I" is the capital of "ı" (FDotless), the capitals "I" among FCased that came as
  // a small "i" (the Roman numerals are in Latin capitals).
  bool FDotless = false;
  std::vector<int> FDotted;
  std::vector<TRewrite> FUndoable;
  std::vector<TRewrite> FRedoable;
};

// The ICU locale of the environment for letter case: LC_ALL, then LC_CTYPE, then LANG (the first that is set
// and not empty), without codeset and modifier; "" (ICU's root) for C, POSIX or none.
ZELBRAN_CORE_EXPORT std::string LocaleFromEnvironment();

// The whole name formatted as if it had been typed key by key into an empty box.
ZELBRAN_CORE_EXPORT std::string FormatName(std::string_view text, const TTypingSettings& settings);

}  // namespace zelbran
