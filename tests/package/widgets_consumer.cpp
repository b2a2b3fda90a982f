// A plain Qt program that uses ZelbranEdit: in a form layout of a main window, typed into with real key
// events, split, bound to a model through QDataWidgetMapper, in a form compiled from a .ui file, and in
// the same form loaded at run time through QUiLoader and the Designer plugin, which makes the program's own
// class. It is built as C++17, which the widget's headers take.
#include "ZelbranEdit.h"
#include "ui_NameForm.h"

#include <QApplication>
#include <QDataWidgetMapper>
#include <QFile>
#include <QFormLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QUiLoader>

#include <cstdio>
#include <memory>

// Each check prints a line and a failed one adds to a shared count, which main turns into the exit
// status, so one failure does not stop the checks after it. The steps depend on their order: the
// first widget is typed into, then split, then reused by the mapper, whose model replaces its
// text. The compiled and the loaded form each bring a widget of their own.
static_assert(__cplusplus == 201703L, "the widget's headers compile as C++17");

namespace {

int failures = 0;

void Check(bool ok, const char* what) {
  std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
  if (!ok) ++failures;
}

// Shows the text it got even on success; the expected text is not printed, so a failure has to be
// read against the call.
void CheckText(const QString& got, const QString& expected, const char* what) {
  const bool ok = got == expected;
  std::printf("%s: %s (\"%s\")\n", ok ? "ok" : "FAILED", what, qUtf8Printable(got));
  if (!ok) ++failures;
}

void Keys(QLineEdit* box, const char* text) { QTest::keyClicks(box, QString::fromUtf8(text)); }

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);

  QMainWindow window;
  // Made without parents: the layout hands both boxes to central, and setCentralWidget() hands
  // central to the window, which deletes them all.
  auto* central = new QWidget;
  auto* form = new QFormLayout(central);
  auto* name = new ZelbranEdit;
  auto* last = new QLineEdit;
  form->addRow("Name", name);
  form->addRow("Last name", last);
  window.setCentralWidget(central);
  window.show();
  Check(QTest::qWaitForWindowActive(&window), "the window is shown");
  name->setFocus();
  Keys(name->lineEdit(), "dr. tom q. smith, jr.");
  CheckText(name->text(), "Dr. Tom Q. Smith, Jr.", "typed keys are formatted");

  name->setLastNameLineEdit(last);
  // A spy counts only what is emitted after it is made, so it must precede the split.
  QSignalSpy split(name, &ZelbranEdit::nameSplit);
  name->splitName();
  Check(split.count() == 1, "splitName() emits nameSplit()");
  // Read by name through the meta-object; a property missing there would give an empty text and
  // fail.
  CheckText(name->property("greeting").toString(), "Dr.", "greeting");
  CheckText(name->property("firstName").toString(), "Tom", "firstName");
  CheckText(name->property("middleName").toString(), "Q.", "middleName");
  CheckText(name->property("lastName").toString(), "Smith", "lastName");
  CheckText(name->property("suffix").toString(), "Jr.", "suffix");
  CheckText(last->text(), "Smith", "the linked box");

  QStandardItemModel model(1, 1);
  model.setItem(0, 0, new QStandardItem("Ann Smith"));
  QDataWidgetMapper mapper;
  mapper.setModel(&model);
  // Only submit() may write to the model, so the check below cannot pass through an automatic
  // submit.
  mapper.setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
  // With no property named, the mapper reads and writes the widget's user property.
  mapper.addMapping(name, 0);
  mapper.toFirst();
  CheckText(name->text(), "Ann Smith", "the mapper reads into it");
  // The first key then replaces "Ann Smith" instead of adding to it.
  name->lineEdit()->selectAll();
  Keys(name->lineEdit(), "bob jones");
  Check(mapper.submit(), "the mapper submits");
  CheckText(model.item(0, 0)->text(), "Bob Jones", "the model has what was typed");

  QWidget compiled;
  Ui::NameForm ui;
  ui.setupUi(&compiled);
  compiled.show();
  ui.nameEdit->setFocus();
  Keys(ui.nameEdit->lineEdit(), "ann smith, jr.");
  ui.nameEdit->splitName();
  CheckText(ui.nameEdit->suffix(), "Jr.", "the form compiled from the .ui file splits");
  CheckText(ui.nameEdit->text(), "Ann Smith", "and takes its properties from the file");

  QUiLoader loader;
  loader.addPluginPath(QStringLiteral(DESIGNER_PLUGINS));
  Check(loader.availableWidgets().contains("ZelbranEdit"), "QUiLoader knows ZelbranEdit through the plugin");
  QFile file(QStringLiteral(UI_FILE));
  Check(file.open(QFile::ReadOnly), "the .ui file opens");
  // Loaded without a parent, so the pointer owns the form.
  std::unique_ptr<QWidget> loaded(loader.load(&file));
  Check(loaded != nullptr, "the .ui file loads");
  if (loaded) {
    // Found as a plain QWidget first, so that a widget of a foreign class fails at the cast, not
    // at the search.
    auto* edit = qobject_cast<ZelbranEdit*>(loaded->findChild<QWidget*>("nameEdit"));
    Check(edit != nullptr, "the loaded form holds a ZelbranEdit of the program's own (qobject_cast)");
    if (edit) {
      // The cast would also accept a subclass; equal addresses demand this very class.
      Check(edit->metaObject() == &ZelbranEdit::staticMetaObject, "with the program's meta-object");
      loaded->show();
      edit->lineEdit()->setFocus();
      Keys(edit->lineEdit(), "ann smith, jr.");
      edit->splitName();
      CheckText(edit->suffix(), "Jr.", "the loaded widget splits");
      CheckText(edit->text(), "Ann Smith", "and takes its properties from the file");
    }
  }
  std::printf("%d failed\n", failures);
  return failures == 0 ? 0 : 1;
}
