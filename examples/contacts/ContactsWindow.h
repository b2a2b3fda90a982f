// The main window of the contacts program: a name typed, split and saved into an SQLite database.
#pragma once

#include <QMainWindow>
#include <QString>

#include <memory>

class QSqlTableModel;
namespace Ui {
class ContactsWindow;
}

// Opens (and if need be creates) the database file given, shows its contacts in the table and adds one
// at each Save: the full name and its parts, the saved row then shown. Enter in the name box splits the
// name into the read-only boxes of its parts; Save splits it again first, so what is saved always
// matches the name. A contacts table that an earlier version made gets the columns added since. Throws
// std::runtime_error naming the file and the reason when no file is given, or ":memory:", a folder or a
// device; when the database cannot be opened or its table made; or when its contacts table is another
// program's (the message names the columns it lacks). Nothing in the file is changed then.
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
  QString FConnection;
  QSqlTableModel* FModel = nullptr;
};
