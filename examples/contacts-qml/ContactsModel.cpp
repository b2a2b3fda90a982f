// ContactsModel: the table over its own connection, with a role for each column.
#include "ContactsModel.h"

#include <QSqlTableModel>

#include <array>
#include <utility>

namespace {

// The columns after the id, with the roles QML reads them by.
constexpr std::array<std::pair<const char*, const char*>, 7> kColumns{{{"full_name", "fullName"},
                                                                      {"greeting", "greeting"},
                                                                      {"first_name", "firstName"},
                                                                      {"middle_name", "middleName"},
                                                                      {"last_name", "lastName"},
                                                                      {"suffix", "suffix"},
                                                                      {"nickname", "nickname"}}};
// The role of kColumns[i] is kFirstRole + i. Qt::UserRole is 256, so full_name gets 257 and
// nickname 263.
constexpr int kFirstRole = Qt::UserRole + 1;

}  // namespace

// FDatabase is declared before FTable, so the connection is open when NewModel uses it. The null
// parent leaves FTable the sole owner.
ContactsModel::ContactsModel(const QString& databasePath, QObject* parent)
    : QIdentityProxyModel(parent), FDatabase(databasePath), FTable(FDatabase.NewModel(nullptr)) {
  setSourceModel(FTable.get());
}

// The table model holds a handle of the connection: it goes before the connection.
ContactsModel::~ContactsModel() {
  // Detached first, so that the proxy never points at a destroyed table model.
  setSourceModel(nullptr);
  FTable.reset();
}

QVariant ContactsModel::data(const QModelIndex& index, int role) const {
  // Roles outside 257 to 263, such as Qt::DisplayRole, go to the proxy unchanged.
  if (role < kFirstRole || role >= kFirstRole + static_cast<int>(kColumns.size()))
    return QIdentityProxyModel::data(index, role);
  // Looked up by name, so the order of the columns in the file does not matter. Role 259 gives
  // kColumns[2], first_name.
  const int column = FTable->fieldIndex(QString::fromLatin1(kColumns[static_cast<size_t>(role - kFirstRole)].first));
  // The proxy keeps the source's row numbers, so the row needs no mapping; the index's own column
  // is ignored.
  return FTable->data(FTable->index(index.row(), column), Qt::DisplayRole);
}

QHash<int, QByteArray> ContactsModel::roleNames() const {
  QHash<int, QByteArray> roles = QIdentityProxyModel::roleNames();
  for (size_t i = 0; i < kColumns.size(); ++i) roles.insert(kFirstRole + static_cast<int>(i), kColumns[i].second);
  return roles;
}

bool ContactsModel::add(const QString& fullName, const QString& greeting, const QString& firstName,
                        const QString& middleName, const QString& lastName, const QString& suffix,
                        const QString& nickname) {
  // The order must match TContact's fields: all are QString, so a swap would still compile.
  const QString error = AddContact(*FTable, {fullName, greeting, firstName, middleName, lastName, suffix, nickname});
  if (error.isEmpty()) return true;
  // Stored before the signal, so that a binding reading errorText again gets the new reason.
  FErrorText = error;
  emit errorTextChanged();
  return false;
}
