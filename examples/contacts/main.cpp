// The contacts program: `contacts [DATABASE]`, by default the file contacts.sqlite in the user's data folder.
#include "Arguments.h"
#include "ContactsWindow.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>

#include <cstdio>
#include <exception>
#include <stdexcept>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  TContactsCommand command;
  try {
    // argv as the system gave it, less the options that QApplication took.
    QByteArrayList arguments;
    for (int i = 1; i < argc; ++i) arguments << QByteArray(argv[i]);
    command = ParseContactsArguments(arguments);
  } catch (const std::invalid_argument& error) {
    std::fprintf(stderr, "contacts: %s\n%s\n", error.what(), qPrintable(ContactsUsage()));
    return 2;
  }
  if (command.Help) {
    std::printf("%s\n", qPrintable(ContactsUsage()));
    return 0;
  }
  QString path = command.Path;
  if (command.DefaultFile) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    path = folder + QStringLiteral("/contacts.sqlite");
  }
  try {
    ContactsWindow window(path);
    window.show();
    return QApplication::exec();
  } catch (const std::exception& error) {
    QMessageBox::critical(nullptr, QApplication::applicationName(), QString::fromUtf8(error.what()));
    return 1;
  }
}
