// The contacts program: `contacts [DATABASE]`, by default the file contacts.sqlite in the user's data folder.
#include "ContactsWindow.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>

#include <exception>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QString path;
  if (argc > 1) {
    path = QString::fromLocal8Bit(argv[1]);
  } else {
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
