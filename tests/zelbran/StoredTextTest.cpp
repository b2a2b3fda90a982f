// A TZelbran's text in a stored layout is read exactly as stored, without formatting and without making
// any window while the form is read, as a text set in code is; once read, typing formats as usual.
#include "support/Fixtures.h"

#include "ui/form/Builder.h"
#include "ui/form/TRegistry.h"
#include "ui/form/Writer.h"
#include "zelbran/ZelbranClasses.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

const ui::form::TRegistry& Registry() {
  static const ui::form::TRegistry registry = zelbran::FormRegistry("TForm");
  return registry;
}

std::string LayoutWith(const std::string& properties) {
  return "object Form1: TForm\n  object Zelbran1: TZelbran\n" + properties + "  end\nend\n";
}

struct TCase {
  const char* Name;
  const char* Properties;  // of Zelbran1, one a line
  const char* Text;        // what it must hold once read
};

void PrintTo(const TCase& c, std::ostream* os) { *os << c.Name; }

const TCase kCases[] = {
  // Found by fuzzing: read once it became 'M h', read again 'M H'; the text never read back as written.
  {"SmallLettersAndABlank", "    Text = 'm h'\n", "m h"},
  {"WholeNameInSmallLetters", "    Text = 'john ronald mcdonald'\n", "john ronald mcdonald"},
  {"SuffixFirst", "    Text = 'md jane doe'\n", "md jane doe"},
  {"SurnameAndComma", "    Text = 'smith,j'\n", "smith,j"},
  // Text comes before AutoFormat in stored order, so turning formatting off must not be needed.
  {"FormattingOffAfterTheText", "    Text = 'des marais'\n    AutoFormat = False\n", "des marais"},
  {"BlanksKept", "    Text = '  two  blanks  '\n    StripSpaces = True\n", "  two  blanks  "},
};

class StoredText : public ::testing::TestWithParam<TCase> {};

TEST_P(StoredText, IsReadAsStoredWithoutMakingWindowsAndReadsBackTheSame) {
  const TCase& c = GetParam();
  ui::TForm form(nullptr);
  ui::form::LoadLayout(form, LayoutWith(c.Properties), Registry());
  auto* z = dynamic_cast<TZelbran*>(form.FindComponent("Zelbran1"));
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->Text(), c.Text);
  EXPECT_FALSE(form.HandleAllocated());
  EXPECT_FALSE(z->HandleAllocated());

  const std::string written = ui::form::WriteLayout(form, Registry());
  ui::TForm copy(nullptr);
  ui::form::LoadLayout(copy, written, Registry());
  EXPECT_EQ(ui::form::WriteLayout(copy, Registry()), written);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredText, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Once read, the control formats what is typed, just as after the same text was set in code.
TEST(StoredTextThenTyping, FormatsAsAfterTheSameTextSetInCode) {
  ui::TForm stored(nullptr);
  ui::form::LoadLayout(stored, LayoutWith("    Text = 'john'\n"), Registry());
  auto* read = dynamic_cast<TZelbran*>(stored.FindComponent("Zelbran1"));
  ASSERT_NE(read, nullptr);
  stored.Show();

  testing_support::ShownForm coded;
  auto* set = coded.Add<TZelbran>("Zelbran1");
  set->SetText("john");

  for (TZelbran* z : {read, set}) {
    z->SetSelStart(4);
    testing_support::Type(*z, " smith");
  }
  EXPECT_EQ(read->Text(), set->Text());
  EXPECT_EQ(read->GetSelRange(), set->GetSelRange());
  EXPECT_NE(read->Text(), "john smith");  // formatting ran
}

}  // namespace
