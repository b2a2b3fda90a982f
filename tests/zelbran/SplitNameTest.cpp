// SplitName on the control: the linked edits, the credits message and the rewrites of the control's text.
#include "support/Fixtures.h"

#include "zelbran/NameSplit.h"

#include <gtest/gtest.h>

#include <array>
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

TEST_F(SplitNameTest, RemovalFlagsRewriteTheControlText) {
  Name->SetAutoFormat(false);
  struct Case {
    bool Greeting, Suffix;
    const char* Text;
    const char* After;
  };
  const Case cases[] = {
    {false, false, "Mr. John Q. Public, Jr.", "Mr. John Q. Public, Jr."},
    {true, false, "Mr. John Q. Public, Jr.", "John Q. Public, Jr."},
    {false, true, "Mr. John Q. Public, Jr.", "Mr. John Q. Public"},
    {true, true, "Mr. John Q. Public, Jr.", "John Q. Public"},
    {false, true, "John Q. Public III", "John Q. Public"},
    {true, false, "Mr.  John Smith", "John Smith"},
    {false, true, "John Smith/Sales Dept", "John Smith/Sales Dept"},
  };
  for (const Case& c : cases) {
    Name->SetRemoveGreeting(c.Greeting);
    Name->SetRemoveSuffix(c.Suffix);
    const Parts parts = Split(c.Text);
    EXPECT_EQ(Name->Text(), c.After) << c.Text << " " << c.Greeting << c.Suffix;
    // The parts do not depend on the flags.
    Name->SetRemoveGreeting(false);
    Name->SetRemoveSuffix(false);
    EXPECT_EQ(Split(c.Text), parts) << c.Text;
  }
}
