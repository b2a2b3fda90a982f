// TContactsDatabase: the path checks, the table made, checked or brought up to date, and rows added.
#include "ContactsDatabase.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStringList>
#include <QUuid>

#include <stdexcept>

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
// The columns a contact is stored in, after the id.
struct TStoredColumn {
  const char* Name;
  QString TContact::*Part;
};
constexpr TStoredColumn kStoredColumns[] = {
    {"full_name", &TContact::FullName}, {"greeting", &TContact::Greeting},     {"first_name", &TContact::FirstName},
    {"middle_name", &TContact::MiddleName}, {"last_name", &TContact::LastName}, {"suffix", &TContact::Suffix},
    {"nickname", &TContact::Nickname}};

std::runtime_error DatabaseError(const QString& path, const QString& what) {
  return std::runtime_error(QStringLiteral("Cannot open the contacts database '%1': %2").arg(path, what).toStdString());
}

// A file on disk: no name opens SQLite's private temporary database, and ":memory:" one in memory, whose
// contacts would be lost when the program ends; a device such as /dev/null takes the table and keeps
// nothing, and SQLite would leave its journal beside it.
void CheckPath(const QString& path) {
  if (path.isEmpty()) throw std::runtime_error("Cannot open the contacts database: no file was given");
  if (path == QStringLiteral(":memory:"))
    throw DatabaseError(path, QStringLiteral("that is a database in memory, which keeps nothing once the program ends"));
  const QFileInfo info(path);
  if (info.exists() && !info.isFile())
    throw DatabaseError(path, info.isDir() ? QStringLiteral("that is a folder") : QStringLiteral("that is not a file but a device or the like"));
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

}  // namespace

TContactsDatabase::TContactsDatabase(const QString& path)
    : FConnection(QStringLiteral("contacts-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
  CheckPath(path);
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnection);
  db.setDatabaseName(path);
  try {
    if (!db.open()) throw DatabaseError(path, db.lastError().text());
    PrepareTable(db, path);
  } catch (...) {
    // The connection's last handle goes before it is removed.
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(FConnection);
    throw;
  }
}

// The connection's last handle goes before it is removed.
TContactsDatabase::~TContactsDatabase() {
  QSqlDatabase::database(FConnection, false).close();
  QSqlDatabase::removeDatabase(FConnection);
}

QSqlDatabase TContactsDatabase::Database() const { return QSqlDatabase::database(FConnection, false); }

QSqlTableModel* TContactsDatabase::NewModel(QObject* parent) const {
  auto* model = new QSqlTableModel(parent, Database());
  model->setTable(QString::fromLatin1(kTable));
  model->setEditStrategy(QSqlTableModel::OnManualSubmit);
  model->setSort(model->fieldIndex(QStringLiteral("id")), Qt::AscendingOrder);
  model->select();
  return model;
}

QString AddContact(QSqlTableModel& model, const TContact& contact) {
  QSqlRecord record = model.record();
  record.remove(record.indexOf(QStringLiteral("id")));
  // The columns take no NULL, which a null QString would be stored as.
  for (const TStoredColumn& column : kStoredColumns) {
    const QString& value = contact.*column.Part;
    record.setValue(QString::fromLatin1(column.Name), value.isNull() ? QStringLiteral("") : value);
  }
  if (!model.insertRecord(-1, record) || !model.submitAll()) {
    const QString error = model.lastError().text();
    model.revertAll();
    return error.isEmpty() ? QStringLiteral("the database refused the row") : error;
  }
  // Storing reads the table again, and the model fetches its rows in batches as a view scrolls to them.
  while (model.canFetchMore()) model.fetchMore();
  return QString();
}
