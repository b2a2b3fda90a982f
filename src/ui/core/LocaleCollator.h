// The layer's case-insensitive text comparison by the user's locale (ICU collation at secondary strength).
#pragma once

#include "ZelbranCoreExport.h"

#include <memory>
#include <string>
#include <string_view>

struct UCollator;

namespace ui {

// Compares texts as the user's locale does when letter case is ignored: ICU collation at secondary
// strength, so "MR." equals "mr." while "Mr" and "Mr." differ, and under Turkish rules "İ" equals "i"
// while "I" does not. Canonically equivalent texts (precomposed or combining accents) compare equal.
//
// Any bytes are accepted: every ill-formed UTF-8 sequence is read as U+FFFD, never an error, so two
// different broken sequences compare equal to each other. Texts longer than 2^31-1 bytes are compared
// by their first 2^31-1 bytes (ICU counts in 32-bit lengths).
//
// The ICU collator is opened once in the constructor (about 2 ms) and only read afterwards, so Equal
// and Key may run on several threads at once. Default() is made on first use and lives until exit.
class ZELBRAN_CORE_EXPORT LocaleCollator {
public:
  // A POSIX or ICU locale name such as "tr_TR", "de_DE.UTF-8@euro" or "C"; see NormaliseLocaleName.
  // Throws ui::Exception when ICU cannot open any collation (missing ICU data).
  explicit LocaleCollator(const std::string& localeName);
  ~LocaleCollator();
  LocaleCollator(const LocaleCollator&) = delete;
  LocaleCollator& operator=(const LocaleCollator&) = delete;

  // The collator of the user's default locale (ResolveLocaleFromEnvironment), made once, lazily.
  static LocaleCollator& Default();
  // LC_ALL, then LC_COLLATE, then LANG (the first that is set and not empty), normalised.
  static std::string ResolveLocaleFromEnvironment();
  // Drops ".codeset" and "@modifier"; "C", "POSIX" and the empty name become "root".
  static std::string NormaliseLocaleName(std::string_view name);

  bool Equal(std::string_view a, std::string_view b) const;
  // A sort key: Key(a) == Key(b) exactly when Equal(a, b).
  std::string Key(std::string_view s) const;
  // As Key, written into `key` so that a caller in a loop can reuse its buffer.
  void KeyInto(std::string_view s, std::string& key) const;
  // The normalised locale name the collator was opened for ("root" for C and POSIX).
  const std::string& LocaleName() const { return FLocaleName; }

private:
  struct CollatorCloser {
    void operator()(UCollator* collator) const;
  };

  std::string FLocaleName;
  std::unique_ptr<UCollator, CollatorCloser> FCollator;
};

// Equal by LocaleCollator::Default(): the greeting and suffix test of the name-entry control.
ZELBRAN_CORE_EXPORT bool SameTextLocale(std::string_view a, std::string_view b);

}  // namespace ui
