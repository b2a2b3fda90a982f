// The contacts window: the .ui layout, the links of the name box, and the table over the database.
#include "ContactsWindow.h"

#include "ui_ContactsWindow.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QUuid>

#include <stdexcept>
#include <utility>

namespace {

constexpr const char* kTable = "contacts";
constexpr const char* kCreateTable =
    "CREATE TABLE contacts ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " full_name TEXT NOT NULL,"
    " greeting TEXT NOT NULL DEFAULT '',"
    " first_name TEXT NOT NULL DEFAULT '',"
    " middle_name TEXT NOT NULL DEFAULT '',"
    " last_name TEXT NOT NULL DEFAULT '',"
    " suffix TEXT NOT NULL DEFAULT '',"
    " nickname TEXT NOT NULL DEFAULT '')";
// The columns of the table as the first versions of the program made it, and what later ones added, in
// the order they were added. A table with all the first ones is this program's: the others are added.
constexpr const char* kFirstColumns[] = {"id", "full_name", "greeting", "first_name", "middle_name", "last_name", "suffix"};
struct TAddedColumn {
  const char* Name;
  const char* Definition;
};
constexpr TAddedColumn kAddedColumns[] = {{"nickname", "TEXT NOT NULL DEFAULT ''"}};

std::runtime_error DatabaseError(const QString& path, const QString& what) {
  return std::runtime_error(QStringLiteral("Cannot open the contacts database '%1': %2").arg(path, what).toStdString());
}

// The table of a new file is made; one that this program made earlier gets the columns added since, so
// that its rows stay and new ones are saved whole. A table of that name that lacks one of the first
// columns is some other program's and is left untouched. Throws the reason, naming the missing columns.
void PrepareTable(QSqlDatabase& db, const QString& path) {
  const auto fail = [&](const QSqlQuery& query) { return DatabaseError(path, query.lastError().text()); };
  QSqlQuery query(db);
  if (!db.tables().contains(QString::fromLatin1(kTable), Qt::CaseInsensitive)) {
    if (!query.exec(QString::fromLatin1(kCreateTable))) throw fail(query);
    return;
  }
  const QSqlRecord record = db.record(QString::fromLatin1(kTable));
  const auto has = [&](const QString& column) {
    for (int i = 0; i < record.count(); ++i)
      if (record.fieldName(i).compare(column, Qt::CaseInsensitive) == 0) return true;
    return false;
  };
  QStringList missing;
  for (const char* column : kFirstColumns)
    if (!has(QString::fromLatin1(column))) missing << QString::fromLatin1(column);
  if (!missing.isEmpty())
    throw DatabaseError(path, QStringLiteral("its table %1 was not made by this program: it lacks the column%2 %3")
                                  .arg(QString::fromLatin1(kTable), missing.size() > 1 ? QStringLiteral("s") : QString(),
                                       missing.join(QStringLiteral(", "))));
  for (const TAddedColumn& column : kAddedColumns)
    if (!has(QString::fromLatin1(column.Name)) &&
        !query.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                        .arg(QString::fromLatin1(kTable), QString::fromLatin1(column.Name),
                             QString::fromLatin1(column.Definition))))
      throw fail(query);
}

// A file on disk: no name opens SQLite's private temporary database, and ":memory:" one in memory, whose
// contacts would be lost when the window closes; a device such as /dev/null takes the table and keeps
// nothing, and SQLite would leave its journal beside it.
void CheckPath(const QString& path) {
  if (path.isEmpty()) throw std::runtime_error("Cannot open the contacts database: no file was given");
  if (path == QStringLiteral(":memory:"))
    throw DatabaseError(path, QStringLiteral("that is a database in memory, which keeps nothing once the program ends"));
  const QFileInfo info(path);
  if (info.exists() && !info.isFile())
    throw DatabaseError(path, info.isDir() ? QStringLiteral("that is a folder") : QStringLiteral("that is not a file but a device or the like"));
}

}  // namespace

ContactsWindow::ContactsWindow(const QString& databasePath, QWidget* parent)
    : QMainWindow(parent), FUi(std::make_unique<Ui::ContactsWindow>()),
      FConnection(QStringLiteral("contacts-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
  CheckPath(databasePath);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnection);
    db.setDatabaseName(databasePath);
    try {
      if (!db.open()) throw DatabaseError(databasePath, db.lastError().text());
      PrepareTable(db, databasePath);
    } catch (...) {
      db.close();
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(FConnection);
      throw;
    }
  }

  FUi->setupUi(this);
  ZelbranEdit* name = FUi->nameEdit;
  name->setGreetingLineEdit(FUi->greetingEdit);
  name->setFirstNameLineEdit(FUi->firstNameEdit);
  name->setMiddleNameLineEdit(FUi->middleNameEdit);
  name->setLastNameLineEdit(FUi->lastNameEdit);
  name->setSuffixLineEdit(FUi->suffixEdit);
  name->setNicknameLineEdit(FUi->nicknameEdit);
  connect(name, &ZelbranEdit::returnPressed, name, &ZelbranEdit::splitName);
  connect(name, &ZelbranEdit::textChanged, this, &ContactsWindow::UpdateSaveButton);
  connect(FUi->saveButton, &QPushButton::clicked, this, &ContactsWindow::save);

  FModel = new QSqlTableModel(this, QSqlDatabase::database(FConnection));
  FModel->setTable(QString::fromLatin1(kTable));
  FModel->setEditStrategy(QSqlTableModel::OnManualSubmit);
  FModel->setSort(FModel->fieldIndex(QStringLiteral("id")), Qt::AscendingOrder);
  const std::pair<const char*, QString> headers[] = {
      {"full_name", tr("Full name")},     {"greeting", tr("Greeting")},   {"first_name", tr("First name")},
      {"middle_name", tr("Middle name")}, {"last_name", tr("Last name")}, {"suffix", tr("Suffix")},
      {"nickname", tr("Nickname")}};
  for (const auto& [column, header] : headers)
    FModel->setHeaderData(FModel->fieldIndex(QString::fromLatin1(column)), Qt::Horizontal, header);
  FModel->select();
  FUi->contactsView->setModel(FModel);
  FUi->contactsView->hideColumn(FModel->fieldIndex(QStringLiteral("id")));
  // The full name takes the room the parts leave.
  QHeaderView* header = FUi->contactsView->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  header->setSectionResizeMode(FModel->fieldIndex(QStringLiteral("full_name")), QHeaderView::Stretch);
  FUi->contactsView->verticalHeader()->hide();
  UpdateSaveButton();
  name->setFocus();
}

// The model goes before its connection, and the connection's last handle before it is removed.
ContactsWindow::~ContactsWindow() {
  delete FModel;
  FModel = nullptr;
  QSqlDatabase::database(FConnection, false).close();
  QSqlDatabase::removeDatabase(FConnection);
}

void ContactsWindow::UpdateSaveButton() { FUi->saveButton->setEnabled(!FUi->nameEdit->text().trimmed().isEmpty()); }

bool ContactsWindow::save() {
  ZelbranEdit* name = FUi->nameEdit;
  if (name->text().trimmed().isEmpty()) return false;
  name->splitName();
  QSqlRecord record = FModel->record();
  record.remove(record.indexOf(QStringLiteral("id")));
  // An empty part is stored as an empty text: the columns take no NULL.
  const auto text = [](const QString& value) { return value.isNull() ? QStringLiteral("") : value; };
  record.setValue(QStringLiteral("full_name"), text(name->text()));
  record.setValue(QStringLiteral("greeting"), text(name->greeting()));
  record.setValue(QStringLiteral("first_name"), text(name->firstName()));
  record.setValue(QStringLiteral("middle_name"), text(name->middleName()));
  record.setValue(QStringLiteral("last_name"), text(name->lastName()));
  record.setValue(QStringLiteral("suffix"), text(name->suffix()));
  record.setValue(QStringLiteral("nickname"), text(name->nickname()));
  if (!FModel->insertRecord(-1, record) || !FModel->submitAll()) {
    const QString error = FModel->lastError().text();
    FModel->revertAll();
    QMessageBox::warning(this, windowTitle(), tr("The contact was not saved: %1").arg(error));
    return false;
  }
  ShowNewestRow();
  name->clear();
  name->splitName();  // empties the boxes of the parts
  name->setFocus();
  return true;
}

// Saving reads the table again, and the model fetches its rows in batches as the view scrolls to them:
// the newest row, last in the order of ids, is fetched, made current and scrolled to.
void ContactsWindow::ShowNewestRow() {
  while (FModel->canFetchMore()) FModel->fetchMore();
  if (FModel->rowCount() == 0) return;
  const QModelIndex newest = FModel->index(FModel->rowCount() - 1, FModel->fieldIndex(QStringLiteral("full_name")));
  FUi->contactsView->setCurrentIndex(newest);
  FUi->contactsView->scrollTo(newest);
}
