// Tests of the name split and of the rewrites of the control's text that its result drives.
#include "zelbran/NameSplit.h"

#include "ui/core/LocaleCollator.h"
#include "zelbran/Spaces.h"

#include <gtest/gtest.h>
#include <unicode/ustring.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace zelbran {
namespace {

// Greeting, first name, middle name, last name, suffix.
using Parts = std::array<std::string, 5>;

Parts PartsOf(const SplitResult& result) {
  const NameParts& p = result.Parts;
  return {p.Greeting, p.FirstName, p.MiddleName, p.LastName, p.Suffix};
}

// The greeting and suffix tests compare by locale; en_US pins them whatever the machine's locale is.
const ui::LocaleCollator& Collator() {
  static const ui::LocaleCollator collator("en_US");
  return collator;
}

class NameSplitTest : public ::testing::Test {
protected:
  SplitSettings Settings(bool stripSpaces = true) const { return {stripSpaces, &FGreetings, &FSuffixes, &FParticles}; }
  SplitResult SplitText(std::string_view text, bool stripSpaces = true) const {
    return Split(text, Settings(stripSpaces));
  }

  WordMatcher FGreetings{DefaultGreetings(), Collator()};
  WordMatcher FSuffixes = WordMatcher::IgnoringPeriods(DefaultSuffixes(), Collator());
  WordMatcher FParticles{DefaultParticles(), Collator()};
};

struct SplitCase {
  const char* Text;
  Parts Expected;
};

// Blanks at the ends no longer shift the parts, every word between first and last name stays in the
// middle name, a comma or a suffix word gives the suffix, and a slash ends the name.
const SplitCase kDefaultCases[] = {
    {"Mr. John Q. Public, Jr.", {"Mr.", "John", "Q.", "Public", "Jr."}},
    {"President Alma B. Verhoek", {"President", "Alma", "B.", "Verhoek", ""}},
    {"mr. john smith", {"mr.", "john", "", "smith", ""}},
    {"MRS Jane Doe", {"MRS", "Jane", "", "Doe", ""}},
    {"Dr John Smith", {"Dr", "John", "", "Smith", ""}},
    {"John Smith", {"", "John", "", "Smith", ""}},
    {"Smith", {"", "", "", "Smith", ""}},
    {"Mr. Smith", {"Mr.", "", "", "Smith", ""}},
    {"Mr.", {"", "", "", "Mr.", ""}},
    {"John Paul Smith", {"", "John", "Paul", "Smith", ""}},
    {"John Paul Henry Smith", {"", "John", "Paul Henry", "Smith", ""}},
    {"John Q. Public III", {"", "John", "Q.", "Public", "III"}},
    {"John Mary Ann St. Claire", {"", "John", "Mary Ann", "St. Claire", ""}},
    {"J. R. R. Hollin", {"", "J.", "R. R.", "Hollin", ""}},
    {"John Paul Smith, Jr.", {"", "John", "Paul", "Smith", "Jr."}},
    {"John Smith, Jr.", {"", "John", "", "Smith", "Jr."}},
    {"John Q. Public, Jr., CPA", {"", "John", "Q.", "Public", "Jr., CPA"}},
    {"John Q. Smith,Jr.", {"", "John", "Q.", "Smith", "Jr."}},
    {"John Q. Smith,", {"", "John", "Q.", "Smith", ""}},
    {"John Paul Smith/Sales Dept", {"", "John", "Paul", "Smith", ""}},
    {"John Smith/Sales Dept", {"", "John", "", "Smith", ""}},
    {" John Smith", {"", "John", "", "Smith", ""}},
    {"John Smith ", {"", "John", "", "Smith", ""}},
    {"Mr.  John  Q.  Public,  Jr.", {"Mr.", "John", "Q.", "Public", "Jr."}},
    {"  Mr. John Smith, Sr.", {"Mr.", "John", "", "Smith", "Sr."}},
    {"John Smith jr.", {"", "John", "", "Smith", "jr."}},
    {"John Smith III/Sales", {"", "John", "", "Smith", "III"}},
    {"John Smith, Jr. III", {"", "John", "", "Smith", "Jr. III"}},
    // Suffix words in front of a comma start the suffix, which runs on over the comma.
    {"John Smith III,", {"", "John", "", "Smith", "III"}},
    {"John Smith III, Esq.", {"", "John", "", "Smith", "III, Esq."}},
    {"Smith III", {"", "", "", "Smith", "III"}},
    {"John Smith /Sales", {"", "John", "", "Smith", ""}},
    {"Riru Duzadid", {"", "Riru", "", "Duzadid", ""}},
    {"Jos\xC3\xA9 Mar\xC3\xAD" "a Aznar L\xC3\xB3pez", {"", "Jos\xC3\xA9", "Mar\xC3\xAD" "a Aznar", "L\xC3\xB3pez", ""}},
    {"\xC5\x81ukasz \xC5\xBBu\xC5\x82" "awski", {"", "\xC5\x81ukasz", "", "\xC5\xBBu\xC5\x82" "awski", ""}},
    {"Fran\xC3\xA7ois Hollande III", {"", "Fran\xC3\xA7ois", "", "Hollande", "III"}},
};

TEST_F(NameSplitTest, DefaultSettingsFollowTheTable) {
  for (const SplitCase& c : kDefaultCases) {
    SCOPED_TRACE(std::string("text \"") + c.Text + "\"");
    SplitResult result = SplitText(c.Text);
    EXPECT_FALSE(result.Empty);
    EXPECT_EQ(PartsOf(result), c.Expected);
  }
}

// Names as people write them: surname first, particles, suffix spellings, greeting runs and joint
// first names; and where each rule stops.
const SplitCase kShapeCases[] = {
    // Surname first: one surname word (with particles, and suffix words behind it) before the comma.
    {"Smith, John", {"", "John", "", "Smith", ""}},
    {"Smith, John Q., Jr.", {"", "John", "Q.", "Smith", "Jr."}},
    {"de la Vega, Juan Carlos", {"", "Juan", "Carlos", "de la Vega", ""}},
    {"Smith Jr., John", {"", "John", "", "Smith", "Jr."}},
    {"Hearst, William Jr", {"", "William", "", "Hearst", "Jr"}},
    {"Hearst, William Jr, Esq", {"", "William", "", "Hearst", "Jr, Esq"}},
    {"Smith Jr., John, CPA", {"", "John", "", "Smith", "Jr., CPA"}},
    {"Mr. Smith, John", {"Mr.", "John", "", "Smith", ""}},
    {"Doe, Dr. John A.", {"Dr.", "John", "A.", "Doe", ""}},
    {"Velasquez y Garcia, Juan", {"", "Juan", "", "Velasquez y Garcia", ""}},
    {"Smith, John and Jane", {"", "John and Jane", "", "Smith", ""}},
    {"SMITH,JOHN", {"", "JOHN", "", "SMITH", ""}},
    // Not surname first: only suffix words after the comma, or more than a surname before it.
    {"Smith, Jr.", {"", "", "", "Smith", "Jr."}},
    {"Smith,", {"", "", "", "Smith", ""}},
    {"John Smith, Sales Manager", {"", "John", "", "Smith", "Sales Manager"}},
    {", John Smith", {"", "John", "", "Smith", ""}},
    // Particles in front of the last name belong to it, never the first name, and not when apart.
    {"Charles de Gaulle", {"", "Charles", "", "de Gaulle", ""}},
    {"Juan de la Vega", {"", "Juan", "", "de la Vega", ""}},
    {"Dick Van Dyke", {"", "Dick", "", "Van Dyke", ""}},
    {"Ludwig van Beethoven III", {"", "Ludwig", "", "van Beethoven", "III"}},
    {"Juan Velasquez y Garcia", {"", "Juan", "", "Velasquez y Garcia", ""}},
    {"Van Morrison", {"", "Van", "", "Morrison", ""}},
    {"Maria Del Carmen Garcia", {"", "Maria", "Del Carmen", "Garcia", ""}},
    {"Maria y Garcia", {"", "Maria", "y", "Garcia", ""}},
    {"John Paul E Smith", {"", "John", "Paul E", "Smith", ""}},
    // Suffix words: case and periods ignored, several at the end, a name always in front.
    {"John Smith Esq.", {"", "John", "", "Smith", "Esq."}},
    {"John Smith Jr", {"", "John", "", "Smith", "Jr"}},
    {"Jane Doe Ph.D.", {"", "Jane", "", "Doe", "Ph.D."}},
    {"John Smith M.D.", {"", "John", "", "Smith", "M.D."}},
    {"John Smith Jr. MD", {"", "John", "", "Smith", "Jr. MD"}},
    {"Smith Jr.", {"", "", "", "Smith", "Jr."}},
    {"Mr. Hearst Jr.", {"Mr.", "", "", "Hearst", "Jr."}},
    {"Jr.", {"", "", "", "Jr.", ""}},
    {"III MD", {"", "", "", "III", "MD"}},
    // Greetings in a row, with "and" or "&" between, as long as a name word is left.
    {"Mr. and Mrs. Tom Jones", {"Mr. and Mrs.", "Tom", "", "Jones", ""}},
    {"Mr. & Mrs. Jones", {"Mr. & Mrs.", "", "", "Jones", ""}},
    {"Dr. Mr. Smith", {"Dr. Mr.", "", "", "Smith", ""}},
    {"Mr. Mrs.", {"Mr.", "", "", "Mrs.", ""}},
    {"Mr. and", {"Mr.", "", "", "and", ""}},
    // Joint first names need a last name behind them.
    {"John and Jane Smith", {"", "John and Jane", "", "Smith", ""}},
    {"Mr. and Mrs. John and Jane Smith", {"Mr. and Mrs.", "John and Jane", "", "Smith", ""}},
    {"John & Smith", {"", "John", "&", "Smith", ""}},
    // A slash ends its piece of the name, up to the next comma.
    {"John Smith/Acme, Inc.", {"", "John", "", "Smith", "Inc."}},
    {"John Smith/Sales, Jr.", {"", "John", "", "Smith", "Jr."}},
    {"John Paul Smith/Sales, Jr.", {"", "John", "Paul", "Smith", "Jr."}},
    {"Smith/Sales, John", {"", "John", "", "Smith", ""}},
    {"John Smith, Jr./Ret., CPA", {"", "John", "", "Smith", "Jr., CPA"}},
};

TEST_F(NameSplitTest, NamesAsPeopleWriteThem) {
  for (const SplitCase& c : kShapeCases) {
    SCOPED_TRACE(std::string("text \"") + c.Text + "\"");
    EXPECT_EQ(PartsOf(SplitText(c.Text)), c.Expected);
  }
  EXPECT_TRUE(SplitText("Smith, John").SurnameFirst);
  EXPECT_FALSE(SplitText("John Smith, Jr.").SurnameFirst);
  // Without the particle list the particles are middle names, as any other word.
  EXPECT_EQ(PartsOf(Split("Charles de Gaulle", {true, &FGreetings, &FSuffixes, nullptr})),
            (Parts{"", "Charles", "de", "Gaulle", ""}));
}

// With StripSpaces off the text is split as typed: double blanks make empty words, but no word is lost.
const SplitCase kKeepSpacesCases[] = {
    {"Mr.  John  Q.  Public,  Jr.", {"Mr.", "", "John  Q.", "Public", "Jr."}},
    {"John  Q.  Public", {"", "John", " Q.", "Public", ""}},
    // An empty word is no second first name, so the first name does not end with a blank.
    {"Smith, John &  Jane", {"", "John", "&  Jane", "Smith", ""}},
    {"John &  Jane Smith", {"", "John", "&  Jane", "Smith", ""}},
    {"Mr.  John Smith", {"Mr.", "", "John", "Smith", ""}},
    {" John Smith", {"", "", "John", "Smith", ""}},
    {"John Smith ", {"", "John", "", "Smith", ""}},
    {"John Smith  III", {"", "John", "", "Smith", "III"}},
    {"    ", {"", "", "", "", ""}},
};

TEST_F(NameSplitTest, StripSpacesOffSplitsTheTextAsTyped) {
  for (const SplitCase& c : kKeepSpacesCases) {
    SCOPED_TRACE(std::string("text \"") + c.Text + "\"");
    SplitResult result = SplitText(c.Text, false);
    EXPECT_FALSE(result.Empty);
    EXPECT_EQ(PartsOf(result), c.Expected);
  }
}

// Names of up to 64 bytes have their words found another way than longer ones: around that length, with
// blanks at the ends and doubled ones, the parts are the same.
TEST_F(NameSplitTest, NamesAroundSixtyFourBytesSplitAlike) {
  for (size_t length = 56; length <= 72; ++length) {
    const std::string middle(length - 20, 'b');
    for (const char* front : {"", " ", "  "})
      for (const char* back : {"", " ", "  "})
        for (const char* between : {" ", "  "}) {
          const std::string text = std::string(front) + "Mr. John" + between + middle + " Smith Jr." + back;
          SCOPED_TRACE("\"" + text + "\"");
          EXPECT_EQ(PartsOf(SplitText(text)), (Parts{"Mr.", "John", middle, "Smith", "Jr."}));
          EXPECT_EQ(PartsOf(SplitText("Smith," + std::string(between) + "John " + middle + back)),
                    (Parts{"", "John", middle, "Smith", ""}));
        }
  }
}

TEST_F(NameSplitTest, EmptyWorkingTextMeansNothingToDo) {
  for (auto [text, stripSpaces] : {std::pair{"", true}, {"", false}, {" ", true}, {"     ", true}}) {
    SplitResult result = SplitText(text, stripSpaces);
    EXPECT_TRUE(result.Empty) << '"' << text << '"';
    EXPECT_EQ(PartsOf(result), Parts{});
    EXPECT_FALSE(result.GreetingFound);
    EXPECT_EQ(CutSuffix(text, result, Settings(stripSpaces)), std::nullopt);
  }
}

TEST_F(NameSplitTest, CreditsPhraseIsFoundExactlyInTheWorkingText) {
  struct CreditsCase {
    const char* Text;
    bool StripSpaces;
    bool Credits;
  };
  const CreditsCase cases[] = {
      {"Riru Duzadid", true, true},       {"riru Duzadid", true, false},  {"Riru DuzadiD", true, false},
      {"Riru  Duzadid", true, true},      {"Riru  Duzadid", false, false}, {"Dr. Riru Duzadid", true, true},
      {"Thanks, Riru Duzadid!", true, true}, {"RiruDuzadid", true, false},
  };
  for (const CreditsCase& c : cases)
    EXPECT_EQ(SplitText(c.Text, c.StripSpaces).Credits, c.Credits) << '"' << c.Text << "\" " << c.StripSpaces;
  // The phrase does not stop the split: behind a greeting it is split like any other name.
  EXPECT_EQ(PartsOf(SplitText("Dr. Riru Duzadid")), (Parts{"Dr.", "Riru", "", "Duzadid", ""}));
}

TEST_F(NameSplitTest, GreetingListEntriesAreComparedWhole) {
  struct ListCase {
    std::vector<std::string> Greetings;
    const char* Text;
    bool StripSpaces;
    bool GreetingFound;
    Parts Expected;
  };
  const ListCase cases[] = {
      // An empty entry matches the empty first word in front of a leading blank, or of a one-word text.
      {{"Mr.", ""}, " John Smith", true, false, {"", "John", "", "Smith", ""}},
      {{"Mr.", ""}, " John Smith", false, true, {"", "John", "", "Smith", ""}},
      {{"Mr.", ""}, "Smith", true, false, {"", "", "", "Smith", ""}},
      {{"Lt.", "Col."}, "Lt. Col. James Rhodes", true, true, {"Lt. Col.", "James", "", "Rhodes", ""}},
      {{"Lt.", "Col."}, "Lt. and Col.", true, true, {"Lt.", "", "", "and Col.", ""}},
      {{"Mr John"}, "Mr John Smith", true, false, {"", "Mr", "John", "Smith", ""}},
      {{"Mr.", "Mr.", "Mr."}, "mr. John Smith", true, true, {"mr.", "John", "", "Smith", ""}},
      {{}, "Mr. John Smith", true, false, {"", "Mr.", "John", "Smith", ""}},
      {{"Se\xC3\xB1or"}, "SE\xC3\x91OR Jos\xC3\xA9 P\xC3\xA9rez", true, true,
       {"SE\xC3\x91OR", "Jos\xC3\xA9", "", "P\xC3\xA9rez", ""}},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(std::string("text \"") + c.Text + "\"");
    WordMatcher greetings(c.Greetings, Collator());
    SplitResult result = Split(c.Text, {c.StripSpaces, &greetings, &FSuffixes, &FParticles});
    EXPECT_EQ(result.GreetingFound, c.GreetingFound);
    EXPECT_EQ(PartsOf(result), c.Expected);
  }
}

// The split's own classes of words ("The" in front of a greeting) hold whole words: a NUL byte behind
// one makes another word.
TEST_F(NameSplitTest, BuiltInWordClassesCompareWholeWords) {
  EXPECT_EQ(PartsOf(SplitText("The Dr John Smith")), (Parts{"The Dr", "John", "", "Smith", ""}));
  const std::string nul("The\0 Dr John Smith", 18);
  EXPECT_EQ(PartsOf(SplitText(nul)), (Parts{"", std::string("The\0", 4), "Dr John", "Smith", ""}));
}

TEST_F(NameSplitTest, WordMatcherAnswersAlikeFromItsMemoAndAfterEvictions) {
  WordMatcher matcher({"Mr.", "", "Dr", "Mr John", "\xC4\xB0smet"}, Collator());
  const std::pair<const char*, bool> cases[] = {
      {"MR.", true}, {"mr", false}, {"", true},     {"Mr John", false}, {"Mr", false},
      {"dR", true},  {"\xFF", false}, {"\xC4\xB0SMET", true}, {"ismet", false},
  };
  for (int round = 0; round < 3; ++round) {
    for (const auto& [word, matches] : cases) EXPECT_EQ(matcher.Matches(word), matches) << word << " round " << round;
    // Far more distinct words than the memo holds, so the next round starts from a cleared memo.
    for (int i = 0; i < 10000; ++i) EXPECT_FALSE(matcher.Matches("w" + std::to_string(i)));
  }
}

TEST_F(NameSplitTest, MissingWordListsMatchNothing) {
  // Roman numerals are suffixes by their spelling, list or none.
  EXPECT_EQ(PartsOf(Split("Mr. John Smith III", SplitSettings{})), (Parts{"", "Mr.", "John", "Smith", "III"}));
  EXPECT_EQ(PartsOf(Split("Mr. John Smith Esq", SplitSettings{})), (Parts{"", "Mr.", "John Smith", "Esq", ""}));
}

TEST_F(NameSplitTest, SuffixRemovalCutsTheSuffixFoundInTheTextAsItStandsNow) {
  SplitSettings settings = Settings();
  SplitResult result = Split("mr. john smith iii", settings);
  ASSERT_EQ(result.Parts.Suffix, "iii");
  // A formatting pass after the greeting removal may have changed the word's case, or the text.
  EXPECT_EQ(CutSuffix("John Smith Iii", result, settings), "John Smith");
  EXPECT_EQ(CutSuffix("John Smith Esq", result, settings), "John Smith");
  EXPECT_EQ(CutSuffix("Iii", result, settings), std::nullopt);
  EXPECT_EQ(CutSuffix("Smith, John", result, settings), std::nullopt);
  // Every piece of a suffix gathered from two places goes, with what introduces it.
  result = Split("Smith Jr., John, CPA", settings);
  ASSERT_EQ(result.Parts.Suffix, "Jr., CPA");
  EXPECT_EQ(CutSuffix("Smith Jr., John, CPA", result, settings), "Smith, John");
  // Nothing is cut when the split found no suffix.
  EXPECT_EQ(CutSuffix("John Smith, Jr.", Split("John Smith", settings), settings), std::nullopt);
}

// Texts built from names, list words, multi-byte and broken UTF-8 and the separators, to check what
// must hold for any input: no crash, parts cut from the working text, no word lost, UTF-8 kept whole.
std::vector<std::string> GeneratedTexts() {
  const char* const words[] = {"Mr.", "mr", "Dr", "III", "jr.", "Jr.", "John", "Q.", "Jos\xC3\xA9",
                               "\xC5\x81ukasz", "\xF0\x9F\x98\x80", "\xC4\xB0", "\xFF", "\xC3", "\x80\x80",
                               "Riru", "Duzadid", "\t", "\xC2\xA0"};
  const char* const separators[] = {" ", " ", " ", "  ", "", ",", ", ", "/", "."};
  std::mt19937 random(20240611);
  std::vector<std::string> texts;
  for (int i = 0; i < 4000; ++i) {
    std::string text;
    int tokens = static_cast<int>(random() % 9);
    for (int t = 0; t < tokens; ++t) {
      text += separators[random() % std::size(separators)];
      text += words[random() % std::size(words)];
    }
    if (random() % 3 == 0) text += separators[random() % std::size(separators)];
    texts.push_back(text);
  }
  return texts;
}

std::vector<std::string> WordsOf(std::string_view text) {
  std::vector<std::string> words;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = std::min(text.find(' ', start), text.size());
    if (end > start) words.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

bool IsWholeUtf8(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
  return status == U_BUFFER_OVERFLOW_ERROR || U_SUCCESS(status);
}

TEST_F(NameSplitTest, AnyInputGivesPiecesOfItsWorkingTextAndLosesNoWord) {
  for (const std::string& text : GeneratedTexts()) {
    for (bool stripSpaces : {true, false}) {
      SCOPED_TRACE("text \"" + text + "\" strip " + std::to_string(stripSpaces));
      SplitResult result = SplitText(text, stripSpaces);
      std::string working = stripSpaces ? CollapseSpaces(text) : text;
      Parts parts = PartsOf(result);
      // A suffix gathered from several places is the one part that is no single piece.
      for (size_t i = 0; i < parts.size(); ++i)
        if (i != 4) {
          EXPECT_NE(working.find(parts[i]), std::string::npos) << parts[i];
        }
      if (IsWholeUtf8(text)) {
        for (const std::string& part : parts) EXPECT_TRUE(IsWholeUtf8(part)) << part;
      }
      if (text.find_first_of(",/") == std::string::npos) {
        // A surname written first ("KISHIDA Fumio") comes before the given names.
        const std::vector<size_t> order = result.SurnameFirst ? std::vector<size_t>{0, 3, 1, 2, 4}
                                                              : std::vector<size_t>{0, 1, 2, 3, 4};
        std::vector<std::string> partWords;
        for (size_t i : order)
          for (std::string& word : WordsOf(parts[i])) partWords.push_back(std::move(word));
        EXPECT_EQ(partWords, WordsOf(text));
      }
      if (auto cut = CutSuffix(text, result, Settings(stripSpaces))) {
        EXPECT_LE(cut->size(), text.size());
      }
    }
  }
}

}  // namespace
}  // namespace zelbran
