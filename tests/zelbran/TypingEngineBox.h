// A plain edit box in memory driven by the typing engine, for the engine's rule tables: keys, inserted runs,
// program writes, undo and redo, each told to the engine the way a face tells it.
#pragma once

#include "zelbran/TypingEngine.h"

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// Text, selection and an undo history of whole states: each edit and each rewrite of the engine is its own
// undo step (a real edit box may merge typed characters; the engine does not rely on either).
class TEngineBox {
public:
  // The settings of a new TZelbran unless others are given.
  TEngineBox();
  explicit TEngineBox(zelbran::TTypingSettings settings);
  static zelbran::TTypingSettings ControlSettings();

  // Runs a key script: plain characters are typed one key each; {BS}, {DEL}, {HOME}, {END}, {LEFT},
  // {RIGHT}, {S-LEFT}, {S-RIGHT} are keys that type none; {UNDO} and {REDO}; {PASTE:text} inserts a run
  // over the selection; {SET:text} is a text set by the program (the caret at 0 afterwards).
  void Keys(std::string_view script);
  // Typed with the formatting switched off, then switched back as it was.
  void Preset(std::string_view script);

  const std::string& Text() const { return FText; }
  int SelStart() const { return FSelStart; }
  int SelEnd() const { return FSelEnd; }
  // The engine's answer to the latest change.
  const zelbran::TTypingResult& Last() const { return FLast; }
  zelbran::TTypingEngine& Engine() { return FEngine; }

private:
  struct TState {
    std::string Text;
    int SelStart;
    int SelEnd;
  };
  void Edit(std::u32string replacement, zelbran::TChangeKind kind, int start, int end);
  void Tell(const TState& before, zelbran::TChangeKind kind);
  void Restore(std::vector<TState>& from, std::vector<TState>& to, zelbran::TChangeKind kind);
  void MoveCaret(int to, bool extend);

  zelbran::TTypingEngine FEngine;
  std::string FText;
  int FSelStart = 0;
  int FSelEnd = 0;
  int FAnchor = 0;
  bool FCaretAtStart = false;  // a selection made leftwards, whose caret is its start
  std::vector<TState> FUndo;
  std::vector<TState> FRedo;
  zelbran::TTypingResult FLast;
};

}  // namespace testing_support
