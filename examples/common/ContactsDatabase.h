// TContactsDatabase: the SQLite file of the contacts examples, its table `contacts` and the rows added to it.
#pragma once

#include <QSqlDatabase>
#include <QString>

class QObject;
class QSqlTableModel;

// A contact as the table keeps it: the full name and its six parts.
struct TContact {
  QString FullName, Greeting, FirstName, MiddleName, LastName, Suffix, Nickname;
};

// A connection of its own to the contacts file, open while the object lives. Opening makes the table
// `contacts` in a new file; a table that an earlier version made gets the columns added since, its rows
// kept. Throws std::runtime_error naming the file and the reason when no file is given, or ":memory:",
// a folder or a device (which would keep nothing); when the database cannot be opened or its table
// made; or when its contacts table is another program's (the message names the columns it lacks).
// Nothing in the file is changed then. Models over Database() must go before the object does.
class TContactsDatabase {
public:
  explicit TContactsDatabase(const QString& path);
  ~TContactsDatabase();
  TContactsDatabase(const TContactsDatabase&) = delete;
  TContactsDatabase& operator=(const TContactsDatabase&) = delete;

  QSqlDatabase Database() const;

  // A model over the table, rows oldest first, changes stored by Add alone: `new QSqlTableModel` owned
  // by `parent` (nullptr: by the caller).
  QSqlTableModel* NewModel(QObject* parent) const;

private:
  QString FConnection;
};

// Adds `contact` at the end of the model's table and stores it at once, an empty part as an empty text;
// then fetches every row, so that the new one, the model's last, can be shown however long the table.
// Returns "" or, when the database refuses the row, its reason, the model then as it was.
QString AddContact(QSqlTableModel& model, const TContact& contact);
