// The demo window loaded from its stored layout, driven with real keys.
#include "ParseName.h"

#include "support/Fixtures.h"
#include "ui/form/Builder.h"
#include "ui/form/TRegistry.h"
#include "ui/form/Writer.h"
#include "zelbran/ZelbranClasses.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace {

using testing_support::Press;
using testing_support::Type;

// Gives each test a fresh, visible demo window and replaces message boxes with a counter, so a box
// raised by a parse answers OK at once instead of waiting for a user. Keys sent through PressEnter
// go to the focused widget, which is why the window must be active before a test body starts.
class Form1Test : public ::testing::Test {
protected:
  Form1Test() {
    // The handler captures this fixture, so it must not stay installed after the fixture is gone;
    // the destructor puts the previous one back.
    FPrevious = ui::SetMessageBoxHandler([this](ui::TWinControl*, const std::string&, const std::string&, unsigned) {
      ++Boxes;
      return ui::IDOK;
    });
    Form = std::make_unique<TForm1>(nullptr);
    Form->Show();
    // A failure here is recorded but does not stop the test body, whose key checks may then fail
    // as well.
    EXPECT_TRUE(QTest::qWaitForWindowActive(Form->Handle()));
  }
  // Runs before the members are destroyed, so the form is torn down with the previous handler
  // already in place.
  ~Form1Test() override { ui::SetMessageBoxHandler(FPrevious); }

  // The order is greeting, first, middle, last, suffix, and the Parts literals in the tests follow
  // it.
  std::array<std::string, 5> Shown() const {
    return {Form->Greeting->Text(), Form->FirstName->Text(), Form->MiddleName->Text(), Form->LastName->Text(),
            Form->Suffix->Text()};
  }
  // Enter as the user presses it: to whichever control has the focus.
  void PressEnter(Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, modifiers);
  }

  std::unique_ptr<TForm1> Form;
  int Boxes = 0;

private:
  ui::TMessageBoxHandler FPrevious;
};

using Parts = std::array<std::string, 5>;

}  // namespace

TEST_F(Form1Test, StartsCentredAndEmptyWithTheFocusInTheNameBox) {
  EXPECT_EQ(Form->Caption(), "TZelbran Demo");
  EXPECT_EQ(Form->Handle()->windowTitle(), "TZelbran Demo");
  EXPECT_EQ(Form->Zelbran1->Text(), "");
  EXPECT_EQ(Shown(), Parts{});
  EXPECT_TRUE(Form->Zelbran1->Focused());
  auto* button = qobject_cast<QPushButton*>(Form->Button1->Handle());
  ASSERT_NE(button, nullptr);
  // The default button is what lets Enter parse while the focus is in another control.
  EXPECT_TRUE(button->isDefault());
  EXPECT_EQ(button->text(), "Parse Name");
  EXPECT_EQ(qobject_cast<QLabel*>(Form->Label3->Handle())->text(), "First Name:");
  EXPECT_TRUE(qobject_cast<QLabel*>(Form->Label3->Handle())->alignment() & Qt::AlignRight);
  for (ui::TEdit* box : {Form->Greeting, Form->FirstName, Form->MiddleName, Form->LastName, Form->Suffix})
    EXPECT_TRUE(box->ReadOnly());
  // The stored component settings and links came through.
  EXPECT_EQ(Form->Zelbran1->FirstNameParsedField(), Form->FirstName);
  EXPECT_EQ(Form->Zelbran1->SuffixParsedField(), Form->Suffix);
  EXPECT_EQ(Form->Zelbran1->GreetingParser()->Count(), 18);
  // Indexes start at 0, so this is the tenth greeting.
  EXPECT_EQ(Form->Zelbran1->GreetingParser()->Strings(9), "Dr");
  EXPECT_EQ(Form->Zelbran1->SuffixParser()->Count(), 15);
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect frame = Form->Handle()->geometry();
  // geometry() leaves out the window frame, so a title bar can shift the measured centre
  // vertically; that direction gets the wider tolerance.
  EXPECT_NEAR(frame.center().x(), area.center().x(), 8);
  EXPECT_NEAR(frame.center().y(), area.center().y(), 16);
}

TEST_F(Form1Test, EnterParsesFromEveryControlWithoutModifiers) {
  Form->Zelbran1->SetText("Mr. John Q. Public, Jr.");
  PressEnter();
  EXPECT_EQ(Shown(), (Parts{"Mr.", "John", "Q.", "Public", "Jr."}));
  EXPECT_EQ(Form->Zelbran1->Text(), "Mr. John Q. Public, Jr.");
  EXPECT_TRUE(Form->Zelbran1->Focused());

  // A single word counts as the last name, and the parts of the previous parse must be gone.
  Form->Zelbran1->SetText("Smith");
  PressEnter();
  EXPECT_EQ(Shown(), (Parts{"", "", "", "Smith", ""}));

  // Parsing an empty name blanks all five boxes. That also gives the modifier checks below a known
  // empty start, where any unwanted parse would show.
  Form->Zelbran1->SetText("");
  PressEnter();
  EXPECT_EQ(Shown(), Parts{});

  Form->Zelbran1->SetText("Mr. John Q. Public, Jr.");
  for (Qt::KeyboardModifier m : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
    PressEnter(m);
    EXPECT_EQ(Shown(), Parts{}) << m;
  }
  Press(*Form->Zelbran1, Qt::Key_Escape);
  EXPECT_EQ(Shown(), Parts{});
  EXPECT_EQ(Form->Zelbran1->Text(), "Mr. John Q. Public, Jr.");

  // The result box is read-only but can hold the focus; Enter there must parse without moving it.
  Form->LastName->SetFocus();
  PressEnter();
  EXPECT_EQ(Shown(), (Parts{"Mr.", "John", "Q.", "Public", "Jr."}));
  EXPECT_TRUE(Form->LastName->Focused());
}

TEST_F(Form1Test, EnterAndSpaceOnTheButtonParseOnce) {
  Form->Zelbran1->SetText("Riru Duzadid");  // the credits message counts the parses
  Form->Button1->SetFocus();
  // The focused button is also the default one, so Enter could reach it in two ways; a count of 1
  // shows that it parsed only once.
  PressEnter();
  EXPECT_EQ(Boxes, 1);
  QTest::keyClick(Form->Button1->Handle(), Qt::Key_Space);
  EXPECT_EQ(Boxes, 2);
  EXPECT_EQ(Shown(), (Parts{"", "Riru", "", "Duzadid", ""}));
  QTest::mouseClick(Form->Button1->Handle(), Qt::LeftButton);
  EXPECT_EQ(Boxes, 3);
}

TEST_F(Form1Test, ResultBoxesTakeNoTypingAndTabFollowsTheStoredOrder) {
  Form->Zelbran1->SetText("Mr. John Q. Public, Jr.");
  PressEnter();
  // Neither the letters nor the Backspace may alter the parsed "John".
  Type(*Form->FirstName, "xyz");
  Press(*Form->FirstName, Qt::Key_Backspace);
  EXPECT_EQ(Form->FirstName->Text(), "John");

  Form->Zelbran1->SetFocus();
  // Starts from the name box and ends there again, so the seven steps cover the full Tab cycle.
  const std::array<ui::TWinControl*, 7> order = {Form->Greeting, Form->FirstName, Form->MiddleName, Form->LastName,
                                                 Form->Suffix, Form->Button1, Form->Zelbran1};
  for (ui::TWinControl* next : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(next->Focused()) << next->Name();
  }
  // Entering the name box by Tab selects the whole name, so typing replaces it.
  EXPECT_EQ(Form->Zelbran1->GetSelRange(), (ui::TSelRange{0, 23}));
}

TEST_F(Form1Test, NameTypedKeyByKeyIsFormattedBeforeTheParse) {
  // Typed as real keys, so the text takes the KeyPress and Change path and not that of a program's
  // write.
  Type(*Form->Zelbran1, "ann smith");
  EXPECT_EQ(Form->Zelbran1->Text(), "Ann Smith");
  PressEnter();
  EXPECT_EQ(Shown(), (Parts{"", "Ann", "", "Smith", ""}));
}

// Needs no fixture, because the form is neither shown nor parsed. It writes the form, reads the
// text into a bare copy and writes that again; a stored property lost on the way would make the
// two texts differ.
TEST(Form1Layout, WrittenWindowReadsBackToTheSameLayout) {
  // A bare root of the same class name, to read the written text into.
  struct Copy : ui::TForm {
    using ui::TForm::TForm;
    // Gives the copy the class name that the registry and the written layout use for the root.
    std::string ClassName() const override { return "TForm1"; }
  };
  const ui::form::TRegistry registry = zelbran::FormRegistry("TForm1");
  TForm1 form(nullptr);
  const std::string written = ui::form::WriteLayout(form, registry);
  EXPECT_NE(written.find("GreetingParser.Strings"), std::string::npos);
  EXPECT_NE(written.find("FirstNameParsedField = FirstName"), std::string::npos);

  Copy copy(nullptr);
  // The layout names Button1Click, which the bare copy does not have, so an empty handler is
  // supplied under that name.
  ui::form::LoadLayout(copy, written, registry, {{"Button1Click", [](ui::TObject*) {}}});
  EXPECT_EQ(ui::form::WriteLayout(copy, registry), written);
  auto* z = dynamic_cast<TZelbran*>(copy.FindComponent("Zelbran1"));
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->About()->Lines(), form.Zelbran1->About()->Lines());
  // The link must lead to the copy's own edit, not to the one on the original form.
  EXPECT_EQ(z->MiddleNameParsedField(), copy.FindComponent("MiddleName"));
}
