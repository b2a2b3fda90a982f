// Stored sizes, places and font heights at the ends of int: the controls keep them as stored, and their
// windows get what the window system can show, without arithmetic overflowing on the way.
#include "support/Fixtures.h"
#include "ui/form/Builder.h"
#include "ui/form/Writer.h"
#include "zelbran/ZelbranClasses.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using testing_support::Type;

constexpr int kMin = INT_MIN;
constexpr int kMax = INT_MAX;

// What a window may be given: sizes up to Qt's largest widget size, and places that a size can be
// added to without overflow.
void ExpectShowable(const QWidget& w) {
  const QRect g = w.geometry();
  EXPECT_GE(g.width(), 0);
  EXPECT_GE(g.height(), 0);
  EXPECT_LE(g.width(), QWIDGETSIZE_MAX);
  EXPECT_LE(g.height(), QWIDGETSIZE_MAX);
  EXPECT_LE(std::abs(static_cast<long long>(g.x())), 2LL * QWIDGETSIZE_MAX);
  EXPECT_LE(std::abs(static_cast<long long>(g.y())), 2LL * QWIDGETSIZE_MAX);
  // A window is no larger than the desktop: its whole picture is kept in memory.
  if (w.isWindow()) {
    const QSize desktop = w.screen()->virtualSize();
    EXPECT_LE(w.frameGeometry().width(), desktop.width());
    EXPECT_LE(w.frameGeometry().height(), desktop.height());
  }
  const int pixels = w.font().pixelSize();
  EXPECT_GE(pixels, 1);
  EXPECT_LE(pixels, 0xFFFF);
}

struct Bounds {
  int Left, Top, Width, Height;
};

// A shown form with a control of each kind; each test gives one of them extreme values and then the
// controls are typed into and painted, which is where a font or a place is used.
struct Window {
  std::unique_ptr<ui::TForm> Form = std::make_unique<ui::TForm>(nullptr);
  ui::TEdit* Edit = Add<ui::TEdit>("Edit1");
  ui::TLabel* Label = Add<ui::TLabel>("Label1");
  ui::TButton* Button = Add<ui::TButton>("Button1");

  template <class T>
  T* Add(const std::string& name) {
    return testing_support::AddControl<T>(*Form, name);
  }
  void Use() {
    Form->Show();
    Edit->SetText("");
    Type(*Edit, "ann smith");
    for (QWidget* w : {Form->Handle(), Edit->Handle(), Label->Handle(), Button->Handle()}) {
      w->repaint();
      ExpectShowable(*w);
    }
    QApplication::processEvents();
  }
};

}  // namespace

TEST(ExtremeValues, FontHeightsAreKeptAndShownInRange) {
  for (int height : {kMin, kMin + 1, -100000, 0, 1, 100000, kMax}) {
    SCOPED_TRACE(height);
    Window w;
    w.Form->SetFontHeight(height);
    w.Label->SetCaption("Enter a full name:");
    w.Label->SetAlignment(ui::TAlignment::taRightJustify);
    w.Use();
    EXPECT_EQ(w.Form->FontHeight(), height);
    // A height beyond what a font can be is shown as the largest, whichever its sign.
    const int shown = w.Form->Handle()->font().pixelSize();
    if (height == 100000 || height == -100000) {
      EXPECT_EQ(shown, 0xFFFF);
    } else if (height == 0 || height == 1) {
      EXPECT_EQ(shown, 1);
    }
    // And changing it again on the shown window takes the same road.
    w.Form->SetFontHeight(-13);
    EXPECT_EQ(w.Form->Handle()->font().pixelSize(), 13);
  }
}

TEST(ExtremeValues, ControlBoundsAreKeptAndShownInRange) {
  const Bounds cases[] = {
      {kMax, 0, 100, 21},         // the far edge lies beyond int
      {0, kMax, 121, kMax},       //
      {kMin, kMin, kMax, kMax},   //
      {kMin, 0, kMin, kMin},      // negative sizes
      {-100, -100, 50000000, 5},  // more than a widget can be
  };
  for (const Bounds& b : cases) {
    for (const char* which : {"edit", "label", "button", "form"}) {
      SCOPED_TRACE(std::string(which) + " at " + std::to_string(b.Left) + ", " + std::to_string(b.Top) + " size " +
                   std::to_string(b.Width) + " x " + std::to_string(b.Height));
      Window w;
      ui::TControl* control = which == std::string("edit")    ? static_cast<ui::TControl*>(w.Edit)
                              : which == std::string("label") ? w.Label
                              : which == std::string("button") ? static_cast<ui::TControl*>(w.Button)
                                                               : w.Form.get();
      w.Label->SetCaption(std::string(200, 'W'));
      w.Label->SetAlignment(ui::TAlignment::taCenter);
      // Before the window is made, and again on the shown one.
      control->SetBounds(b.Left, b.Top, b.Width, b.Height);
      w.Use();
      control->SetBounds(0, 0, 10, 10);
      control->SetBounds(b.Left, b.Top, b.Width, b.Height);
      w.Use();
      EXPECT_EQ(control->Left(), b.Left);
      EXPECT_EQ(control->Top(), b.Top);
      EXPECT_EQ(control->Width(), b.Width);
      EXPECT_EQ(control->Height(), b.Height);
      EXPECT_EQ(w.Edit->Text(), "ann smith");
    }
  }
}

// The same values from a stored layout, which is how they arrive in practice, read back as stored.
TEST(ExtremeValues, AStoredLayoutWithExtremeValuesShowsAndWritesBackAsStored) {
  const std::string layout =
      "object Form1: TForm\n"
      "  Left = -2147483648\n"
      "  Top = 2147483647\n"
      "  Width = -2147483648\n"
      "  Height = -2147483648\n"
      "  Font.Height = -2147483648\n"
      "  object Label1: TLabel\n"
      "    Left = -2147483648\n"
      "    Width = 2147483647\n"
      "    Caption = 'Enter a full name:'\n"
      "    Alignment = taRightJustify\n"
      "  end\n"
      "  object Edit1: TEdit\n"
      "    Left = 2147483647\n"
      "    Width = 100\n"
      "    TabOrder = 0\n"
      "  end\n"
      "end\n";
  const ui::form::TRegistry registry = zelbran::FormRegistry("TForm");
  ui::TForm form(nullptr);
  ui::form::LoadLayout(form, layout, registry);
  form.Show();
  QApplication::processEvents();
  ExpectShowable(*form.Handle());
  for (int i = 0; i < form.ComponentCount(); ++i)
    if (auto* control = dynamic_cast<ui::TWinControl*>(form.Components(i))) ExpectShowable(*control->Handle());
  const std::string written = ui::form::WriteLayout(form, registry);
  for (const char* line : {"Left = -2147483648", "Top = 2147483647", "Width = -2147483648", "Height = -2147483648",
                           "Font.Height = -2147483648", "Left = 2147483647", "Width = 2147483647"})
    EXPECT_NE(written.find(line), std::string::npos) << line << "\n" << written;
}
