// The contacts program: `contacts [DATABASE]`, by default the file contacts.sqlite in the user's data folder.
#include "Arguments.h"
#include "ContactsWindow.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <optional>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  TContactsCommand command;
  if (const std::optional<int> code = ReadContactsCommandLine(argc, argv, "contacts", command)) return *code;
  try {
    ContactsWindow window(ContactsDatabasePath(command));
    window.show();
    return QApplication::exec();
  } catch (const std::exception& error) {
    QMessageBox::critical(nullptr, QApplication::applicationName(), QString::fromUtf8(error.what()));
    return 1;
  }
}
