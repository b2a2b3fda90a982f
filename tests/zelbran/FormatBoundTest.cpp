// A text that makes the formatting rewrite itself over and over (it begins with many suffixes) is formatted
// in a bounded number of passes, keeps every character, and leaves the caret in the text.
#include "support/Fixtures.h"

#include "ui/core/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

using testing_support::Characters;

// Counts the passes; past a limit far above any bound it stops running them, so that a chain that would
// not end in reasonable time fails the test instead of hanging it.
class CountingZelbran : public TZelbran {
public:
  using TZelbran::TZelbran;
  static constexpr long kGiveUp = 100000;
  long Passes = 0;

protected:
  void Change() override {
    if (++Passes > kGiveUp) return;
    TZelbran::Change();
  }
};

struct TCase {
  const char* Name;
  const char* Suffix;  // typed this many times before formatting is turned on
  int Times;
};

void PrintTo(const TCase& c, std::ostream* os) { *os << c.Name; }

const TCase kCases[] = {
  // Found by fuzzing: "p.c. " typed 42 times, then one letter with formatting on, ran for hours.
  {"ManyPcs", "p.c. ", 20},
  {"ManyRomanTwos", "ii ", 24},
  {"ManyMds", "md ", 24},
};

class FormatBound : public ::testing::TestWithParam<TCase> {};

TEST_P(FormatBound, EndsSoonKeepingEveryCharacter) {
  const TCase& c = GetParam();
  testing_support::ShownForm f;
  auto* z = f.Add<CountingZelbran>("Zelbran1");
  z->SetAutoFormat(false);
  std::string typed;
  for (int i = 0; i < c.Times; ++i) typed += c.Suffix;
  testing_support::Type(*z, typed);
  ASSERT_EQ(z->Text(), typed);

  z->SetAutoFormat(true);
  z->Passes = 0;
  testing_support::Type(*z, "h");
  EXPECT_LT(z->Passes, CountingZelbran::kGiveUp);
  EXPECT_EQ(Characters(z->Text()), Characters(typed + "h"));
  const ui::TSelRange sel = z->GetSelRange();
  EXPECT_LE(0, sel.Start);
  EXPECT_LE(sel.Start, sel.End);
  EXPECT_LE(sel.End, ui::CodePointCount(z->Text()));
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatBound, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
