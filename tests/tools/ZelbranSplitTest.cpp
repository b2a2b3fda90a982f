// Tests of zelbran-split, run as a separate process on files written for each test.
#include "ui/core/LocaleCollator.h"
#include "ui/core/Utf8.h"
#include "zelbran/NameSplit.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHeader = "greeting\tfirst\tmiddle\tlast\tsuffix\tnickname\n";
constexpr std::string_view kCsvHeader = "greeting,first,middle,last,suffix,nickname\r\n";
const std::string kFffd = "\xEF\xBF\xBD";

struct Outcome {
  std::string Out;
  std::string Err;
  int Status = -1;  // the exit status, or 128 + the signal that ended the program
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

int StatusOf(int waitStatus) {
  return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
}

class ZelbranSplitTest : public ::testing::Test {
protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    FDir = fs::temp_directory_path() /
           ("zelbran-split-test-" + std::to_string(getpid()) + "-" + info->name());
    fs::create_directories(FDir);
  }
  void TearDown() override { fs::remove_all(FDir); }

  fs::path File(const std::string& name, std::string_view text) const {
    fs::path path = FDir / name;
    WriteFile(path, text);
    return path;
  }

  // Runs zelbran-split with `args`, `input` on standard input and its output in files; the locale is
  // pinned so that the greeting and suffix tests compare alike on every machine. `environment` holds
  // more NAME=VALUE settings.
  Outcome Run(const std::vector<std::string>& args, std::string_view input = {},
              const std::vector<std::string>& environment = {}) const {
    const fs::path in = File("stdin", input);
    const fs::path out = FDir / "stdout";
    const fs::path err = FDir / "stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int status = Spawn(args, &actions, environment);
    posix_spawn_file_actions_destroy(&actions);
    return {ReadFile(out), ReadFile(err), status};
  }

  // Spawns the program and waits for it; gives its status.
  static int Spawn(const std::vector<std::string>& args, posix_spawn_file_actions_t* actions,
                   std::vector<std::string> environment = {}) {
    std::vector<std::string> argv{ZELBRAN_SPLIT};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> argp;
    for (std::string& arg : argv) argp.push_back(arg.data());
    argp.push_back(nullptr);
    environment.insert(environment.begin(), "LC_ALL=en_US.UTF-8");
    std::vector<char*> envp;
    for (std::string& setting : environment) envp.push_back(setting.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, ZELBRAN_SPLIT, actions, nullptr, argp.data(), envp.data()), 0);
    int waitStatus = 0;
    while (waitpid(pid, &waitStatus, 0) < 0 && errno == EINTR) {
    }
    return StatusOf(waitStatus);
  }

  fs::path FDir;
};

std::string Row(std::string_view greeting, std::string_view first, std::string_view middle, std::string_view last,
                std::string_view suffix, std::string_view nickname = {}) {
  std::string row(greeting);
  for (std::string_view part : {first, middle, last, suffix, nickname}) {
    row += '\t';
    row += part;
  }
  return row + "\n";
}

std::string Rows(std::initializer_list<std::string> rows) {
  std::string text(kHeader);
  for (const std::string& row : rows) text += row;
  return text;
}

size_t Lines(std::string_view text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

struct InputCase {
  const char* What;
  std::string Input;
  std::string Expected;  // the whole output
  size_t RepairedBytes;  // what the one warning must count, 0 for no warning
};

// Row N of the output always belongs to line N of the input, whatever the line holds.
TEST_F(ZelbranSplitTest, HostileInputKeepsEveryRowInItsPlace) {
  const std::string empty = Row("", "", "", "", "");
  const InputCase cases[] = {
      {"names", "Mr. John Q. Public, Jr.\nJohn Smith\n",
       Rows({Row("Mr.", "John", "Q.", "Public", "Jr."), Row("", "John", "", "Smith", "")}), 0},
      {"no input", "", Rows({}), 0},
      {"one LF", "\n", Rows({empty}), 0},
      {"CR LF", "John Smith\r\nMary Ann Jones\r\n",
       Rows({Row("", "John", "", "Smith", ""), Row("", "Mary", "Ann", "Jones", "")}), 0},
      {"blank lines", "\n\nJohn Smith\n   \n", Rows({empty, empty, Row("", "John", "", "Smith", ""), empty}), 0},
      {"no LF at the end", "John Smith\nMary Jones",
       Rows({Row("", "John", "", "Smith", ""), Row("", "Mary", "", "Jones", "")}), 0},
      {"NUL bytes", std::string("Jo\0hn Smith\n\0\nJohn Smith\n", 25),
       Rows({Row("", "Jo hn", "", "Smith", ""), Row("", "", "", " ", ""), Row("", "John", "", "Smith", "")}), 0},
      {"tabs and Unicode blanks", "John\tPaul Smith\nJos\xC3\xA9\xC2\xA0Garc\xC3\xAD" "a\xE2\x80\x89Jr\n",
       Rows({Row("", "John", "Paul", "Smith", ""), Row("", "Jos\xC3\xA9", "", "Garc\xC3\xAD" "a", "Jr")}), 0},
      {"lone CR and DEL", "John\rPaul Smith\nJohn Smith\r\r\nAnn\x7F" "Lee Ray\n",
       Rows({Row("", "John Paul", "", "Smith", ""), Row("", "John", "", "Smith ", ""),
             Row("", "Ann Lee", "", "Ray", "")}),
       0},
      {"valid UTF-8", "Jos\xC3\xA9 M\xC3\xBCller\n", Rows({Row("", "Jos\xC3\xA9", "", "M\xC3\xBCller", "")}), 0},
      {"invalid UTF-8", "Jos\xE9 Smith\n\xFF\xFE\nJohn Smith\n",
       Rows({Row("", "Jos" + kFffd, "", "Smith", ""), Row("", "", "", kFffd + kFffd, ""),
             Row("", "John", "", "Smith", "")}),
       3},
      {"sequence cut by the line end", "Jos\xC3\nSmith\n",
       Rows({Row("", "", "", "Jos" + kFffd, ""), Row("", "", "", "Smith", "")}), 1},
      {"overlong form and surrogate", "\xC0\xAF \xED\xA0\x80\n",
       Rows({Row("", "", "", kFffd + kFffd, kFffd + kFffd + kFffd)}), 5},
  };
  for (const InputCase& c : cases) {
    SCOPED_TRACE(c.What);
    Outcome outcome = Run({}, c.Input);
    EXPECT_EQ(outcome.Status, 0);
    EXPECT_EQ(outcome.Out, c.Expected);
    if (c.RepairedBytes == 0) {
      EXPECT_EQ(outcome.Err, "");
    } else {
      EXPECT_EQ(Lines(outcome.Err), 1u) << outcome.Err;
      const std::string count = std::string("warning: ")
                                    .append(std::to_string(c.RepairedBytes))
                                    .append(c.RepairedBytes == 1 ? " byte " : " bytes ");
      EXPECT_NE(outcome.Err.find(count), std::string::npos) << outcome.Err;
    }
  }
}

// Lines of every kind, in blocks big enough to span several reads: each row must be the split of its
// own line (after the CR is dropped, the bytes repaired, the other blanks made blanks and the control
// characters written as blanks). With empty word lists the split comes down to a few rules, restated
// below as a model; the pieces hold no "and", "&" or conjunction, which the model leaves out.
std::vector<std::string> HostileLines() {
  const std::string pieces[] = {"Mr.", "John", "Q.", "Public", "Jr.", "III", "mrs", "Jos\xC3\xA9", "\xC3", "\xFF",
                                "\xE2\x82\xAC", std::string(1, '\0'), "\t", "\r", "\x7F", ",", ", ", "/", "\"",
                                " ", "  ", "Riru Duzadid", std::string(300, 'a'), "\xC2\xA0", "\xE2\x80\x89"};
  std::mt19937 random(20240613);
  std::vector<std::string> lines;
  for (int i = 0; i < 30000; ++i) {
    std::string line;
    for (int n = static_cast<int>(random() % 9); n > 0; --n) {
      line += pieces[random() % std::size(pieces)];
      if (random() % 2) line += ' ';
    }
    if (random() % 7 == 0) line += '\r';
    lines.push_back(line);
  }
  return lines;
}

// Lines that need no care, of every length from none to a few hundred bytes, with now and then one
// that does (a tab, a CR, a byte that is not UTF-8), so that the rows of plain and other lines, and of
// the blocks they share, are checked alike.
std::vector<std::string> MostlyPlainLines() {
  const std::string pieces[] = {"Mr.", "John", "Q.", "Public", "Jr.", "III", "mrs", "Jos\xC3\xA9", "\xE2\x82\xAC",
                                ",", ", ", "/", "\"", "Riru Duzadid", "Xi", std::string(70, 'a')};
  const std::string careful[] = {"\t", "\r", "\xFF", "\xC2\xA0", std::string(1, '\0')};
  std::mt19937 random(20240614);
  std::vector<std::string> lines;
  for (int i = 0; i < 60000; ++i) {
    const size_t length = random() % 200;
    std::string line;
    while (line.size() < length) {
      line += pieces[random() % std::size(pieces)];
      if (random() % 3) line += ' ';
    }
    if (random() % 400 == 0) line.insert(random() % (line.size() + 1), careful[random() % std::size(careful)]);
    lines.push_back(line);
  }
  return lines;
}

// Greeting, first, middle, last, suffix, nickname: the library's split with no greetings, suffixes
// or particles and the built-in given names, which the program must give row for row.
using ModelParts = std::array<std::string, 6>;

ModelParts ModelSplit(const std::string& text, bool keepSpaces) {
  static const ui::LocaleCollator collator("en_US");
  static const zelbran::WordMatcher none(std::vector<std::string>{}, collator);
  static const zelbran::WordMatcher givenNames(zelbran::DefaultGivenNames(), collator);
  const zelbran::SplitResult result = zelbran::Split(text, {!keepSpaces, &none, &none, &none, &givenNames});
  const zelbran::NameParts& p = result.Parts;
  return {p.Greeting, p.FirstName, p.MiddleName, p.LastName, p.Suffix, p.Nickname};
}

// The line as the splitter reads it: tabs and the Unicode blanks of the pieces become blanks.
std::string ReadLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::string text = ui::RepairUtf8(line);
  for (const std::string& other : {std::string("\t"), std::string("\xC2\xA0"), std::string("\xE2\x80\x89")})
    for (size_t at = text.find(other); at != std::string::npos; at = text.find(other, at + 1))
      text.replace(at, other.size(), " ");
  return text;
}

std::string ExpectedRow(std::string_view line, bool keepSpaces, bool csv) {
  std::string row;
  bool firstPart = true;
  for (const std::string& part : ModelSplit(ReadLine(line), keepSpaces)) {
    if (!firstPart) row += csv ? ',' : '\t';
    firstPart = false;
    std::string text;
    for (char c : part) text += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? ' ' : c;
    if (csv && text.find_first_of(",\"") != std::string::npos) {
      std::string quoted = "\"";
      for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
      text = quoted + "\"";
    }
    row += text;
  }
  return row + (csv ? "\r\n" : "\n");
}

TEST_F(ZelbranSplitTest, EveryRowIsTheSplitOfItsLine) {
  const fs::path empty = File("empty.txt", "");
  for (const auto& [corpus, lines] : {std::pair{"hostile lines", HostileLines()},
                                      std::pair{"mostly plain lines", MostlyPlainLines()}}) {
    std::string input;
    for (const std::string& line : lines) input += line + "\n";
    for (bool csv : {false, true}) {
      for (bool keepSpaces : {false, true}) {
        SCOPED_TRACE(std::string(corpus) + (csv ? ", csv" : ", tsv") + (keepSpaces ? ", keep-spaces" : ""));
        std::vector<std::string> args{"--greetings", empty.string(), "--suffixes", empty.string(), "--particles",
                                      empty.string()};
        if (csv) args.push_back("--csv");
        if (keepSpaces) args.push_back("--keep-spaces");
        const Outcome outcome = Run(args, input);
        ASSERT_EQ(outcome.Status, 0);
        EXPECT_EQ(Lines(outcome.Err), 1u) << "one warning for all the repaired bytes: " << outcome.Err;
        EXPECT_TRUE(ui::IsValidUtf8(outcome.Out));
        std::string expected(csv ? kCsvHeader : kHeader);
        for (const std::string& line : lines) expected += ExpectedRow(line, keepSpaces, csv);
        EXPECT_EQ(Lines(outcome.Out), lines.size() + 1);
        if (outcome.Out != expected) {
          // The first row that differs, to say what went wrong.
          std::istringstream got(outcome.Out);
          std::istringstream want(expected);
          std::string gotRow, wantRow;
          size_t row = 0;
          while (std::getline(got, gotRow) && std::getline(want, wantRow) && gotRow == wantRow) ++row;
          ADD_FAILURE() << "row " << row << ": line \"" << (row > 0 ? lines[row - 1] : "") << "\" gave \"" << gotRow
                        << "\", expected \"" << wantRow << "\"";
        }
      }
    }
  }
}

TEST_F(ZelbranSplitTest, CsvQuotesOnlyThePartsThatNeedIt) {
  const Outcome outcome = Run({"--csv"}, "John Smith, Jr., CPA\nJohn \"Jack\" Smith\nSmith, John\nAnn\tLee Ray\nJohn (A \"quoted\" one) Smith\n\n");
  EXPECT_EQ(outcome.Status, 0);
  EXPECT_EQ(outcome.Out, std::string(kCsvHeader) +
                             ",John,,Smith,\"Jr., CPA\",\r\n"
                             ",John,,Smith,,Jack\r\n"
                             ",John,,Smith,,\r\n"
                             ",Ann,Lee,Ray,,\r\n"
                             ",John,,Smith,,\"A \"\"quoted\"\" one\"\r\n"
                             ",,,,,\r\n");
}

TEST_F(ZelbranSplitTest, LongLinesAreSplitWholeOrCutWhereACharacterStarts) {
  std::string middle;
  for (int i = 0; i < 100000; ++i) middle += "Aaaaaaaaa ";
  Outcome outcome = Run({}, "Mr. John " + middle + "Smith III\nJohn Smith\n");
  EXPECT_EQ(outcome.Status, 0);
  EXPECT_EQ(outcome.Out, Rows({Row("Mr.", "John", middle.substr(0, middle.size() - 1), "Smith", "III"),
                               Row("", "John", "", "Smith", "")}));

  // Longer than the 16 MiB a line is split by: byte 16 MiB is the second byte of an "é", so the cut
  // comes one byte earlier, and the rest of the line is skipped without shifting the next row, whether
  // the line end comes soon after the cut or megabytes later.
  constexpr size_t kCut = size_t{16} << 20;
  for (size_t beyond : {size_t{1000}, size_t{3} << 20}) {
    SCOPED_TRACE(beyond);
    std::string accents;
    while (accents.size() < kCut + beyond) accents += "\xC3\xA9";
    outcome = Run({}, "John " + accents + "\r\nMary Jones\n");
    EXPECT_EQ(outcome.Status, 0);
    EXPECT_TRUE(outcome.Out == Rows({Row("", "John", "", accents.substr(0, kCut - 1 - 5), ""),
                                     Row("", "Mary", "", "Jones", "")}));
    EXPECT_EQ(Lines(outcome.Err), 1u) << outcome.Err;
    EXPECT_NE(outcome.Err.find("16 MiB"), std::string::npos) << outcome.Err;
  }
}

TEST_F(ZelbranSplitTest, FilesAreReadInTurnAndALastLineWithoutLfStaysItsOwn) {
  const fs::path first = File("first.txt", "John Smith\nMary Jones");
  const fs::path second = File("second.txt", "Ann Lee\r\n");
  const Outcome outcome = Run({first.string(), "-", second.string()}, "Dr. Who\n");
  EXPECT_EQ(outcome.Status, 0);
  EXPECT_EQ(outcome.Out, Rows({Row("", "John", "", "Smith", ""), Row("", "Mary", "", "Jones", ""),
                               Row("Dr.", "", "", "Who", ""), Row("", "Ann", "", "Lee", "")}));
}

TEST_F(ZelbranSplitTest, OptionsChangeTheListsAndTheBlanks) {
  const fs::path greetings = File("greetings.txt", "Herr\r\nFrau");
  const fs::path suffixes = File("suffixes.txt", "PhD\n");
  const fs::path brokenList = File("broken.txt", "Se\xF1or\n");
  const std::string names = "HERR Hans Schmidt\nMr. John Smith PHD\nJohn Smith III\nMr.  John  Smith\n";
  struct OptionCase {
    std::vector<std::string> Args;
    std::string Expected;
  };
  const OptionCase cases[] = {
      {{},
       Rows({Row("HERR", "Hans", "", "Schmidt", ""), Row("Mr.", "John", "", "Smith", "PHD"),
             Row("", "John", "", "Smith", "III"), Row("Mr.", "John", "", "Smith", "")})},
      {{"--control-lists"},
       Rows({Row("", "HERR", "Hans", "Schmidt", ""), Row("Mr.", "John", "", "Smith", "PHD"),
             Row("", "John", "", "Smith", "III"), Row("Mr.", "John", "", "Smith", "")})},
      {{"--greetings", greetings.string(), "--suffixes=" + suffixes.string()},
       Rows({Row("HERR", "Hans", "", "Schmidt", ""), Row("", "Mr.", "John", "Smith", "PHD"),
             Row("", "John", "", "Smith", "III"), Row("", "Mr.", "John", "Smith", "")})},
      {{"--control-lists", "--greetings=" + greetings.string()},
       Rows({Row("HERR", "Hans", "", "Schmidt", ""), Row("", "Mr.", "John", "Smith", "PHD"),
             Row("", "John", "", "Smith", "III"), Row("", "Mr.", "John", "Smith", "")})},
      {{"--keep-spaces"},
       Rows({Row("HERR", "Hans", "", "Schmidt", ""), Row("Mr.", "John", "", "Smith", "PHD"),
             Row("", "John", "", "Smith", "III"), Row("Mr.", "", "John", "Smith", "")})},
  };
  auto expectRows = [this](const auto& table, const std::string& input) {
    for (const OptionCase& c : table) {
      SCOPED_TRACE(::testing::PrintToString(c.Args));
      const Outcome outcome = Run(c.Args, input);
      EXPECT_EQ(outcome.Status, 0);
      EXPECT_EQ(outcome.Err, "");
      EXPECT_EQ(outcome.Out, c.Expected);
    }
  };
  expectRows(cases, names);
  // Particles, and the control's short lists, which --particles still overrides.
  const fs::path none = File("none.txt", "");
  const std::string more = "Prof. Ann de la Vega PhD\nCharles de Gaulle\nRev. John Smith IV\n";
  const OptionCase listCases[] = {
      {{"--control-lists"},
       Rows({Row("", "Prof.", "Ann", "de la Vega", "PhD"), Row("", "Charles", "", "de Gaulle", ""),
             Row("", "Rev.", "John", "Smith", "IV")})},
      {{"--rich-lists"},
       Rows({Row("Prof.", "Ann", "", "de la Vega", "PhD"), Row("", "Charles", "", "de Gaulle", ""),
             Row("Rev.", "John", "", "Smith", "IV")})},
      {{"--particles", none.string()},
       Rows({Row("Prof.", "Ann", "de la", "Vega", "PhD"), Row("", "Charles", "de", "Gaulle", ""),
             Row("Rev.", "John", "", "Smith", "IV")})},
      {{"--control-lists", "--particles=" + none.string()},
       Rows({Row("", "Prof.", "Ann de la", "Vega", "PhD"), Row("", "Charles", "de", "Gaulle", ""),
             Row("", "Rev.", "John", "Smith", "IV")})},
  };
  expectRows(listCases, more);
  // Bytes repaired in a list and in the names make one warning between them.
  const Outcome repaired =
      Run({"--greetings", brokenList.string()}, "Se\xEF\xBF\xBDor Jos\xC3\xA9 P\xC3\xA9rez\n\xFF\n");
  EXPECT_EQ(repaired.Status, 0);
  EXPECT_EQ(repaired.Out,
            Rows({Row("Se" + kFffd + "or", "Jos\xC3\xA9", "", "P\xC3\xA9rez", ""), Row("", "", "", kFffd, "")}));
  EXPECT_EQ(Lines(repaired.Err), 1u) << repaired.Err;
  EXPECT_NE(repaired.Err.find("warning: 2 bytes "), std::string::npos) << repaired.Err;
}

TEST_F(ZelbranSplitTest, BadFilesAndOptionsAreClearErrors) {
  const fs::path names = File("names.txt", "John Smith\n");
  const std::string missing = (FDir / "missing.txt").string();
  struct ErrorCase {
    std::vector<std::string> Args;
    int Status;
    std::string Mentions;
  };
  const ErrorCase cases[] = {
      {{names.string(), missing}, 1, missing},
      {{FDir.string()}, 1, FDir.string()},
      {{"--greetings", missing, names.string()}, 1, missing},
      {{"--suffixes", FDir.string()}, 1, FDir.string()},
      {{"--bogus"}, 2, "--bogus"},
      {{"--greetings"}, 2, "--greetings"},
      {{"--suffixes="}, 2, "--suffixes"},
      {{"--particles"}, 2, "--particles"},
      {{"--particles", missing}, 1, missing},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Args));
    const Outcome outcome = Run(c.Args, "Mary Jones\n");
    EXPECT_EQ(outcome.Status, c.Status);
    EXPECT_NE(outcome.Err.find(c.Mentions), std::string::npos) << outcome.Err;
    // Nothing is written before every file is known to be there.
    EXPECT_EQ(outcome.Out, "");
  }
}

// Standard input gives its lines to one reader: a word list may read it only while the names come from
// files, and only one list may.
TEST_F(ZelbranSplitTest, AWordListReadsStandardInputOnlyWhenTheNamesDoNot) {
  const fs::path names = File("names.txt", "Herr Hans Schmidt\n");
  const fs::path greetings = File("greetings.txt", "Herr\n");
  struct StdinCase {
    std::vector<std::string> Args;
    std::string Mentions;
  };
  const StdinCase refused[] = {
      {{"--suffixes", "-"}, "--suffixes"},
      {{"--greetings", "/dev/stdin"}, "--greetings"},
      {{"--suffixes=-", names.string(), "-"}, "--suffixes"},
      {{"--greetings", greetings.string(), "--suffixes", "-", "/dev/stdin"}, "--suffixes"},
      {{"--greetings", "-", "--suffixes", "/dev/stdin", names.string()}, "--greetings and --suffixes"},
  };
  for (const StdinCase& c : refused) {
    SCOPED_TRACE(::testing::PrintToString(c.Args));
    const Outcome outcome = Run(c.Args, "Mr. John Smith\n");
    EXPECT_EQ(outcome.Status, 2);
    EXPECT_NE(outcome.Err.find(c.Mentions), std::string::npos) << outcome.Err;
    EXPECT_NE(outcome.Err.find("standard input"), std::string::npos) << outcome.Err;
    EXPECT_EQ(outcome.Out, "");
  }
  // With the names in a file, a list can come from standard input by any of its names.
  for (const std::string list : {"-", "/dev/stdin", "/proc/self/fd/0"}) {
    SCOPED_TRACE(list);
    const Outcome outcome = Run({"--greetings", list, names.string()}, "Herr\n");
    EXPECT_EQ(outcome.Status, 0) << outcome.Err;
    EXPECT_EQ(outcome.Out, Rows({Row("Herr", "Hans", "", "Schmidt", "")}));
  }
}

// The case that lost every name: the names come down a pipe, and the list would have read them.
TEST_F(ZelbranSplitTest, AWordListOnTheNamesPipeIsRefusedBeforeReadingIt) {
  const fs::path out = FDir / "stdout";
  const fs::path err = FDir / "stderr";
  for (const char* list : {"-", "/dev/stdin"}) {
    SCOPED_TRACE(list);
    int pipeEnds[2];
    ASSERT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
    const std::string names = "Mr. John Smith\nMary Jones\n";
    ASSERT_EQ(write(pipeEnds[1], names.data(), names.size()), static_cast<ssize_t>(names.size()));
    close(pipeEnds[1]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int status = Spawn({"--suffixes", list}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    // The names are still in the pipe: the program refused before it read any of them.
    char left[64];
    EXPECT_EQ(read(pipeEnds[0], left, sizeof left), static_cast<ssize_t>(names.size()));
    close(pipeEnds[0]);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(ReadFile(out), "");
    EXPECT_NE(ReadFile(err).find("--suffixes reads standard input"), std::string::npos) << ReadFile(err);
  }
}

// A word list is read whole, so its size and its number of lines are bounded; the limits themselves are
// still accepted.
TEST_F(ZelbranSplitTest, WordListsAreBoundedBySizeAndLines) {
  constexpr size_t kMaxBytes = size_t{16} << 20;
  constexpr size_t kMaxLines = 1000000;
  const fs::path names = File("names.txt", "Herr Hans Schmidt\n");
  // Lines of 1 MiB with blanks in them, which no word can match, and one entry that does.
  std::string big = "Herr\n";
  while (big.size() < kMaxBytes) big += std::string(std::min<size_t>(kMaxBytes - big.size(), 1 << 20) - 1, 'x') + ' ';
  big.back() = '\n';
  ASSERT_EQ(big.size(), kMaxBytes);
  const fs::path atSize = File("at-size.txt", big);
  const fs::path overSize = File("over-size.txt", big + "\n");
  const fs::path atLines = File("at-lines.txt", "Herr\n" + std::string(kMaxLines - 1, '\n'));
  const fs::path overLines = File("over-lines.txt", "Herr\n" + std::string(kMaxLines, '\n'));
  for (const fs::path& list : {atSize, atLines}) {
    SCOPED_TRACE(list.string());
    const Outcome outcome = Run({"--greetings", list.string(), names.string()});
    EXPECT_EQ(outcome.Status, 0) << outcome.Err;
    EXPECT_EQ(outcome.Out, Rows({Row("Herr", "Hans", "", "Schmidt", "")}));
  }
  struct LimitCase {
    std::vector<std::string> Args;
    std::vector<std::string> Mentions;
  };
  const LimitCase cases[] = {
      {{"--greetings", "/dev/zero", names.string()}, {"greetings file '/dev/zero'", "16 MiB"}},
      {{"--suffixes", overSize.string(), names.string()}, {"suffixes file '" + overSize.string(), "16 MiB"}},
      {{"--greetings=" + overLines.string(), names.string()}, {"greetings file", "1000000 lines"}},
      {{"--suffixes", "-", names.string()}, {"suffixes list on standard input", "16 MiB"}},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Args));
    const Outcome outcome = Run(c.Args, big + "x");
    EXPECT_EQ(outcome.Status, 1);
    for (const std::string& text : c.Mentions) EXPECT_NE(outcome.Err.find(text), std::string::npos) << outcome.Err;
    EXPECT_EQ(outcome.Out, "");
  }
}

TEST_F(ZelbranSplitTest, HelpTellsHowPartsAreKeptFromBreakingRows) {
  const Outcome outcome = Run({"--help"});
  EXPECT_EQ(outcome.Status, 0);
  for (const char* text : {"--csv", "--greetings FILE", "--suffixes FILE", "--particles FILE", "--rich-lists", "--keep-spaces", "written as a blank",
                           "U+FFFD", "Exit status"})
    EXPECT_NE(outcome.Out.find(text), std::string::npos) << text;
}

// Several MiB of names: many blocks of lines, split on one thread or side by side.
struct Corpus {
  std::string Text;
  size_t RepairedBytes = 0;
  size_t RepairedLines = 0;
  size_t FirstRepairedLine = 0;
};

// Names of every kind the rows take care of, in a fixed random order, with the first byte that is not
// UTF-8 on line `firstBad`, well after the first block, and a line longer than a block on line `long`.
Corpus MixedCorpus(size_t lines, size_t firstBad, size_t longLine) {
  const std::vector<std::string> names{
      "Mr. John Q. Public, Jr.", "Smith, John", "de la Vega, Juan Carlos", "John \"Jack\" Smith",
      "Ann\tLee Ray",            "Jos\xC3\xA9\xC2\xA0Garc\xC3\xAD" "a", "Dr. Who\r", "",
      "John\x01Smith",           "Mary\rAnn Jones", "Lt. Col. James Rhodes", "Ludwig van Beethoven III",
      "  John   Smith  ",         "Jane Doe, Ph.D.", "Charles de Gaulle", "\xE3\x80\x80Yuki Sato"};
  std::mt19937 random(20240611);
  Corpus corpus;
  for (size_t line = 1; line <= lines; ++line) {
    std::string name = names[random() % names.size()];
    if (line == longLine) {
      name = "John";
      for (int i = 0; i < 30000; ++i) name += " Aaaaaaa";
      name += " Smith";
    }
    if (line == firstBad || (line > firstBad && random() % 997 == 0)) {
      const size_t bad = 1 + random() % 3;
      name.insert(name.size() / 2, std::string(bad, '\xFF'));
      corpus.RepairedBytes += bad;
      corpus.RepairedLines += 1;
      if (corpus.FirstRepairedLine == 0) corpus.FirstRepairedLine = line;
    }
    corpus.Text += name + "\n";
  }
  return corpus;
}

// Many blocks split side by side give the output and the warnings of one thread, byte for byte: rows
// in order, and the first repaired line and the first cut line counted across blocks.
TEST_F(ZelbranSplitTest, SplittingOnSeveralThreadsChangesNoByte) {
  const Corpus corpus = MixedCorpus(400000, 123457, 234567);
  ASSERT_GT(corpus.Text.size(), size_t{5} << 20);
  const std::string warning = "warning: " + std::to_string(corpus.RepairedBytes) +
                              " bytes that were not UTF-8 replaced by U+FFFD (" +
                              std::to_string(corpus.RepairedBytes) + " on " + std::to_string(corpus.RepairedLines) +
                              " lines of names, the first line " + std::to_string(corpus.FirstRepairedLine) + ")";
  for (bool csv : {false, true}) {
    SCOPED_TRACE(csv ? "csv" : "tsv");
    const std::vector<std::string> args = csv ? std::vector<std::string>{"--csv"} : std::vector<std::string>{};
    const Outcome one = Run(args, corpus.Text, {"ZELBRAN_SPLIT_THREADS=1"});
    ASSERT_EQ(one.Status, 0);
    EXPECT_EQ(Lines(one.Out), 400001u);
    EXPECT_NE(one.Err.find(warning), std::string::npos) << one.Err;
    EXPECT_EQ(Lines(one.Err), 1u) << one.Err;
    for (const char* threads : {"2", "3", "8"}) {
      SCOPED_TRACE(threads);
      const Outcome several = Run(args, corpus.Text, {std::string("ZELBRAN_SPLIT_THREADS=") + threads});
      EXPECT_EQ(several.Status, 0);
      EXPECT_TRUE(several.Out == one.Out) << "the rows differ";
      EXPECT_EQ(several.Err, one.Err);
    }
  }

  // The same through a pipe, which gives its input in pieces of its own size.
  int pipeEnds[2];
  ASSERT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
  const fs::path out = FDir / "stdout";
  const fs::path err = FDir / "stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::thread writer([&] {
    std::string_view rest = corpus.Text;
    while (!rest.empty()) {
      const ssize_t written = write(pipeEnds[1], rest.data(), std::min<size_t>(rest.size(), 300000));
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) break;
      rest.remove_prefix(static_cast<size_t>(written));
    }
    close(pipeEnds[1]);
  });
  const int status = Spawn({}, &actions, {"ZELBRAN_SPLIT_THREADS=4"});
  close(pipeEnds[0]);
  writer.join();
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(status, 0);
  const Outcome one = Run({}, corpus.Text, {"ZELBRAN_SPLIT_THREADS=1"});
  EXPECT_TRUE(ReadFile(out) == one.Out) << "the rows through a pipe differ";
  EXPECT_EQ(ReadFile(err), one.Err);
}

// With a stack limit far beyond what memory can hold, no thread can be started, as on a system out of
// threads: every block is then split by the reading thread, with the same rows and warnings.
TEST_F(ZelbranSplitTest, RowsAreTheSameWhenNoWorkerCanBeStarted) {
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "ThreadSanitizer cannot lay out its memory under such a stack limit";
#endif
  const Corpus corpus = MixedCorpus(100000, 54321, 76543);
  const Outcome one = Run({}, corpus.Text, {"ZELBRAN_SPLIT_THREADS=1"});
  ASSERT_EQ(one.Status, 0);
  rlimit stack{};
  ASSERT_EQ(getrlimit(RLIMIT_STACK, &stack), 0);
  constexpr rlim_t kHuge = rlim_t{1} << 45;
  if (stack.rlim_max != RLIM_INFINITY && stack.rlim_max < kHuge) GTEST_SKIP() << "the stack limit cannot be raised";
  const rlimit huge{kHuge, stack.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_STACK, &huge), 0);
  const Outcome several = Run({}, corpus.Text, {"ZELBRAN_SPLIT_THREADS=8"});
  ASSERT_EQ(setrlimit(RLIMIT_STACK, &stack), 0);
  EXPECT_EQ(several.Status, 0);
  EXPECT_TRUE(several.Out == one.Out) << "the rows differ";
  EXPECT_EQ(several.Err, one.Err);
}

TEST_F(ZelbranSplitTest, AnOverLongLineAfterManyBlocksIsCountedInItsPlace) {
  std::string text;
  for (int i = 0; i < 150000; ++i) text += "John Smith\n";
  text += "Mary " + std::string((size_t{16} << 20) + 10, 'a') + "\n";
  for (int i = 0; i < 150000; ++i) text += "Ann Lee\n";
  const Outcome one = Run({}, text, {"ZELBRAN_SPLIT_THREADS=1"});
  ASSERT_EQ(one.Status, 0);
  EXPECT_NE(one.Err.find("(the first is line 150001)"), std::string::npos) << one.Err;
  const Outcome several = Run({}, text, {"ZELBRAN_SPLIT_THREADS=8"});
  EXPECT_EQ(several.Status, 0);
  EXPECT_TRUE(several.Out == one.Out) << "the rows differ";
  EXPECT_EQ(several.Err, one.Err);
}

TEST_F(ZelbranSplitTest, TheThreadCountMustBeANumberInRange) {
  for (const char* value : {"0", "65", "two", "4x", "-1"}) {
    SCOPED_TRACE(value);
    const Outcome outcome = Run({}, "John Smith\n", {std::string("ZELBRAN_SPLIT_THREADS=") + value});
    EXPECT_EQ(outcome.Status, 2);
    EXPECT_NE(outcome.Err.find("ZELBRAN_SPLIT_THREADS"), std::string::npos) << outcome.Err;
    EXPECT_EQ(outcome.Out, "");
  }
  const Outcome outcome = Run({}, "John Smith\n", {"ZELBRAN_SPLIT_THREADS=64"});
  EXPECT_EQ(outcome.Status, 0);
  EXPECT_EQ(outcome.Out, Rows({Row("", "John", "", "Smith", "")}));
}

// A full disk fails the run with the same message whether the rows are split on one thread or on several.
TEST_F(ZelbranSplitTest, AFailedWriteEndsTheRunOnAnyNumberOfThreads) {
  std::string names;
  for (int i = 0; i < 200000; ++i) names += "Mr. John Q. Public, Jr.\n";
  const fs::path in = File("names.txt", names);
  const fs::path err = FDir / "stderr";
  for (const char* threads : {"ZELBRAN_SPLIT_THREADS=1", "ZELBRAN_SPLIT_THREADS=8"}) {
    SCOPED_TRACE(threads);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int status = Spawn({}, &actions, {threads});
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(ReadFile(err),
              "zelbran-split: cannot write to standard output: " + std::string(std::strerror(ENOSPC)) + "\n");
  }
}

TEST_F(ZelbranSplitTest, AClosedOutputPipeEndsTheRunQuietly) {
  std::string names;
  for (int i = 0; i < 200000; ++i) names += "Mr. John Q. Public, Jr.\n";
  const fs::path in = File("names.txt", names);
  const fs::path err = FDir / "stderr";
  int pipeEnds[2];
  ASSERT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // The reader is gone before the program writes, or at the latest once the pipe is full.
  close(pipeEnds[0]);
  const int status = Spawn({}, &actions);
  close(pipeEnds[1]);
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadFile(err), "");
}

}  // namespace

namespace {

// Any word list given as standard input, particles and given names too, while the names read it as
// well, or while it is closed, is refused before anything is written.
TEST_F(ZelbranSplitTest, NoWordListReadsTheNamesOrAClosedStandardInput) {
  const fs::path list = File("list.txt", "Herr\n");
  for (const char* option : {"--greetings", "--suffixes", "--particles", "--given-names"}) {
    for (const char* stdinName : {"-", "/dev/stdin"}) {
      SCOPED_TRACE(std::string(option) + " " + stdinName);
      const Outcome outcome = Run({option, stdinName}, "John Smith\n");
      EXPECT_EQ(outcome.Status, 2);
      EXPECT_EQ(outcome.Out, "");
      EXPECT_NE(outcome.Err.find(std::string(option) + " reads standard input"), std::string::npos) << outcome.Err;
    }
  }
  // Standard input closed: a list file is not taken for it, and the names "-" are refused.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--greetings", list.string(), "-"}, std::vector<std::string>{"--particles", "-",
                                                                                              list.string()}}) {
    SCOPED_TRACE(::testing::PrintToString(args));
    std::string line = "LC_ALL=en_US.UTF-8 '" + std::string(ZELBRAN_SPLIT) + "'";
    for (const std::string& a : args) line += " '" + a + "'";
    line += " <&- >'" + (FDir / "out").string() + "' 2>'" + (FDir / "err").string() + "'";
    const int status = std::system(line.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(ReadFile(FDir / "out"), "");
    EXPECT_NE(ReadFile(FDir / "err").find("standard input, which is closed"), std::string::npos)
        << ReadFile(FDir / "err");
  }
}

TEST_F(ZelbranSplitTest, AByteOrderMarkAtTheStartIsDropped) {
  const std::string bom = "\xEF\xBB\xBF";
  EXPECT_EQ(Run({}, bom + "John Smith\n").Out, Rows({Row("", "John", "", "Smith", "")}));
  EXPECT_EQ(Run({}, bom).Out, Rows({}));
  EXPECT_EQ(Run({"--column", "name"}, bom + "name\nJohn Smith\n").Out,
            "name," + std::string(kCsvHeader) + "John Smith,,John,,Smith,,\r\n");
}

TEST_F(ZelbranSplitTest, CsvInPassesEveryColumnThroughAndAddsTheParts) {
  const std::string input =
      "id,\"full name\",city\r\n"
      "1,\"Smith, John\",Paris\r\n"
      "2,\"Robert \"\"Bobby\"\" Kennedy\",\"Boston, MA\"\n"
      "3,\"Mary\nAnn Jones\",Lyon\n"
      "4\n"
      "5,Jo\"hn Sm\"ith,Nice\n"
      "6,\"Ann\rLee\",Oslo\n";
  const std::string parts = "greeting,first,middle,last,suffix,nickname\r\n";
  const std::string expected = "id,\"full name\",city," + parts +
                               "1,\"Smith, John\",Paris,,John,,Smith,,\r\n"
                               "2,\"Robert \"\"Bobby\"\" Kennedy\",\"Boston, MA\",,Robert,,Kennedy,,Bobby\r\n"
                               "3,\"Mary\nAnn Jones\",Lyon,,Mary,Ann,Jones,,\r\n"
                               "4,,,,,,\r\n"
                               "5,Jo\"hn Sm\"ith,Nice,,John,,Smith,,\r\n"
                               "6,\"Ann\rLee\",Oslo,,Ann,,Lee,,\r\n";
  for (const char* column : {"full name", "2"}) {
    SCOPED_TRACE(column);
    const Outcome outcome = Run({"--column", column}, input);
    EXPECT_EQ(outcome.Status, 0) << outcome.Err;
    EXPECT_EQ(outcome.Out, expected);
  }
  // Bad CSV is a clear error with its line, and every row before it is written whole.
  const Outcome open = Run({"--column=name"}, "name\nJohn Smith\n\"Mary Jones\nAnn Lee\n");
  EXPECT_EQ(open.Status, 1);
  EXPECT_EQ(open.Out, "name," + parts + "John Smith,,John,,Smith,,\r\n");
  EXPECT_NE(open.Err.find("line 3 of standard input has a quote that is never closed"), std::string::npos) << open.Err;
  const Outcome missing = Run({"--column", "surname"}, "name\nJohn Smith\n");
  EXPECT_EQ(missing.Status, 1);
  EXPECT_NE(missing.Err.find("no column 'surname'"), std::string::npos) << missing.Err;
}

// --format formats each name as typed, writes the parts in that casing and the whole name after them.
TEST_F(ZelbranSplitTest, FormatWritesThePartsOfTheFormattedName) {
  const Outcome outcome = Run({"--format"}, "mr. john q. public\nrobert \"bobby\" kennedy\n");
  EXPECT_EQ(outcome.Status, 0) << outcome.Err;
  std::istringstream rows(outcome.Out);
  std::string row;
  std::getline(rows, row);
  EXPECT_EQ(row, "greeting\tfirst\tmiddle\tlast\tsuffix\tnickname\tformatted");
  std::getline(rows, row);
  EXPECT_EQ(row, "Mr.\tJohn\tQ.\tPublic\t\t\tMr. John Q. Public");
  std::getline(rows, row);
  EXPECT_EQ(row.substr(0, row.rfind('\t')), "\tRobert\t\tKennedy\t\tBobby");
  EXPECT_EQ(Run({"--format", "--column", "1"}, "name\njohn smith\n").Out,
            "name,greeting,first,middle,last,suffix,nickname,formatted\r\njohn smith,,John,,Smith,,,John Smith\r\n");
}

}  // namespace
