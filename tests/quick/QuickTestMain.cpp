// The QML tests' entry point: the module from the build tree, the input-method helper, and the README's
// QML example as the text `readmeExample`, for the test that runs it as shown.
#include "InputMethodSender.h"

#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QtQml/qqml.h>
#include <QtQuickTest/quicktest.h>

namespace {

// The first ```qml block of the README, as it stands there.
QString ReadmeExample() {
  QFile file(QStringLiteral(ZELBRAN_README));
  if (!file.open(QIODevice::ReadOnly)) return QString();
  const QString readme = QString::fromUtf8(file.readAll());
  const QRegularExpressionMatch block = QRegularExpression(QStringLiteral("```qml\n(.*?)```"),
                                                           QRegularExpression::DotMatchesEverythingOption)
                                            .match(readme);
  return block.captured(1);
}

}  // namespace

class TQuickTestSetup : public QObject {
  Q_OBJECT

public slots:
  void applicationAvailable() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

  void qmlEngineAvailable(QQmlEngine* engine) {
    engine->addImportPath(QStringLiteral(ZELBRAN_QML_BUILD_DIR));
    engine->rootContext()->setContextProperty(QStringLiteral("readmeExample"), ReadmeExample());
    qmlRegisterSingletonInstance("ZelbranTest", 1, 0, "InputMethodSender", &FInputMethod);
  }

private:
  InputMethodSender FInputMethod;
};

QUICK_TEST_MAIN_WITH_SETUP(quick, TQuickTestSetup)

#include "QuickTestMain.moc"
