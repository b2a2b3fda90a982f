// The built-in word lists: the text files of data/, compiled in.
#include "zelbran/NameSplit.h"

// Each accessor parses its embedded text through ListLines on its first call, keeps the result in
// a function-local static and returns the same read-only reference from then on. The language
// makes that first initialization run once even when threads race for it.
extern const char kControlGreetingsText[];
extern const char kControlSuffixesText[];
extern const char kControlParticlesText[];
extern const char kRichGreetingsText[];
extern const char kRichSuffixesText[];
extern const char kRichParticlesText[];
extern const char kGivenNamesText[];
extern const char kGreetingModifiersText[];
extern const char kGreetingStylesText[];
extern const char kSmallParticlesText[];

namespace zelbran {

// Order, duplicates and surrounding blanks are kept: "# x\r\nDr\r\n\r\nMr" gives "Dr" and "Mr".
std::vector<std::string> ListLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    // The npos test ends the loop on a last line without a line feed; npos + 1 wraps to 0 and
    // would read the same text forever.
    text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
    // Done before the empty test, so that a blank line ending in "\r\n" is skipped too.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line.front() != '#') lines.emplace_back(line);
  }
  return lines;
}

const std::vector<std::string>& DefaultGreetings() {
  // The array's length is unknown here, so the view runs to the first zero byte, which the text
  // must contain.
  static const std::vector<std::string> list = ListLines(kControlGreetingsText);
  return list;
}

const std::vector<std::string>& DefaultSuffixes() {
  static const std::vector<std::string> list = ListLines(kControlSuffixesText);
  return list;
}

const std::vector<std::string>& DefaultParticles() {
  static const std::vector<std::string> list = ListLines(kControlParticlesText);
  return list;
}

const std::vector<std::string>& RichGreetings() {
  static const std::vector<std::string> list = ListLines(kRichGreetingsText);
  return list;
}

const std::vector<std::string>& RichSuffixes() {
  static const std::vector<std::string> list = ListLines(kRichSuffixesText);
  return list;
}

const std::vector<std::string>& RichParticles() {
  static const std::vector<std::string> list = ListLines(kRichParticlesText);
  return list;
}

const std::vector<std::string>& DefaultGivenNames() {
  static const std::vector<std::string> list = ListLines(kGivenNamesText);
  return list;
}

const std::vector<std::string>& GreetingModifiers() {
  static const std::vector<std::string> list = ListLines(kGreetingModifiersText);
  return list;
}

const std::vector<std::string>& GreetingStyles() {
  static const std::vector<std::string> list = ListLines(kGreetingStylesText);
  return list;
}

const std::vector<std::string>& SmallParticles() {
  static const std::vector<std::string> list = ListLines(kSmallParticlesText);
  return list;
}

// All callers share this one matcher, and Matches writes to its memo although it is const, so
// threads working at once each need their own copy.
const WordMatcher& DefaultGivenNameMatcher() {
  static const WordMatcher matcher(DefaultGivenNames());
  return matcher;
}

}  // namespace zelbran
