// The Qt platform: makes the peers, runs the loop, and takes Enter for the default button.
#include "ui/controls/Peers.h"

#include "ui/controls/Keys.h"
#include "ui/qt/QtEditPeer.h"
#include "ui/qt/QtKeys.h"
#include "ui/qt/QtPeers.h"
#include "ui/qt/QtText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>

#include <memory>

#include <errno.h>

namespace ui::qt {

namespace {

// Offers Return and keypad Enter to the form of the widget that gets the key, before that widget sees
// it. Installed on the application, so it works in every control of every form.
class DialogKeyFilter : public QObject {
protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    // The nearest form around the widget: a form may sit inside a window of the program's own.
    QtFormPeer* form = nullptr;
    for (QWidget* w = widget; w && !form; w = w->parentWidget()) form = dynamic_cast<QtFormPeer*>(w);
    if (!form || !form->Form()) return false;
    bool taken = false;
    Guarded([&] { taken = form->Form()->DialogKey(VK_RETURN, ShiftState(*key)); });
    return taken;
  }
};

class QtPlatform : public TPlatform {
public:
  std::unique_ptr<TEditPeer> CreateEditPeer(TCustomEdit& owner, TWinPeer* parent) override {
    Initialize();
    return std::make_unique<QtEditPeer>(owner, parent);
  }
  std::unique_ptr<TLabelPeer> CreateLabelPeer(TLabel& owner, TWinPeer* parent) override {
    Initialize();
    return std::make_unique<QtLabelPeer>(owner, parent);
  }
  std::unique_ptr<TButtonPeer> CreateButtonPeer(TButton& owner, TWinPeer* parent) override {
    Initialize();
    return std::make_unique<QtButtonPeer>(owner, parent);
  }
  std::unique_ptr<TFormPeer> CreateFormPeer(TForm& owner) override {
    Initialize();
    return std::make_unique<QtFormPeer>(owner);
  }

  void Initialize() override {
    if (!QCoreApplication::instance()) {
      // The program's own name, so that Qt names the application after it as it would from main's argv.
      static int argc = 1;
      static char* argv[] = {program_invocation_name, nullptr};
      // Kept to the end of the process: Qt cannot be taken down from an exit handler.
      FOwnApp = new QApplication(argc, argv);
    }
    if (FFilterFor != QCoreApplication::instance()) {
      FFilter = std::make_unique<DialogKeyFilter>();
      QCoreApplication::instance()->installEventFilter(FFilter.get());
      FFilterFor = QCoreApplication::instance();
    }
  }

  int Run() override {
    Initialize();
    return QApplication::exec();
  }

  void Quit() override {
    if (QCoreApplication::instance()) QCoreApplication::quit();
  }

  void ProcessMessages() override {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
  }

  int MessageBox(QWidget* owner, const std::string& text, const std::string& caption, unsigned flags) override {
    Initialize();
    QMessageBox box(owner ? owner->window() : nullptr);
    box.setText(ToQString(text));
    box.setWindowTitle(ToQString(caption));
    box.setIcon((flags & MB_ICONERROR) ? QMessageBox::Critical : QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return IDOK;
  }

  void MessageBeep(unsigned /*type*/) override {
    Initialize();
    QApplication::beep();
  }

  std::string ProgramName() const override {
    if (QCoreApplication::instance()) return ToStdString(QCoreApplication::applicationName());
    return program_invocation_short_name;
  }

private:
  QApplication* FOwnApp = nullptr;
  std::unique_ptr<DialogKeyFilter> FFilter;
  QObject* FFilterFor = nullptr;
};

}  // namespace

}  // namespace ui::qt

ui::TPlatform& ui::Platform() {
  static ui::qt::QtPlatform platform;
  return platform;
}
