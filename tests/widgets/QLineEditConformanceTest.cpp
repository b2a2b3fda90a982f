// QLineEdit's API used on a ZelbranEdit: every property, signal and slot of QLineEdit does there what it
// does on a plain QLineEdit, and a user action is reported once, with the text after formatting.
#include "ZelbranEdit.h"

#include "support/Fixtures.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QMimeData>
#include <QRegularExpressionValidator>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::Type;

// Every signal of QLineEdit's own, recorded on one box: each emission with its arguments, in order.
class TSignalLog {
public:
  explicit TSignalLog(QLineEdit* box) {
    const QMetaObject& meta = QLineEdit::staticMetaObject;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
      const QMetaMethod method = meta.method(i);
      if (method.methodType() != QMetaMethod::Signal) continue;
      FSpies.push_back(std::make_unique<QSignalSpy>(box, method));
    }
  }
  // "textChanged(Ann)" and the like, signal by signal.
  std::map<std::string, std::vector<std::string>> Emitted() const {
    std::map<std::string, std::vector<std::string>> out;
    for (const auto& spy : FSpies) {
      for (const QList<QVariant>& call : *spy) {
        QStringList args;
        for (const QVariant& a : call) args << a.toString();
        out[spy->signal().toStdString()].push_back(args.join(',').toStdString());
      }
    }
    return out;
  }
  int Count(const char* signal) const {
    for (const auto& spy : FSpies)
      if (spy->signal().startsWith(signal)) return static_cast<int>(spy->count());
    return -1;
  }
  QString Last(const char* signal) const {
    for (const auto& spy : FSpies)
      if (spy->signal().startsWith(signal) && !spy->isEmpty()) return spy->last().at(0).toString();
    return {};
  }

private:
  std::vector<std::unique_ptr<QSignalSpy>> FSpies;
};

// A window with a plain QLineEdit and a ZelbranEdit, the same action done to each.
class QLineEditConformance : public ::testing::Test {
protected:
  QLineEditConformance() {
    auto* layout = new QVBoxLayout(&Window);
    layout->addWidget(Plain);
    layout->addWidget(Name);
    Window.show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
  }

  // Both boxes given `text` by the program, the caret at the end.
  void Start(const QString& text) {
    for (QLineEdit* box : Boxes()) {
      box->setText(text);
      box->end(false);
    }
  }
  std::vector<QLineEdit*> Boxes() const { return {Plain, Name}; }

  QWidget Window;
  QLineEdit* Plain = new QLineEdit;
  ZelbranEdit* Name = new ZelbranEdit;
};

struct TState {
  QString Text;
  int Cursor;
  QString Selected;
  bool operator==(const TState&) const = default;
};
void PrintTo(const TState& s, std::ostream* os) {
  *os << '"' << s.Text.toStdString() << "\" caret " << s.Cursor << " selected \"" << s.Selected.toStdString() << '"';
}
TState StateOf(const QLineEdit* box) { return {box->text(), box->cursorPosition(), box->selectedText()}; }

}  // namespace

// Nothing of QLineEdit is hidden by a member of the same name: every property and method keeps its index.
TEST(QLineEditMetaObject, EveryPropertySignalAndSlotIsQLineEditsOwn) {
  const QMetaObject& line = QLineEdit::staticMetaObject;
  const QMetaObject& name = ZelbranEdit::staticMetaObject;
  EXPECT_EQ(name.superClass(), &line);
  for (int i = 0; i < line.propertyCount(); ++i)
    EXPECT_EQ(name.indexOfProperty(line.property(i).name()), i) << line.property(i).name();
  for (int i = 0; i < line.methodCount(); ++i)
    EXPECT_EQ(name.indexOfMethod(line.method(i).methodSignature()), i) << line.method(i).methodSignature().data();
  EXPECT_STREQ(name.userProperty().name(), "text");
}

// Each writable property of QLineEdit's own, written on both boxes: every one of them then reads the same on
// both.
TEST_F(QLineEditConformance, EveryPropertyActsAsOnAQLineEdit) {
  const std::map<std::string, QVariant> values{
    {"inputMask", QString(">AAAA")},
    {"text", QString("Bob")},
    {"maxLength", 5},
    {"frame", false},
    {"echoMode", QVariant::fromValue(QLineEdit::Password)},
    {"cursorPosition", 3},
    {"alignment", QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter))},
    {"modified", true},
    {"dragEnabled", true},
    {"readOnly", true},
    {"placeholderText", QString("Full name")},
    {"cursorMoveStyle", QVariant::fromValue(Qt::VisualMoveStyle)},
    {"clearButtonEnabled", true},
  };
  const QMetaObject& meta = QLineEdit::staticMetaObject;
  for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
    const QMetaProperty p = meta.property(i);
    if (!p.isWritable()) continue;
    auto value = values.find(p.name());
    ASSERT_NE(value, values.end()) << "no value to write for " << p.name();
    QLineEdit plain;
    ZelbranEdit name;
    for (QLineEdit* box : std::initializer_list<QLineEdit*>{&plain, &name}) {
      box->setText("Ann Smith");
      EXPECT_TRUE(box->setProperty(p.name(), value->second)) << p.name();
    }
    for (int j = meta.propertyOffset(); j < meta.propertyCount(); ++j) {
      const QMetaProperty q = meta.property(j);
      EXPECT_EQ(q.read(&name), q.read(&plain)) << q.name() << " after writing " << p.name();
    }
  }
}

// Actions that the formatting leaves alone, done to both boxes: the same text, caret and selection, and the
// same signals with the same arguments.
TEST_F(QLineEditConformance, SignalsAndSlotsActAsOnAQLineEdit) {
  const struct {
    const char* What;
    std::function<void(QLineEdit*)> Do;
  } cases[] = {
    {"a letter typed inside a word", [](QLineEdit* b) { QTest::keyClick(b, 's'); }},
    {"Backspace", [](QLineEdit* b) { QTest::keyClick(b, Qt::Key_Backspace); }},
    {"Left", [](QLineEdit* b) { QTest::keyClick(b, Qt::Key_Left); }},
    {"Shift+Home", [](QLineEdit* b) { QTest::keyClick(b, Qt::Key_Home, Qt::ShiftModifier); }},
    {"Ctrl+A", [](QLineEdit* b) { QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier); }},
    {"Return", [](QLineEdit* b) { QTest::keyClick(b, Qt::Key_Return); }},
    {"a key beyond maxLength",
     [](QLineEdit* b) {
       b->setMaxLength(9);
       QTest::keyClick(b, 'x');
     }},
    {"a key the validator refuses",
     [](QLineEdit* b) {
       b->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z ]*"), b));
       QTest::keyClick(b, '7');
     }},
    {"setText", [](QLineEdit* b) { b->setText("bob jones"); }},
    {"insert", [](QLineEdit* b) { b->insert(" jr"); }},
    {"clear", [](QLineEdit* b) { b->clear(); }},
    {"selectAll and cut",
     [](QLineEdit* b) {
       b->selectAll();
       b->cut();
     }},
    {"copy, then paste over a selection",
     [](QLineEdit* b) {
       b->setSelection(0, 3);
       b->copy();
       b->setSelection(4, 5);
       b->paste();
     }},
    {"undo and redo of program edits",
     [](QLineEdit* b) {
       b->insert(" x");
       b->insert("y");
       b->undo();
       b->redo();
       b->undo();
     }},
    {"backspace, del, home, end, cursorWordBackward, deselect",
     [](QLineEdit* b) {
       b->backspace();
       b->home(false);
       b->del();
       b->end(true);
       b->cursorWordBackward(true);
       b->deselect();
     }},
  };
  for (const auto& c : cases) {
    Start("Ann Smith");
    std::map<std::string, std::vector<std::string>> emitted[2];
    TState after[2];
    for (int i = 0; i < 2; ++i) {
      QLineEdit* box = Boxes()[i];
      box->setFocus();
      TSignalLog log(box);
      c.Do(box);
      emitted[i] = log.Emitted();
      after[i] = StateOf(box);
      box->setMaxLength(32767);
      box->setValidator(nullptr);
    }
    EXPECT_EQ(after[1], after[0]) << c.What;
    EXPECT_EQ(emitted[1], emitted[0]) << c.What;
  }
}

// One user action, one textEdited and one textChanged, each with the text after formatting; a program
// write reports no textEdited.
TEST_F(QLineEditConformance, TextEditedOnceForEachUserAction) {
  auto none = [](ZelbranEdit*) {};
  const struct {
    const char* What;
    std::function<void(ZelbranEdit*)> Prepare;  // not counted
    std::function<void(ZelbranEdit*)> Do;
    QString Expected;
    int Edited;
  } cases[] = {
    {"a typed key", none, [](ZelbranEdit* b) { QTest::keyClick(b, 'a'); }, "Anna", 1},
    {"a formatted key", [](ZelbranEdit* b) { b->clear(); }, [](ZelbranEdit* b) { QTest::keyClick(b, 'a'); }, "A", 1},
    {"a formatted key after a blank", [](ZelbranEdit* b) { b->insert(" "); },
     [](ZelbranEdit* b) { QTest::keyClick(b, 's'); }, "Ann S", 1},
    {"a paste by key", [](ZelbranEdit* b) { b->clear(); },
     [](ZelbranEdit* b) {
       QGuiApplication::clipboard()->setText("ann");
       QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
     },
     "Ann", 1},
    {"undo by key", [](ZelbranEdit* b) { Type(b, " smith"); },
     [](ZelbranEdit* b) { QTest::keyClick(b, Qt::Key_Z, Qt::ControlModifier); }, "Ann S", 1},
    {"an input-method commit", [](ZelbranEdit* b) { b->clear(); },
     [](ZelbranEdit* b) {
       QInputMethodEvent commit;
       commit.setCommitString("ann");
       QApplication::sendEvent(b, &commit);
     },
     "Ann", 1},
    {"a drop", [](ZelbranEdit* b) { b->clear(); },
     [](ZelbranEdit* b) {
       QMimeData data;
       data.setText("ann");
       QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
       QApplication::sendEvent(b, &enter);
       QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
       QApplication::sendEvent(b, &drop);
     },
     "Ann", 1},
    {"setText", none, [](ZelbranEdit* b) { b->setText("ann smith"); }, "ann smith", 0},
  };
  for (const auto& c : cases) {
    Name->setText("Ann");
    Name->end(false);
    Name->setFocus();
    c.Prepare(Name);
    TSignalLog log(Name);
    c.Do(Name);
    EXPECT_EQ(Name->text(), c.Expected) << c.What;
    EXPECT_EQ(log.Count("textEdited"), c.Edited) << c.What;
    EXPECT_EQ(log.Count("textChanged"), 1) << c.What;
    if (c.Edited) {
      EXPECT_EQ(log.Last("textEdited"), c.Expected) << c.What;
    }
    EXPECT_EQ(log.Last("textChanged"), c.Expected) << c.What;
  }
}

// A screen reader announces the focused widget: the widget itself, with the name given to it.
TEST_F(QLineEditConformance, AccessibleNameIsOnTheFocusedWidget) {
  Name->setAccessibleName("Full name");
  Name->setFocus();
  QWidget* focused = QApplication::focusWidget();
  ASSERT_EQ(focused, Name);
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(focused);
  ASSERT_TRUE(face);
  EXPECT_EQ(face->text(QAccessible::Name), "Full name");
  EXPECT_EQ(face->role(), QAccessible::EditableText);
  Type(Name, "ann");
  EXPECT_EQ(face->text(QAccessible::Value), "Ann");
}

// Undo and redo from the context menu are told apart by the action, and give what the keys give, caret
// included, however undo and redo follow each other.
TEST_F(QLineEditConformance, ContextMenuUndoAndRedoActAsTheKeys) {
  auto byMenu = [](ZelbranEdit* box, const char* action) {
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(box, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    QAction* found = menu->findChild<QAction*>(action);
    ASSERT_TRUE(found) << action;
    if (found->isEnabled()) found->trigger();
    menu->close();
  };
  auto byKey = [](ZelbranEdit* box, const char* action) {
    if (std::string(action) == "edit-undo")
      QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    else
      QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  };
  // Typing after an undo shows what the engine was told: a character that undo gave back stays as it is.
  const std::vector<const char*> steps{"edit-undo", "edit-undo", "edit-redo", "edit-redo", "edit-undo",
                                       "edit-redo", "edit-undo", "edit-undo", "type: jr"};
  ZelbranEdit second;
  Window.layout()->addWidget(&second);
  for (ZelbranEdit* box : {Name, &second}) {
    box->setFocus();
    Type(box, "smith, ann");
  }
  for (const std::string step : steps) {
    Name->setFocus();
    TSignalLog log(Name);
    if (step.starts_with("type:"))
      Type(Name, step.substr(5));
    else
      byMenu(Name, step.c_str());
    second.setFocus();
    if (step.starts_with("type:"))
      Type(&second, step.substr(5));
    else
      byKey(&second, step.c_str());
    EXPECT_EQ(StateOf(Name), StateOf(&second)) << step;
    EXPECT_LE(Name->cursorPosition(), Name->text().size()) << step;
    if (!step.starts_with("type:")) {
      EXPECT_LE(log.Count("textEdited"), 1) << step;
    }
  }
}

// Nothing is formatted where QLineEdit does not show the plain text or keeps a pattern of its own; a
// rewrite the validator would refuse is left out.
TEST_F(QLineEditConformance, NoFormattingUnderAMaskAnEchoModeOrARefusingValidator) {
  const struct {
    const char* What;
    std::function<void(ZelbranEdit*)> Set;
    QString Expected;
  } cases[] = {
    {"input mask", [](ZelbranEdit* b) { b->setInputMask("aaaaaaa"); }, "ann"},
    {"password echo", [](ZelbranEdit* b) { b->setEchoMode(QLineEdit::Password); }, "ann"},
    {"no-echo", [](ZelbranEdit* b) { b->setEchoMode(QLineEdit::NoEcho); }, "ann"},
    {"validator of small letters",
     [](ZelbranEdit* b) { b->setValidator(new QRegularExpressionValidator(QRegularExpression("[a-z ]*"), b)); },
     "ann"},
    {"normal", [](ZelbranEdit*) {}, "Ann"},
  };
  for (const auto& c : cases) {
    ZelbranEdit box;
    Window.layout()->addWidget(&box);
    c.Set(&box);
    box.setFocus();
    Type(&box, "ann");
    EXPECT_EQ(box.text(), c.Expected) << c.What;
    box.formatName();  // nor on request
    EXPECT_EQ(box.text(), c.Expected) << c.What;
  }
}
