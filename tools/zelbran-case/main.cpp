// zelbran-case: reads names one a line on stdin and writes each, cased by the default settings, on stdout.
#include "zelbran/NameCase.h"
#include "ui/core/Utf8.h"

#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

namespace {

// The command line is turned into settings before any input is read, and one caser built from them
// then serves the whole run. Each line is repaired, taken to code points, cased and written back
// as UTF-8, so a bad byte in one name does not stop the rest. A wrong option ends the run with
// status 2, an exception with status 1.
constexpr const char* kUsage =
    "usage: zelbran-case [--locale LOCALE] [--no-known-spellings]\n"
    "Reads one name a line on standard input and writes it cased as a name on standard output.\n"
    "  --locale LOCALE        the ICU locale whose case rules apply (default: ICU's root locale)\n"
    "  --no-known-spellings   leave the known spellings out, to see what the rules alone give\n";

// A line from outside, repaired, as code points.
std::u32string ToCodePoints(const std::string& line) { return ui::ToCodePoints(ui::RepairUtf8(line)); }

using ui::ToUtf8;

}  // namespace

int main(int argc, char** argv) {
  zelbran::TCaseSettings settings = zelbran::TNameCaser::DefaultSettings();
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--locale") == 0 && i + 1 < argc) {
      settings.Locale = argv[++i];
    } else if (std::strcmp(argv[i], "--no-known-spellings") == 0) {
      settings.KnownSpellings.clear();
    } else {
      std::cerr << (std::strcmp(argv[i], "--help") == 0 ? "" : "zelbran-case: unknown option\n") << kUsage;
      return std::strcmp(argv[i], "--help") == 0 ? 0 : 2;
    }
  }
  try {
    // The settings are moved from here, so nothing below may use them. Building the caser inside
    // the try turns an exception from its constructor into a message too.
    const zelbran::TNameCaser caser(std::move(settings));
    std::string line;
    while (std::getline(std::cin, line)) {
      // getline takes off the LF only, so a CR LF line would carry its CR into the name.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::cout << ToUtf8(caser.CaseName(ToCodePoints(line))) << '\n';
    }
  } catch (const std::exception& error) {
    std::cerr << "zelbran-case: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
