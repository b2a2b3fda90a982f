// Tests that the word matcher's shortcuts give the collator's answers, and that the split's search for
// short texts agrees with the one for long texts.
#include "zelbran/NameSplit.h"
#include "zelbran/WordMatcher.h"

#include "ui/core/LocaleCollator.h"

#include <gtest/gtest.h>
#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>
#include <unicode/uset.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace zelbran {
namespace {

// The bytes the matcher compares by spelling where the locale leaves them alone.
constexpr std::string_view kSpellingCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.-',/";

bool IsSpellingCharacter(UChar32 c) {
  return c < 128 && kSpellingCharacters.find(static_cast<char>(c)) != std::string_view::npos;
}

// The matcher's spelling classes are exact only because of these facts about ICU's root collation,
// which a new ICU could change: each of the characters is one collation element with a primary and a
// secondary weight, and none of them takes part in an expansion, or in a contraction or prefix made of
// them alone.
TEST(WordMatcherRoot, SpellingCharactersAreSingleElementsOfTheRootCollation) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UCollator, decltype(&ucol_close)> root(ucol_open("root", &status), ucol_close);
  ASSERT_TRUE(U_SUCCESS(status));
  std::unique_ptr<USet, decltype(&uset_close)> contractions(uset_openEmpty(), uset_close);
  std::unique_ptr<USet, decltype(&uset_close)> expansions(uset_openEmpty(), uset_close);
  ucol_getContractionsAndExpansions(root.get(), contractions.get(), expansions.get(), true, &status);
  ASSERT_TRUE(U_SUCCESS(status));

  for (int32_t i = 0; i < uset_getItemCount(contractions.get()); ++i) {
    UChar32 start = 0;
    UChar32 end = 0;
    std::array<UChar, 64> text{};
    status = U_ZERO_ERROR;
    int32_t length = uset_getItem(contractions.get(), i, &start, &end, text.data(),
                                  static_cast<int32_t>(text.size()), &status);
    ASSERT_TRUE(U_SUCCESS(status));
    if (length == 0) continue;
    EXPECT_FALSE(std::all_of(text.begin(), text.begin() + length, [](UChar c) { return IsSpellingCharacter(c); }))
        << "contraction " << i;
  }
  for (char c : kSpellingCharacters) {
    EXPECT_FALSE(uset_contains(expansions.get(), static_cast<unsigned char>(c))) << c;
    UChar text = static_cast<unsigned char>(c);
    std::unique_ptr<UCollationElements, decltype(&ucol_closeElements)> elements(
        ucol_openElements(root.get(), &text, 1, &status), ucol_closeElements);
    ASSERT_TRUE(U_SUCCESS(status));
    int32_t element = ucol_next(elements.get(), &status);
    EXPECT_NE(ucol_primaryOrder(element), 0) << c;
    EXPECT_NE(ucol_secondaryOrder(element), 0) << c;
    EXPECT_EQ(ucol_next(elements.get(), &status), UCOL_NULLORDER) << c;
  }
}

// Words from a small alphabet of letters that locales tailor (Hungarian "cs", Danish "aa", Turkish
// "i", Lithuanian "y"), the name punctuation, and a few bytes outside the spelling characters.
std::vector<std::string> ProbeWords() {
  const std::string alphabet = "aAcCsSiIyYlLhH.-'z,/";
  std::vector<std::string> words{"", "\xC3\xA5", "\xC4\xB1", "\xC4\xB0", "A\xCC\x8A", "Mr\x01", "m1", "\xFF"};
  for (char a : alphabet) {
    words.emplace_back(1, a);
    for (char b : alphabet) {
      words.push_back({a, b});
      for (char c : alphabet) words.push_back({a, b, c});
    }
  }
  for (const std::vector<std::string>* list : {&DefaultGreetings(), &DefaultSuffixes()}) {
    for (std::string word : *list) {
      words.push_back(word);
      std::transform(word.begin(), word.end(), word.begin(),
                     [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
      words.push_back(word + ".");
      words.push_back(word);
      words.push_back(word + word);
    }
  }
  return words;
}

TEST(WordMatcherSpelling, AgreesWithComparingEveryEntryByTheCollator) {
  const std::vector<std::vector<std::string>> lists{
      DefaultGreetings(),
      DefaultSuffixes(),
      // Only spelling characters, so that under the root collation every miss is answered by spelling.
      {"cs", "ccs", "Aa", "ch", "Mr.", "ly", "Lj", "i", "I", "y", "Ii", "sz", "Cs", "cSc"},
      // Entries that cannot be spelt, next to some that can.
      {"\xC3\xA5", "\xC4\xB1", "\xC4\xB0", "cscs", "Mr\x01", "", "Dr.", "Se\xC3\xB1or", "AAA"},
  };
  const std::vector<std::string> words = ProbeWords();
  for (const char* locale : {"root", "en_US", "tr_TR", "hu_HU", "da_DK", "th_TH", "lt_LT", "fr_CA", "ja"}) {
    const ui::LocaleCollator collator(locale);
    for (const std::vector<std::string>& entries : lists) {
      const WordMatcher matcher(entries, collator);
      for (const std::string& word : words) {
        const bool expected = std::any_of(entries.begin(), entries.end(), [&](const std::string& entry) {
          return entry.find(' ') == std::string::npos && collator.Equal(word, entry);
        });
        EXPECT_EQ(matcher.Matches(word), expected) << locale << " word \"" << word << "\" list of " << entries.size();
      }
      // Ignoring periods: the same comparison of the word and the entries without them.
      const WordMatcher ignoring = WordMatcher::IgnoringPeriods(entries, collator);
      auto bare = [](std::string text) {
        std::erase(text, '.');
        return text;
      };
      for (const std::string& word : words) {
        const std::string bareWord = bare(word);
        const bool expected = !bareWord.empty() && std::any_of(entries.begin(), entries.end(), [&](const std::string& entry) {
          const std::string bareEntry = bare(entry);
          return !bareEntry.empty() && bareEntry.find(' ') == std::string::npos && collator.Equal(bareWord, bareEntry);
        });
        EXPECT_EQ(ignoring.Matches(word), expected)
            << locale << " word \"" << word << "\" ignoring periods, list of " << entries.size();
      }
    }
  }
}

TEST(WordMatcherSpelling, ManyEntriesAreAllFound) {
  const ui::LocaleCollator collator("en_US");
  std::vector<std::string> entries;
  for (char a = 'a'; a <= 'z'; ++a)
    for (char b = 'a'; b <= 'z'; b += 2) entries.push_back({a, b, '.'});
  entries.push_back("abcdefghijklmnopqrstuvwxyz");  // longer than any packed or bucketed spelling
  entries.push_back("Brotherhood");
  // Spellings of 9 to 24 bytes lie side by side in one pool: a word that is the start of a longer one,
  // or longer than one, is none of them.
  entries.push_back("Ambassador");
  entries.push_back("abcdefghijklmnopqrstuvwx");
  const WordMatcher matcher(entries, collator);
  EXPECT_TRUE(matcher.Matches("AMBASSADOR"));
  EXPECT_FALSE(matcher.Matches("Ambassado"));
  EXPECT_FALSE(matcher.Matches("Ambassadors"));
  EXPECT_TRUE(matcher.Matches("ABCDEFGHIJKLMNOPQRSTUVWX"));
  EXPECT_FALSE(matcher.Matches("ABCDEFGHIJKLMNOPQRSTUVW"));
  for (char a = 'A'; a <= 'Z'; ++a)
    for (char b = 'A'; b <= 'Z'; ++b)
      EXPECT_EQ(matcher.Matches(std::string{a, b, '.'}), (b - 'A') % 2 == 0) << a << b;
  EXPECT_TRUE(matcher.Matches("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
  EXPECT_FALSE(matcher.Matches("ABCDEFGHIJKLMNOPQRSTUVWXYY"));
  EXPECT_TRUE(matcher.Matches("BROTHERHOOD"));
  EXPECT_FALSE(matcher.Matches("BROTHERHOOF"));
}

// A word is compared with a few entries however big the list and however long its entries: long
// entries once were searched one by one, so that a list of long suffixes made every name slow.
TEST(WordMatcherSpelling, ComparisonsPerWordDoNotGrowWithTheList) {
  const ui::LocaleCollator collator("en_US");
  for (size_t length : {size_t{5}, size_t{8}, size_t{9}, size_t{16}, size_t{24}}) {
    std::vector<std::string> entries;
    std::mt19937 random(static_cast<unsigned>(length));
    for (int i = 0; i < 200000; ++i) {
      std::string entry;
      for (size_t k = 0; k < length; ++k) entry.push_back(static_cast<char>('a' + random() % 26));
      entries.push_back(entry);
    }
    const WordMatcher matcher(entries, collator);
    SCOPED_TRACE(length);
    EXPECT_LE(matcher.MostComparisons(), 16u);
    for (size_t i = 0; i < entries.size(); i += 9973) {
      std::string upper = entries[i];
      for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
      EXPECT_TRUE(matcher.Matches(upper)) << upper;
      upper.back() = upper.back() == 'Z' ? 'Y' : static_cast<char>(upper.back() + 1);
      EXPECT_EQ(matcher.Matches(upper), std::find(entries.begin(), entries.end(),
                                                  [&] {
                                                    std::string lower = upper;
                                                    for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
                                                    return lower;
                                                  }()) != entries.end());
    }
  }
}

TEST(WordMatcherSpelling, IgnoringPeriodsLeavesThemOutOfWordsAndEntries) {
  const ui::LocaleCollator collator("en_US");
  const WordMatcher matcher = WordMatcher::IgnoringPeriods({"Esq", "Ph.D.", "Jr.", "M.D.", ".", "Doctor.of.Philosophy"},
                                                           collator);
  for (const char* word : {"Esq.", "ESQ", "PhD", "ph.d.", "jr", "JR.", "MD", "m.d", "M..D", "doctorofphilosophy."})
    EXPECT_TRUE(matcher.Matches(word)) << word;
  for (const char* word : {".", "..", "", "Es", "P.h.D.s", "Sr."}) EXPECT_FALSE(matcher.Matches(word)) << word;
  // A plain matcher still compares periods.
  const WordMatcher plain({"Esq"}, collator);
  EXPECT_FALSE(plain.Matches("Esq."));
}

using Parts = std::array<std::string_view, 5>;

Parts PartsOf(const SplitViews& views) {
  return {views.Greeting, views.FirstName, views.MiddleName, views.LastName, views.Suffix};
}

class LongTextSplitTest : public ::testing::Test {
protected:
  const ui::LocaleCollator FCollator{"en_US"};
  const WordMatcher FGreetings{DefaultGreetings(), FCollator};
  const WordMatcher FSuffixes = WordMatcher::IgnoringPeriods(DefaultSuffixes(), FCollator);
};

// Blanks in front are dropped with StripSpaces on, so padding a text with them past the length that the
// short search covers must give the same split.
TEST_F(LongTextSplitTest, PaddingWithLeadingBlanksChangesNothing) {
  const char* const words[] = {"Mr.", "dr", "III", "jr.", "John", "Q.", "Jos\xC3\xA9", "Riru", "Duzadid",
                               "\xC3", "\t", "Smith-Jones", "O'Neil"};
  const char* const separators[] = {" ", " ", " ", "  ", "", ",", ", ", "/"};
  std::mt19937 random(20240612);
  const SplitSettings settings{true, &FGreetings, &FSuffixes};
  std::string scratch;
  std::string paddedScratch;
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    for (int t = static_cast<int>(random() % 14); t > 0; --t) {
      text += separators[random() % std::size(separators)];
      text += words[random() % std::size(words)];
    }
    const std::string padded = std::string(64 + random() % 64, ' ') + text;
    SCOPED_TRACE("text \"" + text + "\"");
    SplitViews expected = SplitToViews(text, settings, scratch);
    SplitViews actual = SplitToViews(padded, settings, paddedScratch);
    EXPECT_EQ(PartsOf(actual), PartsOf(expected));
    EXPECT_EQ(actual.Empty, expected.Empty);
    EXPECT_EQ(actual.Credits, expected.Credits);
    EXPECT_EQ(actual.GreetingFound, expected.GreetingFound);
    // Every view, an empty one too, lies in the text or in the scratch text, which callers rely on to
    // read around a part.
    for (const auto& [views, source, made] :
         {std::tuple{&expected, std::string_view(text), std::string_view(scratch)},
          std::tuple{&actual, std::string_view(padded), std::string_view(paddedScratch)}}) {
      if (views->Empty) continue;
      for (std::string_view part : {views->Greeting, views->FirstName, views->MiddleName, views->LastName,
                                    views->Suffix}) {
        auto inside = [&](std::string_view whole) {
          return part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size();
        };
        EXPECT_TRUE(inside(source) || inside(made)) << "part \"" << part << "\"";
      }
    }
  }
}

// Texts around and past 63 bytes, as typed (StripSpaces off) and tidied.
TEST_F(LongTextSplitTest, LongNamesFollowTheTable) {
  struct LongCase {
    std::string Text;
    bool StripSpaces;
    std::array<std::string, 5> Expected;
  };
  const std::string middle62 = "Aaaaaaaaa Bbbbbbbbb Ccccccccc Ddddddddd Eeeeeeeee Fffffffff Gg";
  ASSERT_EQ(middle62.size(), 62u);
  const LongCase cases[] = {
      {"Mr. John " + middle62 + " Smith, Jr.", true, {"Mr.", "John", middle62, "Smith", "Jr."}},
      {"Mr.  John " + middle62 + "  Smith  III", false, {"Mr.", "", "John " + middle62, "Smith", "III"}},
      {"John " + middle62 + " Smith III", true, {"", "John", middle62, "Smith", "III"}},
      {"John " + middle62 + " Smith/Sales Dept, East", true, {"", "John", middle62, "Smith", "East"}},
      {middle62 + " ", false, {"", "Aaaaaaaaa", "Bbbbbbbbb Ccccccccc Ddddddddd Eeeeeeeee Fffffffff", "Gg", ""}},
      {middle62 + ",", false, {"", "Aaaaaaaaa", "Bbbbbbbbb Ccccccccc Ddddddddd Eeeeeeeee Fffffffff", "Gg", ""}},
      {"Riru Duzadid " + middle62, true, {"", "Riru", "Duzadid " + middle62.substr(0, 59), "Gg", ""}},
  };
  std::string scratch;
  for (const LongCase& c : cases) {
    SCOPED_TRACE("text \"" + c.Text + "\" strip " + std::to_string(c.StripSpaces));
    SplitViews views = SplitToViews(c.Text, {c.StripSpaces, &FGreetings, &FSuffixes}, scratch);
    EXPECT_EQ(PartsOf(views), (Parts{c.Expected[0], c.Expected[1], c.Expected[2], c.Expected[3], c.Expected[4]}));
  }
  EXPECT_TRUE(SplitToViews(std::string(40, ' ') + "x Riru Duzadid" + std::string(40, ' '), {}, scratch).Credits);
  EXPECT_FALSE(SplitToViews(std::string(70, ' ') + "Riru Duzadi", {}, scratch).Credits);
}

}  // namespace
}  // namespace zelbran
