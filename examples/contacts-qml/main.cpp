// The QML contacts program: `contacts-qml [DATABASE]`, by default contacts.sqlite in the user's data folder,
// the file the widgets example keeps its contacts in; its command line is the widgets example's.
#include "Arguments.h"
#include "ContactsModel.h"
#include "ContactsWindow.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>

#include <cstdio>
#include <exception>
#include <optional>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  // The widgets example's name, so that both find the same data folder.
  QGuiApplication::setApplicationName(QStringLiteral("contacts"));
  TContactsCommand command;
  if (const std::optional<int> code = ReadContactsCommandLine(argc, argv, "contacts-qml", command)) return *code;
  try {
    ContactsModel contacts(ContactsDatabasePath(command));
    QQmlApplicationEngine engine;
    LoadContactsWindow(engine, contacts);
    return QGuiApplication::exec();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "contacts-qml: %s\n", error.what());
    return 1;
  }
}
