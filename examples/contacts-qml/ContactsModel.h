// ContactsModel: the contacts saved in an SQLite database, as a list model that QML can show and add to.
#pragma once

#include "ContactsDatabase.h"

#include <QHash>
#include <QIdentityProxyModel>
#include <QString>

#include <memory>

class QSqlTableModel;

// Opens (and if need be creates) the database file given, as TContactsDatabase does (the table the
// widgets example keeps: the full name and its six parts), and offers its rows to QML by the roles
// fullName, greeting, firstName, middleName, lastName, suffix and nickname, oldest first. Throws
// TContactsDatabase's std::runtime_error when the file cannot be used. The model owns its database
// connection and the table model over it, which it shows as it is.
class ContactsModel : public QIdentityProxyModel {
  Q_OBJECT
  Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)

public:
  explicit ContactsModel(const QString& databasePath, QObject* parent = nullptr);
  ~ContactsModel() override;

  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QHash<int, QByteArray> roleNames() const override;

  // Adds a contact at the end and stores it at once, every row then fetched so that the new one, the
  // last, can be shown. False when the database refuses it: nothing is added, and errorText says why.
  Q_INVOKABLE bool add(const QString& fullName, const QString& greeting, const QString& firstName,
                       const QString& middleName, const QString& lastName, const QString& suffix,
                       const QString& nickname);
  QString errorText() const { return FErrorText; }

signals:
  void errorTextChanged();

private:
  TContactsDatabase FDatabase;
  std::unique_ptr<QSqlTableModel> FTable;
  QString FErrorText;
};
