// The contacts window: the .ui layout, the links of the name box, and the table over the database.
#include "ContactsWindow.h"

#include "ui_ContactsWindow.h"

#include <QHeaderView>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QUuid>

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

std::runtime_error DatabaseError(const QString& path, const QSqlError& error) {
  return std::runtime_error(
      QStringLiteral("Cannot open the contacts database '%1': %2").arg(path, error.text()).toStdString());
}

}  // namespace

ContactsWindow::ContactsWindow(const QString& databasePath, QWidget* parent)
    : QMainWindow(parent), FUi(std::make_unique<Ui::ContactsWindow>()),
      FConnection(QStringLiteral("contacts-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnection);
    db.setDatabaseName(databasePath);
    if (!db.open()) {
      const QSqlError error = db.lastError();
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(FConnection);
      throw DatabaseError(databasePath, error);
    }
    QSqlQuery create(db);
    if (!create.exec(QString::fromLatin1(kCreateTable))) {
      const QSqlError error = create.lastError();
      create = QSqlQuery();
      db.close();
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(FConnection);
      throw DatabaseError(databasePath, error);
    }
  }

  FUi->setupUi(this);
  ZelbranEdit* name = FUi->nameEdit;
  name->setGreetingLineEdit(FUi->greetingEdit);
  name->setFirstNameLineEdit(FUi->firstNameEdit);
  name->setMiddleNameLineEdit(FUi->middleNameEdit);
  name->setLastNameLineEdit(FUi->lastNameEdit);
  name->setSuffixLineEdit(FUi->suffixEdit);
  connect(name, &ZelbranEdit::returnPressed, name, &ZelbranEdit::splitName);
  connect(name, &ZelbranEdit::textChanged, this, &ContactsWindow::UpdateSaveButton);
  connect(FUi->saveButton, &QPushButton::clicked, this, &ContactsWindow::save);

  FModel = new QSqlTableModel(this, QSqlDatabase::database(FConnection));
  FModel->setTable(QStringLiteral("contacts"));
  FModel->setEditStrategy(QSqlTableModel::OnManualSubmit);
  FModel->setSort(0, Qt::AscendingOrder);
  const QStringList headers{tr("Id"),        tr("Full name"), tr("Greeting"), tr("First name"),
                            tr("Middle name"), tr("Last name"), tr("Suffix")};
  for (int column = 0; column < headers.size(); ++column)
    FModel->setHeaderData(column, Qt::Horizontal, headers[column]);
  FModel->select();
  FUi->contactsView->setModel(FModel);
  FUi->contactsView->hideColumn(0);
  // The full name takes the room the parts leave.
  QHeaderView* header = FUi->contactsView->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  header->setSectionResizeMode(1, QHeaderView::Stretch);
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
  record.setValue(QStringLiteral("full_name"), name->text());
  record.setValue(QStringLiteral("greeting"), name->greeting());
  record.setValue(QStringLiteral("first_name"), name->firstName());
  record.setValue(QStringLiteral("middle_name"), name->middleName());
  record.setValue(QStringLiteral("last_name"), name->lastName());
  record.setValue(QStringLiteral("suffix"), name->suffix());
  if (!FModel->insertRecord(-1, record) || !FModel->submitAll()) {
    const QString error = FModel->lastError().text();
    FModel->revertAll();
    QMessageBox::warning(this, windowTitle(), tr("The contact was not saved: %1").arg(error));
    return false;
  }
  FUi->contactsView->scrollToBottom();
  name->clear();
  name->splitName();  // empties the five boxes
  name->setFocus();
  return true;
}
