// The contacts window: the QML engine set up for the module and the model, and the window it makes.
#include "ContactsWindow.h"

#include "ContactsModel.h"

#include <QQmlApplicationEngine>
#include <QQmlError>
#include <QQuickWindow>

#include <stdexcept>

// Loads Main.qml with the model as an initial property and returns the window that the engine
// owns, or throws with the warnings gathered during the load.
QQuickWindow* LoadContactsWindow(QQmlApplicationEngine& engine, ContactsModel& contacts) {
  engine.addImportPath(QStringLiteral(ZELBRAN_QML_BUILD_DIR));
  QStringList messages;
  const QMetaObject::Connection collect =
      QObject::connect(&engine, &QQmlApplicationEngine::warnings, [&messages](const QList<QQmlError>& warnings) {
        for (const QQmlError& warning : warnings) messages << warning.toString();
      });
  // Must precede load(), which hands these properties to the root object as it is created.
  engine.setInitialProperties({{QStringLiteral("contacts"), QVariant::fromValue<QObject*>(&contacts)}});
  engine.load(QUrl(QStringLiteral("qrc:/contacts-qml/Main.qml")));
  // The lambda holds a reference to the local `messages`, so it must not outlive this call.
  QObject::disconnect(collect);
  auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().constLast());
  if (!window)
    throw std::runtime_error("The contacts window could not be made: " + messages.join(QLatin1Char('\n')).toStdString());
  return window;
}
