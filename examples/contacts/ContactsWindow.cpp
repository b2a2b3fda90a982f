// The contacts window: the .ui layout, the links of the name box, and the table over the database.
#include "ContactsWindow.h"

#include "ui_ContactsWindow.h"

#include <QHeaderView>
#include <QMessageBox>
#include <QSqlTableModel>

#include <utility>

ContactsWindow::ContactsWindow(const QString& databasePath, QWidget* parent)
    : QMainWindow(parent), FUi(std::make_unique<Ui::ContactsWindow>()), FDatabase(databasePath) {
  FUi->setupUi(this);
  ZelbranEdit* name = FUi->nameEdit;
  name->setGreetingLineEdit(FUi->greetingEdit);
  name->setFirstNameLineEdit(FUi->firstNameEdit);
  name->setMiddleNameLineEdit(FUi->middleNameEdit);
  name->setLastNameLineEdit(FUi->lastNameEdit);
  name->setSuffixLineEdit(FUi->suffixEdit);
  name->setNicknameLineEdit(FUi->nicknameEdit);
  connect(name, &ZelbranEdit::returnPressed, name, &ZelbranEdit::splitName);
  connect(name, &ZelbranEdit::textChanged, this, &ContactsWindow::UpdateSaveButton);
  connect(FUi->saveButton, &QPushButton::clicked, this, &ContactsWindow::save);

  FModel = FDatabase.NewModel(this);
  const std::pair<const char*, QString> headers[] = {
      {"full_name", tr("Full name")},     {"greeting", tr("Greeting")},   {"first_name", tr("First name")},
      {"middle_name", tr("Middle name")}, {"last_name", tr("Last name")}, {"suffix", tr("Suffix")},
      {"nickname", tr("Nickname")}};
  for (const auto& [column, header] : headers)
    FModel->setHeaderData(FModel->fieldIndex(QString::fromLatin1(column)), Qt::Horizontal, header);
  FUi->contactsView->setModel(FModel);
  FUi->contactsView->hideColumn(FModel->fieldIndex(QStringLiteral("id")));
  // The full name takes the room the parts leave.
  QHeaderView* header = FUi->contactsView->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  header->setSectionResizeMode(FModel->fieldIndex(QStringLiteral("full_name")), QHeaderView::Stretch);
  FUi->contactsView->verticalHeader()->hide();
  UpdateSaveButton();
  name->setFocus();
}

// The model goes before its connection.
ContactsWindow::~ContactsWindow() {
  delete FModel;
  FModel = nullptr;
}

void ContactsWindow::UpdateSaveButton() { FUi->saveButton->setEnabled(!FUi->nameEdit->text().trimmed().isEmpty()); }

bool ContactsWindow::save() {
  ZelbranEdit* name = FUi->nameEdit;
  if (name->text().trimmed().isEmpty()) return false;
  name->splitName();
  const QString error = AddContact(*FModel, {name->text(), name->greeting(), name->firstName(), name->middleName(),
                                             name->lastName(), name->suffix(), name->nickname()});
  if (!error.isEmpty()) {
    QMessageBox::warning(this, windowTitle(), tr("The contact was not saved: %1").arg(error));
    return false;
  }
  ShowNewestRow();
  name->clear();
  name->splitName();  // empties the boxes of the parts
  name->setFocus();
  return true;
}

// The newest row, last in the order of ids and fetched by AddContact, is made current and scrolled to.
void ContactsWindow::ShowNewestRow() {
  if (FModel->rowCount() == 0) return;
  const QModelIndex newest = FModel->index(FModel->rowCount() - 1, FModel->fieldIndex(QStringLiteral("full_name")));
  FUi->contactsView->setCurrentIndex(newest);
  FUi->contactsView->scrollTo(newest);
}
