// The main window of the contacts program: a name typed, split and saved into an SQLite database.
#pragma once

#include "ContactsDatabase.h"

#include <QMainWindow>
#include <QString>

#include <memory>

class QSqlTableModel;
namespace Ui {
class ContactsWindow;
}

// Opens (and if need be creates) the database file given, as TContactsDatabase does, shows its contacts
// in the table and adds one at each Save: the full name and its parts, the saved row then shown. Enter
// in the name box splits the name into the read-only boxes of its parts; Save splits it again first, so
// what is saved always matches the name. Throws TContactsDatabase's std::runtime_error when the file
// cannot be used.
class ContactsWindow : public QMainWindow {
  Q_OBJECT

public:
  explicit ContactsWindow(const QString& databasePath, QWidget* parent = nullptr);
  ~ContactsWindow() override;

  QSqlTableModel* model() const { return FModel; }

public slots:
  // Adds the name in the box as a new contact and empties the boxes; false (with a message) when the
  // database refuses it, the boxes then left as they were.
  bool save();

private:
  void UpdateSaveButton();
  void ShowNewestRow();

  std::unique_ptr<Ui::ContactsWindow> FUi;
  TContactsDatabase FDatabase;
  QSqlTableModel* FModel = nullptr;
};
