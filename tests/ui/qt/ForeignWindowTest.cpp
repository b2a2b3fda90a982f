// Controls of the layer inside widgets of the program's own: layout, focus, keys, and the widget going first.
#include "support/Fixtures.h"

#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testing_support::Type;

// A main window whose form layout holds a plain QLineEdit, a slot for a hosted control, and another one.
struct QtWindow {
  QMainWindow Window;
  QWidget* Host = new QWidget;
  QLineEdit* Before = new QLineEdit;
  QLineEdit* After = new QLineEdit;
  QtWindow() {
    auto* central = new QWidget;
    auto* form = new QFormLayout(central);
    form->addRow("Before", Before);
    form->addRow("Name", Host);
    form->addRow("After", After);
    new QVBoxLayout(Host);
    Host->layout()->setContentsMargins(0, 0, 0, 0);
    Window.setCentralWidget(central);
  }
  void Show() {
    Window.resize(400, 200);
    Window.show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
  }
};

}  // namespace

TEST(ForeignWindow, ControlJoinsTheWidgetLayoutAndItsFocusChain) {
  QtWindow w;
  TZelbran name(nullptr);
  name.SetParentWindow(w.Host);
  ASSERT_TRUE(name.HandleAllocated());  // made at once
  QWidget* box = name.Handle();
  EXPECT_EQ(box->parentWidget(), w.Host);
  w.Host->layout()->addWidget(box);
  QWidget::setTabOrder(w.Before, box);
  QWidget::setTabOrder(box, w.After);
  w.Show();
  EXPECT_TRUE(box->isVisible());
  EXPECT_GT(box->width(), 100);  // the layout gives it the row's width

  w.Before->setFocus();
  QTest::keyClick(w.Before, Qt::Key_Tab);
  ASSERT_TRUE(box->hasFocus());
  EXPECT_TRUE(name.Focused());
  Type(box, "ann smith");
  EXPECT_EQ(name.Text(), "Ann Smith");
  QTest::keyClick(box, Qt::Key_Tab);
  EXPECT_TRUE(w.After->hasFocus());
  QTest::keyClick(w.After, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(box->hasFocus());
}

// Enter is left to the window, as in any QLineEdit: in a dialog it reaches the default button.
TEST(ForeignWindow, EnterInADialogClicksItsDefaultButton) {
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  ui::TEdit edit(nullptr);
  edit.SetParentWindow(&dialog);
  layout->addWidget(edit.Handle());
  auto* ok = new QPushButton("OK");
  ok->setDefault(true);
  layout->addWidget(ok);
  QSignalSpy clicked(ok, &QPushButton::clicked);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  edit.SetFocus();
  QTest::keyClick(edit.Handle(), Qt::Key_Return);
  EXPECT_EQ(clicked.count(), 1);
}

TEST(ForeignWindow, WidgetFreedFirstLeavesTheControlWithItsText) {
  auto host = std::make_unique<QWidget>();
  TZelbran name(nullptr);
  auto* last = new ui::TEdit(&name);
  name.SetLastNameParsedField(last);
  name.SetParentWindow(host.get());
  name.SetText("Ann Smith");
  host.reset();
  EXPECT_FALSE(name.HandleAllocated());
  EXPECT_EQ(name.ParentWindow(), nullptr);
  EXPECT_EQ(name.Text(), "Ann Smith");
  name.SplitName();  // works on without a window
  EXPECT_EQ(last->Text(), "Smith");
  EXPECT_THROW(name.Handle(), ui::EInvalidOperation);
}

TEST(ForeignWindow, TakingTheWindowBackOutKeepsTheText) {
  QWidget host;
  ui::TEdit edit(nullptr);
  edit.SetParentWindow(&host);
  edit.SetText("kept");
  edit.SetParentWindow(nullptr);
  EXPECT_FALSE(edit.HandleAllocated());
  EXPECT_TRUE(host.findChildren<QLineEdit*>().isEmpty());
  EXPECT_EQ(edit.Text(), "kept");
}

TEST(ForeignWindow, ParentControlAndParentWindowExcludeEachOther) {
  testing_support::ShownForm f;
  QWidget host;
  auto* edit = f.Add<ui::TEdit>("Edit1");
  EXPECT_THROW(edit->SetParentWindow(&host), ui::EInvalidOperation);
  EXPECT_EQ(edit->ParentWindow(), nullptr);
  EXPECT_EQ(edit->Handle()->window(), f.Form->Handle());

  // A parent control given later takes the window into the form.
  auto* hosted = new ui::TEdit(f.Form.get());
  hosted->SetParentWindow(&host);
  hosted->SetText("moved");
  hosted->SetParent(f.Form.get());
  EXPECT_EQ(hosted->ParentWindow(), nullptr);
  EXPECT_EQ(hosted->Handle()->parentWidget(), f.Form->Handle());
  EXPECT_EQ(hosted->Text(), "moved");
  EXPECT_TRUE(host.findChildren<QLineEdit*>().isEmpty());
}

// A whole form inside a Qt window: its controls keep their places, Tab stays in its order, and Enter in
// any of them clicks its default button as in a form of its own.
TEST(ForeignWindow, FormInsideAWidgetKeepsItsControlsAndDefaultButton) {
  QtWindow w;
  ui::TForm form(nullptr);
  form.SetBounds(0, 0, 300, 100);
  auto* first = new ui::TEdit(&form);
  first->SetBounds(10, 10, 200, 21);
  first->SetParent(&form);
  auto* second = new ui::TEdit(&form);
  second->SetBounds(10, 40, 200, 21);
  second->SetParent(&form);
  auto* ok = new ui::TButton(&form);
  ok->SetDefault(true);
  ok->SetBounds(10, 70, 75, 25);
  ok->SetParent(&form);
  int clicks = 0;
  ok->SetOnClick([&](ui::TObject*) { ++clicks; });
  form.SetVisible(true);
  form.SetParentWindow(w.Host);
  w.Host->layout()->addWidget(form.Handle());
  w.Show();
  ASSERT_EQ(form.Handle()->window(), &w.Window);
  EXPECT_TRUE(first->Handle()->isVisible());
  EXPECT_EQ(second->Handle()->parentWidget(), form.Handle());

  first->SetFocus();
  Type(*first, "ann");
  QTest::keyClick(first->Handle(), Qt::Key_Tab);
  EXPECT_TRUE(second->Focused());
  QTest::keyClick(second->Handle(), Qt::Key_Return);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(first->Text(), "ann");

  // Enter in the window's own boxes is not the form's.
  w.Before->setFocus();
  QTest::keyClick(w.Before, Qt::Key_Return);
  EXPECT_EQ(clicks, 1);
}

TEST(ForeignWindow, WidgetFreedFirstTakesTheFormsWindowsAndKeepsTheText) {
  auto host = std::make_unique<QWidget>();
  ui::TForm form(nullptr);
  auto* edit = new ui::TEdit(&form);
  edit->SetParent(&form);
  form.SetParentWindow(host.get());
  edit->SetText("kept");
  ASSERT_TRUE(edit->HandleAllocated());
  host.reset();
  EXPECT_FALSE(form.HandleAllocated());
  EXPECT_FALSE(edit->HandleAllocated());
  EXPECT_EQ(edit->Text(), "kept");
}
