// The QML contacts window against a real SQLite file in a scratch folder: typing, Enter, Save, reopening,
// and a file that cannot be a database.
#include "ContactsModel.h"
#include "ContactsWindow.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>

// Failures show Qt's texts as text.
inline void PrintTo(const QStringList& list, std::ostream* out) { *out << '{' << list.join("|").toStdString() << '}'; }

namespace {

const QStringList kParts{"greeting", "firstName", "middleName", "lastName", "suffix"};

// The rows of the file as another program would read them, through a connection of its own.
QList<QStringList> StoredRows(const QString& path) {
  QList<QStringList> rows;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "reader");
    db.setDatabaseName(path);
    EXPECT_TRUE(db.open());
    QSqlQuery query(db);
    EXPECT_TRUE(query.exec("SELECT full_name, greeting, first_name, middle_name, last_name, suffix FROM contacts ORDER BY id"));
    while (query.next()) {
      QStringList row;
      for (int i = 0; i < 6; ++i) row << query.value(i).toString();
      rows << row;
    }
  }
  QSqlDatabase::removeDatabase("reader");
  return rows;
}

class ContactsQmlTest : public ::testing::Test {
protected:
  void Open() {
    Window = nullptr;
    Engine.reset();
    Model.reset();
    Model = std::make_unique<ContactsModel>(Path);
    Engine = std::make_unique<QQmlApplicationEngine>();
    Window = LoadContactsWindow(*Engine, *Model);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window));
    Window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window));
    ASSERT_TRUE(Item("name")->hasActiveFocus());
  }
  // Items made by a Repeater are no QObject children of the window's: the search goes down the item tree.
  static QQuickItem* Find(QQuickItem* item, const QString& name) {
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems())
      if (QQuickItem* found = Find(child, name)) return found;
    return nullptr;
  }
  QQuickItem* Item(const char* name) {
    QQuickItem* item = Find(Window->contentItem(), QString::fromLatin1(name));
    if (!item) throw std::runtime_error(std::string("no item ") + name);
    return item;
  }
  QString Text(const char* name) { return Item(name)->property("text").toString(); }
  QStringList Parts() {
    QStringList parts;
    for (const QString& part : kParts) parts << Text(part.toLatin1().constData());
    return parts;
  }
  void Type(const char* keys) {
    for (; *keys; ++keys) QTest::keyClick(Window, *keys);
  }

  QTemporaryDir Dir;
  QString Path = Dir.filePath("contacts.sqlite");
  std::unique_ptr<ContactsModel> Model;
  std::unique_ptr<QQmlApplicationEngine> Engine;
  QQuickWindow* Window = nullptr;
};

TEST_F(ContactsQmlTest, EnterSplitsTheFormattedName) {
  Open();
  Type("mr. john q. public, jr.");
  EXPECT_EQ(Text("name"), "Mr. John Q. Public, Jr.");
  QTest::keyClick(Window, Qt::Key_Return);
  EXPECT_EQ(Parts(), QStringList({"Mr.", "John", "Q.", "Public", "Jr."}));
  EXPECT_TRUE(StoredRows(Path).isEmpty());
}

TEST_F(ContactsQmlTest, SaveStoresTheNameAndItsPartsAndEmptiesTheBoxes) {
  Open();
  EXPECT_FALSE(Item("save")->isEnabled());
  Type("ann smith");
  EXPECT_TRUE(Item("save")->isEnabled());
  // Save splits the name again, though Enter was never pressed.
  QTest::keyClick(Window, Qt::Key_S, Qt::AltModifier);
  Type("dr. tom smith");
  QTest::keyClick(Window, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(Text("name"), "");
  EXPECT_EQ(Parts(), QStringList({"", "", "", "", ""}));
  const QList<QStringList> rows{{"Ann Smith", "", "Ann", "", "Smith", ""}, {"Dr. Tom Smith", "Dr.", "Tom", "", "Smith", ""}};
  EXPECT_EQ(StoredRows(Path), rows);
  EXPECT_EQ(Model->rowCount(), 2);
  EXPECT_EQ(Model->data(Model->index(0, 0), Qt::UserRole + 1).toString(), "Ann Smith");

  // Opened again, the window shows what was saved.
  Open();
  EXPECT_EQ(Model->rowCount(), 2);
  EXPECT_EQ(Item("saved")->property("count").toInt(), 2);
}

TEST_F(ContactsQmlTest, ARowTheDatabaseRefusesIsReportedAndTheBoxesKept) {
  Open();
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "writer");
    db.setDatabaseName(Path);
    ASSERT_TRUE(db.open());
    ASSERT_TRUE(QSqlQuery(db).exec("CREATE TRIGGER refuse BEFORE INSERT ON contacts BEGIN SELECT RAISE(ABORT, 'no room'); END"));
  }
  QSqlDatabase::removeDatabase("writer");
  Type("ann smith");
  QTest::keyClick(Window, Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(Text("name"), "Ann Smith");
  EXPECT_EQ(Model->rowCount(), 0);
  EXPECT_NE(Model->errorText().indexOf("no room"), -1) << Model->errorText().toStdString();
  QObject* failure = Window->findChild<QObject*>("failure");
  ASSERT_TRUE(failure);
  EXPECT_TRUE(failure->property("visible").toBool());
  EXPECT_NE(failure->property("text").toString().indexOf("no room"), -1);
  EXPECT_TRUE(StoredRows(Path).isEmpty());
}

TEST_F(ContactsQmlTest, AFileThatIsNoDatabaseIsNamedInTheError) {
  Path = Dir.path();  // a folder
  try {
    ContactsModel model(Path);
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(Path.toStdString()), std::string::npos) << error.what();
  }
}

}  // namespace
