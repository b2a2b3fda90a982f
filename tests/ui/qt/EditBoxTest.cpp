// The edit box over QLineEdit: the order of key hooks and change reports, program writes, selections.
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>

#include <string>
#include <vector>

namespace {

using testing_support::Press;
using testing_support::ShownForm;
using testing_support::Type;

// An edit box that logs its hooks, with the text each one sees.
class LoggingEdit : public ui::TEdit {
public:
  using ui::TEdit::TEdit;
  std::vector<std::string> Log;
  std::function<void()> OnChangeHook;

protected:
  void KeyDown(std::uint16_t& key, ui::TShiftState shift) override {
    Log.push_back("down " + std::to_string(key) + " '" + Text() + "'");
    ui::TEdit::KeyDown(key, shift);
  }
  void KeyPress(char32_t& key) override {
    Log.push_back("press " + std::to_string(static_cast<int>(key)) + " '" + Text() + "'");
    ui::TEdit::KeyPress(key);
  }
  void Change() override {
    auto sel = GetSel();
    Log.push_back("change '" + Text() + "' " + std::to_string(sel.Start) + ".." + std::to_string(sel.End));
    if (OnChangeHook) OnChangeHook();
    ui::TEdit::Change();
  }
};

}  // namespace

TEST(EditBox, KeysReachTheHooksInPlatformOrder) {
  ShownForm f;
  auto* e = f.Add<LoggingEdit>("Edit1");
  Type(*e, "ab");
  Press(*e, Qt::Key_Left);
  Press(*e, Qt::Key_Delete);
  Press(*e, Qt::Key_Backspace);
  EXPECT_EQ(e->Log, (std::vector<std::string>{
    "down 65 ''", "press 97 ''", "change 'a' 1..1",
    "down 66 'a'", "press 98 'a'", "change 'ab' 2..2",
    "down 37 'ab'",
    "down 46 'ab'", "change 'a' 1..1",
    "down 8 'a'", "press 8 'a'", "change '' 0..0",
  }));
}

TEST(EditBox, HooksCanSwallowKeysAndCharacters) {
  ShownForm f;
  auto* e = f.Add<ui::TEdit>("Edit1");
  e->SetOnKeyPress([](ui::TObject*, char32_t& key) { if (key == U'x') key = 0; else if (key == U'a') key = U'Ä'; });
  e->SetOnKeyDown([](ui::TObject*, std::uint16_t& key, ui::TShiftState) { if (key == ui::VK_DELETE) key = 0; });
  Type(*e, "xab");
  Press(*e, Qt::Key_Home);
  Press(*e, Qt::Key_Delete);
  EXPECT_EQ(e->Text(), "Äb");
}

TEST(EditBox, ProgramWriteReportsOnceWithCaretAtStartEvenWhenNested) {
  ShownForm f;
  auto* e = f.Add<LoggingEdit>("Edit1");
  e->SetText("Ann");
  e->SetText("Ann");  // equal: no report
  EXPECT_EQ(e->Log, (std::vector<std::string>{"change 'Ann' 0..0"}));

  // A write from inside the change report runs its own report before returning, and the caret that the
  // outermost report placed is where it stays.
  e->Log.clear();
  bool rewritten = false;
  e->OnChangeHook = [&] {
    if (e->Text() == "Ann " && !rewritten) {
      rewritten = true;
      e->SetText("Ann!");
      e->SetSel(2, 2);
    }
  };
  e->SetSel(3, 3);
  Type(*e, " ");
  EXPECT_EQ(e->Log, (std::vector<std::string>{"down 32 'Ann'", "press 32 'Ann'", "change 'Ann ' 4..4",
                                               "change 'Ann!' 0..0"}));
  EXPECT_EQ(e->Text(), "Ann!");
  EXPECT_EQ(e->GetSel(), (ui::TSelRange{2, 2}));
}

TEST(EditBox, SelectionCountsCodePointsAndClampsToTheText) {
  ShownForm f;
  auto* e = f.Add<ui::TEdit>("Edit1");
  e->SetText("Łukasz 😀 Ż");
  EXPECT_EQ(e->GetSel(), (ui::TSelRange{0, 0}));
  e->SetSel(0, 100);
  EXPECT_EQ(e->GetSel(), (ui::TSelRange{0, 10}));
  e->SetSel(8, 7);  // backwards: reported as start <= end
  EXPECT_EQ(e->GetSel(), (ui::TSelRange{7, 8}));
  e->SetSel(9, 9);
  Type(*e, "é");
  EXPECT_EQ(e->Text(), "Łukasz 😀 éŻ");
  EXPECT_EQ(e->SelStart(), 10);
}

TEST(EditBox, WithoutWindowTextIsKeptAndSelectionNeedsAParent) {
  ui::TEdit e(nullptr);
  e.SetName("Lonely");
  int changes = 0;
  e.SetOnChange([&](ui::TObject*) { ++changes; });
  e.SetText("a\xff" "b");  // bad UTF-8 from outside is repaired
  EXPECT_EQ(e.Text(), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(changes, 1);
  try {
    e.GetSel();
    FAIL() << "no error";
  } catch (const ui::EInvalidOperation& error) {
    EXPECT_STREQ(error.what(), "Control 'Lonely' has no parent window");
  }
  EXPECT_THROW(e.Handle(), ui::EInvalidOperation);

  // Given a parent, the window takes over the text without reporting a change.
  ShownForm f;
  e.SetParent(f.Form.get());
  EXPECT_EQ(e.Text(), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(changes, 1);
  e.SetParent(nullptr);
  EXPECT_EQ(e.Text(), "a\xEF\xBF\xBD" "b");
  EXPECT_FALSE(e.HandleAllocated());
}

// Text that reaches the box from Qt (a paste, another program's clipboard) may hold half of a UTF-16 pair
// alone: it reads as U+FFFD, one code point, while a whole pair reads as its one character.
TEST(EditBox, AHalfOfAUtf16PairFromQtReadsAsTheReplacementCharacter) {
  ShownForm f;
  auto* e = f.Add<ui::TEdit>("Edit1");
  auto* box = static_cast<QLineEdit*>(e->Handle());
  const struct {
    QString Shown;
    std::string Read;
  } cases[] = {
      {QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("b"), "a\xEF\xBF\xBD" "b"},
      {QStringLiteral("a") + QChar(0xDE00), "a\xEF\xBF\xBD"},
      {QString::fromUtf8("\xF0\x9F\x98\x80x"), "\xF0\x9F\x98\x80" "x"},
      {QString(QChar(0xE9)) + QChar(0xDE00) + QChar(0xD83D), "\xC3\xA9\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    box->setText(c.Shown);
    EXPECT_EQ(e->Text(), c.Read);
  }
  box->setText(QStringLiteral("ab") + QChar(0xD83D));
  box->setCursorPosition(3);
  EXPECT_EQ(e->GetSel().Start, 3);
}

// A long text is laid out once per key, however often the change report edits it again; what the box
// shows, its input method hints and its undo steps are those of a short text.
TEST(EditBox, LongTextShowsAndUndoesEachKeyAsAShortOne) {
  for (const size_t length : {size_t{20}, size_t{5000}}) {
    const std::string start = std::string(length, 'n') + "a";
    SCOPED_TRACE(length);
    ShownForm f;
    auto* e = f.Add<ui::TEdit>("Edit1");
    auto* box = static_cast<QLineEdit*>(e->Handle());
    box->setInputMethodHints(Qt::ImhNoPredictiveText);
    e->SetText(start);
    // Typing "x" at the front turns it into "X" in a step of its own, as a formatting rewrite does.
    e->SetOnChange([e](ui::TObject*) {
      if (e->Text().starts_with('x')) {
        e->SetSel(0, 1);
        e->SetSelText("X");
        e->SetSel(1, 1);
      }
    });
    Press(*e, Qt::Key_Home);
    Type(*e, "x");
    EXPECT_EQ(e->Text(), "X" + start);
    EXPECT_EQ(box->displayText(), box->text());
    EXPECT_EQ(box->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(box->inputMethodHints(), Qt::ImhNoPredictiveText);
    EXPECT_EQ(e->GetSel(), (ui::TSelRange{1, 1}));
    e->SetOnChange(nullptr);
    Press(*e, Qt::Key_End);
    Type(*e, "b");
    EXPECT_EQ(e->Text(), "X" + start + "b");
    EXPECT_EQ(box->displayText(), box->text());
    for (const std::string& undone : {"X" + start, "x" + start, start}) {
      Press(*e, Qt::Key_Z, Qt::ControlModifier);
      EXPECT_EQ(e->Text(), undone);
      EXPECT_EQ(box->displayText(), box->text());
    }
    Press(*e, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(e->Text(), "x" + start);
  }
}

// Undo and redo from the context menu report themselves as such, told by the action and not by what is left
// to undo or redo: after two undos, the first redo still leaves something to redo.
TEST(EditBox, ContextMenuUndoAndRedoReportTheirOrigin) {
  struct OriginEdit : ui::TEdit {
    using ui::TEdit::TEdit;
    std::vector<ui::TChangeOrigin> Origins;
    void Change() override {
      Origins.push_back(ChangeOrigin());
      ui::TEdit::Change();
    }
  };
  ShownForm f;
  auto* e = f.Add<OriginEdit>("Edit1");
  e->SetFocus();
  std::vector<ui::TChangeOrigin>& origins = e->Origins;
  QWidget* box = e->Handle();
  auto byMenu = [box](const char* name) {
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(box, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    QAction* action = menu->findChild<QAction*>(name);
    ASSERT_TRUE(action) << name;
    action->trigger();
    menu->close();
  };
  Type(*e, "ab");
  Press(*e, Qt::Key_Left);
  Type(*e, "c");  // a second undo step
  origins.clear();
  byMenu("edit-undo");
  byMenu("edit-undo");
  byMenu("edit-redo");
  byMenu("edit-redo");
  byMenu("edit-cut");  // nothing selected: no change
  EXPECT_EQ(origins, (std::vector<ui::TChangeOrigin>{ui::TChangeOrigin::coUndo, ui::TChangeOrigin::coUndo,
                                                      ui::TChangeOrigin::coRedo, ui::TChangeOrigin::coRedo}));
  EXPECT_EQ(e->Text(), "acb");
}
