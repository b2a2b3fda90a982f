// Tests of the locale comparison: pinned locales, sort keys that agree with it, and the locale lookup.
#include "ui/core/LocaleCollator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace ui {
namespace {

// One row says whether two UTF-8 texts count as equal under a locale. The same rows drive the test
// of Equal and the test of Key, so the two cannot drift apart unnoticed.
struct EqualCase {
  const char* Locale;
  const char* Left;
  const char* Right;
  bool Equal;
};

// "C" and "POSIX" are the trap: left to ICU they become en_US_POSIX, which tells "MR." from "mr.".
const EqualCase kEqualCases[] = {
    {"en_US", "MR.", "mr.", true},
    {"en_US.UTF-8", "MR.", "mr.", true},
    {"C", "MR.", "mr.", true},
    {"C.UTF-8", "MR.", "mr.", true},
    {"POSIX", "MR.", "mr.", true},
    {"", "MR.", "mr.", true},
    {"en_US", "Mr", "Mr.", false},
    {"en_US", "Dr", "Dr.", false},
    {"en_US", "Mr.", "Mrs.", false},
    {"en_US", "", "", true},
    {"en_US", "", "Mr", false},
    // Accents are a secondary difference and count; the same accent composed or combined does not.
    {"en_US", "Jos\xC3\xA9", "Jose", false},
    {"en_US", "JOS\xC3\x89", "jos\xC3\xA9", true},
    {"en_US", "Jos\xC3\xA9", "Jose\xCC\x81", true},
    {"en_US", "\xC5\x81ukasz", "\xC5\x82UKASZ", true},
    {"en_US", "a\xCC\xA3\xCC\x82", "A\xCC\x82\xCC\xA3", true},
    // Turkish: dotted capital İ pairs with i, dotless capital I with ı.
    {"tr_TR", "\xC4\xB0", "i", true},
    {"tr_TR", "I", "i", false},
    {"tr_TR", "I", "\xC4\xB1", true},
    {"tr_TR.UTF-8", "\xC4\xB0stanbul", "istanbul", true},
    {"en_US", "I", "i", true},
    {"en_US", "\xC4\xB0", "i", false},
    // Ill-formed UTF-8 is read as U+FFFD, so it equals U+FFFD and any other broken sequence.
    {"en_US", "\xFF", "\xEF\xBF\xBD", true},
    {"en_US", "\x80", "\xFE", true},
    {"en_US", "JOS\xC3", "jos\xC3", true},
    {"en_US", "Jos\xC3", "Jos", false},
    {"en_US", "\xF0\x9F\x98", "\xEF\xBF\xBD", true},
};

class LocaleCollatorCases : public ::testing::Test {
protected:
  // Opening a collator costs milliseconds; each locale is opened once for the whole table.
  const LocaleCollator& For(const std::string& locale) {
    auto it = FCollators.find(locale);
    // The first argument is the map key and the second goes to the collator's constructor, so the
    // collator is built in place and need not be copied or moved. Map nodes stay put, so
    // references returned earlier remain valid when further locales are added.
    if (it == FCollators.end()) it = FCollators.try_emplace(locale, locale).first;
    return it->second;
  }

private:
  std::map<std::string, LocaleCollator> FCollators;
};

TEST_F(LocaleCollatorCases, EqualFollowsTheLocale) {
  for (const EqualCase& c : kEqualCases) {
    SCOPED_TRACE(std::string(c.Locale) + ": \"" + c.Left + "\" vs \"" + c.Right + "\"");
    const LocaleCollator& collator = For(c.Locale);
    EXPECT_EQ(collator.Equal(c.Left, c.Right), c.Equal);
    // The swapped call checks that equality does not depend on the order of the arguments.
    EXPECT_EQ(collator.Equal(c.Right, c.Left), c.Equal);
  }
}

TEST_F(LocaleCollatorCases, KeysAgreeWithEqual) {
  for (const EqualCase& c : kEqualCases) {
    SCOPED_TRACE(std::string(c.Locale) + ": \"" + c.Left + "\" vs \"" + c.Right + "\"");
    const LocaleCollator& collator = For(c.Locale);
    // This checks both directions: equal texts need identical keys, and texts that differ, such as
    // "Mr" and "Mr.", need different ones.
    EXPECT_EQ(collator.Key(c.Left) == collator.Key(c.Right), c.Equal);
  }
}

TEST_F(LocaleCollatorCases, KeyIntoReusesABufferWithoutLeftovers) {
  const LocaleCollator& collator = For("en_US");
  // The buffer starts full of unrelated bytes, so a key written over its front without resetting
  // the length would leave a tail of x behind. The long text and then the empty one repeat the
  // check for a growing and a shrinking key.
  std::string key(500, 'x');
  collator.KeyInto("Mr.", key);
  EXPECT_EQ(key, collator.Key("MR."));
  std::string longText(1000, 'a');
  collator.KeyInto(longText, key);
  EXPECT_EQ(key, collator.Key(std::string(1000, 'A')));
  collator.KeyInto("", key);
  EXPECT_EQ(key, collator.Key(""));
}

TEST(LocaleCollatorTest, NormalisesPosixNames) {
  // The encoding after the dot and the modifier after the at sign are dropped, so
  // "de_DE.UTF-8@euro" gives "de_DE". What is then empty, C or POSIX becomes "root"; ".UTF-8" gets
  // there because nothing stands before its dot.
  const std::pair<const char*, const char*> cases[] = {
      {"en_US", "en_US"},       {"de_DE.UTF-8@euro", "de_DE"}, {"sr_RS@latin", "sr_RS"}, {"tr_TR.ISO-8859-9", "tr_TR"},
      {"C", "root"},            {"C.UTF-8", "root"},           {"POSIX", "root"},        {"", "root"},
      {".UTF-8", "root"},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(LocaleCollator::NormaliseLocaleName(name), expected) << name;
  // The constructor normalises its argument too, so callers may pass a raw environment value.
  EXPECT_EQ(LocaleCollator("C.UTF-8").LocaleName(), "root");
}

// Sets the three locale variables for one test and puts back what was there before.
class LocaleEnvironment {
public:
  // An empty optional means the variable is unset, while an optional holding "" sets it to an
  // empty text; the lookup tests need both. The environment belongs to the whole process, so no
  // other thread may read it meanwhile.
  LocaleEnvironment(std::optional<std::string> all, std::optional<std::string> collate, std::optional<std::string> lang) {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      // The value is copied because a later setenv may invalidate the pointer from getenv. All
      // three are saved before the first one is changed.
      FSaved[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }
    Set("LC_ALL", all);
    Set("LC_COLLATE", collate);
    Set("LANG", lang);
  }
  // Variables that did not exist before were saved as nullopt, so Set removes them again instead
  // of leaving them empty.
  ~LocaleEnvironment() {
    for (const auto& [name, value] : FSaved) Set(name.c_str(), value);
  }
  // A copy would restore the environment a second time, possibly over values set in between.
  LocaleEnvironment(const LocaleEnvironment&) = delete;
  LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

private:
  static void Set(const char* name, const std::optional<std::string>& value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }

  static constexpr const char* kNames[] = {"LC_ALL", "LC_COLLATE", "LANG"};
  std::map<std::string, std::optional<std::string>> FSaved;
};

TEST(LocaleCollatorTest, ResolvesTheLocaleFromTheEnvironment) {
  struct EnvironmentCase {
    std::optional<std::string> All, Collate, Lang;
    const char* Expected;
  };
  // LC_ALL wins over LC_COLLATE, which wins over LANG. An empty value counts as unset, so "" in
  // LC_ALL lets tr_TR through, but POSIX is a real choice and gives "root" even though LANG names
  // en_US.
  const EnvironmentCase cases[] = {
      {"de_DE.UTF-8@euro", "tr_TR.UTF-8", "en_US.UTF-8", "de_DE"},
      {std::nullopt, "tr_TR.UTF-8", "en_US.UTF-8", "tr_TR"},
      {"", "tr_TR.UTF-8", "en_US.UTF-8", "tr_TR"},
      {std::nullopt, std::nullopt, "en_GB.UTF-8", "en_GB"},
      {std::nullopt, "", "en_GB.UTF-8", "en_GB"},
      {std::nullopt, std::nullopt, "C.UTF-8", "root"},
      {"POSIX", std::nullopt, "en_US.UTF-8", "root"},
      {std::nullopt, std::nullopt, std::nullopt, "root"},
  };
  for (const EnvironmentCase& c : cases) {
    // Built inside the loop, so each row's variables are put back before the next row saves and
    // sets its own.
    LocaleEnvironment environment(c.All, c.Collate, c.Lang);
    EXPECT_EQ(LocaleCollator::ResolveLocaleFromEnvironment(), c.Expected)
        << "LC_ALL=" << c.All.value_or("(unset)") << " LC_COLLATE=" << c.Collate.value_or("(unset)")
        << " LANG=" << c.Lang.value_or("(unset)");
  }
}

TEST(LocaleCollatorTest, DefaultIgnoresCaseOfAGreeting) {
  EXPECT_TRUE(SameTextLocale("MR.", "mr."));
  EXPECT_FALSE(SameTextLocale("Mr", "Mr."));
  // Equal addresses show that the default collator is one shared object and is not opened anew on
  // each call.
  EXPECT_EQ(&LocaleCollator::Default(), &LocaleCollator::Default());
}

}  // namespace
}  // namespace ui
