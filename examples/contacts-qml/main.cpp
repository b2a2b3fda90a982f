// The QML contacts program: `contacts-qml [DATABASE]`, by default contacts.sqlite in the user's data folder,
// the file the widgets example keeps its contacts in.
#include "ContactsModel.h"
#include "ContactsWindow.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QStandardPaths>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  // The widgets example's name, so that both find the same data folder.
  QGuiApplication::setApplicationName(QStringLiteral("contacts"));
  QString path;
  if (argc > 1) {
    path = QString::fromLocal8Bit(argv[1]);
  } else {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    path = folder + QStringLiteral("/contacts.sqlite");
  }
  try {
    ContactsModel contacts(path);
    QQmlApplicationEngine engine;
    LoadContactsWindow(engine, contacts);
    return QGuiApplication::exec();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "contacts-qml: %s\n", error.what());
    return 1;
  }
}
