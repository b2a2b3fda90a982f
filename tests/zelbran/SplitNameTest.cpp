// SplitName on the control: the linked edits, the credits message and the rewrites of the control's text.
#include "support/Fixtures.h"

#include "ui/core/LocaleCollator.h"
#include "zelbran/NameSplit.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using testing_support::ShownForm;

// A form with a TZelbran linked to five edits, and the message boxes it shows recorded instead of shown.
class SplitNameTest : public ::testing::Test {
protected:
  SplitNameTest() {
    Name = F.Add<TZelbran>("Zelbran1");
    for (size_t i = 0; i < Edits.size(); ++i) Edits[i] = F.Add<ui::TEdit>("Part" + std::to_string(i));
    Name->SetGreetingParsedField(Edits[0]);
    Name->SetFirstNameParsedField(Edits[1]);
    Name->SetMiddleNameParsedField(Edits[2]);
    Name->SetLastNameParsedField(Edits[3]);
    Name->SetSuffixParsedField(Edits[4]);
    FPrevious = ui::SetMessageBoxHandler([this](ui::TWinControl* owner, const std::string& text,
                                                const std::string& caption, unsigned flags) {
      Boxes.push_back(text + " | " + caption + " | " + std::to_string(flags) + " | " + (owner ? owner->Name() : ""));
      return ui::IDOK;
    });
  }
  ~SplitNameTest() override { ui::SetMessageBoxHandler(FPrevious); }

  std::array<std::string, 5> Split(const std::string& text) {
    Name->SetText(text);
    Name->SplitName();
    return Shown();
  }
  std::array<std::string, 5> Shown() const {
    std::array<std::string, 5> parts;
    for (size_t i = 0; i < Edits.size(); ++i) parts[i] = Edits[i]->Text();
    return parts;
  }

  ShownForm F;
  TZelbran* Name = nullptr;
  std::array<ui::TEdit*, 5> Edits{};
  std::vector<std::string> Boxes;

private:
  ui::TMessageBoxHandler FPrevious;
};

using Parts = std::array<std::string, 5>;

}  // namespace

TEST_F(SplitNameTest, FillsTheLinkedEditsAndLeavesNothingOfAnEarlierCall) {
  Name->SetAutoFormat(false);
  EXPECT_EQ(Split("Mr. John Q. Public, Jr."), (Parts{"Mr.", "John", "Q.", "Public", "Jr."}));
  EXPECT_EQ(Name->Text(), "Mr. John Q. Public, Jr.");
  EXPECT_EQ(Split("Smith"), (Parts{"", "", "", "Smith", ""}));
  EXPECT_EQ(Split("John Paul Henry Smith"), (Parts{"", "John", "Paul Henry", "Smith", ""}));
  EXPECT_EQ(Split("Dr John Smith"), (Parts{"Dr", "John", "", "Smith", ""}));
  EXPECT_EQ(Split("José María Aznar López"), (Parts{"", "José", "María Aznar", "López", ""}));
  EXPECT_EQ(Split("Łukasz Żuławski"), (Parts{"", "Łukasz", "", "Żuławski", ""}));
  EXPECT_TRUE(Boxes.empty());
}

// The nickname link is written and cleared like the other five, and stored in layouts like them.
TEST_F(SplitNameTest, TheNicknameGoesToItsOwnLink) {
  Name->SetAutoFormat(false);
  auto* nickname = F.Add<ui::TEdit>("Nickname");
  Name->SetNicknameParsedField(nickname);
  EXPECT_EQ(Split("Robert \"Bobby\" Kennedy"), (Parts{"", "Robert", "", "Kennedy", ""}));
  EXPECT_EQ(nickname->Text(), "Bobby");
  Split("Smith");
  EXPECT_EQ(nickname->Text(), "");
  EXPECT_EQ(Name->NicknameParsedField(), nickname);
  delete nickname;
  EXPECT_EQ(Name->NicknameParsedField(), nullptr);
}

TEST_F(SplitNameTest, EmptyAndBlankTextsOnlyClearTheEdits) {
  Name->SetAutoFormat(false);
  Split("Mr. John Q. Public, Jr.");
  EXPECT_EQ(Split(""), Parts{});
  Split("Mr. John Q. Public, Jr.");
  EXPECT_EQ(Split("    "), Parts{});
  EXPECT_EQ(Name->Text(), "    ");
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(SplitNameTest, UnassignedLinksAreSkipped) {
  Name->SetGreetingParsedField(nullptr);
  Name->SetMiddleNameParsedField(nullptr);
  Name->SetRemoveGreeting(true);
  Name->SetAutoFormat(false);
  Edits[0]->SetText("untouched");
  EXPECT_EQ(Split("Mr. John Q. Public, Jr."), (Parts{"untouched", "John", "", "Public", "Jr."}));
  EXPECT_EQ(Name->Text(), "John Q. Public, Jr.");
}

TEST_F(SplitNameTest, CreditsMessageShowsOnceForTheExactPhrase) {
  Name->SetAutoFormat(false);
  const std::string box = std::string(zelbran::kCreditsMessage) + " | TZelbran Component | 0 | Zelbran1";
  EXPECT_EQ(zelbran::kCreditsMessage, "Thank you for using the TZelbran component Written by: Pelkarn");
  EXPECT_EQ(Split("Riru Duzadid"), (Parts{"", "Riru", "", "Duzadid", ""}));
  EXPECT_EQ(Boxes, std::vector<std::string>{box});
  Split("riru Duzadid");
  EXPECT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Split("Dr. Riru  Duzadid"), (Parts{"Dr.", "Riru", "", "Duzadid", ""}));
  EXPECT_EQ(Boxes.size(), 2u);
  Name->SetStripSpaces(false);
  Split("Riru  Duzadid");
  EXPECT_EQ(Boxes.size(), 2u);
}

// What SplitName leaves in the control's text, with AutoFormat off so that UpdateText sets what it is
// given: RemoveGreeting takes out the greeting found (and, with StripSpaces on, collapses the blank
// runs), RemoveSuffix the suffix found, each with what introduces it, and the leading blanks go with
// StripSpaces on. The parts do not depend on the flags.
TEST_F(SplitNameTest, RemovalFlagsRewriteTheControlText) {
  Name->SetAutoFormat(false);
  struct Case {
    bool Greeting, Suffix, StripSpaces;
    const char* Text;
    const char* After;
  };
  const Case cases[] = {
      {false, false, true, "Mr. John Q. Public, Jr.", "Mr. John Q. Public, Jr."},
      {true, false, true, "Mr. John Q. Public, Jr.", "John Q. Public, Jr."},
      {false, true, true, "Mr. John Q. Public, Jr.", "Mr. John Q. Public"},
      {true, true, true, "Mr. John Q. Public, Jr.", "John Q. Public"},
      {false, true, true, "John Smith, Jr.", "John Smith"},
      {false, true, true, "  Mr. John Smith, Sr.", "Mr. John Smith"},
      {true, false, true, "Mr.  John Smith", "John Smith"},
      {true, false, false, "Mr.  John Smith", " John Smith"},
      {true, false, true, "  Mr. John Smith", "John Smith"},
      {false, true, true, "John Smith ,Jr.", "John Smith"},
      {false, true, true, "John Q. Public III", "John Q. Public"},
      {true, true, true, "Mr. John Q. Public III", "John Q. Public"},
      {false, true, true, "John Smith  III ", "John Smith"},
      // The suffix goes and nothing else: blank runs elsewhere stay, and the leading blanks go.
      {false, true, true, "  John  Smith  Jr.", "John  Smith"},
      {false, true, true, "  Smith  Jr.,  John", "Smith,  John"},
      {false, true, false, "  John  Smith  Jr.", "  John  Smith"},
      {false, true, false, "John Smith  III ", "John Smith"},
      {false, true, true, "John Smith III/Sales", "John Smith/Sales"},
      {false, true, true, "John Smith/Sales Dept", "John Smith/Sales Dept"},
      {false, true, true, "Smith III", "Smith"},
      {false, true, true, "John Smith Jr. MD", "John Smith"},
      {false, true, true, "Smith, John", "Smith, John"},
      {false, true, true, "Smith, John, Jr.", "Smith, John"},
      {false, true, true, "Smith Jr., John", "Smith, John"},
      {false, true, true, "Hearst, William Jr, Esq", "Hearst, William"},
      {true, false, true, "Mr. and Mrs. Tom Jones", "Tom Jones"},
      {true, false, true, "Doe, Dr. John A.", "Doe, John A."},
      {true, true, true, "John Smith", "John Smith"},
      {true, true, true, "   ", "   "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Text) + " greeting " + std::to_string(c.Greeting) + " suffix " +
                 std::to_string(c.Suffix) + " strip " + std::to_string(c.StripSpaces));
    Name->SetStripSpaces(c.StripSpaces);
    Name->SetRemoveGreeting(c.Greeting);
    Name->SetRemoveSuffix(c.Suffix);
    const Parts parts = Split(c.Text);
    EXPECT_EQ(Name->Text(), c.After);
    Name->SetRemoveGreeting(false);
    Name->SetRemoveSuffix(false);
    EXPECT_EQ(Split(c.Text), parts);
  }
}

// The word lists are the control's own: particles join the last name, suffixes are found with their
// periods left out, and emptied lists turn both off.
TEST_F(SplitNameTest, ParticleAndSuffixListsShapeTheParts) {
  Name->SetAutoFormat(false);
  EXPECT_EQ(Split("Charles de Gaulle"), (Parts{"", "Charles", "", "de Gaulle", ""}));
  EXPECT_EQ(Split("Smith, John Q., Jr."), (Parts{"", "John", "Q.", "Smith", "Jr."}));
  EXPECT_EQ(Split("Jane Doe Ph.D."), (Parts{"", "Jane", "", "Doe", "Ph.D."}));
  ui::TStringList none;
  Name->SetParticleParser(&none);
  Name->SetSuffixParser(&none);
  EXPECT_EQ(Split("Charles de Gaulle"), (Parts{"", "Charles", "de", "Gaulle", ""}));
  EXPECT_EQ(Split("Jane Doe Ph.D."), (Parts{"", "Jane", "Doe", "Ph.D.", ""}));
  ui::TStringList particles;
  particles.Add("VON");
  Name->SetParticleParser(&particles);
  EXPECT_EQ(Split("Otto von Bismarck"), (Parts{"", "Otto", "", "von Bismarck", ""}));
  // "von" in small letters starts the surname, and "der" behind it goes with it.
  EXPECT_EQ(Split("Ursula von der Leyen"), (Parts{"", "Ursula", "", "von der Leyen", ""}));
  ui::TStringList der;
  der.Add("DER");
  Name->SetParticleParser(&der);
  EXPECT_EQ(Split("Ursula von der Leyen"), (Parts{"", "Ursula", "von", "der Leyen", ""}));
}

// Greetings are compared by the locale the process runs in (ctest runs these tests under en_US, tr_TR
// and C): letter case is ignored by that locale's rules, and C compares as ICU's root locale does.
TEST_F(SplitNameTest, GreetingsTypedInAnotherCaseFollowTheLocale) {
  Name->SetAutoFormat(false);
  Name->SetRemoveGreeting(true);
  const std::string locale = ui::LocaleCollator::Default().LocaleName();
  const char* lcAll = std::getenv("LC_ALL");
  if (lcAll && std::string(lcAll) == "C") {
    EXPECT_EQ(locale, "root");
  }
  const bool turkish = locale.rfind("tr", 0) == 0;
  EXPECT_EQ(Split("mr. john smith"), (Parts{"mr.", "john", "", "smith", ""}));
  EXPECT_EQ(Name->Text(), "john smith");
  EXPECT_EQ(Split("MRS Jane Doe"), (Parts{"MRS", "Jane", "", "Doe", ""}));
  EXPECT_EQ(Name->Text(), "Jane Doe");
  // Turkish capitals "Miss" as "MİSS", so there "MISS" is no greeting and "PRESİDENT" is one.
  EXPECT_EQ(Split("MISS Jane Doe"), turkish ? (Parts{"", "MISS", "Jane", "Doe", ""}) : (Parts{"MISS", "Jane", "", "Doe", ""}));
  EXPECT_EQ(Split("PRES\xC4\xB0" "DENT Alma Verhoek"),
            turkish ? (Parts{"PRES\xC4\xB0" "DENT", "Alma", "", "Verhoek", ""})
                    : (Parts{"", "PRES\xC4\xB0" "DENT", "Alma", "Verhoek", ""}));
}
