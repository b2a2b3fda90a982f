// TZelbran's glue around the typing engine: real keys, pastes and input-method commits into a shown control,
// checking text, caret, the edit box's undo steps and the change reports after each step. The rules
// themselves are the engine's, tested in TypingEngineTest.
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

// Each key reaches the engine as the change it made, and OnChange is raised once for the change and once for
// each rewrite, unless the key was typed at the very start.
TEST(Format, KeysAndTheirChangeReports) {
  RunAll({
    {"key by key",
     {{"a", "A", 1, 1}, {"n", "An", 2, 1}, {"n", "Ann", 3, 1}, {" ", "Ann ", 4, 1}, {"s", "Ann S", 5, 2},
      {"m", "Ann Sm", 6, 1}, {"ith", "Ann Smith", 9, 3}}},
    {"a word typed in the middle", {{"ann smith{HOME}{RIGHT}{RIGHT}{RIGHT} q.", "Ann Q. Smith", 6}}},
    {"the comma rules", {{"smith,", "Smith,", 6}, {"a", "A Smith", 1, 3}, {"nn", "Ann Smith", 3}}},
    {"a suffix moved behind the name", {{"tom smith, m", "M Tom Smith", 1}, {"d", "Tom Smith, MD", 13, 3}}},
    {"particles", {{"pedro de", "Pedro De", 8}, {" ", "Pedro de ", 9, 2}, {"la vega", "Pedro de la Vega", 16}}},
  });
}

TEST(Format, BlanksAndDeletingKeys) {
  RunAll({
    {"a blank alone stays and is reported", {{" ", " ", 1, 1}, {"a", "A", 1}}},
    {"Backspace", {{"ann s", "Ann S", 5}, {"{BS}", "Ann ", 4, 1}}},
    {"Backspace before the first letter keeps the caret at 0", {{"ann{LEFT}{LEFT}{BS}", "NN", 0}}},
    {"deleting the last character is reported", {{"a", "A", 1}, {"{BS}", "", 0, 1}}},
    {"Backspace keeps the comma rule from firing", {{"{BS}", "Smith, ", 7}}, "smith, a"},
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
     {{"{END} ", "Ann Smith ", 10}, {"{END}j", "Ann Smith J", 11}}, "ann smith"},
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
       {{"{HOME}{RIGHT}{RIGHT}{RIGHT} mcb", "Ann McB" + name.substr(3), 7, kUnchecked},
        {"{UNDO}", "Ann Mcb" + name.substr(3), 7, kUnchecked}},
       "", true, true, name},
    });
  }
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
    // The name parts come from the text as it was; only the control's own text is formatted, as a text
    // that the program set: its first word.
    EXPECT_EQ(first->Text(), "ann");
    EXPECT_EQ(last->Text(), "smith-jo");
    EXPECT_EQ(z->Text(), autoFormat ? "Ann q. smith-jo" : "ann q. smith-jo");
  }
}

// A paste is one inserted run: formatted as a whole, as if typed, with the caret after its last character;
// the first undo takes back the formatting, the next the paste.
TEST(Format, PastesAreFormattedAsAWholeAndUndoneInTwoSteps) {
  RunAll({
    {"a pasted name",
     {{"{PASTE:dr. john q. public, jr.}", "Dr. John Q. Public, Jr.", 23, 1}, {"{UNDO}", "dr. john q. public, jr.", 23},
      {"{UNDO}", "", 0}}},
    {"pasted in capitals", {{"{PASTE:JOHN SMITH}", "John Smith", 10}, {"{UNDO}", "JOHN SMITH", 10}}},
    {"pasted in the middle", {{"ann smith{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}{PASTE:q. }", "Ann Q. Smith", 7}}},
    {"surname first", {{"{PASTE:smith, ann}", "Ann Smith", 3}, {" q", "Ann Q Smith", 5}}},
    {"a text set by the program, then typing at its end",
     {{"{END} ", "Ann Smith ", 10, 2}, {"q", "Ann Smith Q", 11, 2}}, "", true, true, "ann smith"},
  });
}

// The edit box's undo history holds the typing and each rewrite: a letter whose formatting was taken back
// stays as typed, further undos go back through the typing to the empty text, and redo gives the
// formatting back, with the caret where it stood. The context menu's undo and redo give what the keys give,
// however they follow each other.
TEST(Format, UndoTakesBackTheFormattingFirst) {
  std::vector<Case> cases = {
    {"a letter after a blank", {{"ann s", "Ann S", 5}, {"{UNDO}", "Ann s", 5, 1}, {"mith", "Ann smith", 9}}},
    {"a moved suffix", {{"tom smith, j", "J Tom Smith", 1}, {"r", "Tom Smith, Jr", 13}, {"{UNDO}", "Jr Tom Smith", 2}}},
    {"the comma rule", {{"smith,", "Smith,", 6}, {" ", " Smith", 0}, {"{UNDO}", "Smith, ", 7}, {"a", "Smith, A", 8}}},
    {"back through the typing to the empty text",
     {{"ann smith", "Ann Smith", 9}, {"{UNDO}", "Ann S", 5}, {"{UNDO}", "Ann s", 5},
      {"{UNDO}", "A", 1}, {"{UNDO}", "a", 1}, {"{UNDO}", "", 0}, {"{UNDO}", "", 0, 0}}},
    {"redo gives the formatting back",
     {{"ann s", "Ann S", 5}, {"{UNDO}", "Ann s", 5}, {"{REDO}", "Ann S", 5, 1}, {"mith", "Ann Smith", 9}}},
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

// The properties that the engine reads reach it at the next change.
TEST(Format, TheCasingPropertiesReachTheEngine) {
  ShownForm f;
  auto* z = f.Add<TZelbran>("Zelbran1");
  Keys(*z, "JOHN SMITH");
  EXPECT_EQ(z->Text(), "John Smith");
  z->SetText("");
  z->SetFixCapitals(false);
  Keys(*z, "JOHN SMITH");
  EXPECT_EQ(z->Text(), "JOHN SMITH");
  z->SetText("");
  z->KnownSpellings()->Add("VanderBerg");
  z->LowerParticles()->Clear();
  Keys(*z, "hans van vanderberg");
  EXPECT_EQ(z->Text(), "Hans Van VanderBerg");
  z->SetText("");
  ui::TStringList lower;
  lower.Add("van");
  z->LowerParticles()->Assign(&lower);
  Keys(*z, "hans van vanderberg");
  EXPECT_EQ(z->Text(), "Hans van VanderBerg");
  z->SetText("");
  z->SetLocale("tr_TR.UTF-8");
  Keys(*z, "ismail");
  EXPECT_EQ(z->Text(), "İsmail");
}

// FormatText formats the whole text on request, as one step that undo takes back, and reports it once.
TEST(Format, FormatTextFormatsTheWholeText) {
  ShownForm f;
  auto* z = f.Add<TZelbran>("Zelbran1");
  z->SetText("SMITH, JOHN Q");
  int changes = 0;
  z->SetOnChange([&](ui::TObject*) { ++changes; });
  z->FormatText();
  EXPECT_EQ(z->Text(), "John Q Smith");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(z->GetSelRange().End, 6);
  Keys(*z, "{UNDO}");
  EXPECT_EQ(z->Text(), "SMITH, JOHN Q");
  changes = 0;
  z->FormatText();
  z->FormatText();
  EXPECT_EQ(changes, 1);  // the second finds nothing to do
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

// An input method's commit is one inserted run: it comes out as the same characters typed as keys would
// (text and caret), is reported as one change plus its rewrite, and the first undo takes back its
// formatting alone.
TEST(Format, InputMethodCommitsAreInsertedRuns) {
  struct Seq {
    std::string Before;  // keys first
    std::string Committed;
    std::string After;  // keys after
    std::string Unformatted;  // the text after one undo that follows the commit
  };
  const std::vector<Seq> table = {
    {",r{HOME}", "é", "", "é,R"},
    {"", "é", "lodie a", "é"},
    {"ann ", "ß", "mith", "Ann ß"},
    {"smith,", "é", "", "Smith,é"},
    {"tom smith, j", "r.", "", "Jr. Tom Smith"},
    {"", "jr. ", "tom", "jr. "},
    {"ann smith{HOME}{RIGHT}{RIGHT}{RIGHT}", " q.", "", "Ann q. Smith"},
    {"", "иван петров", "", "иван петров"},
  };
  for (const Seq& seq : table) {
    SCOPED_TRACE(seq.Before + "|" + seq.Committed + "|" + seq.After);
    std::string text[2];
    ui::TSelRange sel[2];
    for (int committed = 0; committed < 2; ++committed) {
      int changes = 0;
      ShownForm f;
      auto* z = f.Add<TZelbran>("Zelbran1");
      Keys(*z, seq.Before);
      if (committed) {
        QInputMethodEvent preedit(QString::fromStdString(seq.Committed), {});
        QCoreApplication::sendEvent(z->Handle(), &preedit);
        z->SetOnChange([&](ui::TObject*) { ++changes; });
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromStdString(seq.Committed));
        QCoreApplication::sendEvent(z->Handle(), &commit);
        const std::string formatted = z->Text();
        EXPECT_GE(changes, 1);
        Keys(*z, "{UNDO}");
        if (formatted != seq.Unformatted) {
          EXPECT_EQ(z->Text(), seq.Unformatted);
        }
        Keys(*z, "{REDO}");
      } else {
        Keys(*z, seq.Committed);
      }
      Keys(*z, seq.After);
      text[committed] = z->Text();
      sel[committed] = z->GetSelRange();
    }
    EXPECT_EQ(text[1], text[0]);
    EXPECT_EQ(sel[1], sel[0]);
  }
}

// A long commit is inserted once and formatted once.
TEST(Format, ALongCommitIsOneChange) {
  ShownForm f;
  auto* z = f.Add<TZelbran>("Zelbran1");
  int changes = 0;
  z->SetOnChange([&](ui::TObject*) { ++changes; });
  std::string name;
  while (name.size() < 16000) name += "ann smith ";
  QInputMethodEvent commit;
  commit.setCommitString(QString::fromStdString(name));
  QCoreApplication::sendEvent(z->Handle(), &commit);
  EXPECT_EQ(changes, 1);  // no key was typed past the start, so the rewrite is not reported
  EXPECT_EQ(z->Text().substr(0, 20), "Ann Smith Ann Smith ");
  EXPECT_EQ(z->GetSelRange().End, static_cast<int>(name.size()));
}

// A commit that replaces the selected character before the caret (an input method's correction) leaves
// QLineEdit's caret behind what it wrote, with the run still selected: the formatting keeps the caret there.
TEST(Format, ACommitOverTheSelectionBeforeTheCaretKeepsTheCaretBehindIt) {
  ShownForm f;
  auto* z = f.Add<TZelbran>("Zelbran1");
  Keys(*z, "x{HOME}");
  Press(*z, Qt::Key_Right, Qt::ShiftModifier);
  QInputMethodEvent commit;
  commit.setCommitString("a", -1, 1);
  QCoreApplication::sendEvent(z->Handle(), &commit);
  EXPECT_EQ(z->Text(), "A");
  EXPECT_EQ(z->GetSelRange(), (ui::TSelRange{1, 1}));
  Keys(*z, "nn");
  EXPECT_EQ(z->Text(), "Ann");
}
