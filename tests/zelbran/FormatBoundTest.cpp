// Texts that make the formatting rewrite itself over and over: a text that begins with many suffixes
// reaches its final form in a few passes, and a chain that needs more passes than one change may run is
// cut at the bound, keeping every word and leaving the caret in the text.
#include "support/Fixtures.h"

#include "ui/core/Utf8.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using testing_support::kPassBound;
using testing_support::Words;

class CountedZelbran : public TZelbran {
public:
  using TZelbran::TZelbran;
  using TZelbran::FormatPasses;
};

struct TCase {
  const char* Name;
  std::string Preset;  // typed with formatting off
  std::string Keys;    // then typed with formatting on
  std::string Text;
  int Caret;
  int Passes;
};

void PrintTo(const TCase& c, std::ostream* os) { *os << c.Name; }

std::string Times(int n, const std::string& s) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

const TCase kCases[] = {
  // Found by fuzzing: "p.c. " typed 42 times, then one letter with formatting on, ran for hours.
  {"ManyPcs", Times(20, "p.c. "), "h", "H" + Times(20, ", P.C."), 1, 3},
  {"ManyRomanTwos", Times(24, "ii "), "h", "H" + Times(24, ", II"), 1, 3},
  {"ManyMds", Times(24, "md "), "h", "H" + Times(24, ", MD"), 1, 3},
  // Each pass takes one ", " off the end and puts a blank in front: after the last pass that the bound
  // allows, the rest waits for the next change.
  {"ManyCommasAtTheEnd", "smith" + Times(12, ", ") + ",", " ", Times(kPassBound, " ") + "Smith" + Times(13 - kPassBound, ", "),
   0, kPassBound},
  {"CommasWithinTheBound", "smith" + Times(kPassBound - 2, ", ") + ",", " ", Times(kPassBound - 1, " ") + "Smith", 0,
   kPassBound},
};

class FormatBound : public ::testing::TestWithParam<TCase> {};

TEST_P(FormatBound, EndsWithinTheBoundKeepingEveryWord) {
  const TCase& c = GetParam();
  testing_support::ShownForm f;
  auto* z = f.Add<CountedZelbran>("Zelbran1");
  z->SetAutoFormat(false);
  testing_support::Type(*z, c.Preset);
  ASSERT_EQ(z->Text(), c.Preset);

  z->SetAutoFormat(true);
  testing_support::Type(*z, c.Keys);
  EXPECT_EQ(z->Text(), c.Text);
  EXPECT_EQ(Words(z->Text()), Words(c.Preset + c.Keys));
  EXPECT_EQ(z->FormatPasses(), c.Passes);
  const ui::TSelRange sel = z->GetSelRange();
  EXPECT_EQ(sel.Start, c.Caret);
  EXPECT_EQ(sel.End, c.Caret);
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatBound, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
