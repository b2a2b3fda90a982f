// ContactsModel: the contacts saved in an SQLite database, as a list model that QML can show and add to.
#pragma once

#include <QHash>
#include <QIdentityProxyModel>
#include <QString>

#include <memory>

class QSqlTableModel;

// Opens (and if need be creates) the database file given with its table `contacts`, the one the widgets
// example keeps (the full name and its five parts), and offers its rows to QML by the roles fullName,
// greeting, firstName, middleName, lastName and suffix, oldest first. Throws std::runtime_error naming the
// file when the database cannot be opened or its table made. The model owns its database connection and
// the table model over it, which it shows as it is.
class ContactsModel : public QIdentityProxyModel {
  Q_OBJECT
  Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)

public:
  explicit ContactsModel(const QString& databasePath, QObject* parent = nullptr);
  ~ContactsModel() override;

  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QHash<int, QByteArray> roleNames() const override;

  // Adds a contact at the end and stores it at once. False when the database refuses it: nothing is
  // added, and errorText says why.
  Q_INVOKABLE bool add(const QString& fullName, const QString& greeting, const QString& firstName,
                       const QString& middleName, const QString& lastName, const QString& suffix);
  QString errorText() const { return FErrorText; }

signals:
  void errorTextChanged();

private:
  QString FConnection;
  std::unique_ptr<QSqlTableModel> FTable;
  QString FErrorText;
};
