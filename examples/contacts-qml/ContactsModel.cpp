// ContactsModel: the table over its own connection, with a role for each column.
#include "ContactsModel.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QUuid>

#include <array>
#include <stdexcept>

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS contacts ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " full_name TEXT NOT NULL,"
    " greeting TEXT NOT NULL DEFAULT '',"
    " first_name TEXT NOT NULL DEFAULT '',"
    " middle_name TEXT NOT NULL DEFAULT '',"
    " last_name TEXT NOT NULL DEFAULT '',"
    " suffix TEXT NOT NULL DEFAULT '')";

// The columns after the id, with the roles QML reads them by.
constexpr std::array<std::pair<const char*, const char*>, 6> kColumns{{{"full_name", "fullName"},
                                                                      {"greeting", "greeting"},
                                                                      {"first_name", "firstName"},
                                                                      {"middle_name", "middleName"},
                                                                      {"last_name", "lastName"},
                                                                      {"suffix", "suffix"}}};
constexpr int kFirstRole = Qt::UserRole + 1;

// A connection of its own to the file, with the table made; removed again when that fails.
QSqlDatabase OpenDatabase(const QString& path) {
  const QString connection = QStringLiteral("contacts-qml-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
  QSqlError error;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(path);
    if (db.open()) {
      QSqlQuery create(db);
      if (create.exec(QString::fromLatin1(kCreateTable))) return db;
      error = create.lastError();
    } else {
      error = db.lastError();
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(connection);
  throw std::runtime_error(
      QStringLiteral("Cannot open the contacts database '%1': %2").arg(path, error.text()).toStdString());
}

}  // namespace

ContactsModel::ContactsModel(const QString& databasePath, QObject* parent) : QIdentityProxyModel(parent) {
  const QSqlDatabase db = OpenDatabase(databasePath);
  FConnection = db.connectionName();
  FTable = std::make_unique<QSqlTableModel>(nullptr, db);
  FTable->setTable(QStringLiteral("contacts"));
  FTable->setEditStrategy(QSqlTableModel::OnManualSubmit);
  FTable->setSort(0, Qt::AscendingOrder);
  FTable->select();
  setSourceModel(FTable.get());
}

// The table model holds the connection's last handle: it goes before the connection is removed.
ContactsModel::~ContactsModel() {
  setSourceModel(nullptr);
  FTable.reset();
  QSqlDatabase::database(FConnection, false).close();
  QSqlDatabase::removeDatabase(FConnection);
}

QVariant ContactsModel::data(const QModelIndex& index, int role) const {
  if (role < kFirstRole || role >= kFirstRole + static_cast<int>(kColumns.size()))
    return QIdentityProxyModel::data(index, role);
  const int column = FTable->fieldIndex(QString::fromLatin1(kColumns[static_cast<size_t>(role - kFirstRole)].first));
  return FTable->data(FTable->index(index.row(), column), Qt::DisplayRole);
}

QHash<int, QByteArray> ContactsModel::roleNames() const {
  QHash<int, QByteArray> roles = QIdentityProxyModel::roleNames();
  for (size_t i = 0; i < kColumns.size(); ++i) roles.insert(kFirstRole + static_cast<int>(i), kColumns[i].second);
  return roles;
}

bool ContactsModel::add(const QString& fullName, const QString& greeting, const QString& firstName,
                        const QString& middleName, const QString& lastName, const QString& suffix) {
  QSqlRecord row = FTable->record();
  row.remove(row.indexOf(QStringLiteral("id")));
  const std::array<const QString*, kColumns.size()> values{&fullName, &greeting, &firstName, &middleName, &lastName, &suffix};
  for (size_t i = 0; i < kColumns.size(); ++i) row.setValue(QString::fromLatin1(kColumns[i].first), *values[i]);
  if (FTable->insertRecord(-1, row) && FTable->submitAll()) return true;
  FErrorText = FTable->lastError().text();
  FTable->revertAll();
  emit errorTextChanged();
  return false;
}
