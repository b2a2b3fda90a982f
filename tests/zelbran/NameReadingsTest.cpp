// Tests of the split's readings with the rich lists: nicknames, surnames of several words before a
// comma, greeting runs, suffixes by spelling, names in capitals; and a table read in other orders.
#include "zelbran/NameSplit.h"
#include "zelbran/Nicknames.h"

#include "ui/core/LocaleCollator.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace zelbran {
namespace {

// Greeting, first name, middle name, last name, suffix, nickname.
using Parts = std::array<std::string, 6>;

const ui::LocaleCollator& Collator() {
  static const ui::LocaleCollator collator("en_US");
  return collator;
}

class NameReadingsTest : public ::testing::Test {
protected:
  Parts PartsOf(std::string_view text) const {
    const SplitResult result = Split(text, Settings());
    const NameParts& p = result.Parts;
    return {p.Greeting, p.FirstName, p.MiddleName, p.LastName, p.Suffix, p.Nickname};
  }
  SplitSettings Settings() const { return {true, &FGreetings, &FSuffixes, &FParticles, &FGivenNames}; }

  WordMatcher FGreetings{RichGreetings(), Collator()};
  WordMatcher FSuffixes = WordMatcher::IgnoringPeriods(RichSuffixes(), Collator());
  WordMatcher FParticles{RichParticles(), Collator()};
  WordMatcher FGivenNames{DefaultGivenNames(), Collator()};
};

struct ReadingCase {
  const char* Text;
  Parts Expected;
};

const ReadingCase kReadingCases[] = {
    // Nicknames in quotes or brackets, anywhere, never in another part.
    {"Robert \"Bobby\" Kennedy", {"", "Robert", "", "Kennedy", "", "Bobby"}},
    {"Elizabeth (Betty) Hale", {"", "Elizabeth", "", "Hale", "", "Betty"}},
    {"Samuel [Sam] Houston", {"", "Samuel", "", "Houston", "", "Sam"}},
    {"Frank Lloyd Wright (architect)", {"", "Frank", "Lloyd", "Wright", "", "architect"}},
    {"James 'Jim' O'Brien", {"", "James", "", "O'Brien", "", "Jim"}},
    {"Dwayne \xE2\x80\x9CThe Rock\xE2\x80\x9D Johnson", {"", "Dwayne", "", "Johnson", "", "The Rock"}},
    {"\"Babe\" George Herman Ruth", {"", "George", "Herman", "Ruth", "", "Babe"}},
    {"Dr. Martin (Marty) Luther King, Jr.", {"Dr.", "Martin", "Luther", "King", "Jr.", "Marty"}},
    {"Kennedy, Robert (Bob) F.", {"", "Robert", "F.", "Kennedy", "", "Bob"}},
    {"John (Jack) (JFK) Kennedy", {"", "John", "", "Kennedy", "", "Jack JFK"}},
    // An unmatched quote or bracket, or quotes around nothing, is an ordinary character.
    {"John (Jack Kennedy", {"", "John", "(Jack", "Kennedy", "", ""}},
    {"John \"\" Kennedy", {"", "John", "\"\"", "Kennedy", "", ""}},
    // Quotes around nothing leave their second quote to open the next pair; the quote left over after
    // the comma stays with its word, which no quotes group.
    {"Smith, \"\"Bob\"John\"", {"", "\"John\"", "", "Smith", "", "Bob"}},
    {"D'Angelo Russell", {"", "D'Angelo", "", "Russell", "", ""}},
    // Straight double quotes around all that stands in front of the first comma group it, as a
    // spreadsheet's do.
    {"\"Franc\xC5\xAF Franc\xC5\xAF\", Jan", {"", "Jan", "", "Franc\xC5\xAF Franc\xC5\xAF", "", ""}},
    {"Smith, \"Bob\"", {"", "", "", "Smith", "", "Bob"}},
    // A surname of several words before the comma, when a given name or an initial follows.
    {"Garcia Lopez, Maria", {"", "Maria", "", "Garcia Lopez", "", ""}},
    {"Ruiz Zaf\xC3\xB3n, Carlos", {"", "Carlos", "", "Ruiz Zaf\xC3\xB3n", "", ""}},
    {"GARCIA LOPEZ, MARIA", {"", "MARIA", "", "GARCIA LOPEZ", "", ""}},
    {"MC GOWAN, JAMES P", {"", "JAMES", "P", "MC GOWAN", "", ""}},
    {"O BRIEN, SEAN T", {"", "SEAN", "T", "O BRIEN", "", ""}},
    {"Van der Berg, J. P.", {"", "J.", "P.", "Van der Berg", "", ""}},
    {"Ripken, Jr., Cal", {"", "Cal", "", "Ripken", "Jr.", ""}},
    {"Ripken Jr., Cal", {"", "Cal", "", "Ripken", "Jr.", ""}},
    {"Smith, John, Jr.", {"", "John", "", "Smith", "Jr.", ""}},
    {"King, Martin Luther, Jr.", {"", "Martin", "Luther", "King", "Jr.", ""}},
    // What follows the comma is no given name: the name reads in order, and that is the suffix.
    {"John Smith, Jr.", {"", "John", "", "Smith", "Jr.", ""}},
    {"John Smith, MD", {"", "John", "", "Smith", "MD", ""}},
    {"Smith, Jr.", {"", "", "", "Smith", "Jr.", ""}},
    {"John Smith, Sales Manager", {"", "John", "", "Smith", "Sales Manager", ""}},
    {"Ann Lee, RN", {"", "Ann", "", "Lee", "RN", ""}},
    {"Lee, Jr., ABCD", {"", "", "", "Lee", "Jr., ABCD", ""}},
    {"Bo Chen, CPA", {"", "Bo", "", "Chen", "CPA", ""}},
    {"Jane Doe, ABCD", {"", "Jane", "", "Doe", "ABCD", ""}},
    // Greetings: runs of any length, with or without periods; a greeting that is also a given name
    // needs two name words after it.
    {"Lt. Gen. Sir John Smith", {"Lt. Gen. Sir", "John", "", "Smith", "", ""}},
    {"Rev. Dr. Martin Luther King", {"Rev. Dr.", "Martin", "Luther", "King", "", ""}},
    {"Prof. Dr. Hans Meier", {"Prof. Dr.", "Hans", "", "Meier", "", ""}},
    {"Senator Elizabeth Warren", {"Senator", "Elizabeth", "", "Warren", "", ""}},
    {"Herr Klaus Fischer", {"Herr", "Klaus", "", "Fischer", "", ""}},
    {"Dott. Marco Rossi", {"Dott.", "Marco", "", "Rossi", "", ""}},
    {"Shri Narendra Modi", {"Shri", "Narendra", "", "Modi", "", ""}},
    {"Smt. Indira Gandhi", {"Smt.", "Indira", "", "Gandhi", "", ""}},
    {"Dra. Ana Torres", {"Dra.", "Ana", "", "Torres", "", ""}},
    {"Prince Harry Windsor", {"Prince", "Harry", "", "Windsor", "", ""}},
    {"Prince Charles", {"", "Prince", "", "Charles", "", ""}},
    {"Grand Duke Henri", {"Grand Duke", "", "", "Henri", "", ""}},
    {"Crown Prince Frederik", {"Crown Prince", "", "", "Frederik", "", ""}},
    {"Dean Martin", {"", "Dean", "", "Martin", "", ""}},
    // Words that belong to a greeting only in front of one, forms of address behind them, "of" and a
    // word, greetings joined by a hyphen; what joins a greeting cut off goes with the name.
    {"Vice President Kamala Harris", {"Vice President", "Kamala", "", "Harris", "", ""}},
    {"The Most Rev. Desmond Tutu", {"The Most Rev.", "Desmond", "", "Tutu", "", ""}},
    {"His Holiness Pope Francis", {"His Holiness Pope", "", "", "Francis", "", ""}},
    {"His Excellency Kofi Annan", {"His Excellency", "Kofi", "", "Annan", "", ""}},
    {"Lance Corporal Johnson Beharry", {"Lance Corporal", "Johnson", "", "Beharry", "", ""}},
    {"Grace Murray Hopper", {"", "Grace", "Murray", "Hopper", "", ""}},
    {"Mayor of London Sadiq Khan", {"Mayor of London", "Sadiq", "", "Khan", "", ""}},
    {"Attorney-General Merrick Garland", {"Attorney-General", "Merrick", "", "Garland", "", ""}},
    {"Dr. and Dean Smith", {"Dr.", "and Dean", "", "Smith", "", ""}},
    {"Tan Sri Tony Fernandes", {"Tan Sri", "Tony", "", "Fernandes", "", ""}},
    {"Tan Ah Kow", {"", "Tan", "Ah", "Kow", "", ""}},
    {"HRH Princess Anne", {"HRH Princess", "", "", "Anne", "", ""}},
    // Suffixes: Roman numerals by their spelling, credentials and honours.
    {"John Smith IV", {"", "John", "", "Smith", "IV", ""}},
    {"Louis XIV", {"", "", "", "Louis", "XIV", ""}},
    {"Henry Ford XXVIII", {"", "Henry", "", "Ford", "XXVIII", ""}},
    {"Malcolm X", {"", "Malcolm", "", "X", "", ""}},
    {"Jane Doe AIA", {"", "Jane", "", "Doe", "AIA", ""}},
    {"John Smith DDS", {"", "John", "", "Smith", "DDS", ""}},
    {"Anne Jones QC", {"", "Anne", "", "Jones", "QC", ""}},
    {"Paul Brown OBE", {"", "Paul", "", "Brown", "OBE", ""}},
    {"James Martin SJ", {"", "James", "", "Martin", "SJ", ""}},
    {"Jack Ma", {"", "Jack", "", "Ma", "", ""}},
    {"Laura Welch Bush, M.L.S.", {"", "Laura", "Welch", "Bush", "M.L.S.", ""}},
    // Capitals behind a suffix word are credentials; in front of one they stay the name.
    {"David Hockney OM CH RA", {"", "David", "", "Hockney", "OM CH RA", ""}},
    {"Ann LEE MD", {"", "Ann", "", "LEE", "MD", ""}},
    {"Mi-ran RA", {"", "Mi-ran", "", "RA", "", ""}},
    // Behind a comma, a suffix word and the credentials behind it are no given names.
    {"Hockney, OM RA", {"", "", "", "Hockney", "OM RA", ""}},
    // I and V alone, and numerals in small letters in a name without capitals, behind two words.
    {"Haile Selassie I", {"", "Haile", "", "Selassie", "I", ""}},
    {"Haile Selassie I KG", {"", "Haile", "", "Selassie", "I KG", ""}},
    {"Pope John Paul I", {"Pope", "John", "", "Paul", "I", ""}},
    {"Pope Pius V", {"Pope", "", "", "Pius", "V", ""}},
    {"Elizabeth I", {"", "", "", "Elizabeth", "I", ""}},
    {"Jo I", {"", "Jo", "", "I", "", ""}},
    {"martin luther king iii", {"", "martin", "luther", "king", "iii", ""}},
    {"li xi", {"", "li", "", "xi", "", ""}},
    // A word with no letter or digit at the end names nobody.
    {"Taylor Swift \xE2\x9D\xA4", {"", "Taylor", "", "Swift", "\xE2\x9D\xA4", ""}},
    // "and" or "of" never stands alone at either end.
    {"Mary Shelley and", {"", "Mary", "", "Shelley and", "", ""}},
    {"and Mary Shelley", {"", "and Mary", "", "Shelley", "", ""}},
    // Names in capitals: particles and the conjunction match whatever their case.
    {"VELASQUEZ Y GARCIA, JUAN", {"", "JUAN", "", "VELASQUEZ Y GARCIA", "", ""}},
    {"JUAN VELASQUEZ Y GARCIA", {"", "JUAN", "", "VELASQUEZ Y GARCIA", "", ""}},
    {"JUAN DE LA VEGA", {"", "JUAN", "", "DE LA VEGA", "", ""}},
    {"JOHN E SMITH", {"", "JOHN", "E", "SMITH", "", ""}},
    {"Juan Y Garcia", {"", "Juan", "Y", "Garcia", "", ""}},
    // A surname in capitals written first, in a name with small letters; initials stay given names.
    {"KISHIDA Fumio", {"", "Fumio", "", "KISHIDA", "", ""}},
    {"DUPONT Jean-Pierre Marie", {"", "Jean-Pierre", "Marie", "DUPONT", "", ""}},
    {"VAN DER BERG Anna", {"", "Anna", "", "VAN DER BERG", "", ""}},
    {"\xC3\x96ZIL Mesut", {"", "Mesut", "", "\xC3\x96ZIL", "", ""}},
    {"Prof. YAMANAKA Shinya", {"Prof.", "Shinya", "", "YAMANAKA", "", ""}},
    {"J.R.R. Tolkien", {"", "J.R.R.", "", "Tolkien", "", ""}},
    {"TJ Holmes", {"", "TJ", "", "Holmes", "", ""}},
    {"Jean DUPONT", {"", "Jean", "", "DUPONT", "", ""}},
    {"SMITH and Jones", {"", "SMITH", "and", "Jones", "", ""}},
    // Particles.
    {"Corazon dela Cruz", {"", "Corazon", "", "dela Cruz", "", ""}},
    {"Rhys ap Gruffydd", {"", "Rhys", "", "ap Gruffydd", "", ""}},
    {"Siobh\xC3\xA1n N\xC3\xAD Bhriain", {"", "Siobh\xC3\xA1n", "", "N\xC3\xAD Bhriain", "", ""}},
    {"Fatima bint Ahmed", {"", "Fatima", "", "bint Ahmed", "", ""}},
    {"Van Morrison", {"", "Van", "", "Morrison", "", ""}},
    {"Mr. de Klerk", {"Mr.", "", "", "de Klerk", "", ""}},
    {"Ibn Sina", {"", "", "", "Ibn Sina", "", ""}},
    {"Del Shannon", {"", "Del", "", "Shannon", "", ""}},
    {"Le Duan", {"", "Le", "", "Duan", "", ""}},
    {"Moses ben Maimon", {"", "Moses", "", "ben Maimon", "", ""}},
    {"Daniel arap Moi", {"", "Daniel", "", "arap Moi", "", ""}},
    {"Gerard 't Hooft", {"", "Gerard", "", "'t Hooft", "", ""}},
    // The last particle starts the surname, with every word after it, unless a given name follows it.
    {"Marie von Ebner Eschenbach", {"", "Marie", "", "von Ebner Eschenbach", "", ""}},
    {"Ricardo Izecson dos Santos Leite", {"", "Ricardo", "Izecson", "dos Santos Leite", "", ""}},
    {"Francisco de Paula Santander", {"", "Francisco", "de Paula", "Santander", "", ""}},
    {"Maria das Gra\xC3\xA7" "as Foster", {"", "Maria", "das Gra\xC3\xA7" "as", "Foster", "", ""}},
};

TEST_F(NameReadingsTest, RichListsReadNamesAsPeopleWriteThem) {
  for (const ReadingCase& c : kReadingCases) {
    SCOPED_TRACE(std::string("text \"") + c.Text + "\"");
    EXPECT_EQ(PartsOf(c.Text), c.Expected);
  }
}

// Every row of a table of names in their usual order, written again surname first, and with the
// suffix behind a comma, reads the same.
TEST_F(NameReadingsTest, EveryOrderOfANameGivesTheSameParts) {
  const ReadingCase kInOrder[] = {
      {"John Smith", {"", "John", "", "Smith", "", ""}},
      {"Mr. John Q. Public Jr.", {"Mr.", "John", "Q.", "Public", "Jr.", ""}},
      {"Dr. Maria Elena Garcia Lopez", {"Dr.", "Maria", "Elena Garcia", "Lopez", "", ""}},
      {"Juan Carlos de la Vega", {"", "Juan", "Carlos", "de la Vega", "", ""}},
      {"Sir Elton Hercules John", {"Sir", "Elton", "Hercules", "John", "", ""}},
      {"Prof. Anna Nowak PhD", {"Prof.", "Anna", "", "Nowak", "PhD", ""}},
      {"Kwame Nkrumah", {"", "Kwame", "", "Nkrumah", "", ""}},
      {"Ludwig van Beethoven III", {"", "Ludwig", "", "van Beethoven", "III", ""}},
      {"Rev. Jesse Louis Jackson Sr.", {"Rev.", "Jesse", "Louis", "Jackson", "Sr.", ""}},
      {"Ms. Aiko Tanaka", {"Ms.", "Aiko", "", "Tanaka", "", ""}},
      {"Capt. J. R. Smith", {"Capt.", "J.", "R.", "Smith", "", ""}},
      {"Hon. Ruth Bader Ginsburg", {"Hon.", "Ruth", "Bader", "Ginsburg", "", ""}},
      {"Pedro Alvarez y Ruiz", {"", "Pedro", "", "Alvarez y Ruiz", "", ""}},
      {"Mehmet Ali Yilmaz", {"", "Mehmet", "Ali", "Yilmaz", "", ""}},
      {"Secretary of State Antony Blinken", {"Secretary of State", "Antony", "", "Blinken", "", ""}},
      {"Ricardo Izecson dos Santos Leite Jr.", {"", "Ricardo", "Izecson", "dos Santos Leite", "Jr.", ""}},
      {"Her Royal Highness Princess Anne Windsor", {"Her Royal Highness Princess", "Anne", "", "Windsor", "", ""}},
  };
  for (const ReadingCase& c : kInOrder) {
    const Parts& p = c.Expected;
    SCOPED_TRACE(std::string("name \"") + c.Text + "\"");
    ASSERT_EQ(PartsOf(c.Text), p);
    auto join = [](std::initializer_list<std::string> words) {
      std::string text;
      for (const std::string& w : words)
        if (!w.empty()) text += (text.empty() ? "" : " ") + w;
      return text;
    };
    const std::string given = join({p[0], p[1], p[2]});
    const std::string suffix = p[4].empty() ? "" : ", " + p[4];
    EXPECT_EQ(PartsOf(p[3] + ", " + given + suffix), p) << "surname first";
    EXPECT_EQ(PartsOf(join({p[0], p[1], p[2], p[3]}) + suffix), p) << "suffix behind a comma";
    if (!p[4].empty()) {
      EXPECT_EQ(PartsOf(p[3] + ", " + p[4] + ", " + given), p) << "last, suffix, first";
    }
  }
}

// Every word of a name reaches one part: the nickname's too, whatever is joined to what.
TEST_F(NameReadingsTest, NicknamesLeaveTheRestOfTheNameWhole) {
  NicknameCut cut;
  ASSERT_TRUE(CutNicknames("Mr. \"Bob\" Smith", cut));
  EXPECT_EQ(cut.Text, "Mr. Smith");
  EXPECT_EQ(cut.Nickname, "Bob");
  EXPECT_EQ(cut.InName(4), 10u);
  EXPECT_FALSE(CutNicknames("O'Brien, Sean", cut));
  // The greeting removal keeps the nickname in the text; the suffix removal too.
  const SplitResult result = Split("Mr. \"Bob\" Smith, Jr.", Settings());
  EXPECT_EQ(result.AfterGreeting, "\"Bob\" Smith, Jr.");
  EXPECT_EQ(CutSuffix("Mr. \"Bob\" Smith, Jr.", result, Settings()), "Mr. \"Bob\" Smith");
  std::string scratch;
  const SplitViews views = SplitToViews("Mr. \"Bob\" Smith, Jr.", Settings(), scratch);
  EXPECT_EQ(views.Nickname, "Bob");
  EXPECT_EQ(views.LastName, "Smith");
  EXPECT_EQ(views.Suffix, "Jr.");
}

}  // namespace
}  // namespace zelbran
