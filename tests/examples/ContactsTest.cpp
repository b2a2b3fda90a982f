// The contacts program's window against a real SQLite file in a scratch folder: typing, Enter, Save,
// reopening, files and tables it must not use, a table of an earlier version, and a database that
// refuses a row.
#include "ContactsWindow.h"

#include "examples/ContactsFiles.h"

#include "ZelbranEdit.h"
#include "support/Fixtures.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QDir>
#include <QFile>
#include <QSqlTableModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

using testing_support::Type;

using contacts_files::Execute;
using contacts_files::kFirstTable;
using contacts_files::StoredRows;
using contacts_files::Values;

class ContactsTest : public ::testing::Test {
protected:
  void Open() {
    Window = std::make_unique<ContactsWindow>(Path);
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  }
  template <class T>
  T* Child(const char* name) {
    T* child = Window->findChild<T*>(name);
    EXPECT_TRUE(child) << name;
    return child;
  }
  ZelbranEdit* Name() { return Child<ZelbranEdit>("nameEdit"); }
  QStringList Parts() {
    QStringList parts;
    for (const char* box : {"greetingEdit", "firstNameEdit", "middleNameEdit", "lastNameEdit", "suffixEdit", "nicknameEdit"})
      parts << Child<QLineEdit>(box)->text();
    return parts;
  }
  void Save() { QTest::mouseClick(Child<QPushButton>("saveButton"), Qt::LeftButton); }

  QTemporaryDir Folder;
  QString Path = Folder.filePath("contacts.sqlite");
  std::unique_ptr<ContactsWindow> Window;
};

}  // namespace

TEST_F(ContactsTest, EnterSplitsTheNameIntoTheReadOnlyBoxes) {
  Open();
  ASSERT_TRUE(Name()->lineEdit()->hasFocus());
  Type(Name()->lineEdit(), "dr. tom q. smith, jr.");
  EXPECT_EQ(Name()->text(), "Dr. Tom Q. Smith, Jr.");
  EXPECT_EQ(Parts(), QStringList(6, QString()));  // nothing before Enter
  QTest::keyClick(Name()->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(Parts(), (QStringList{"Dr.", "Tom", "Q.", "Smith", "Jr.", ""}));
  for (const char* box : {"greetingEdit", "lastNameEdit", "nicknameEdit"}) EXPECT_TRUE(Child<QLineEdit>(box)->isReadOnly());
  EXPECT_EQ(Name()->nicknameLineEdit(), Child<QLineEdit>("nicknameEdit"));
}

// Save splits what is in the box (Enter or not), writes the name and its parts, and empties the boxes.
TEST_F(ContactsTest, SaveWritesTheNameAndItsPartsToTheFile) {
  Open();
  auto* save = Child<QPushButton>("saveButton");
  EXPECT_FALSE(save->isEnabled());  // nothing to save yet
  Type(Name()->lineEdit(), "mr. john public");
  QTest::keyClick(Name()->lineEdit(), Qt::Key_Return);
  Save();
  Type(Name()->lineEdit(), "ann marie o'neil");
  EXPECT_TRUE(save->isEnabled());
  Save();  // without Enter
  EXPECT_EQ(Name()->text(), "");
  EXPECT_EQ(Parts(), QStringList(6, QString()));
  EXPECT_FALSE(save->isEnabled());
  EXPECT_TRUE(Name()->lineEdit()->hasFocus());  // ready for the next name

  const QList<QStringList> expected{{"Mr. John Public", "Mr.", "John", "", "Public", "", ""},
                                    {"Ann Marie O'Neil", "", "Ann", "Marie", "O'Neil", "", ""}};
  EXPECT_EQ(StoredRows(Path), expected);
  ASSERT_EQ(Window->model()->rowCount(), 2);
  EXPECT_EQ(Window->model()->index(1, 5).data().toString(), "O'Neil");
  EXPECT_TRUE(Child<QTableView>("contactsView")->isColumnHidden(0));  // the id
  EXPECT_FALSE(Child<QTableView>("contactsView")->isColumnHidden(Window->model()->fieldIndex("nickname")));
}

TEST_F(ContactsTest, ReopeningShowsTheSavedRows) {
  Open();
  for (const char* name : {"ann smith", "bob jones"}) {
    Type(Name()->lineEdit(), name);
    Save();
  }
  Window.reset();
  Open();
  QSqlTableModel* model = Window->model();
  ASSERT_EQ(model->rowCount(), 2);
  EXPECT_EQ(model->index(0, 1).data().toString(), "Ann Smith");
  EXPECT_EQ(model->index(1, 1).data().toString(), "Bob Jones");
  EXPECT_EQ(model->index(1, 3).data().toString(), "Bob");
  EXPECT_EQ(Child<QTableView>("contactsView")->model(), model);

  Type(Name()->lineEdit(), "carl brown");
  Save();
  EXPECT_EQ(StoredRows(Path).size(), 3);
}

TEST_F(ContactsTest, AFileThatCannotBeOpenedIsAnErrorNamingIt) {
  Path = Folder.filePath("missing-folder/contacts.sqlite");
  try {
    ContactsWindow window(Path);
    FAIL() << "opened " << Path.toStdString();
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(Path.toStdString()), std::string::npos) << error.what();
  }
  EXPECT_FALSE(QSqlDatabase::connectionNames().join(',').contains("contacts-"));  // nothing left behind
}

// The nickname of the split has a box and a column of its own.
TEST_F(ContactsTest, TheNicknameIsShownAndSaved) {
  Open();
  Type(Name()->lineEdit(), "robert \"bobby\" kennedy");
  QTest::keyClick(Name()->lineEdit(), Qt::Key_Return);
  const QString fullName = Name()->text();
  const QStringList parts = Parts();
  EXPECT_EQ(parts.mid(0, 5), (QStringList{"", "Robert", "", "Kennedy", ""}));
  EXPECT_EQ(parts[5].toLower(), "bobby");
  Save();
  EXPECT_EQ(StoredRows(Path), QList<QStringList>{QStringList{fullName} + parts});
}

// A row the database refuses is reported, not shown as saved: the boxes keep the name for another try.
TEST_F(ContactsTest, ARefusedRowIsReportedAndTheNameKept) {
  Open();
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "saboteur");
    db.setDatabaseName(Path);
    ASSERT_TRUE(db.open());
    QSqlQuery query(db);
    ASSERT_TRUE(query.exec("CREATE TRIGGER refuse BEFORE INSERT ON contacts BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  }
  QSqlDatabase::removeDatabase("saboteur");

  QString reported;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_TRUE(box);
    reported = box->text();
    box->accept();
  });
  Type(Name()->lineEdit(), "ann smith");
  Save();
  EXPECT_TRUE(reported.contains("refused")) << reported.toStdString();
  EXPECT_EQ(Name()->text(), "Ann Smith");
  EXPECT_EQ(Parts(), (QStringList{"", "Ann", "", "Smith", "", ""}));
  EXPECT_EQ(Window->model()->rowCount(), 0);
  EXPECT_TRUE(StoredRows(Path).isEmpty());
}

// A table that an earlier version made gets the column added since; its rows stay, and new rows are
// saved whole, the new column an empty text rather than NULL.
TEST_F(ContactsTest, ATableOfAnEarlierVersionGetsTheNewColumnAndKeepsItsRows) {
  Execute(Path, {kFirstTable, "INSERT INTO contacts (full_name, first_name, last_name) VALUES ('Ann Smith', 'Ann', 'Smith')"});
  Open();
  ASSERT_EQ(Window->model()->rowCount(), 1);
  EXPECT_EQ(Window->model()->index(0, 1).data().toString(), "Ann Smith");
  EXPECT_TRUE(Values(Path, "SELECT name FROM pragma_table_info('contacts')").contains("nickname"));
  Type(Name()->lineEdit(), "bob jones");
  Save();
  const QList<QStringList> expected{{"Ann Smith", "", "Ann", "", "Smith", "", ""},
                                    {"Bob Jones", "", "Bob", "", "Jones", "", ""}};
  EXPECT_EQ(StoredRows(Path), expected);
}

// A contacts table of some other program is refused before anything is written, naming the columns it
// lacks; so are no file at all, a database in memory, a device, a folder and a file that is no database.
TEST_F(ContactsTest, ATableOrFileItCannotUseIsRefusedAndLeftAsItWas) {
  struct Case {
    QString Name;
    QStringList Statements;  // run on the file first
    QString Message;
  };
  const QList<Case> cases{
      {"contacts.sqlite",
       {"CREATE TABLE contacts (id INTEGER PRIMARY KEY, name TEXT, phone TEXT)",
        "INSERT INTO contacts (name, phone) VALUES ('Ann', '555')"},
       "its table contacts was not made by this program: it lacks the columns full_name, greeting, first_name, "
       "middle_name, last_name, suffix"},
      {"parts.sqlite",
       {"CREATE TABLE Contacts (ID INTEGER PRIMARY KEY, full_name TEXT, greeting TEXT, first_name TEXT, "
        "middle_name TEXT, suffix TEXT)",
        "INSERT INTO contacts (full_name) VALUES ('Ann Smith')"},
       "it lacks the column last_name"},
      {"", {}, "no file was given"},
      {":memory:", {}, "a database in memory"},
      {"/dev/null", {}, "that is not a file but a device"},
      {"folder", {}, "that is a folder"},
  };
  ASSERT_TRUE(QDir(Folder.path()).mkdir("folder"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name.toStdString());
    Path = c.Name.isEmpty() || c.Name.startsWith(':') || c.Name.startsWith('/') ? c.Name : Folder.filePath(c.Name);
    if (!c.Statements.isEmpty()) Execute(Path, c.Statements);
    const QStringList schema = c.Statements.isEmpty() ? QStringList() : Values(Path, "SELECT sql FROM sqlite_master");
    try {
      ContactsWindow window(Path);
      ADD_FAILURE() << "opened";
    } catch (const std::runtime_error& error) {
      const QString message = QString::fromUtf8(error.what());
      EXPECT_TRUE(message.contains(c.Message)) << error.what();
      EXPECT_TRUE(message.contains(Path)) << error.what();
    }
    EXPECT_FALSE(QSqlDatabase::connectionNames().join(',').contains("contacts-"));  // nothing left behind
    if (!Path.isEmpty() && !Path.startsWith(':')) {
      EXPECT_FALSE(QFile::exists(Path + "-journal"));
    }
    if (!c.Statements.isEmpty()) {
      EXPECT_EQ(Values(Path, "SELECT sql FROM sqlite_master"), schema);
      EXPECT_EQ(Values(Path, "SELECT count(*) FROM contacts"), QStringList{"1"});
    }
  }

  Path = Folder.filePath("notes.txt");
  QFile notes(Path);
  ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
  notes.write("Ann Smith, 555\n");
  notes.close();
  EXPECT_THROW(ContactsWindow window(Path), std::runtime_error);
  ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
  EXPECT_EQ(notes.readAll(), "Ann Smith, 555\n");
}

// The model fetches a large table in batches as the view scrolls; the row just saved is fetched,
// made current and scrolled into view all the same.
TEST_F(ContactsTest, ASavedRowIsShownAmongTwoHundredThousand) {
  Execute(Path, {kFirstTable,
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
                 "INSERT INTO contacts (full_name, first_name, last_name) SELECT 'Ann Smith', 'Ann', 'Smith' FROM n"});
  Open();
  Type(Name()->lineEdit(), "carl brown");
  Save();
  QSqlTableModel* model = Window->model();
  ASSERT_EQ(model->rowCount(), 200001);
  EXPECT_EQ(model->index(200000, 1).data().toString(), "Carl Brown");
  auto* view = Child<QTableView>("contactsView");
  EXPECT_EQ(view->currentIndex().row(), 200000);
  QApplication::processEvents();
  EXPECT_TRUE(view->viewport()->rect().intersects(view->visualRect(view->currentIndex())));
}
