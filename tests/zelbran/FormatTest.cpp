// TZelbran's formatting while typing: real keys into a shown control, checking text, caret and change
// reports after each step.
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMenu>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using testing_support::Press;
using testing_support::ShownForm;
using testing_support::Type;

// Types a key script: plain characters as typed; {BS}, {DEL}, {HOME}, {END}, {LEFT}, {RIGHT} for the
// keys that type none; {UNDO} and {REDO} (Ctrl+Z, Ctrl+Shift+Z); {MENUUNDO} and {MENUREDO} the same from
// the edit box's context menu; {PASTE:text} puts the text on the clipboard and presses Ctrl+V.
void Keys(ui::TWinControl& control, std::string_view script) {
  struct Named {
    std::string_view Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers = Qt::NoModifier;
  };
  static const Named kNamed[] = {{"{BS}", Qt::Key_Backspace}, {"{DEL}", Qt::Key_Delete}, {"{HOME}", Qt::Key_Home},
                                 {"{END}", Qt::Key_End},      {"{LEFT}", Qt::Key_Left},  {"{RIGHT}", Qt::Key_Right},
                                 {"{UNDO}", Qt::Key_Z, Qt::ControlModifier},
                                 {"{REDO}", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}};
  while (!script.empty()) {
    bool named = false;
    for (const Named& n : kNamed)
      if (script.substr(0, n.Name.size()) == n.Name) {
        Press(control, n.Key, n.Modifiers);
        script.remove_prefix(n.Name.size());
        named = true;
        break;
      }
    if (named) continue;
    if (script.starts_with("{MENUUNDO}") || script.starts_with("{MENUREDO}")) {
      QWidget* box = control.Handle();
      QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
      QApplication::sendEvent(box, &event);
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      EXPECT_TRUE(menu);
      if (menu) {
        QAction* action = menu->findChild<QAction*>(script.starts_with("{MENUUNDO}") ? "edit-undo" : "edit-redo");
        EXPECT_TRUE(action);
        if (action && action->isEnabled()) action->trigger();
        menu->close();
      }
      script.remove_prefix(10);
      continue;
    }
    if (script.substr(0, 7) == "{PASTE:") {
      const size_t end = script.find('}');
      QGuiApplication::clipboard()->setText(QString::fromStdString(std::string(script.substr(7, end - 7))));
      Press(control, Qt::Key_V, Qt::ControlModifier);
      script.remove_prefix(end + 1);
      continue;
    }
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
  // Set by the program (SetText) before the steps, with AutoFormat as given.
  std::string SetByProgram = "";
};

void Run(const Case& c) {
  SCOPED_TRACE(c.Name);
  ShownForm f;
  auto* z = f.Add<TZelbran>("Zelbran1");
  z->SetStripSpaces(c.StripSpaces);
  z->SetAutoFormat(false);
  Keys(*z, c.Preset);
  z->SetAutoFormat(c.AutoFormat);
  if (!c.SetByProgram.empty()) z->SetText(c.SetByProgram);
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
    // The box shows the text that it holds.
    auto* box = static_cast<QLineEdit*>(z->Handle());
    EXPECT_EQ(box->displayText(), box->text());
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
    {"a suffix typed first puts the caret at the front, where the name is typed",
     {{"jr.", "Jr.", 3}, {" ", ", Jr.", 0}, {"tom smith", "Tom Smith, Jr.", 9}}},
    {"a suffix and the name typed straight on", {{"jr. tom smith", "Tom Smith, Jr.", 9}}},
    {"MD typed first", {{"md", "Md", 2}, {" ", ", MD", 0}, {"rahman", "Rahman, MD", 6}}},
    {"P.C.", {{"p.c", "P.C", 3}, {".", "P.C.", 4}, {" ", ", P.C.", 0}}},
    {"two suffixes typed first keep their order", {{"jr. md tom", "Tom, Jr., MD", 3}}},
    // With a name behind it, the blank that ends the suffix goes, and typing goes on at the name.
    {"a suffix typed in front of a name", {{"tom smith{HOME}jr.", "Jr.Tom Smith", 3}, {" ", "Tom Smith, Jr.", 0},
                                          {"dr ", "Dr Tom Smith, Jr.", 3}}},
  });
}

TEST(Format, BlanksAndDeletingKeys) {
  RunAll({
    {"a blank alone is dropped from the pass, and reported", {{" ", " ", 1, 1}, {"a", "A", 1}}},
    {"a blank alone without StripSpaces", {{" ", " ", 1, 1}, {"a", " a", 2}, {"n", " An", 3}}, "", true, false},
    {"Backspace formats nothing new", {{"ann s", "Ann S", 5}, {"{BS}", "Ann ", 4, 1}}},
    {"Backspace before the first letter keeps the caret at 0", {{"ann{LEFT}{LEFT}{BS}", "Nn", 0}}},
    {"deleting the last character is reported", {{"a", "A", 1}, {"{BS}", "", 0, 1}}},
    {"Backspace keeps the comma rule from firing", {{"{BS}", "Smith, ", 7}}, "Smith, a"},
    {"unless the first letter clears it", {{"{BS}", " Smith", 0}}, "smith, a"},
    {"Delete at the start after a key typed at the start",
     {{"{HOME}x", "Xann", 1}, {"{HOME}{DEL}", "ann", 0, 1}}, "ann"},
    {"Delete at the start after a key typed elsewhere", {{"{HOME}{DEL}", "Ann", 0, 2}}, "xann"},
  });
}

TEST(Format, AutoFormatOff) {
  RunAll({
    {"nothing changes and each change is reported once",
     {{"s", "s", 1, 1}, {"mith, ", "smith, ", 7, 6}, {"ann", "smith, ann", 10, 3}, {"{HOME}{DEL}", "mith, ann", 0, 1}},
     "", false},
    {"switched on over existing text, the next change is formatted",
     {{"{END} ", "Ann smith ", 10}, {"{END}j", "Ann smith J", 11}}, "ann smith"},
  });
}

// Without a parent window the selection cannot be read: the change stays as it is, and is reported.
TEST(Format, ChangeWithoutWindowIsLeftUnformattedAndReported) {
  TZelbran z(nullptr);
  z.SetName("Zelbran1");
  int changes = 0;
  z.SetOnChange([&](ui::TObject*) { ++changes; });
  z.SetText("ann smith");
  EXPECT_EQ(z.Text(), "ann smith");
  EXPECT_EQ(changes, 1);
  z.SetAutoFormat(false);
  z.SetText("bea smith");
  EXPECT_EQ(changes, 2);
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
    {"a rule at the start", {{"{END}b", "A" + std::string(257, 'a') + "b", 259}}, letters},
    {"a rule beyond the 255th character",
     {{"{END} smith-j", "A" + letters.substr(1) + " Smith-j", 266}, {"o", "A" + letters.substr(1) + " Smith-Jo", 267}},
     "A" + letters.substr(1)},
  });
}

// A long text is formatted, reported and undone key by key as a short one is.
TEST(Format, LongTextsFormatAndUndoAsShortOnes) {
  std::string longName;
  while (longName.size() < 5000) longName += "Ann Smith ";
  longName += "Jones";
  for (const std::string& name : {std::string("Ann Smith Jones"), longName}) {
    const int l = static_cast<int>(name.size());
    RunAll({
      {"a letter at the front",
       {{"{HOME}x", "X" + name, 1, 1}, {"{UNDO}", "x" + name, 1, 1}, {"{UNDO}", name, 0, 1},
        {"{REDO}", "x" + name, 1, 1}, {"{END}", "x" + name, l + 1, 0}},
       "", true, true, name},
      {"a word begun at the end",
       {{"{END} s", name + " S", l + 2, 3}, {"{UNDO}", name + " s", l + 2, 1}, {"mith", name + " smith", l + 6, 4}},
       "", true, true, name},
      {"a word in the middle",
       {{"{HOME}{RIGHT}{RIGHT}{RIGHT} mac", "Ann Mac" + name.substr(3), 7, kUnchecked},
        {"{UNDO}", "Ann M" + name.substr(3), 5, kUnchecked}, {"{UNDO}", "Ann m" + name.substr(3), 5, kUnchecked}},
       "", true, true, name},
    });
  }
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

// After a pass the caret stands right after the character before it when the change was made (the one
// just typed, or the end of what was pasted), wherever the pass moved that character.
TEST(Format, CaretFollowsWhatWasTypedOrPasted) {
  RunAll({
    {"a pasted name", {{"{PASTE:john smith}", "John smith", 10, 1}, {" q", "John smith Q", 12}}},
    {"a pasted name, then typing in front of it",
     {{"{PASTE:john smith}{HOME}", "John smith", 0}, {"dr ", "Dr John smith", 3}}},
    // A paste is not a typed key: only the letter before the caret can take a capital.
    {"pasted in the middle", {{"ann smith{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}{PASTE:q. }", "Ann q. Smith", 7}}},
    {"a text set by the program, then typing at its end",
     {{"{END} ", "Ann smith ", 10, 2}, {"q", "Ann smith Q", 11, 2}}, "", true, true, "ann smith"},
    {"typing in the middle", {{"ann smith{HOME}{RIGHT}{RIGHT}{RIGHT} q.", "Ann Q. Smith", 6}, {"x", "Ann Q.X Smith", 7}}},
    {"a pasted suffix and name", {{"{PASTE:jr. tom smith}", "Tom smith, Jr.", 9}, {"-jones", "Tom smith-jones, Jr.", 15}}},
    {"a letter typed after the comma moves to the front with it", {{"smith,", "Smith,", 6}, {"a", "A Smith", 1}}},
    {"the comma rule still sends the caret to the front", {{"{HOME}x", " XSmith", 0}}, "Smith, "},
  });
}

// Long and repetitive texts reach the form that no further pass changes: every leading suffix behind the
// name in its list spelling, each word whole, the name in front.
TEST(Format, RepetitiveTextsReachTheirFixedPoint) {
  std::string iii;
  std::string behind;
  for (int i = 0; i < 12; ++i) {
    iii += "iii ";
    behind += ", III";
  }
  RunAll({
    {"twelve suffixes pasted before a letter, then typing goes on in the name",
     {{"{PASTE:" + iii + "s}", "S" + behind, 1}, {"mith", "Smith" + behind, 5}}},
    {"mixed suffixes in the order they stood", {{"{PASTE:md jr. ii phd ann}", "Ann, MD, Jr., II, Phd", 3}}},
  });
}

// Formatting keeps the edit box's undo history: the first undo takes back the formatting of the last key
// alone, a letter whose formatting was taken back stays as typed, further undos go back through the
// typing to the empty text, and redo gives the formatting back. The context menu's undo and redo give
// what the keys give, however they follow each other.
TEST(Format, UndoTakesBackTheFormattingFirst) {
  std::vector<Case> cases = {
    {"the first letter", {{"a", "A", 1}, {"{UNDO}", "a", 1, 1}, {"nn", "ann", 3}}},
    {"a letter after a blank", {{"ann s", "Ann S", 5}, {"{UNDO}", "Ann s", 5}, {"mith", "Ann smith", 9}}},
    {"Mac", {{"ella macha", "Ella MacHa", 10}, {"{UNDO}", "Ella Macha", 10}, {"do", "Ella Machado", 12}}},
    {"the apostrophe, which the next letter would capitalise again",
     {{"mary o'n", "Mary O'N", 8}, {"{UNDO}", "Mary O'n", 8}, {"eil", "Mary O'neil", 11}}},
    {"a moved suffix", {{"tom smith, jr", "Jr Tom Smith", 2}, {".", "Tom Smith, Jr.", 14}, {"{UNDO}", "Jr. Tom Smith", 3},
                        {"{END} x", "Jr. Tom Smith X", 15}}},
    // The formatting only adds a comma right after the typed full stop, which is still undone on its own.
    {"an insertion just after the typed character",
     {{"p.c. p.c. {DEL}p.c.", "P.C., P.C., P.C.", 16}, {"{UNDO}", "P.C. P.C., P.C.", 4}, {"{UNDO}", "P.C P.C., P.C.", 3}}},
    {"the comma rule", {{"smith,", "Smith,", 6}, {" ", " Smith", 0}, {"{UNDO}", "Smith, ", 7}, {"a", "Smith, A", 8}}},
    {"back through the typing to the empty text",
     {{"ann smith", "Ann Smith", 9}, {"{UNDO}", "Ann S", 5}, {"{UNDO}", "Ann s", 5}, {"{UNDO}", "A", 1},
      {"{UNDO}", "a", 1}, {"{UNDO}", "", 0}, {"{UNDO}", "", 0, 0}}},
    {"redo gives the formatting back", {{"ann s", "Ann S", 5}, {"{UNDO}", "Ann s", 5}, {"{REDO}", "Ann S", 5, 1},
                                        {"mith", "Ann Smith", 9}}},
    {"undo after AutoFormat was switched off", {{"ann s", "Ann S", 5}, {"{UNDO}", "Ann s", 5}}, "", true},
    {"redo after two undos",
     {{"ann smith", "Ann Smith", 9}, {"{UNDO}", "Ann S", 5}, {"{UNDO}", "Ann s", 5}, {"{REDO}", "Ann S", 5},
      {"{REDO}", "Ann Smith", 9}, {"{UNDO}", "Ann S", 5}, {"{REDO}", "Ann Smith", 9}}},
  };
  RunAll(cases);
  for (Case& c : cases) {
    c.Name += ", from the context menu";
    for (Step& s : c.Steps)
      if (s.Keys == "{UNDO}" || s.Keys == "{REDO}") s.Keys.insert(1, "MENU");
  }
  RunAll(cases);
}

// Every change of the text made by the program reaches OnChange, formatted or not.
TEST(Format, ProgramChangesAreReported) {
  ShownForm f;
  auto* z = f.Add<TZelbran>("Zelbran1");
  auto* last = f.Add<ui::TEdit>("LastName");
  z->SetLastNameParsedField(last);
  int changes = 0;
  z->SetOnChange([&](ui::TObject*) { ++changes; });
  struct Change {
    std::string Name;
    std::function<void()> Do;
    std::string Text;
    int Changes;
  };
  const std::vector<Change> table = {
    {"a text set on a new control", [&] { z->SetText("John Smith"); }, "John Smith", 1},
    {"the same text again", [&] { z->SetText("John Smith"); }, "John Smith", 0},
    {"a text in small letters, before any key", [&] { z->SetText("ann smith"); }, "ann smith", 1},
    {"UpdateText", [&] { z->UpdateText("Ann Smith, Jr."); }, "Ann Smith, Jr.", 1},
    {"the split's removal rewrite", [&] { z->SetRemoveSuffix(true); z->SplitName(); }, "Ann Smith", 1},
    {"after a key, a text set by the program is formatted, the rewrite reported too",
     [&] { Keys(*z, "{END}x"); changes = 0; z->SetText("bea jones"); }, "Bea jones", 2},
    {"without AutoFormat", [&] { z->SetAutoFormat(false); z->SetText("cy lee"); }, "cy lee", 1},
  };
  for (const Change& c : table) {
    SCOPED_TRACE(c.Name);
    changes = 0;
    c.Do();
    EXPECT_EQ(z->Text(), c.Text);
    EXPECT_EQ(changes, c.Changes);
  }
  EXPECT_EQ(last->Text(), "Smith");
}

// An input method's commit is formatted exactly as the same characters typed as keys: the key hooks see
// it, so the pass works with its selection.
TEST(Format, InputMethodCommitsActAsTypedKeys) {
  struct Seq {
    std::string Before;  // keys first
    std::string Committed;
    std::string After;  // keys after
  };
  const std::vector<Seq> table = {
    {",r{HOME}", "é", ""},
    {"", "é", "lodie a"},
    {"ann ", "ß", "mith"},
    {"smith,", "é", ""},
    {"tom smith, j", "r.", ""},
    {"", "jr. ", "tom"},
    {"ann smith{HOME}{RIGHT}{RIGHT}{RIGHT}", " q.", ""},
  };
  for (const Seq& seq : table) {
    SCOPED_TRACE(seq.Before + "|" + seq.Committed + "|" + seq.After);
    std::string text[2];
    ui::TSelRange sel[2];
    int changes[2] = {0, 0};
    for (int committed = 0; committed < 2; ++committed) {
      ShownForm f;
      auto* z = f.Add<TZelbran>("Zelbran1");
      z->SetOnChange([&](ui::TObject*) { ++changes[committed]; });
      Keys(*z, seq.Before);
      if (committed) {
        QInputMethodEvent preedit(QString::fromStdString(seq.Committed), {});
        QCoreApplication::sendEvent(z->Handle(), &preedit);
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromStdString(seq.Committed));
        QCoreApplication::sendEvent(z->Handle(), &commit);
      } else {
        Keys(*z, seq.Committed);
      }
      Keys(*z, seq.After);
      text[committed] = z->Text();
      sel[committed] = z->GetSelRange();
    }
    EXPECT_EQ(text[1], text[0]);
    EXPECT_EQ(sel[1], sel[0]);
    EXPECT_EQ(changes[1], changes[0]);
  }
}
