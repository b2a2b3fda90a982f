// Tab order: only the controls that can take the focus have a place in it, and a layout's places are
// applied once all its objects are read, so the TabOrder that a layout stores survives being written out
// and read back, labels or not, in whatever order the objects come.
#include "Zelbran.h"
#include "ui/form/Builder.h"
#include "ui/form/TRegistry.h"
#include "ui/form/Writer.h"
#include "zelbran/ZelbranClasses.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <memory>
#include <string>

namespace {

const ui::form::TRegistry& Registry() {
  static const ui::form::TRegistry registry = zelbran::FormRegistry("TForm");
  return registry;
}

std::unique_ptr<ui::TForm> Load(const std::string& text) {
  auto form = std::make_unique<ui::TForm>(nullptr);
  ui::form::LoadLayout(*form, text, Registry());
  return form;
}

std::map<std::string, int> TabOrders(const ui::TForm& form) {
  std::map<std::string, int> orders;
  for (int i = 0; i < form.ControlCount(); ++i)
    if (auto* w = dynamic_cast<ui::TWinControl*>(form.Controls(i))) orders[w->Name()] = w->TabOrder();
  return orders;
}

struct TCase {
  const char* Name;
  const char* Layout;
  std::map<std::string, int> Expected;
};

const TCase kCases[] = {
  // Found by fuzzing: the labels ahead of the edits took places, and an edit that a layout put at place 1
  // was written back at place 2.
  {"LabelsBeforeEdits",
   "object Form1: TForm\n"
   "  object Label1: TLabel\n  end\n"
   "  object Label2: TLabel\n  end\n"
   "  object Zelbran1: TZelbran\n    TabOrder = 1\n  end\n"
   "  object Edit1: TEdit\n    TabOrder = 1\n  end\n"
   "end\n",
   {{"Label1", -1}, {"Label2", -1}, {"Zelbran1", 0}, {"Edit1", 1}}},
  {"PlacesInReverseOfTheObjects",
   "object Form1: TForm\n"
   "  object Edit1: TEdit\n    TabOrder = 2\n  end\n"
   "  object Label1: TLabel\n  end\n"
   "  object Edit2: TEdit\n    TabOrder = 1\n  end\n"
   "  object Button1: TButton\n    TabOrder = 0\n  end\n"
   "end\n",
   {{"Edit1", 2}, {"Label1", -1}, {"Edit2", 1}, {"Button1", 0}}},
  // Found by fuzzing: places given one at a time, each among the objects read so far, did not survive
  // being written (as 0, 1, 4, 3, 2) and read again. Two objects with one place: the later one takes it.
  {"TwoObjectsWithOnePlace",
   "object Form1: TForm\n"
   "  object Zelbran1: TZelbran\n  end\n"
   "  object Edit1: TEdit\n  end\n"
   "  object Edit2: TEdit\n  end\n"
   "  object Edit3: TEdit\n    TabOrder = 2\n  end\n"
   "  object Edit4: TEdit\n    TabOrder = 2\n  end\n"
   "end\n",
   {{"Zelbran1", 0}, {"Edit1", 1}, {"Edit4", 2}, {"Edit2", 3}, {"Edit3", 4}}},
  {"PlaceBeyondTheControlsIsIgnored",
   "object Form1: TForm\n"
   "  object Edit1: TEdit\n    TabOrder = 7\n  end\n"
   "  object Edit2: TEdit\n    TabOrder = 0\n  end\n"
   "end\n",
   {{"Edit1", 1}, {"Edit2", 0}}},
  {"LabelsAfterEveryControl",
   "object Form1: TForm\n"
   "  object Zelbran1: TZelbran\n    TabOrder = 0\n  end\n"
   "  object Label1: TLabel\n  end\n"
   "  object Edit1: TEdit\n    TabOrder = 0\n  end\n"
   "  object Label2: TLabel\n  end\n"
   "end\n",
   {{"Zelbran1", 1}, {"Label1", -1}, {"Edit1", 0}, {"Label2", -1}}},
};

void PrintTo(const TCase& c, std::ostream* os) { *os << c.Name; }

class TabOrderLayout : public ::testing::TestWithParam<TCase> {};

TEST_P(TabOrderLayout, CountsOnlyControlsThatTakeTheFocusAndReadsBackAsWritten) {
  const TCase& c = GetParam();
  auto form = Load(c.Layout);
  EXPECT_EQ(TabOrders(*form), c.Expected);
  const std::string written = ui::form::WriteLayout(*form, Registry());
  auto copy = Load(written);
  EXPECT_EQ(TabOrders(*copy), c.Expected);
  EXPECT_EQ(ui::form::WriteLayout(*copy, Registry()), written);
}

INSTANTIATE_TEST_SUITE_P(Cases, TabOrderLayout, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(TabOrder, ALabelHasNoPlaceAndSettingOneMovesNothing) {
  ui::TForm form(nullptr);
  auto* edit1 = new ui::TEdit(&form);
  edit1->SetParent(&form);
  auto* label = new ui::TLabel(&form);
  label->SetParent(&form);
  auto* edit2 = new ui::TEdit(&form);
  edit2->SetParent(&form);
  label->SetTabOrder(0);
  EXPECT_EQ(label->TabOrder(), -1);
  EXPECT_EQ(edit1->TabOrder(), 0);
  EXPECT_EQ(edit2->TabOrder(), 1);
  edit2->SetTabOrder(0);
  EXPECT_EQ(edit2->TabOrder(), 0);
  EXPECT_EQ(edit1->TabOrder(), 1);
}

}  // namespace
