// TZelbran's formatting while typing: real keys into a shown control, checking text, caret and change
// reports after each step.
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

using testing_support::Press;
using testing_support::ShownForm;
using testing_support::Type;

// Types a key script: plain characters as typed, and {BS}, {DEL}, {HOME}, {END}, {LEFT}, {RIGHT} for
// the keys that type none.
void Keys(ui::TWinControl& control, std::string_view script) {
  struct Named {
    std::string_view Name;
    Qt::Key Key;
  };
  static const Named kNamed[] = {{"{BS}", Qt::Key_Backspace}, {"{DEL}", Qt::Key_Delete}, {"{HOME}", Qt::Key_Home},
                                 {"{END}", Qt::Key_End},      {"{LEFT}", Qt::Key_Left},  {"{RIGHT}", Qt::Key_Right}};
  while (!script.empty()) {
    bool named = false;
    for (const Named& n : kNamed)
      if (script.substr(0, n.Name.size()) == n.Name) {
        Press(control, n.Key);
        script.remove_prefix(n.Name.size());
        named = true;
        break;
      }
    if (named) continue;
    const size_t next = std::min(script.find('{'), script.size());
    Type(control, std::string(script.substr(0, next == 0 ? 1 : next)));
    script.remove_prefix(next == 0 ? 1 : next);
  }
}

constexpr int kUnchecked = -1;

// After the step's keys: the text, the caret (nothing selected) and, where given, the number of OnChange
// reports that the keys raised together.
struct Step {
  std::string Keys;
  std::string Text;
  int Caret;
  int Changes = kUnchecked;
};

struct Case {
  std::string Name;
  std::vector<Step> Steps;
  // Typed with AutoFormat off before the steps, which then run with AutoFormat as given.
  std::string Preset = "";
  bool AutoFormat = true;
  bool StripSpaces = true;
};

void Run(const Case& c) {
  SCOPED_TRACE(c.Name);
  ShownForm f;
  auto* z = f.Add<TZelbran>("Zelbran1");
  z->SetStripSpaces(c.StripSpaces);
  z->SetAutoFormat(false);
  Keys(*z, c.Preset);
  z->SetAutoFormat(c.AutoFormat);
  int changes = 0;
  z->SetOnChange([&](ui::TObject*) { ++changes; });
  for (const Step& s : c.Steps) {
    SCOPED_TRACE("after \"" + s.Keys + "\"");
    changes = 0;
    Keys(*z, s.Keys);
    EXPECT_EQ(z->Text(), s.Text);
    const ui::TSelRange sel = z->GetSelRange();
    EXPECT_EQ(sel.Start, s.Caret);
    EXPECT_EQ(sel.End, s.Caret);
    if (s.Changes != kUnchecked) {
      EXPECT_EQ(changes, s.Changes);
    }
  }
}

void RunAll(const std::vector<Case>& cases) {
  for (const Case& c : cases) Run(c);
}

}  // namespace

TEST(Format, CapitalsStartTheNameAndEachWord) {
  RunAll({
    {"key by key, with the change reports of each key",
     {{"a", "A", 1, 1}, {"n", "An", 2, 1}, {"n", "Ann", 3, 1}, {" ", "Ann ", 4, 1}, {"s", "Ann S", 5, 2},
      {"m", "Ann Sm", 6, 1}, {"ith", "Ann Smith", 9, 3}}},
    {"initial with a full stop", {{"ann q. smith", "Ann Q. Smith", 12}}},
    {"after a slash and a backquote", {{"ann/bea `cy", "Ann/Bea `Cy", 11}}},
    {"hyphen: the letter after it once one more follows",
     {{"ann smith-j", "Ann Smith-j", 11}, {"o", "Ann Smith-Jo", 12}, {"nes", "Ann Smith-Jones", 15}}},
    {"apostrophe after a one-letter prefix", {{"mary o'", "Mary O'", 7}, {"n", "Mary O'N", 8}, {"eil", "Mary O'Neil", 11}}},
    {"Mc", {{"tom mcb", "Tom Mcb", 7}, {"r", "Tom McBr", 8}, {"ide", "Tom McBride", 11}}},
    {"Mc followed by a blank", {{"tom mcb ", "Tom Mcb ", 8}}},
    {"Mc needs a blank before it", {{"mcbride", "Mcbride", 7}}},
    {"Mac", {{"ella macl", "Ella Macl", 9}, {"e", "Ella MacLe", 10}, {"od", "Ella MacLeod", 12}}},
    {"a letter typed inside the text", {{"ann smith", "Ann Smith", 9}, {"{HOME}{RIGHT}{RIGHT}{RIGHT}{RIGHT}", "Ann Smith", 4},
                                        {"q", "Ann QSmith", 5}}},
    {"non-ASCII letters are kept as typed",
     {{"élodie àlvarez", "élodie àlvarez", 14}, {" josé maría", "élodie àlvarez José María", 25}}},
    {"positions count characters, not bytes", {{"😀 a", "😀 A", 3}, {"nn-b", "😀 Ann-b", 7}, {"o", "😀 Ann-Bo", 8}}},
  });
}

TEST(Format, ParticlesBetweenWords) {
  RunAll({
    {"De", {{"pedro de ", "Pedro De ", 9}, {"l", "Pedro de L", 10, 3}, {"a vega", "Pedro de La Vega", 16}}},
    {"Des", {{"marie des c", "Marie Des C", 11}, {"h", "Marie des Ch", 12}, {"amps", "Marie des Champs", 16}}},
    {"Des before M stays", {{"luc des marais", "Luc Des Marais", 14}}},
    {"Du", {{"jean du bois", "Jean du Bois", 12}}},
    {"no other particles", {{"hans van der berg", "Hans Van Der Berg", 17}}},
  });
}

TEST(Format, SurnameFirstEndsUpBehindTheFirstName) {
  RunAll({
    {"comma and blank",
     {{"smith,", "Smith,", 6}, {" ", " Smith", 0}, {"a", "A Smith", 1}, {"n", "An Smith", 2}, {"n", "Ann Smith", 3}}},
    {"comma and letter", {{"smith,", "Smith,", 6}, {"a", "A Smith", 1, 3}, {"nn", "Ann Smith", 3}}},
  });
}

TEST(Format, SuffixesMoveBehindTheName) {
  RunAll({
    {"Jr.",
     {{"tom smith,", "Tom Smith,", 10}, {" ", " Tom Smith", 0}, {"j", "J Tom Smith", 1}, {"r", "Jr Tom Smith", 2},
      {".", "Tom Smith, Jr.", 14}}},
    {"MD", {{"tom smith, m", "M Tom Smith", 1}, {"d", "Tom Smith, MD", 13}}},
    {"the first entry that matches wins",
     {{"tom smith, ii", "Tom Smith, II", 13}, {"i", "Tom Smith, IIi", 14}}},
    {"a suffix typed first",
     {{"jr.", "Jr.", 3}, {" ", ", Jr.", 5}, {"{HOME}tom smith", "Tom Smith, Jr.", 9}}},
    {"P.C.", {{"p.c", "P.C", 3}, {".", "P.C.", 4}, {" ", ", P.C.", 6}}},
  });
}

TEST(Format, BlanksAndDeletingKeys) {
  RunAll({
    {"a blank alone is dropped from the pass", {{" ", " ", 1, 0}, {"a", "A", 1}}},
    {"a blank alone without StripSpaces", {{" ", " ", 1, 1}, {"a", " a", 2}, {"n", " An", 3}}, "", true, false},
    {"Backspace formats nothing new", {{"ann s", "Ann S", 5}, {"{BS}", "Ann ", 4, 1}}},
    {"Backspace before the first letter keeps the caret at 0", {{"ann{LEFT}{LEFT}{BS}", "Nn", 0}}},
    {"deleting the last character is not reported", {{"a", "A", 1}, {"{BS}", "", 0, 0}}},
    {"Backspace keeps the comma rule from firing", {{"{BS}", "Smith, ", 7}}, "Smith, a"},
    {"unless the first letter clears it", {{"{BS}", " Smith", 0}}, "smith, a"},
    {"Delete at the start after a key typed at the start",
     {{"{HOME}x", "Xann", 1}, {"{HOME}{DEL}", "ann", 0, 0}}, "ann"},
    {"Delete at the start after a key typed elsewhere", {{"{HOME}{DEL}", "Ann", 0, 2}}, "xann"},
  });
}

TEST(Format, AutoFormatOff) {
  RunAll({
    {"nothing changes and each change is reported once",
     {{"s", "s", 1, 1}, {"mith, ", "smith, ", 7, 6}, {"ann", "smith, ann", 10, 3}, {"{HOME}{DEL}", "mith, ann", 0, 1}},
     "", false},
    {"switched on over existing text, the next change is formatted",
     {{"{END} ", "Ann smith ", 1}, {"{END}j", "Ann smith J", 11}}, "ann smith"},
  });
}

// Without a parent window the selection cannot be read: the change stays as it is and goes unreported,
// unless formatting is off.
TEST(Format, ChangeWithoutWindowIsLeftUnformattedAndUnreported) {
  TZelbran z(nullptr);
  z.SetName("Zelbran1");
  int changes = 0;
  z.SetOnChange([&](ui::TObject*) { ++changes; });
  z.SetText("ann smith");
  EXPECT_EQ(z.Text(), "ann smith");
  EXPECT_EQ(changes, 0);
  z.SetAutoFormat(false);
  z.SetText("bea smith");
  EXPECT_EQ(changes, 1);
}

// The bookkeeping of the formatting belongs to each control: a key in one must not change how another
// formats.
TEST(Format, ControlsTypedInTurnKeepTheirOwnBookkeeping) {
  ShownForm f;
  auto* first = f.Add<TZelbran>("Zelbran1");
  auto* second = f.Add<TZelbran>("Zelbran2");
  first->SetAutoFormat(false);
  Type(*first, "xann");
  first->SetAutoFormat(true);
  Type(*second, "b");  // typed at the start of the second control
  Keys(*first, "{HOME}{DEL}");
  EXPECT_EQ(first->Text(), "Ann");
  EXPECT_EQ(first->GetSelRange().End, 0);
  Keys(*second, "ob");
  EXPECT_EQ(second->Text(), "Bob");
}

// The pass formats the whole text, however long, and writes all of it back.
TEST(Format, LongTextIsFormattedWithoutLoss) {
  const std::string letters(258, 'a');
  RunAll({
    {"a rule at the start", {{"{END}b", "A" + std::string(257, 'a') + "b", 1}}, letters},
    {"a rule beyond the 255th character",
     {{"{END} smith-j", "A" + letters.substr(1) + " Smith-j", 266}, {"o", "A" + letters.substr(1) + " Smith-Jo", 267}},
     "A" + letters.substr(1)},
  });
}

// A suffix is a whole word: names that merely begin with one are typed in full.
TEST(Format, NamesBeginningLikeASuffixAreKept) {
  RunAll({
    {"DC", {{"d", "D", 1}, {"c", "Dc", 2}, {"x", "Dcx", 3}}},
    {"MBA", {{"mbali", "Mbali", 5}}},
    {"Esq", {{"esquivel", "Esquivel", 8}}},
    {"II", {{"iida", "Iida", 4}}},
    {"exactly the entry", {{"esq", "Esq", 3}}},
    {"exactly the entry without StripSpaces", {{"esq", "Esq", 3}}, "", true, false},
  });
}

// The split's rewrites of the control's own text are formatted like any other change: each runs a pass on
// the text it leaves, at once.
TEST(Format, SplitRewritesGoThroughTheFormatting) {
  for (const bool autoFormat : {false, true}) {
    SCOPED_TRACE(autoFormat ? "AutoFormat on" : "AutoFormat off");
    ShownForm f;
    auto* z = f.Add<TZelbran>("Zelbran1");
    auto* first = f.Add<ui::TEdit>("FirstName");
    auto* last = f.Add<ui::TEdit>("LastName");
    z->SetFirstNameParsedField(first);
    z->SetLastNameParsedField(last);
    z->SetAutoFormat(false);
    Type(*z, "Mr. ann q. smith-jo, md");
    z->SetAutoFormat(autoFormat);
    z->SetRemoveGreeting(true);
    z->SetRemoveSuffix(true);
    z->SplitName();
    // The name parts come from the text as it was; only the control's own text is formatted, at the ends
    // that the rules look at: the first letter, and the letter after the hyphen once the suffix is cut.
    EXPECT_EQ(first->Text(), "ann");
    EXPECT_EQ(last->Text(), "smith-jo");
    EXPECT_EQ(z->Text(), autoFormat ? "Ann q. smith-Jo" : "ann q. smith-jo");
  }
}
