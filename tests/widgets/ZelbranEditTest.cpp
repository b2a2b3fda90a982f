// ZelbranEdit in windows built with Qt: real keys, the split, properties, models, completers, looks.
#include "ZelbranEdit.h"

#include "support/Fixtures.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDataWidgetMapper>
#include <QDialog>
#include <QFile>
#include <QFormLayout>
#include <QInputMethodEvent>
#include <QPointer>
#include <QLineEdit>
#include <QMainWindow>
#include <QMetaProperty>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTest>
#include <QUiLoader>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using testing_support::Type;

// A main window with a form layout: a plain QLineEdit, the name, and five read-only boxes for the parts.
class ZelbranEditTest : public ::testing::Test {
protected:
  ZelbranEditTest() {
    auto* central = new QWidget;
    auto* form = new QFormLayout(central);
    form->addRow("Other", Other);
    form->addRow("Name", Name);
    for (QLineEdit*& part : Parts) {
      part = new QLineEdit;
      part->setReadOnly(true);
      form->addRow("Part", part);
    }
    Window.setCentralWidget(central);
    Window.show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
    Name->setFocus();
  }

  void TypeName(const std::string& text) { Type(Name->lineEdit(), text); }

  QMainWindow Window;
  QLineEdit* Other = new QLineEdit;
  ZelbranEdit* Name = new ZelbranEdit;
  std::array<QLineEdit*, 5> Parts{};
};

// The test form of NameForm.ui, made by `loader`; null (with the loader's error in the test's output) when
// it cannot be.
std::unique_ptr<QWidget> LoadNameForm(QUiLoader& loader) {
  QFile file(ZELBRAN_TEST_DATA "/NameForm.ui");
  if (!file.open(QFile::ReadOnly)) {
    ADD_FAILURE() << "cannot open " << file.fileName().toStdString();
    return nullptr;
  }
  std::unique_ptr<QWidget> form(loader.load(&file));
  if (!form) ADD_FAILURE() << loader.errorString().toStdString();
  return form;
}

}  // namespace

// One implementation: the same keys give the same text in the widget as in the control on a form.
TEST_F(ZelbranEditTest, TypedKeysAreFormattedAsInTheControl) {
  testing_support::ShownForm f;
  auto* control = f.Add<TZelbran>("Zelbran1");
  for (const std::string name : {"ann smith", "dr. tom q. smith, jr.", "smith, ann", "jean de la fontaine",
                                 "mary-ann o'neil-mcdonald", "élodie müller"}) {
    Name->clear();
    control->SetText("");
    TypeName(name);
    Type(*control, name);
    EXPECT_EQ(Name->text().toStdString(), control->Text()) << name;
    EXPECT_EQ(Name->lineEdit()->cursorPosition(), static_cast<QLineEdit*>(control->Handle())->cursorPosition())
        << name;
  }
  Name->clear();
  TypeName("ann smith");
  EXPECT_EQ(Name->text(), "Ann Smith");
}

TEST_F(ZelbranEditTest, TextChangedReportsTheFormattedTextOnly) {
  QSignalSpy changed(Name, &QLineEdit::textChanged);
  TypeName("a");
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(0).toString(), "A");
  TypeName("nn");
  EXPECT_EQ(changed.count(), 3);
  EXPECT_EQ(changed.last().at(0).toString(), "Ann");
  Name->setText("Ann");  // equal text: nothing
  EXPECT_EQ(changed.count(), 3);
  for (const QList<QVariant>& call : changed) EXPECT_NE(call.at(0).toString(), "a");
}

// The engine keeps its bookkeeping across the widget's own reports: a letter whose formatting undo took back
// stays as typed when typing goes on. A program write starts the bookkeeping over.
TEST_F(ZelbranEditTest, UndoneFormattingStaysUndoneWhileTypingGoesOn) {
  TypeName("a");
  QTest::keyClick(Name, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Name->text(), "a");
  TypeName("nn");
  EXPECT_EQ(Name->text(), "ann");
  Name->setText("");
  TypeName("a");
  EXPECT_EQ(Name->text(), "A");
}

// What the program sets stays as set: a stored record shown through a mapper is not changed by showing it.
TEST_F(ZelbranEditTest, ProgramWritesAreNotFormatted) {
  QSignalSpy changed(Name, &QLineEdit::textChanged);
  Name->setText("bob van DYKE");
  EXPECT_EQ(Name->text(), "bob van DYKE");
  EXPECT_EQ(changed.count(), 1);
  Name->insert(" jr");
  EXPECT_EQ(Name->text(), "bob van DYKE jr");
  Name->clear();
  TypeName("bob");  // typing after a program write is formatted again
  EXPECT_EQ(Name->text(), "Bob");
}

TEST_F(ZelbranEditTest, SplitNameFillsThePartsAndTheLinkedBoxes) {
  Name->setGreetingLineEdit(Parts[0]);
  Name->setFirstNameLineEdit(Parts[1]);
  Name->setMiddleNameLineEdit(Parts[2]);
  Name->setLastNameLineEdit(Parts[3]);
  Name->setSuffixLineEdit(Parts[4]);
  QSignalSpy split(Name, &ZelbranEdit::nameSplit);
  TypeName("mr. john q. public, jr.");
  QTest::keyClick(Name->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(split.count(), 0);  // Enter is the program's to connect
  Name->splitName();
  ASSERT_EQ(split.count(), 1);
  const QStringList expected{"Mr.", "John", "Q.", "Public", "Jr."};
  EXPECT_EQ((QStringList{Name->greeting(), Name->firstName(), Name->middleName(), Name->lastName(), Name->suffix()}),
            expected);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Parts[i]->text(), expected[i]) << i;
  EXPECT_EQ(Name->property("lastName").toString(), "Public");

  // A linked box that is gone is skipped; an empty name empties the parts.
  delete Parts[3];
  Name->clear();
  Name->splitName();
  EXPECT_EQ(split.count(), 2);
  EXPECT_EQ(Name->lastName(), "");
  EXPECT_EQ(Parts[1]->text(), "");
}

// The widget splits with the rich lists and the given names, and its sixth part, the nickname, has a
// box of its own.
TEST_F(ZelbranEditTest, SplitNameReadsTheRichListsAndTheNickname) {
  Name->setNicknameLineEdit(Parts[4]);
  Name->setText("Prof. Robert \"Bobby\" Kennedy, RN");
  Name->splitName();
  EXPECT_EQ((QStringList{Name->greeting(), Name->firstName(), Name->lastName(), Name->suffix(), Name->nickname()}),
            (QStringList{"Prof.", "Robert", "Kennedy", "RN", "Bobby"}));
  EXPECT_EQ(Parts[4]->text(), "Bobby");
  Name->setText("Garcia Lopez, Maria");
  Name->splitName();
  EXPECT_EQ((QStringList{Name->firstName(), Name->lastName()}), (QStringList{"Maria", "Garcia Lopez"}));
}

TEST_F(ZelbranEditTest, PropertiesReachTheEngineAndTheSplit) {
  const QMetaObject* meta = Name->metaObject();
  const QMetaProperty user = meta->userProperty();
  EXPECT_STREQ(user.name(), "text");
  EXPECT_TRUE(user.hasNotifySignal());
  for (const char* readOnly : {"greeting", "firstName", "middleName", "lastName", "suffix", "nickname"})
    EXPECT_FALSE(meta->property(meta->indexOfProperty(readOnly)).isWritable()) << readOnly;

  EXPECT_TRUE(Name->setProperty("autoFormat", false));
  TypeName("ann smith");
  EXPECT_EQ(Name->text(), "ann smith");
  Name->setProperty("autoFormat", true);
  Name->formatName();  // the whole text, as if typed
  EXPECT_EQ(Name->text(), "Ann Smith");
  Name->undo();  // one undo step
  EXPECT_EQ(Name->text(), "ann smith");

  Name->setProperty("greetings", QStringList{"Capt."});
  Name->setProperty("removeGreeting", true);
  EXPECT_EQ(Name->greetings(), QStringList{"Capt."});
  Name->setText("Capt. Ann Smith");
  Name->splitName();
  EXPECT_EQ(Name->greeting(), "Capt.");
  EXPECT_EQ(Name->text(), "Ann Smith");
  Name->setText("Mr. Ann Smith");
  Name->splitName();
  EXPECT_EQ(Name->greeting(), "");  // no longer a known greeting

  Name->setParticles({"van", "der"});
  EXPECT_EQ(Name->particles(), (QStringList{"van", "der"}));
  Name->setText("Ann van der Berg");
  Name->splitName();
  EXPECT_EQ(Name->lastName(), "van der Berg");
  Name->setSuffixes({"Esq."});
  EXPECT_EQ(Name->suffixes(), QStringList{"Esq."});
  Name->setText("Ann Smith Esq");
  Name->splitName();
  EXPECT_EQ(Name->suffix(), "Esq");
  Name->setStripSpaces(false);
  EXPECT_FALSE(Name->property("stripSpaces").toBool());
  for (const char* list : {"lowerParticles", "knownSpellings"}) {
    EXPECT_TRUE(Name->setProperty(list, QStringList{"x"})) << list;
    EXPECT_EQ(Name->property(list).toStringList(), QStringList{"x"}) << list;
  }
  EXPECT_TRUE(Name->setProperty("fixCapitals", false));
  EXPECT_FALSE(Name->fixCapitals());
}

TEST_F(ZelbranEditTest, DataWidgetMapperReadsAndSubmits) {
  QStandardItemModel model(2, 1);
  model.setItem(0, 0, new QStandardItem("Ann Smith"));
  model.setItem(1, 0, new QStandardItem("Bob Jones"));
  QDataWidgetMapper mapper;
  mapper.setModel(&model);
  mapper.addMapping(Name, 0);
  mapper.toFirst();
  EXPECT_EQ(Name->text(), "Ann Smith");
  mapper.toNext();
  EXPECT_EQ(Name->text(), "Bob Jones");

  // Manual submit, then the default: the focus leaving the widget writes it back.
  Name->clear();
  TypeName("carl brown");
  ASSERT_TRUE(mapper.submit());
  EXPECT_EQ(model.item(1, 0)->text(), "Carl Brown");
  mapper.toFirst();
  Name->setFocus();
  Name->lineEdit()->selectAll();
  TypeName("dora white");
  QTest::keyClick(Name->lineEdit(), Qt::Key_Tab);
  ASSERT_FALSE(Name->lineEdit()->hasFocus());
  EXPECT_EQ(model.item(0, 0)->text(), "Dora White");
}

TEST_F(ZelbranEditTest, EnabledReadOnlyAndFocusActAsOnTheEditBox) {
  Name->setReadOnly(true);
  EXPECT_TRUE(Name->isReadOnly());
  EXPECT_TRUE(Name->lineEdit()->isReadOnly());
  TypeName("ann");
  EXPECT_EQ(Name->text(), "");
  Name->setReadOnly(false);

  Name->setEnabled(false);
  EXPECT_FALSE(Name->lineEdit()->isEnabled());
  QTest::keyClick(Other, Qt::Key_Tab);
  EXPECT_FALSE(Name->lineEdit()->hasFocus());  // skipped while disabled
  Name->setEnabled(true);

  Other->setFocus();
  QTest::keyClick(Other, Qt::Key_Tab);
  EXPECT_TRUE(Name->lineEdit()->hasFocus());
  EXPECT_TRUE(Name->hasFocus());  // the widget's focus is its edit box's
  TypeName("ann");
  EXPECT_EQ(Name->text(), "Ann");
}

// Enter reaches the widget first and then the dialog, as with a QLineEdit: returnPressed, then the
// default button.
TEST(ZelbranEditDialog, EnterReportsAndThenClicksTheDefaultButton) {
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  auto* name = new ZelbranEdit;
  auto* ok = new QPushButton("OK");
  ok->setDefault(true);
  layout->addWidget(name);
  layout->addWidget(ok);
  int order = 0, entered = 0, clicked = 0;
  QObject::connect(name, &ZelbranEdit::returnPressed, [&] { entered = ++order; });
  QObject::connect(ok, &QPushButton::clicked, [&] { clicked = ++order; });
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  name->setFocus();
  Type(name->lineEdit(), "ann smith");
  QTest::keyClick(name->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(clicked, 2);
  EXPECT_EQ(name->text(), "Ann Smith");
}

TEST_F(ZelbranEditTest, FontAndSizeHintFollowTheEditBox) {
  QFont big = Name->font();
  big.setPointSize(big.pointSize() * 2);
  Name->setFont(big);
  EXPECT_EQ(Name->lineEdit(), Name);  // the widget is its own edit box

  QLineEdit plain;
  plain.setFont(big);
  EXPECT_EQ(Name->sizeHint().height(), plain.sizeHint().height());
  EXPECT_GT(Name->sizeHint().width(), plain.sizeHint().width());
  EXPECT_EQ(Name->sizePolicy().horizontalPolicy(), plain.sizePolicy().horizontalPolicy());
  EXPECT_EQ(Name->sizePolicy().verticalPolicy(), plain.sizePolicy().verticalPolicy());
}

// Style sheets name the widget by its own type and object name, as they would a QLineEdit.
TEST_F(ZelbranEditTest, StyleSheetsSelectTheWidgetByTypeAndName) {
  Name->setObjectName("nameEdit");
  Window.setStyleSheet("ZelbranEdit { color: rgb(200, 10, 20); } #nameEdit { background: rgb(1, 2, 3); }");
  Name->ensurePolished();
  EXPECT_EQ(Name->palette().color(QPalette::Text), QColor(200, 10, 20));
  EXPECT_EQ(Name->palette().color(QPalette::Base), QColor(1, 2, 3));
  EXPECT_NE(Other->palette().color(QPalette::Text), QColor(200, 10, 20));
  Window.setStyleSheet("QLineEdit { font-size: 30px; }");  // and as any QLineEdit
  Name->ensurePolished();
  EXPECT_EQ(Name->font().pixelSize(), 30);
}

// A completer offers entries for the formatted text; the entry taken goes in as a program write would put
// it, with the caret behind it, so typing goes on at the end.
TEST_F(ZelbranEditTest, PopupCompleterOffersAndTakesEntries) {
  QStringListModel names(QStringList{"Ann Smith", "anna de la cruz", "Bob Jones"});
  QCompleter completer(&names);
  completer.setCaseSensitivity(Qt::CaseInsensitive);
  Name->setCompleter(&completer);
  EXPECT_EQ(Name->completer(), &completer);
  Name->setFocus();
  TypeName("an");
  EXPECT_EQ(Name->text(), "An");
  ASSERT_TRUE(completer.popup()->isVisible());
  EXPECT_EQ(completer.completionCount(), 2);
  QSignalSpy entered(Name, &ZelbranEdit::returnPressed);
  QSignalSpy changed(Name, &QLineEdit::textChanged);
  QTest::keyClick(completer.popup(), Qt::Key_Down);
  EXPECT_EQ(Name->text(), "Ann Smith");
  ASSERT_EQ(changed.count(), 1);  // the choice, once
  EXPECT_EQ(changed.at(0).at(0).toString(), "Ann Smith");
  EXPECT_EQ(Name->lineEdit()->cursorPosition(), 9);
  QTest::keyClick(completer.popup(), Qt::Key_Down);
  QTest::keyClick(completer.popup(), Qt::Key_Return);
  EXPECT_FALSE(completer.popup()->isVisible());
  EXPECT_EQ(Name->text(), "Anna de la Cruz");
  EXPECT_EQ(Name->lineEdit()->cursorPosition(), Name->text().size());
  EXPECT_EQ(entered.count(), 1);  // Enter reaches the box after the completer took it, as on a QLineEdit
  TypeName(", jr.");
  EXPECT_EQ(Name->text(), "Anna de la Cruz, Jr.");
}

TEST_F(ZelbranEditTest, InlineCompleterSelectsTheRestOfTheEntry) {
  QStringListModel names(QStringList{"Bob Jones"});
  QCompleter completer(&names);
  completer.setCompletionMode(QCompleter::InlineCompletion);
  completer.setCaseSensitivity(Qt::CaseInsensitive);
  Name->setCompleter(&completer);
  TypeName("bo");
  EXPECT_EQ(Name->text(), "Bob Jones");
  EXPECT_EQ(Name->lineEdit()->selectedText(), "b Jones");
  TypeName("x");  // typing replaces the offered rest
  EXPECT_EQ(Name->text(), "Box");
  EXPECT_EQ(Name->lineEdit()->cursorPosition(), 3);
}

// A program that links the widget can have QUiLoader make its own ZelbranEdit, without the plugin, and
// then gets the class itself back.
TEST(ZelbranEditUiFile, LoadsThroughAQUiLoaderThatMakesTheWidget) {
  struct TLoader : QUiLoader {
    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override {
      if (className != "ZelbranEdit") return QUiLoader::createWidget(className, parent, name);
      auto* edit = new ZelbranEdit(parent);
      edit->setObjectName(name);
      return edit;
    }
  } loader;
  std::unique_ptr<QWidget> form = LoadNameForm(loader);
  ASSERT_TRUE(form);
  auto* name = form->findChild<ZelbranEdit*>("nameEdit");
  ASSERT_TRUE(name);
  EXPECT_TRUE(name->removeGreeting());
  EXPECT_EQ(name->greetings(), (QStringList{"Capt.", "Dr."}));
}

#ifdef ZELBRAN_DESIGNER_PLUGINS
// The form a .ui file describes, made at run time through the Designer plugin.
TEST(ZelbranEditUiFile, LoadsThroughQUiLoaderWithThePlugin) {
  QUiLoader loader;
  loader.addPluginPath(ZELBRAN_DESIGNER_PLUGINS);
  EXPECT_TRUE(loader.availableWidgets().contains("ZelbranEdit")) << loader.errorString().toStdString();
  std::unique_ptr<QWidget> form = LoadNameForm(loader);
  ASSERT_TRUE(form);
  QWidget* name = form->findChild<QWidget*>("nameEdit");
  ASSERT_TRUE(name);
  EXPECT_STREQ(name->metaObject()->className(), "ZelbranEdit");
#ifdef ZELBRAN_SHARED_LIBRARIES
  // The plugin links the same shared widget library as the test (a static one is a copy of its own).
  EXPECT_EQ(qobject_cast<ZelbranEdit*>(name), name);
#endif
  EXPECT_TRUE(name->property("removeGreeting").toBool());
  EXPECT_EQ(name->property("greetings").toStringList(), (QStringList{"Capt.", "Dr."}));

  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  auto* box = qobject_cast<QLineEdit*>(name);
  ASSERT_TRUE(box);
  box->setFocus();
  Type(box, "capt. ann smith");
  EXPECT_EQ(name->property("text").toString(), "Capt. Ann Smith");
  ASSERT_TRUE(QMetaObject::invokeMethod(name, "splitName"));
  EXPECT_EQ(name->property("greeting").toString(), "Capt.");
  EXPECT_EQ(name->property("text").toString(), "Ann Smith");
}
#endif

// A handler of a linked box may delete the widget while splitName() writes the parts: the split ends there,
// and nothing of the freed widget is read (the sanitizer build checks).
TEST_F(ZelbranEditTest, DeletingTheWidgetFromALinkedBoxEndsTheSplit) {
  Name->setFirstNameLineEdit(Parts[1]);
  Name->setLastNameLineEdit(Parts[3]);
  QPointer<ZelbranEdit> name(Name);
  QObject::connect(Parts[1], &QLineEdit::textChanged, [&name] { delete name.data(); });
  Name->setText("Ann Smith");
  QSignalSpy split(Name, &ZelbranEdit::nameSplit);
  Name->splitName();
  EXPECT_TRUE(name.isNull());
  EXPECT_EQ(Parts[1]->text(), "Ann");
  EXPECT_EQ(Parts[3]->text(), "");  // never written
  EXPECT_EQ(split.count(), 0);
}

// The widget is its own edit box: deleting lineEdit() deletes the widget, and nothing is left that points at
// the freed box; a linked box that went first is skipped.
TEST_F(ZelbranEditTest, DeletingTheEditBoxDeletesTheWidget) {
  Name->setLastNameLineEdit(Parts[3]);
  delete Parts[3];
  EXPECT_EQ(Name->lastNameLineEdit(), nullptr);
  Name->setText("Ann Smith");
  Name->splitName();
  EXPECT_EQ(Name->lastName(), "Smith");
  QPointer<ZelbranEdit> name(Name);
  delete Name->lineEdit();
  EXPECT_TRUE(name.isNull());
  EXPECT_EQ(Window.findChild<ZelbranEdit*>(), nullptr);
}

// A commit of a long text goes in once, is formatted once and is reported once.
TEST_F(ZelbranEditTest, ALongInputMethodCommitIsOneChange) {
  QString names;
  for (int i = 0; i < 400; ++i) names += "ann smith ";
  QSignalSpy changed(Name, &QLineEdit::textChanged);
  QSignalSpy edited(Name, &QLineEdit::textEdited);
  QInputMethodEvent commit;
  commit.setCommitString(names);
  QApplication::sendEvent(Name, &commit);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(edited.count(), 1);
  EXPECT_EQ(Name->text().size(), names.size());
  EXPECT_TRUE(Name->text().startsWith("Ann"));
  EXPECT_EQ(changed.last().at(0).toString(), Name->text());
  Name->undo();  // the formatting, then the commit
  Name->undo();
  EXPECT_EQ(Name->text(), "");
}

// A commit that replaces the selected character before the caret (an input method's correction) leaves
// QLineEdit's caret behind what it wrote, with the run still selected: the formatting keeps the caret there.
TEST_F(ZelbranEditTest, ACommitOverTheSelectionBeforeTheCaretKeepsTheCaretBehindIt) {
  TypeName("x");
  QTest::keyClick(Name, Qt::Key_Home);
  QTest::keyClick(Name, Qt::Key_Right, Qt::ShiftModifier);
  QInputMethodEvent commit;
  commit.setCommitString("a", -1, 1);
  QApplication::sendEvent(Name, &commit);
  EXPECT_EQ(Name->text(), "A");
  EXPECT_EQ(Name->cursorPosition(), 1);
  TypeName("nn");
  EXPECT_EQ(Name->text(), "Ann");
}
