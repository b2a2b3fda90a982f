// The name split: a full name into greeting, first, middle and last name and suffix, with no widget involved.
#pragma once

#include "ZelbranCoreExport.h"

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

// The control's default word lists, in their order (data/control-*.txt, built in): 18 greetings (the
// tenth is "Dr", so that "Dr" is recognised as "Mr" is), 15 suffixes and 27 particles.
ZELBRAN_CORE_EXPORT const std::vector<std::string>& DefaultGreetings();
ZELBRAN_CORE_EXPORT const std::vector<std::string>& DefaultSuffixes();
// The surname particles ("de", "van", "St.") that belong to the last name they stand in front of.
ZELBRAN_CORE_EXPORT const std::vector<std::string>& DefaultParticles();
// The rich lists (data/{greetings,suffixes,particles}.txt, built in): titles of many uses and
// languages, credentials and honours, more particles. ZelbranEdit and zelbran-split split with these.
ZELBRAN_CORE_EXPORT const std::vector<std::string>& RichGreetings();
ZELBRAN_CORE_EXPORT const std::vector<std::string>& RichSuffixes();
ZELBRAN_CORE_EXPORT const std::vector<std::string>& RichParticles();
// Common given names of many cultures (data/given-names.txt, built in), which tell a given name after
// a comma ("Garcia Lopez, Maria") from a remark ("John Smith, Sales Manager").
ZELBRAN_CORE_EXPORT const std::vector<std::string>& DefaultGivenNames();
// A matcher of DefaultGivenNames by ui::LocaleCollator::Default(), made on first use and kept; like
// any matcher, for one thread at a time (the user-interface thread's faces share it).
ZELBRAN_CORE_EXPORT const WordMatcher& DefaultGivenNameMatcher();
// The split's own word classes (data/greeting-modifiers.txt, greeting-styles.txt, small-particles.txt,
// built in), the same whatever lists a face splits with: words that join a greeting run only in front
// of a greeting ("Her", "Vice", "Right"); forms of address that are a greeting behind such a word
// ("Majesty", "Grace"); particles only in small letters, whose capitalised word is a given name ("ben").
ZELBRAN_CORE_EXPORT const std::vector<std::string>& GreetingModifiers();
ZELBRAN_CORE_EXPORT const std::vector<std::string>& GreetingStyles();
ZELBRAN_CORE_EXPORT const std::vector<std::string>& SmallParticles();
// The entries of a word list text, one a line (LF or CR LF); blank lines and lines starting with '#'
// are left out.
ZELBRAN_CORE_EXPORT std::vector<std::string> ListLines(std::string_view text);

// What the split reads besides the text. A missing matcher is an empty list. The matchers are only
// read (apart from their memo), and must outlive the call. Suffixes is meant to be built with
// WordMatcher::IgnoringPeriods, so that "Esq." finds "Esq" and "Ph.D." finds "Phd".
struct ZELBRAN_CORE_EXPORT SplitSettings {
  bool StripSpaces = true;
  const WordMatcher* Greetings = nullptr;
  const WordMatcher* Suffixes = nullptr;
  const WordMatcher* Particles = nullptr;
  // Given names, for the surname-first reading of a surname of several words.
  const WordMatcher* GivenNames = nullptr;
};

struct ZELBRAN_CORE_EXPORT NameParts {
  std::string Greeting;
  std::string FirstName;
  std::string MiddleName;
  std::string LastName;
  std::string Suffix;
  // Text in quotes or brackets ("Robert "Bobby" Kennedy"), without them; several joined by a blank.
  std::string Nickname;
};

// Everything the control needs to write the linked edits and rewrite its own text. Every part but a
// suffix gathered from two places is a piece of the working text: the input itself with StripSpaces
// off, the input with its blank runs collapsed and the blanks at its ends dropped with StripSpaces on.
// The parts are cut at ASCII separators only, so a multi-byte UTF-8 character is never split, and
// invalid bytes pass through untouched.
struct ZELBRAN_CORE_EXPORT SplitResult {
  NameParts Parts;
  // The working text is empty (the empty text, or blanks only with StripSpaces on): nothing to do,
  // no message, no rewrite.
  bool Empty = false;
  // The working text holds kCreditsPhrase.
  bool Credits = false;
  // Leading words matched the greetings (possibly the empty word, through an empty entry).
  bool GreetingFound = false;
  // The surname stood first: before the first comma ("Smith, John Q."), or in capitals in front of
  // the given names ("KISHIDA Fumio").
  bool SurnameFirst = false;
  // With GreetingFound, the working text without the greeting and the blank after it: what
  // RemoveGreeting writes back, through TrimLeadingSpaces.
  std::string AfterGreeting;
};

// SplitResult as views, for a caller that reads the parts at once and keeps none of them (the
// command-line splitter), so that nothing is copied. Unless Empty, every view, an empty one too,
// points into the working text, or into the scratch text where a suffix had to be joined.
struct ZELBRAN_CORE_EXPORT SplitViews {
  std::string_view Greeting, FirstName, MiddleName, LastName, Suffix, Nickname;
  bool Empty = false;
  bool Credits = false;
  bool GreetingFound = false;
  bool SurnameFirst = false;
};

// Splits a name. Words are separated by single blanks (with StripSpaces off, a double blank makes an
// empty word). The readings, in order:
// - nicknames: text in double quotes (straight or curly), in single quotes around whole words, in
//   parentheses or in brackets is the nickname and leaves the rest of the name (an unmatched quote or
//   bracket is an ordinary character);
// - the text is cut at its commas; in each piece, what follows a slash up to the next comma is no part
//   of the name;
// - the greeting is the run of leading greetings, with "and" or "&" between two of them, as long as a
//   word of the name is left in front of the first comma (two, when the greeting is also a given name:
//   "Prince Harry Windsor" but "Prince Charles"; behind a modifier it is a title, "Crown Prince
//   Frederik"). A greeting is a word of settings.Greetings (or several run together at periods or
//   hyphens: "Lt.Gov.", "Magistrate-Judge"), or a form of address
//   behind a modifier ("His Excellency"), with modifiers in front ("Vice President", "The Rt. Hon.")
//   and "of" [the] and a word behind ("Secretary of State");
// - surname first: what stands in front of the first comma is the surname, suffix words at its end
//   the suffix, when what follows the comma holds a name word and either the surname is one word
//   (with particles, and possibly a second joined by "y", "e" or "i") or what follows has a given-name
//   shape (a given name or an initial first; in a name with no small letter, any word that is no
//   suffix word). It reads "Last, [greeting] First Middle [suffix words], suffix" and "Last, Suffix,
//   First";
// - otherwise in order, with a surname in capitals written first in a name with small letters ("KISHIDA
//   Fumio": a run of words of capitals alone, one of three letters or more with a vowel, in front of a
//   word with small letters that is no particle or joining word, is the last name; "J.R.R. Tolkien" and
//   "TJ Holmes" are not): suffix words at the end of the front (a name word always stays in front of
//   them) start the suffix, which runs on over the comma to the end; the first word is the first name
//   ("John and Jane" when "and" or "&" follows it and two words more; "and Jon" when it is "and",
//   "&" or "of"), the last word with the words that join after it ("Dough and"), the particles right
//   in front of it (never the first name) and a second surname joined by a conjunction is the last
//   name, and the words between are the middle name; a particle in small letters in front of the last
//   name alone starts it ("Mr. de Klerk"), and so does a capitalised one of three letters or more that
//   is no given name ("Ibn Sina"; but "Van Morrison", "Le Duan"). With no particle in front of the last word and with given
//   names at hand, the last particle further in front starts the last name, unless a given name follows
//   it ("José de Sousa Saramago", "pennie von bergen wessels"; but "María del Carmen López").
// A suffix word matches settings.Suffixes, is a Roman numeral from II to XXX in capitals (V and X alone
// excepted, which are initials), an ordinal ("2nd", "4th") or a word with no letter or digit (an
// emoji); at the end, I or V alone behind two words ("Haile Selassie I") or behind one and a greeting
// ("Pope Pius V"), I behind one name of three letters or more ("Elizabeth I"), and a numeral in small
// letters behind two words with no capital letter ("john smith iii"); in a name that has small letters,
// words of two to four capitals behind a suffix word ("Hockney OM CH RA") and one such word alone after
// a comma are credentials. In a name with no small letter, "Y" joins surnames as "y" does. A lone word is the last
// name. Every word reaches exactly one part, but for what the slash drops, and no part begins or ends
// with a blank or a comma (blanks inside a part stay as typed with StripSpaces off).
ZELBRAN_CORE_EXPORT SplitResult Split(std::string_view text, const SplitSettings& settings);
// As Split, written into `result`, whose strings keep their buffers from one call to the next: for a
// caller that splits many names. `text` must not point into `result`.
ZELBRAN_CORE_EXPORT void Split(std::string_view text, const SplitSettings& settings, SplitResult& result);
// As Split, as views into `text`, or into `scratch` when the working text or a joined suffix had to
// be made; they are valid while both are and stay unchanged.
ZELBRAN_CORE_EXPORT SplitViews SplitToViews(std::string_view text, const SplitSettings& settings, std::string& scratch);

// The suffix removal of the control's text, given the text as it stands now (after any greeting
// removal) and the result of splitting the text as it was: when that result has a suffix, the text is
// split again and every piece of the suffix found is cut from the text, with the blanks and the comma
// that introduce it; the rest stays as it stands (its blank runs too), what follows a slash included.
// Gives nothing when nothing is to be cut. The caller applies TrimLeadingSpaces (with StripSpaces) and
// hands the text to UpdateText.
ZELBRAN_CORE_EXPORT std::optional<std::string> CutSuffix(std::string_view controlText, const SplitResult& result,
                                                         const SplitSettings& settings);

}  // namespace zelbran
