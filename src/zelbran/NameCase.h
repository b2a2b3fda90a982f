// Name casing: the letter case that the words of a person's name take, by the rules of names rather than
// of sentences ("Élodie Dupré", "Pieter van Dijk", "Ella Machado", "Tom McBride", "Ann Lee, PhD").
#pragma once

#include "ZelbranCoreExport.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zelbran {

// The settings of the casing. Every list holds one entry a string, compared without regard to case.
// Lists left empty keep no words; TNameCaser's defaults come from the files of data/.
struct ZELBRAN_CORE_EXPORT TCaseSettings {
  // The ICU locale whose case rules apply ("tr" capitalises "i" as "İ", "nl" gives "IJsbrand"); empty: ICU's
  // root locale.
  std::string Locale;
  // Words written in small letters between a given name and the surname ("van", "de", "al", "y").
  std::vector<std::string> LowerParticles;
  // Words with a fixed spelling ("Machado", "DeVito", "PhD"), which they take over every other rule.
  std::vector<std::string> KnownSpellings;
  // The suffix list of the control ("Jr.", "Phd", "MD"): a suffix word at the end of the name takes the
  // letter case of its known spelling, else of its entry here.
  std::vector<std::string> Suffixes;
  // The greetings ("Mr", "Dr"), which are never taken for initials.
  std::vector<std::string> Greetings;
};

// Works out the casing of a name's words from their letters and their place in the name: which word is the
// first, which stand between the given name and the surname, which end the name or follow a comma.
// A caser is made once for a set of settings (it compiles the lists) and is then only read, so one caser
// may serve several threads.
class ZELBRAN_CORE_EXPORT TNameCaser {
public:
  explicit TNameCaser(TCaseSettings settings);
  ~TNameCaser();
  TNameCaser(TNameCaser&&) noexcept;
  TNameCaser& operator=(TNameCaser&&) noexcept;

  const TCaseSettings& Settings() const;
  // Whether the locale's rules give "ı" for "I" and "İ" for "i" (Turkish, Azerbaijani).
  bool DotlessI() const;

  // The settings whose lists hold the defaults shipped in data/ (lower particles, known spellings, the
  // control's suffixes and greetings), in ICU's root locale.
  static TCaseSettings DefaultSettings();

  // `text` with every word that overlaps the code points [from, to) (offsets from 0) given its casing,
  // worked out from its letters as if they had all been typed small, in the context of the whole text.
  // Characters outside those words are left as they are. The result has as many code points as `text`:
  // a letter whose casing would change the count (German "ß" in capitals) is left as it is.
  // Words are separated by white space and commas. An empty range (from == to, a caret) touches the word
  // that the position stands in or at either end of. A blank after the last word tells that the name goes
  // on, so a particle there stands before a surname still to come ("Pieter van "). Besides the words of
  // the range, only a few words at each end of the text are read (the greetings, the given name, the
  // suffixes), so that casing one word does not read every word of a long text.
  std::u32string CaseWords(std::u32string_view text, size_t from, size_t to) const;

  // The whole name cased word by word, as CaseWords over all of it.
  std::u32string CaseName(std::u32string_view text) const;

  // Whether the text holds a letter and no small letter at all ("JOHN SMITH", "O'BRIEN-MCDONALD").
  static bool HasNoSmallLetter(std::u32string_view text);

private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};

}  // namespace zelbran
