// The typing engine's rules, key by key, with no window: an in-memory edit box tells the engine of each
// change and applies its rewrites; each step checks the text and the caret.
#include "TypingEngineBox.h"

#include "zelbran/TypingEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::TEngineBox;

// After the step's keys: the text and the caret (nothing selected).
struct TStep {
  std::string Keys;
  std::string Text;
  int Caret;
};

struct TCase {
  std::string Name;
  std::vector<TStep> Steps;
  // Typed with AutoFormat off before the steps.
  std::string Preset = "";
  bool StripSpaces = true;
};

void Run(const TCase& c) {
  SCOPED_TRACE(c.Name);
  zelbran::TTypingSettings settings = TEngineBox::ControlSettings();
  settings.StripSpaces = c.StripSpaces;
  TEngineBox box(settings);
  box.Preset(c.Preset);
  for (const TStep& s : c.Steps) {
    SCOPED_TRACE("after \"" + s.Keys + "\"");
    box.Keys(s.Keys);
    EXPECT_EQ(box.Text(), s.Text);
    EXPECT_EQ(box.SelStart(), s.Caret);
    EXPECT_EQ(box.SelEnd(), s.Caret);
  }
}

void RunAll(const std::vector<TCase>& cases) {
  for (const TCase& c : cases) Run(c);
}

}  // namespace

TEST(TypingEngine, CapitalsStartTheNameAndEachWord) {
  RunAll({
    {"key by key",
     {{"a", "A", 1}, {"n", "An", 2}, {"n", "Ann", 3}, {" ", "Ann ", 4}, {"s", "Ann S", 5}, {"m", "Ann Sm", 6},
      {"ith", "Ann Smith", 9}}},
    {"initial with a full stop", {{"ann q. smith", "Ann Q. Smith", 12}}},
    {"after a slash and a backquote", {{"ann/bea `cy", "Ann/Bea `Cy", 11}}},
    {"hyphen: the letter after it once one more follows",
     {{"ann smith-j", "Ann Smith-j", 11}, {"o", "Ann Smith-Jo", 12}, {"nes", "Ann Smith-Jones", 15}}},
    {"apostrophe after a one-letter prefix", {{"mary o'", "Mary O'", 7}, {"n", "Mary O'N", 8}, {"eil", "Mary O'Neil", 11}}},
    {"Mc", {{"tom mcb", "Tom Mcb", 7}, {"r", "Tom McBr", 8}, {"ide", "Tom McBride", 11}}},
    {"Mc followed by a blank", {{"tom mcb ", "Tom Mcb ", 8}}},
    {"Mc needs a blank before it", {{"mcbride", "Mcbride", 7}}},
    {"Mac", {{"ella macl", "Ella Macl", 9}, {"e", "Ella MacLe", 10}, {"od", "Ella MacLeod", 12}}},
    {"a letter typed inside the text",
     {{"ann smith", "Ann Smith", 9}, {"{HOME}{RIGHT}{RIGHT}{RIGHT}{RIGHT}", "Ann Smith", 4}, {"q", "Ann QSmith", 5}}},
    {"non-ASCII letters are kept as typed",
     {{"élodie àlvarez", "élodie àlvarez", 14}, {" josé maría", "élodie àlvarez José María", 25}}},
    {"positions count characters, not bytes", {{"😀 a", "😀 A", 3}, {"nn-b", "😀 Ann-b", 7}, {"o", "😀 Ann-Bo", 8}}},
  });
}

TEST(TypingEngine, ParticlesBetweenWords) {
  RunAll({
    {"De", {{"pedro de ", "Pedro De ", 9}, {"l", "Pedro de L", 10}, {"a vega", "Pedro de La Vega", 16}}},
    {"Des", {{"marie des c", "Marie Des C", 11}, {"h", "Marie des Ch", 12}, {"amps", "Marie des Champs", 16}}},
    {"Des before M stays", {{"luc des marais", "Luc Des Marais", 14}}},
    {"Du", {{"jean du bois", "Jean du Bois", 12}}},
    {"no other particles", {{"hans van der berg", "Hans Van Der Berg", 17}}},
  });
}

TEST(TypingEngine, SurnameFirstEndsUpBehindTheFirstName) {
  RunAll({
    {"comma and blank",
     {{"smith,", "Smith,", 6}, {" ", " Smith", 0}, {"a", "A Smith", 1}, {"n", "An Smith", 2}, {"n", "Ann Smith", 3}}},
    {"comma and letter", {{"smith,", "Smith,", 6}, {"a", "A Smith", 1}, {"nn", "Ann Smith", 3}}},
    {"the comma rule sends the caret to the front", {{"{HOME}x", " XSmith", 0}}, "Smith, "},
  });
}

TEST(TypingEngine, SuffixesMoveBehindTheName) {
  RunAll({
    {"Jr.",
     {{"tom smith,", "Tom Smith,", 10}, {" ", " Tom Smith", 0}, {"j", "J Tom Smith", 1}, {"r", "Jr Tom Smith", 2},
      {".", "Tom Smith, Jr.", 14}}},
    {"MD", {{"tom smith, m", "M Tom Smith", 1}, {"d", "Tom Smith, MD", 13}}},
    {"the first entry that matches wins", {{"tom smith, ii", "Tom Smith, II", 13}, {"i", "Tom Smith, IIi", 14}}},
    {"a suffix typed first puts the caret at the front, where the name is typed",
     {{"jr.", "Jr.", 3}, {" ", ", Jr.", 0}, {"tom smith", "Tom Smith, Jr.", 9}}},
    {"a suffix and the name typed straight on", {{"jr. tom smith", "Tom Smith, Jr.", 9}}},
    {"MD typed first", {{"md", "Md", 2}, {" ", ", MD", 0}, {"rahman", "Rahman, MD", 6}}},
    {"P.C.", {{"p.c", "P.C", 3}, {".", "P.C.", 4}, {" ", ", P.C.", 0}}},
    {"two suffixes typed first keep their order", {{"jr. md tom", "Tom, Jr., MD", 3}}},
    // With a name behind it, the blank that ends the suffix goes, and typing goes on at the name.
    {"a suffix typed in front of a name",
     {{"tom smith{HOME}jr.", "Jr.Tom Smith", 3}, {" ", "Tom Smith, Jr.", 0}, {"dr ", "Dr Tom Smith, Jr.", 3}}},
  });
}

// A suffix is a whole word: names that merely begin with one are typed in full.
TEST(TypingEngine, NamesBeginningLikeASuffixAreKept) {
  RunAll({
    {"DC", {{"d", "D", 1}, {"c", "Dc", 2}, {"x", "Dcx", 3}}},
    {"MBA", {{"mbali", "Mbali", 5}}},
    {"Esq", {{"esquivel", "Esquivel", 8}}},
    {"II", {{"iida", "Iida", 4}}},
    {"exactly the entry", {{"esq", "Esq", 3}}},
    {"exactly the entry without StripSpaces", {{"esq", "Esq", 3}}, "", false},
  });
}

TEST(TypingEngine, BlanksAndDeletingKeys) {
  RunAll({
    {"a blank alone is dropped from the pass", {{" ", " ", 1}, {"a", "A", 1}}},
    {"a blank alone without StripSpaces", {{" ", " ", 1}, {"a", " a", 2}, {"n", " An", 3}}, "", false},
    {"Backspace formats nothing new", {{"ann s", "Ann S", 5}, {"{BS}", "Ann ", 4}}},
    {"Backspace before the first letter keeps the caret at 0", {{"ann{LEFT}{LEFT}{BS}", "Nn", 0}}},
    {"deleting the last character", {{"a", "A", 1}, {"{BS}", "", 0}}},
    {"Backspace keeps the comma rule from firing", {{"{BS}", "Smith, ", 7}}, "Smith, a"},
    {"unless the first letter clears it", {{"{BS}", " Smith", 0}}, "smith, a"},
    {"Delete at the start after a key typed at the start", {{"{HOME}x", "Xann", 1}, {"{HOME}{DEL}", "ann", 0}}, "ann"},
    {"Delete at the start after a key typed elsewhere", {{"{HOME}{DEL}", "Ann", 0}}, "xann"},
    {"switched on over existing text, the next change is formatted",
     {{"{END} ", "Ann smith ", 10}, {"{END}j", "Ann smith J", 11}}, "ann smith"},
  });
}

// The passes format the whole text, however long.
TEST(TypingEngine, LongTextIsFormattedWithoutLoss) {
  const std::string letters(258, 'a');
  RunAll({
    {"a rule at the start", {{"{END}b", "A" + std::string(257, 'a') + "b", 259}}, letters},
    {"a rule beyond the 255th character",
     {{"{END} smith-j", "A" + letters.substr(1) + " Smith-j", 266}, {"o", "A" + letters.substr(1) + " Smith-Jo", 267}},
     "A" + letters.substr(1)},
  });
}

// After a pass the caret stands right after the character before it when the change was made (the one
// just typed, or the end of what was inserted), wherever the pass moved that character.
TEST(TypingEngine, CaretFollowsWhatWasTypedOrInserted) {
  RunAll({
    {"an inserted name", {{"{PASTE:john smith}", "John smith", 10}, {" q", "John smith Q", 12}}},
    {"an inserted name, then typing in front of it", {{"{PASTE:john smith}{HOME}", "John smith", 0}, {"dr ", "Dr John smith", 3}}},
    {"inserted in the middle", {{"ann smith{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}{PASTE:q. }", "Ann q. Smith", 7}}},
    {"a text set by the program before any key is kept", {{"{SET:ann smith}", "ann smith", 0}}},
    {"after a key typed past the start, a text set by the program is formatted",
     {{"xy{SET:ann smith}", "Ann smith", 0}, {"{END} ", "Ann smith ", 10}, {"q", "Ann smith Q", 11}}},
    {"typing in the middle", {{"ann smith{HOME}{RIGHT}{RIGHT}{RIGHT} q.", "Ann Q. Smith", 6}, {"x", "Ann Q.X Smith", 7}}},
    {"an inserted suffix and name", {{"{PASTE:jr. tom smith}", "Tom smith, Jr.", 9}, {"-jones", "Tom smith-jones, Jr.", 15}}},
  });
}

// Texts that begin with many suffixes reach, in a few passes, the form that no further pass changes; a chain
// that needs more passes than one change may run is cut at the bound, keeping every word.
TEST(TypingEngine, RepetitiveTextsReachTheirFixedPointWithinTheBound) {
  auto times = [](int n, const std::string& s) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  constexpr int kBound = zelbran::TTypingEngine::kMaxPasses;
  struct TBoundCase {
    std::string Preset, Keys, Text;
    int Caret, Passes;
  };
  const TBoundCase cases[] = {
    {times(20, "p.c. "), "h", "H" + times(20, ", P.C."), 1, 3},
    {times(24, "ii "), "h", "H" + times(24, ", II"), 1, 3},
    {"", "{PASTE:" + times(12, "iii ") + "s}", "S" + times(12, ", III"), 1, 3},
    {"", "{PASTE:md jr. ii phd ann}", "Ann, MD, Jr., II, Phd", 3, 3},
    // Each pass takes one ", " off the end and puts a blank in front: after the last pass that the bound
    // allows, the rest waits for the next change.
    {"smith" + times(12, ", ") + ",", " ", times(kBound, " ") + "Smith" + times(13 - kBound, ", "), 0, kBound},
    {"smith" + times(kBound - 2, ", ") + ",", " ", times(kBound - 1, " ") + "Smith", 0, kBound},
  };
  for (const TBoundCase& c : cases) {
    SCOPED_TRACE(c.Preset + c.Keys);
    TEngineBox box;
    box.Preset(c.Preset);
    box.Keys(c.Keys);
    EXPECT_EQ(box.Text(), c.Text);
    EXPECT_EQ(box.SelEnd(), c.Caret);
    EXPECT_EQ(box.Last().Passes, c.Passes);
  }
}

// The first undo takes back the formatting of the last change alone, a letter whose formatting was taken
// back stays as typed, and redo gives the formatting back; undo and redo of a rewrite put the caret where
// it stood before and after it.
TEST(TypingEngine, UndoTakesBackTheFormattingFirst) {
  RunAll({
    {"the first letter", {{"a", "A", 1}, {"{UNDO}", "a", 1}, {"nn", "ann", 3}}},
    {"a letter after a blank", {{"ann s", "Ann S", 5}, {"{UNDO}", "Ann s", 5}, {"mith", "Ann smith", 9}}},
    {"Mac", {{"ella macha", "Ella MacHa", 10}, {"{UNDO}", "Ella Macha", 10}, {"do", "Ella Machado", 12}}},
    {"the apostrophe, which the next letter would capitalise again",
     {{"mary o'n", "Mary O'N", 8}, {"{UNDO}", "Mary O'n", 8}, {"eil", "Mary O'neil", 11}}},
    {"a moved suffix",
     {{"tom smith, jr", "Jr Tom Smith", 2}, {".", "Tom Smith, Jr.", 14}, {"{UNDO}", "Jr. Tom Smith", 3},
      {"{END} x", "Jr. Tom Smith X", 15}}},
    {"the comma rule", {{"smith,", "Smith,", 6}, {" ", " Smith", 0}, {"{UNDO}", "Smith, ", 7}, {"a", "Smith, A", 8}}},
    {"redo gives the formatting back",
     {{"ann s", "Ann S", 5}, {"{UNDO}", "Ann s", 5}, {"{REDO}", "Ann S", 5}, {"mith", "Ann Smith", 9}}},
  });
}

// Every formatted change comes as one rewrite of what differs, with the caret after it; a change that needs
// nothing comes with none.
TEST(TypingEngine, RewritesCoverOnlyWhatDiffers) {
  TEngineBox box;
  box.Keys("ann s");
  ASSERT_EQ(box.Last().Steps.size(), 1u);
  const zelbran::TRewriteStep& step = box.Last().Steps[0];
  EXPECT_EQ(step.Start, 4);
  EXPECT_EQ(step.End, 5);
  EXPECT_EQ(step.Replacement, "S");
  EXPECT_EQ(step.Caret, 5);
  box.Keys("m");
  EXPECT_TRUE(box.Last().Steps.empty());
  EXPECT_EQ(box.Last().Rewrites, 0);
}

TEST(TypingEngine, FormatNameFormatsAsTyped) {
  const zelbran::TTypingSettings settings = TEngineBox::ControlSettings();
  EXPECT_EQ(zelbran::FormatName("pedro de la vega", settings), "Pedro de La Vega");
  EXPECT_EQ(zelbran::FormatName("tom smith, jr.", settings), "Tom Smith, Jr.");
  EXPECT_EQ(zelbran::FormatName("", settings), "");
}
