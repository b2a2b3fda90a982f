// The contacts examples' SQLite files as another program reads and writes them, for the examples' tests.
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

// Failures show Qt's texts as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* out) { *out << '{' << list.join("|").toStdString() << '}'; }

namespace contacts_files {

// The table as the first versions of the examples made it, without the nickname.
inline constexpr const char* kFirstTable =
    "CREATE TABLE IF NOT EXISTS contacts ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " full_name TEXT NOT NULL,"
    " greeting TEXT NOT NULL DEFAULT '',"
    " first_name TEXT NOT NULL DEFAULT '',"
    " middle_name TEXT NOT NULL DEFAULT '',"
    " last_name TEXT NOT NULL DEFAULT '',"
    " suffix TEXT NOT NULL DEFAULT '')";

// The values of each row a query gives, as texts ("NULL" for none), through a connection of its own.
inline QList<QStringList> Rows(const QString& path, const QString& select) {
  QList<QStringList> rows;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "reader");
    db.setDatabaseName(path);
    EXPECT_TRUE(db.open());
    QSqlQuery query(db);
    EXPECT_TRUE(query.exec(select)) << select.toStdString() << ": " << query.lastError().text().toStdString();
    while (query.next()) {
      QStringList row;
      for (int i = 0; i < query.record().count(); ++i)
        row << (query.value(i).isNull() ? QString("NULL") : query.value(i).toString());
      rows << row;
    }
  }
  QSqlDatabase::removeDatabase("reader");
  return rows;
}

// The first value of each row a query gives.
inline QStringList Values(const QString& path, const QString& select) {
  QStringList values;
  for (const QStringList& row : Rows(path, select)) values << row.value(0);
  return values;
}

// The saved contacts, oldest first: the full name and its six parts.
inline QList<QStringList> StoredRows(const QString& path) {
  return Rows(path,
              "SELECT full_name, greeting, first_name, middle_name, last_name, suffix, nickname FROM contacts ORDER BY id");
}

// Runs statements on the file through a connection of its own, as another program would.
inline void Execute(const QString& path, const QStringList& statements) {
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "writer");
    db.setDatabaseName(path);
    ASSERT_TRUE(db.open());
    QSqlQuery query(db);
    for (const QString& statement : statements)
      ASSERT_TRUE(query.exec(statement)) << statement.toStdString() << ": " << query.lastError().text().toStdString();
  }
  QSqlDatabase::removeDatabase("writer");
}

}  // namespace contacts_files
