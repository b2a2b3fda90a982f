// The QML contacts window against a real SQLite file in a scratch folder: typing, Enter, Save, reopening,
// the nickname, a table of an earlier version, files and tables it must not use, and a long table.
#include "ContactsModel.h"
#include "ContactsWindow.h"

#include "examples/ContactsFiles.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

using contacts_files::Execute;
using contacts_files::kFirstTable;
using contacts_files::StoredRows;
using contacts_files::Values;

const QStringList kParts{"greeting", "firstName", "middleName", "lastName", "suffix", "nickname"};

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
  EXPECT_EQ(Parts(), QStringList({"Mr.", "John", "Q.", "Public", "Jr.", ""}));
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
  EXPECT_EQ(Parts(), QStringList({"", "", "", "", "", ""}));
  const QList<QStringList> rows{{"Ann Smith", "", "Ann", "", "Smith", "", ""},
                                {"Dr. Tom Smith", "Dr.", "Tom", "", "Smith", "", ""}};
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

// The nickname of the split has a box, a role and a column of its own.
TEST_F(ContactsQmlTest, TheNicknameIsShownAndSaved) {
  Open();
  Type("robert \"bobby\" kennedy");
  QTest::keyClick(Window, Qt::Key_Return);
  const QString fullName = Text("name");
  const QStringList parts = Parts();
  EXPECT_EQ(parts.mid(0, 5), (QStringList{"", "Robert", "", "Kennedy", ""}));
  EXPECT_EQ(parts[5].toLower(), "bobby");
  QTest::keyClick(Window, Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(StoredRows(Path), QList<QStringList>{QStringList{fullName} + parts});
  EXPECT_EQ(Model->data(Model->index(0, 0), Model->roleNames().key("nickname")).toString(), parts[5]);
}

// A table that an earlier version made gets the column added since; its rows stay, and new rows are
// saved whole.
TEST_F(ContactsQmlTest, ATableOfAnEarlierVersionGetsTheNewColumnAndKeepsItsRows) {
  Execute(Path, {kFirstTable, "INSERT INTO contacts (full_name, first_name, last_name) VALUES ('Ann Smith', 'Ann', 'Smith')"});
  Open();
  EXPECT_EQ(Item("saved")->property("count").toInt(), 1);
  Type("bob jones");
  QTest::keyClick(Window, Qt::Key_S, Qt::AltModifier);
  const QList<QStringList> expected{{"Ann Smith", "", "Ann", "", "Smith", "", ""},
                                    {"Bob Jones", "", "Bob", "", "Jones", "", ""}};
  EXPECT_EQ(StoredRows(Path), expected);
}

// The rules of the file are the widgets example's, which its tests go through; here, that the model
// keeps to them: another program's table and a file that keeps nothing are refused, the file untouched.
TEST_F(ContactsQmlTest, ATableOrFileItCannotUseIsRefusedAndLeftAsItWas) {
  Execute(Path, {"CREATE TABLE contacts (id INTEGER PRIMARY KEY, name TEXT, phone TEXT)",
                 "INSERT INTO contacts (name, phone) VALUES ('Ann', '555')"});
  const QStringList schema = Values(Path, "SELECT sql FROM sqlite_master");
  const std::pair<QString, std::string> cases[] = {
      {Path, "it lacks the columns full_name"}, {"", "no file was given"}, {":memory:", "a database in memory"},
      {Dir.path(), "that is a folder"}};
  for (const auto& [path, message] : cases) {
    SCOPED_TRACE(path.toStdString());
    try {
      ContactsModel model(path);
      ADD_FAILURE() << "opened";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find(path.toStdString()), std::string::npos) << error.what();
    }
    EXPECT_TRUE(QSqlDatabase::connectionNames().filter("contacts-").isEmpty());  // nothing left behind
  }
  EXPECT_EQ(Values(Path, "SELECT sql FROM sqlite_master"), schema);
  EXPECT_EQ(Values(Path, "SELECT count(*) FROM contacts"), QStringList{"1"});
}

// The model fetches a large table in batches as the list scrolls; the row just saved is fetched, made
// current and scrolled into view all the same.
TEST_F(ContactsQmlTest, ASavedRowIsShownAmongTwoHundredThousand) {
  Execute(Path, {kFirstTable,
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
                 "INSERT INTO contacts (full_name, first_name, last_name) SELECT 'Ann Smith', 'Ann', 'Smith' FROM n"});
  Open();
  Type("carl brown");
  QTest::keyClick(Window, Qt::Key_S, Qt::AltModifier);
  ASSERT_EQ(Model->rowCount(), 200001);
  EXPECT_EQ(Model->data(Model->index(200000, 0), Model->roleNames().key("fullName")).toString(), "Carl Brown");
  QQuickItem* saved = Item("saved");
  EXPECT_EQ(saved->property("count").toInt(), 200001);
  EXPECT_EQ(saved->property("currentIndex").toInt(), 200000);
  auto* current = saved->property("currentItem").value<QQuickItem*>();
  ASSERT_TRUE(current);
  const QRectF shown = current->mapRectToItem(saved, current->boundingRect());
  EXPECT_TRUE(QRectF(0, 0, saved->width(), saved->height()).contains(shown)) << shown.y() << " of " << saved->height();
}

}  // namespace
