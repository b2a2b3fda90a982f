// TZelbran as a component: defaults, word lists, links, UpdateText, selection and blank handling.
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::ShownForm;

// Checks the control from outside, through its accessors and a few calls, comparing what it
// returns or throws. Tests about a control's own state build it with a null owner, while those
// that need a window or sibling edits put it on a ShownForm, which hands out raw pointers. Lines
// turns a string list into a vector, so that one comparison covers count, order and spelling. The
// beep handler is state shared by the tests, so BeepCounter swaps it in before the calls it
// watches and puts the old one back when its test ends.
std::vector<std::string> Lines(const ui::TStringList& list) { return list.Lines(); }

// Restoring in the destructor also covers a test that returns early from a fatal assertion. The
// handler captures this, so the counter must stay where it was built: a copy's destructor would
// put the previous handler back while the original still counts.
struct BeepCounter {
  int Beeps = 0;
  ui::TMessageBeepHandler Previous;
  BeepCounter() { Previous = ui::SetMessageBeepHandler([this](unsigned) { ++Beeps; }); }
  ~BeepCounter() { ui::SetMessageBeepHandler(Previous); }
};

}  // namespace

TEST(ZelbranControl, ConstructorDefaults) {
  TZelbran z(nullptr);
  EXPECT_TRUE(z.AutoFormat());
  EXPECT_TRUE(z.StripSpaces());
  EXPECT_FALSE(z.RemoveSuffix());
  EXPECT_FALSE(z.RemoveGreeting());
  for (ui::TEdit* link : {z.FirstNameParsedField(), z.LastNameParsedField(), z.GreetingParsedField(),
                          z.MiddleNameParsedField(), z.SuffixParsedField()})
    EXPECT_EQ(link, nullptr);
  // Fatal, because the lines below index up to 5 and need all six entries.
  ASSERT_EQ(z.About()->Count(), 6);
  EXPECT_EQ(z.About()->Strings(1), std::string(41, '-'));
  EXPECT_EQ(z.About()->Strings(2), " ");
  // rfind with position 0 tests for a prefix, so whatever follows the colon and blank is left
  // open.
  EXPECT_EQ(z.About()->Strings(5).rfind("E-Mail comments or questions to: ", 0), 0u);
  // The order counts too, and "Mr." and "Mr" are separate entries.
  EXPECT_EQ(Lines(*z.GreetingParser()),
            (std::vector<std::string>{"Mr.", "Ms.", "Miss.", "Mrs.", "Dr.", "Mr", "Ms", "Miss", "Mrs", "Dr", "Fr.",
                                      "Capt.", "Lt.", "Gen.", "President", "Sister", "Father", "Brother"}));
  EXPECT_EQ(Lines(*z.SuffixParser()),
            (std::vector<std::string>{"PC.", "P.C.", "CFA", "Esq", "CFO", "CEO", "CPA", "MBA", "Phd", "MD", "DC",
                                      "Sr.", "Jr.", "II", "III"}));
  EXPECT_EQ(Lines(*z.ParticleParser()),
            (std::vector<std::string>{"St.", "Ste.", "de", "du", "des", "da", "das", "do", "dos", "di", "del", "della",
                                      "dei", "la", "le", "van", "von", "der", "den", "ter", "ten", "vom", "zu", "bin",
                                      "ibn", "al", "el"}));
}

TEST(ZelbranControl, AboutCannotBeWrittenButItsListCanBeChanged) {
  BeepCounter beeps;
  TZelbran z(nullptr);
  // A copy taken before the writes, since About() returns the live list.
  const auto fixed = Lines(*z.About());
  ui::TStringList two;
  two.Add("one");
  two.Add("two");
  z.SetAbout(&two);
  // Writing the list to itself is refused like any other write, which makes the second beep.
  z.SetAbout(z.About());
  EXPECT_EQ(beeps.Beeps, 2);
  EXPECT_EQ(Lines(*z.About()), fixed);
  EXPECT_THROW(z.SetAbout(nullptr), ui::EConvertError);
  EXPECT_EQ(beeps.Beeps, 2);  // no beep and no reset for a nil list
  // Changing the list through its pointer does not pass through SetAbout, so it grows from 6 to 7
  // lines without a beep.
  z.About()->Add("extra");
  EXPECT_EQ(z.About()->Count(), 7);
  EXPECT_EQ(beeps.Beeps, 2);
}

TEST(ZelbranControl, WordListWritesCopyIntoTheOwnList) {
  BeepCounter beeps;
  TZelbran z(nullptr);
  ui::TStringList* own = z.GreetingParser();
  ui::TStringList given;
  given.Add("Sister");
  given.Add("Fr.");
  z.SetGreetingParser(&given);
  // Emptying the source afterwards shows that the control kept its own strings and not a reference
  // to the caller's list.
  given.Clear();
  EXPECT_EQ(z.GreetingParser(), own);
  EXPECT_EQ(Lines(*own), (std::vector<std::string>{"Sister", "Fr."}));
  // Self-assignment: a copy that cleared its target before reading the source would end with 0
  // entries instead of 2.
  z.SetGreetingParser(own);
  EXPECT_EQ(own->Count(), 2);
  try {
    z.SetSuffixParser(nullptr);
    FAIL() << "no error";
  } catch (const ui::EConvertError& e) {
    EXPECT_STREQ(e.what(), "Cannot assign a nil to a TStringList");
  }
  // The refused write must leave the defaults whole: 15 suffixes here, 27 particles below.
  EXPECT_EQ(z.SuffixParser()->Count(), 15);
  EXPECT_THROW(z.SetParticleParser(nullptr), ui::EConvertError);
  EXPECT_EQ(z.ParticleParser()->Count(), 27);
  ui::TStringList particles;
  particles.Add("ap");
  z.SetParticleParser(&particles);
  particles.Clear();
  EXPECT_EQ(Lines(*z.ParticleParser()), std::vector<std::string>{"ap"});
  EXPECT_EQ(beeps.Beeps, 0);
}

TEST(ZelbranControl, UpdateTextSetsOnlyADifferentTextAndKeepsItWhole) {
  ShownForm f;
  auto* z = f.Add<TZelbran>("Zelbran1");
  z->SetAutoFormat(false);
  int changes = 0;
  z->SetOnChange([&](ui::TObject*) { ++changes; });
  z->UpdateText("John Smith");
  EXPECT_EQ(changes, 1);
  z->UpdateText("John Smith");
  EXPECT_EQ(changes, 1);
  // The comparison is case-sensitive: a text that differs only in case is set and raises a second
  // change.
  z->UpdateText("JOHN SMITH");
  EXPECT_EQ(changes, 2);
  const std::string longText(300, 'a');
  z->UpdateText(longText);
  EXPECT_EQ(z->Text(), longText);
  z->SetSelRange(0, 300);
  EXPECT_EQ(z->GetSelRange(), (ui::TSelRange{0, 300}));
  // Equal ends give an empty selection, a caret after the third character, and must read back as
  // such.
  z->SetSelRange(3, 3);
  EXPECT_EQ(z->GetSelRange(), (ui::TSelRange{3, 3}));
}

TEST(ZelbranControl, SelectionWithoutParentWindowFails) {
  TZelbran z(nullptr);
  z.SetName("Zelbran1");
  EXPECT_THROW(z.GetSelRange(), ui::EInvalidOperation);
  EXPECT_THROW(z.SetSelRange(0, 0), ui::EInvalidOperation);
}

TEST(ZelbranControl, LinkClearsItselfWhenItsEditIsDestroyed) {
  ShownForm f;
  auto* z = f.Add<TZelbran>("Zelbran1");
  auto* first = f.Add<ui::TEdit>("FirstName");
  auto* last = f.Add<ui::TEdit>("LastName");
  z->SetFirstNameParsedField(first);
  z->SetMiddleNameParsedField(first);  // one edit behind two links
  z->SetLastNameParsedField(last);
  // Drops one of the two links to the same edit. The other must still be cleared when that edit
  // goes, so the control may not stop watching it while any link remains.
  z->SetMiddleNameParsedField(nullptr);
  delete first;
  EXPECT_EQ(z->FirstNameParsedField(), nullptr);
  EXPECT_EQ(z->LastNameParsedField(), last);
  delete z;  // the remaining linked edit is unharmed
  last->SetText("still here");
  EXPECT_EQ(last->Text(), "still here");
}

// Two controls that are each other's linked edit, on a form or on none: freeing either of them, or the
// form, leaves no link to freed memory, the survivor's SplitName writes nowhere, and one of them dropping
// its links keeps the other's watch. The sanitizer build sees any use of a freed control.
TEST(ZelbranControl, ControlsLinkedToEachOtherNeverKeepAFreedLink) {
  enum class Free { Form, First, Second, FirstAfterItDroppedItsLinks };
  for (const bool onForm : {true, false})
    for (const Free order : {Free::Form, Free::First, Free::Second, Free::FirstAfterItDroppedItsLinks}) {
      // Without a form there is none to free, which leaves seven of the eight combinations.
      if (!onForm && order == Free::Form) continue;
      SCOPED_TRACE(std::string(onForm ? "on a form" : "on no form") + ", case " +
                   std::to_string(static_cast<int>(order)));
      ShownForm f;
      // These own the controls only in the formless runs; whichever is left at the end of a pass
      // is freed here.
      std::unique_ptr<TZelbran> own1, own2;
      TZelbran* z1 = nullptr;
      TZelbran* z2 = nullptr;
      if (onForm) {
        z1 = f.Add<TZelbran>("Zelbran1");
        z2 = f.Add<TZelbran>("Zelbran2");
      } else {
        own1 = std::make_unique<TZelbran>(nullptr);
        own2 = std::make_unique<TZelbran>(nullptr);
        z1 = own1.get();
        z2 = own2.get();
      }
      z1->SetFirstNameParsedField(z2);
      // Two links one way and one back, so freeing z2 has to clear both fields of z1.
      z1->SetLastNameParsedField(z2);
      z2->SetFirstNameParsedField(z1);
      // A formless control must go through its unique_ptr, since a plain delete would have it
      // freed a second time at the end of the pass.
      const auto free = [&](TZelbran* z) {
        if (onForm)
          delete z;
        else
          (z == z1 ? own1 : own2).reset();
      };
      TZelbran* survivor = nullptr;
      switch (order) {
        case Free::Form:
          f.Form.reset();
          // Continues the loop, not the switch: both controls are gone, so there is no survivor to
          // check.
          continue;
        case Free::First:
          free(z1);
          survivor = z2;
          break;
        case Free::Second:
          free(z2);
          survivor = z1;
          break;
        case Free::FirstAfterItDroppedItsLinks:
          // z1 lets go of z2, but z2 still links to z1 and must hear of its end.
          z1->SetFirstNameParsedField(nullptr);
          z1->SetLastNameParsedField(nullptr);
          free(z1);
          survivor = z2;
          break;
      }
      EXPECT_EQ(survivor->FirstNameParsedField(), nullptr);
      EXPECT_EQ(survivor->LastNameParsedField(), nullptr);
      survivor->SetText("John Smith");
      survivor->SplitName();
      EXPECT_EQ(survivor->Text(), "John Smith");
    }
}

TEST(ZelbranControl, LinkToItselfIsRefusedAndTheLinkKept) {
  ShownForm f;
  auto* z = f.Add<TZelbran>("Zelbran1");
  auto* first = f.Add<ui::TEdit>("FirstName");
  z->SetFirstNameParsedField(first);
  try {
    z->SetFirstNameParsedField(z);
    FAIL() << "no error";
  } catch (const ui::EInvalidOperation& e) {
    EXPECT_STREQ(e.what(), "A TZelbran cannot be linked to itself: FirstNameParsedField of Zelbran1 must be another edit");
  }
  // The refusal comes before the old link is given up.
  EXPECT_EQ(z->FirstNameParsedField(), first);
  EXPECT_THROW(z->SetSuffixParsedField(z), ui::EInvalidOperation);
  EXPECT_EQ(z->SuffixParsedField(), nullptr);
  z->SetText("Dr. Ann Lee");
  z->SplitName();
  EXPECT_EQ(z->Text(), "Dr. Ann Lee");
  // The split still reaches the kept link: "Ann" goes there without the greeting, and the
  // control's own text stays as it was.
  EXPECT_EQ(first->Text(), "Ann");
}

TEST(ZelbranControl, BlankHandlingFollowsStripSpaces) {
  TZelbran z(nullptr);
  struct Case {
    std::string In, Collapsed, Trimmed;
  };
  // Only the blank itself counts: "   a    " collapses to " a " and trims to "a    ", while tabs
  // and the no-break space (C2 A0) stay. Collapsing keeps one blank at either end, and trimming
  // leaves inner and trailing runs alone.
  const std::vector<Case> cases = {
    {"John  Q.   Public", "John Q. Public", "John  Q.   Public"},
    {"   a    ", " a ", "a    "},
    {"    ", " ", ""},
    {"", "", ""},
    {"\t\t a", "\t\t a", "\t\t a"},
    {"  José  María\xC2\xA0 López", " José María\xC2\xA0 López", "José  María\xC2\xA0 López"},
  };
  for (const Case& c : cases) {
    // CollapseSpaces changes its argument as well as returning the result, so each case works on a
    // fresh copy and both are checked.
    std::string arg = c.In;
    EXPECT_EQ(z.CollapseSpaces(arg), c.Collapsed) << c.In;
    EXPECT_EQ(arg, c.Collapsed);
    const std::string before = c.In;
    EXPECT_EQ(z.TrimLeadingSpaces(before), c.Trimmed) << c.In;
  }
  // With the setting off, both functions must hand every case back unchanged.
  z.SetStripSpaces(false);
  for (const Case& c : cases) {
    std::string arg = c.In;
    EXPECT_EQ(z.CollapseSpaces(arg), c.In);
    EXPECT_EQ(arg, c.In);
    EXPECT_EQ(z.TrimLeadingSpaces(c.In), c.In);
  }
}
