// The name split: a full name into greeting, first, middle and last name and suffix, with no widget involved.
#pragma once

#include "zelbran/WordMatcher.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelbran {

// The credits phrase, found anywhere in the working text, case-sensitive; and the message it brings up.
inline constexpr std::string_view kCreditsPhrase = "Riru Duzadid";
inline constexpr std::string_view kCreditsMessage = "Thank you for using the TZelbran component Written by: Pelkarn";
inline constexpr std::string_view kCreditsCaption = "TZelbran Component";

// The control's default word lists, in their order: 18 greetings (the tenth is "Dr", so that "Dr"
// is recognised as "Mr" is), 15 suffixes and 27 particles.
const std::vector<std::string>& DefaultGreetings();
const std::vector<std::string>& DefaultSuffixes();
// The surname particles ("de", "van", "St.") that belong to the last name they stand in front of.
const std::vector<std::string>& DefaultParticles();

// What the split reads besides the text. A missing matcher is an empty list. The matchers are only
// read (apart from their memo), and must outlive the call.
struct SplitSettings {
  bool StripSpaces = true;
  const WordMatcher* Greetings = nullptr;
  const WordMatcher* Suffixes = nullptr;
};

struct NameParts {
  std::string Greeting;
  std::string FirstName;
  std::string MiddleName;
  std::string LastName;
  std::string Suffix;
};

// Everything the control needs to write the linked edits and rewrite its own text. Every part is a
// piece of the working text: the input itself with StripSpaces off, the input with its blank runs
// collapsed with StripSpaces on. The parts are cut at ASCII separators only, so a multi-byte UTF-8
// character is never split, and invalid bytes pass through untouched.
struct SplitResult {
  NameParts Parts;
  // The working text is empty (the empty text, or blanks only with StripSpaces on): nothing to do,
  // no message, no rewrite.
  bool Empty = false;
  // The working text holds kCreditsPhrase.
  bool Credits = false;
  // The first word matched a greeting (possibly the empty word, through an empty entry).
  bool GreetingFound = false;
  // With GreetingFound, the working text after the greeting and its blank: what RemoveGreeting writes
  // back, through TrimLeadingSpaces.
  std::string AfterGreeting;
  // The suffix came from a last word that matched a suffix entry rather than from a comma; SuffixWord
  // is that word, spelt as in the text.
  bool SuffixByWord = false;
  std::string SuffixWord;
};

// SplitResult as views of the working text, for a caller that reads the parts at once and keeps none
// of them (the command-line splitter), so that nothing is copied. Unless Empty, every view, an empty
// one too, points into the working text.
struct SplitViews {
  std::string_view Greeting, FirstName, MiddleName, LastName, Suffix;
  bool Empty = false;
  bool Credits = false;
  bool GreetingFound = false;
  std::string_view AfterGreeting;
  bool SuffixByWord = false;
  std::string_view SuffixWord;
};

// Splits a name. The working text is the input through CollapseSpaces and without a blank at either
// end when settings.StripSpaces, the input as typed otherwise. Its first word is the greeting when it
// matches settings.Greetings, and is then dropped; the next first word is the first name. Of the rest,
// a comma starts the suffix (one blank after it skipped), a slash ends the name, a last word matching
// settings.Suffixes is the suffix when there is no comma, the last remaining word is the last name and
// everything between it and the first name is the middle name. No word of the name is dropped.
SplitResult Split(std::string_view text, const SplitSettings& settings);
// As Split, written into `result`, whose strings keep their buffers from one call to the next: for a
// caller that splits many names. `text` must not point into `result`.
void Split(std::string_view text, const SplitSettings& settings, SplitResult& result);
// As Split, as views into `text`, or into `scratch` when the working text had to be made (a double
// blank with StripSpaces on); they are valid while both are and stay unchanged.
SplitViews SplitToViews(std::string_view text, const SplitSettings& settings, std::string& scratch);

// The suffix removal of the control's text, given the text as it stands now (after any greeting
// removal) and the result of splitting it: the text before its first comma; without a comma, when the
// split found its suffix by word, the text without that last word and the blanks around it (a slash
// part stays). Gives nothing when nothing is to be cut or when result.Empty. The caller applies
// TrimLeadingSpaces (with StripSpaces) and hands the text to UpdateText.
std::optional<std::string> CutSuffix(std::string_view controlText, const SplitResult& result,
                                     const SplitSettings& settings);

}  // namespace zelbran
