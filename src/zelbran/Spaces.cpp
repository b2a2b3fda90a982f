// Blank tidying of a name.
#include "zelbran/Spaces.h"

namespace zelbran {

namespace {
constexpr char kBlank = ' ';
}

std::string CollapseSpaces(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    // A blank that follows a blank is the surplus of a run; one pass gives what repeated pair removal gives.
    if (c == kBlank && !result.empty() && result.back() == kBlank) continue;
    result.push_back(c);
  }
  return result;
}

std::string TrimLeadingSpaces(std::string_view text) {
  size_t first = text.find_first_not_of(kBlank);
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

}  // namespace zelbran
