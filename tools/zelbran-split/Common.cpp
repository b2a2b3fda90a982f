// zelbran-split's message helpers.
#include "Common.h"

namespace zelbran_split {

// Builds text for messages: a path between single quotes, unescaped, and an errno value in words.
std::string Quoted(std::string_view path) {
  std::string quoted(1, '\'');
  quoted.append(path);
  quoted.push_back('\'');
  return quoted;
}

std::string ErrorText(int error) { return std::strerror(error); }

}  // namespace zelbran_split
