// Tests of the blank tidying: collapsing blank runs and dropping leading blanks.
#include "zelbran/Spaces.h"

#include <gtest/gtest.h>

namespace zelbran {
namespace {

struct SpacesCase {
  const char* Text;
  const char* Collapsed;
  const char* Trimmed;
};

// Only code 32 is a blank: tabs and the non-breaking space (U+00A0, two bytes in UTF-8) are left alone.
const SpacesCase kSpacesCases[] = {
    {"", "", ""},
    {"John  Q.   Public", "John Q. Public", "John  Q.   Public"},
    {"   a    ", " a ", "a    "},
    {"    ", " ", ""},
    {"   a b ", " a b ", "a b "},
    {"\t\tx", "\t\tx", "\t\tx"},
    {"a \t  b", "a \t b", "a \t  b"},
    {"\ta", "\ta", "\ta"},
    {"a\xC2\xA0\xC2\xA0" "b", "a\xC2\xA0\xC2\xA0" "b", "a\xC2\xA0\xC2\xA0" "b"},
    {"  Jos\xC3\xA9  Mar\xC3\xAD" "a", " Jos\xC3\xA9 Mar\xC3\xAD" "a", "Jos\xC3\xA9  Mar\xC3\xAD" "a"},
};

TEST(SpacesTest, CollapseAndTrimFollowTheTable) {
  for (const SpacesCase& c : kSpacesCases) {
    SCOPED_TRACE(std::string("text \"") + c.Text + "\"");
    EXPECT_EQ(CollapseSpaces(c.Text), c.Collapsed);
    EXPECT_EQ(TrimLeadingSpaces(c.Text), c.Trimmed);
  }
}

}  // namespace
}  // namespace zelbran
