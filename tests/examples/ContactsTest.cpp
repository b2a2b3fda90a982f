// The contacts program's window against a real SQLite file in a scratch folder: typing, Enter, Save,
// reopening, and a database that refuses a row.
#include "ContactsWindow.h"

#include "ZelbranEdit.h"
#include "support/Fixtures.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

// Failures show Qt's texts as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* out) {
  *out << '{' << list.join("|").toStdString() << '}';
}

namespace {

using testing_support::Type;

// The rows of the file as another program would read them, through a connection of its own.
QList<QStringList> StoredRows(const QString& path) {
  QList<QStringList> rows;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "reader");
    db.setDatabaseName(path);
    EXPECT_TRUE(db.open());
    QSqlQuery query(db);
    EXPECT_TRUE(query.exec("SELECT full_name, greeting, first_name, middle_name, last_name, suffix "
                           "FROM contacts ORDER BY id"))
        << query.lastError().text().toStdString();
    while (query.next()) {
      QStringList row;
      for (int i = 0; i < 6; ++i) row << query.value(i).toString();
      rows << row;
    }
  }
  QSqlDatabase::removeDatabase("reader");
  return rows;
}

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
    for (const char* box : {"greetingEdit", "firstNameEdit", "middleNameEdit", "lastNameEdit", "suffixEdit"})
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
  EXPECT_EQ(Parts(), QStringList(5, QString()));  // nothing before Enter
  QTest::keyClick(Name()->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(Parts(), (QStringList{"Dr.", "Tom", "Q.", "Smith", "Jr."}));
  for (const char* box : {"greetingEdit", "lastNameEdit"}) EXPECT_TRUE(Child<QLineEdit>(box)->isReadOnly());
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
  EXPECT_EQ(Parts(), QStringList(5, QString()));
  EXPECT_FALSE(save->isEnabled());
  EXPECT_TRUE(Name()->lineEdit()->hasFocus());  // ready for the next name

  const QList<QStringList> expected{{"Mr. John Public", "Mr.", "John", "", "Public", ""},
                                    {"Ann Marie O'Neil", "", "Ann", "Marie", "O'Neil", ""}};
  EXPECT_EQ(StoredRows(Path), expected);
  ASSERT_EQ(Window->model()->rowCount(), 2);
  EXPECT_EQ(Window->model()->index(1, 5).data().toString(), "O'Neil");
  EXPECT_TRUE(Child<QTableView>("contactsView")->isColumnHidden(0));  // the id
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
  EXPECT_EQ(Parts(), (QStringList{"", "Ann", "", "Smith", ""}));
  EXPECT_EQ(Window->model()->rowCount(), 0);
  EXPECT_TRUE(StoredRows(Path).isEmpty());
}
