// Options: parsing, help and the standard input checks.
#include "Options.h"

namespace zelbran_split {

namespace {

// The options that take a value, and where it goes.
struct ValueOption {
  std::string_view Name;
  // Completes the message for a missing value, as in "option --column needs a column NAME or
  // number".
  const char* Needs;
  // A pointer to member, so that one row serves both ParseOptions, which fills the field, and
  // CheckStandardInputReaders, which looks at it. An empty optional means the option was not
  // given.
  std::optional<std::string> Options::*Value;
};
// A new row is parsed without further code, but CheckStandardInputReaders takes its value for a
// path unless it is excluded there, as --column is.
constexpr ValueOption kValueOptions[] = {
    {"--greetings", "a FILE", &Options::GreetingsFile},   {"--suffixes", "a FILE", &Options::SuffixesFile},
    {"--particles", "a FILE", &Options::ParticlesFile},   {"--given-names", "a FILE", &Options::GivenNamesFile},
    {"--column", "a column NAME or number", &Options::Column},
};


}  // namespace

// The word lists, their sizes and the limits are put in from the values the program uses, so the
// help follows when those change.
void PrintUsage(FILE* to) {
  std::string greetings;
  std::string suffixes;
  std::string particles;
  // Each word brings its own blank in front, which is why the format has none between the colon
  // and %s.
  for (const std::string& word : zelbran::DefaultGreetings()) greetings += " " + word;
  for (const std::string& word : zelbran::DefaultSuffixes()) suffixes += " " + word;
  for (const std::string& word : zelbran::DefaultParticles()) particles += " " + word;
  // In the order in which the --rich-lists text names them: greetings, suffixes, particles, given
  // names.
  const size_t rich[] = {zelbran::RichGreetings().size(), zelbran::RichSuffixes().size(),
                         zelbran::RichParticles().size(), zelbran::DefaultGivenNames().size()};
  // The arguments fill the placeholders by position, so moving a sentence that holds one means
  // moving its argument as well. A byte limit shifted right by 20 is in MiB: 16 << 20 prints as
  // 16.
  std::fprintf(to,
               "Usage: %s [OPTION]... [FILE]...\n"
               "Splits names, one a line, into greeting, first name, middle name, last name, suffix and\n"
               "nickname, as the TZelbran control does, and writes a header row and then one row per name,\n"
               "the parts separated by tabs. With no FILE, or where FILE is -, reads standard input.\n"
               "\n"
               "  --column NAME      read RFC 4180 CSV with a header row instead of lines: the names are in\n"
               "                     the column headed NAME (or column NAME, counted from 1, for a number);\n"
               "                     writes CSV, each row as it came followed by the parts\n"
               "  --csv              write RFC 4180 CSV instead: parts separated by commas, a part that\n"
               "                     holds a comma or a double quote put in double quotes (with its\n"
               "                     double quotes doubled), rows ended by CR LF\n"
               "  --greetings FILE   use the greetings in FILE, one a line, instead of the default list\n"
               "  --suffixes FILE    use the suffixes in FILE, one a line, instead of the default list\n"
               "  --particles FILE   use the surname particles in FILE, one a line, instead of the default\n"
               "                     list\n"
               "  --given-names FILE use the given names in FILE, one a line, instead of the built-in list\n"
               "  --control-lists    use the control's short lists (below) instead of the rich lists\n"
               "  --rich-lists       use the rich lists, the default: %zu greetings (titles such as Prof.,\n"
               "                     Rev., Sir, Col., Herr, Dott., Shri), %zu suffixes (RN, DDS, QC, OBE),\n"
               "                     %zu particles, %zu given names; they are built in, and installed as\n"
               "                     text files in %s below the installation prefix;\n"
               "                     --greetings, --suffixes and --particles still take precedence\n"
               "  --format           format each name first as TZelbran does while it is typed (capitals,\n"
               "                     blanks, the suffix behind a comma), write the parts in that casing and\n"
               "                     add a column formatted, the whole name formatted\n"
               "  --keep-spaces      split each name as written, without collapsing runs of blanks and\n"
               "                     dropping blanks at either end\n"
               "  --help             show this help and exit\n"
               "\n"
               "Tuning: the environment variable %s=N splits blocks of lines on N threads (1 to\n"
               "%zu; by default the processor's threads, but one fewer from three on, and at most %zu). The\n"
               "output is the same for any N.\n"
               "\n"
               "Row N after the header always belongs to line N of the input (the files taken in turn):\n"
               "a blank line gives an empty row, a CR before the line end is dropped, and a line longer\n"
               "than %zu MiB is split by its first %zu MiB. Tabs and the other Unicode blanks (no-break\n"
               "space and the like) separate words as a blank does. Any other control character inside a\n"
               "part (U+0000 to U+001F and U+007F: a lone CR, a NUL) is written as a blank, so that it can\n"
               "never break a row or a field. Bytes that are not UTF-8 are replaced by U+FFFD, and one\n"
               "warning at the end gives their number. Greetings, suffixes and particles are compared\n"
               "case-insensitively by the collation of the locale in LC_ALL, LC_COLLATE or LANG, suffixes\n"
               "with their periods left out (\"Ph.D.\" is \"PhD\").\n"
               "\n"
               "The split: text in quotes or brackets is the nickname; leading greetings (\"Mr. and\n"
               "Mrs.\"), then a surname before a comma reads as \"Last, First Middle\" when a given name or\n"
               "an initial follows the comma; otherwise the first word is the first name, the last word\n"
               "with the particles in front of it (\"de la Vega\") the last name, and the words between the\n"
               "middle name. Suffix words at the end and what follows a comma make the suffix; what\n"
               "follows a slash is left out, up to the next comma. A UTF-8 byte-order mark at the start\n"
               "of an input is dropped.\n"
               "\n"
               "The control's greetings:%s\n"
               "The control's suffixes:%s\n"
               "The control's particles:%s\n"
               "\n"
               "A word list FILE may be - for standard input when the names come from FILEs. A word list\n"
               "of more than %zu MiB or %zu lines is refused.\n"
               "\n"
               "Exit status: 0 when every name was written, and also when the reader of the output went\n"
               "away early; 1 when a file cannot be read, a word list is over its limit, the CSV is not\n"
               "well-formed, or the output cannot be written; 2 for a wrong command line, when a word list\n"
               "and the names would both read standard input, and when standard input is closed and\n"
               "something would read it.\n",
               kProgram, rich[0], rich[1], rich[2], rich[3], kDataFolder, kThreadsVariable, kMostThreads, kDefaultMostThreads, kMaxLineBytes >> 20,
               kMaxLineBytes >> 20, greetings.c_str(), suffixes.c_str(), particles.c_str(), kMaxListBytes >> 20,
               kMaxListEntries);
}

// Takes the arguments from left to right, options and files in any mixture. The last setting wins:
// --control-lists --rich-lists leaves the rich lists on. No value comes back once help has been
// printed, so the caller must test for that; a wrong command line throws RunError with kExitUsage.
std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // A lone - is an input, and after -- everything is: in "-- --csv" the second argument names a
    // file. An empty argument does not start with - and so counts as an input too.
    if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
      options.Inputs.push_back({std::string(arg)});
      continue;
    }
    const ValueOption* valued = nullptr;
    // The name must be followed by the end or by =, so --columns is not taken for --column. The
    // size is compared first, which keeps the index inside the argument: --column=3 has 10
    // characters, and the one at index 8 is the =.
    for (const ValueOption& option : kValueOptions)
      if (arg.starts_with(option.Name) && (arg.size() == option.Name.size() || arg[option.Name.size()] == '='))
        valued = &option;
    if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      // Help acts as soon as it is met: arguments after it are not looked at, while a wrong one
      // before it has already thrown.
      PrintUsage(stdout);
      return std::nullopt;
    } else if (arg == "--csv") {
      options.Csv = true;
    } else if (arg == "--keep-spaces") {
      options.KeepSpaces = true;
    } else if (arg == "--format") {
      options.Format = true;
    } else if (arg == "--rich-lists") {
      options.ControlLists = false;
    } else if (arg == "--control-lists") {
      options.ControlLists = true;
    } else if (valued) {
      const std::string name(valued->Name);
      std::string value;
      // The value follows the = or is the next argument, whatever that looks like: "--column
      // --csv" asks for a column headed --csv and does not turn on CSV output.
      if (arg.size() > name.size()) {
        value = arg.substr(name.size() + 1);
      } else if (i + 1 < argc) {
        value = argv[++i];
      }
      // This one test catches both an option at the end of the line and an empty value such as
      // "--column=", so an optional that is set here never holds an empty string.
      if (value.empty()) throw RunError("option " + name + " needs " + valued->Needs, kExitUsage);
      options.*(valued->Value) = value;
    } else {
      throw RunError("unknown option " + Quoted(arg), kExitUsage);
    }
  }
  // Done after the loop, so that standard input is the default only when no input was named. The
  // options returned thus have at least one input.
  if (options.Inputs.empty()) options.Inputs.push_back({"-"});
  return options;
}

// Whether standard input is closed (the program was started with <&-).
bool StandardInputClosed() {
  // Asked once and remembered, and the moment of the first call matters: open() gives the lowest
  // free descriptor, so with standard input closed the next file opened could become descriptor 0
  // and pass for it. The first call must therefore come before any file is opened.
  static const bool closed = fcntl(STDIN_FILENO, F_GETFD) < 0 && errno == EBADF;
  return closed;
}

// Whether reading `path` reads standard input: "-", or a name of the file that standard input is
// (/dev/stdin, /proc/self/fd/0, or the file or pipe itself).
bool ReadsStandardInput(const std::string& path) {
  if (path == "-") return true;
  // With descriptor 0 closed there is no file to compare with, so its usual names are matched as
  // text.
  if (StandardInputClosed()) return path == "/dev/stdin" || path == "/proc/self/fd/0" || path == "/dev/fd/0";
  struct stat named {};
  struct stat standard {};
  // Device and inode together identify a file, whatever path or link leads to it: with "<
  // names.txt", the option "--suffixes names.txt" counts as reading standard input. A path that
  // stat cannot find gives false here.
  return stat(path.c_str(), &named) == 0 && fstat(STDIN_FILENO, &standard) == 0 &&
         named.st_dev == standard.st_dev && named.st_ino == standard.st_ino;
}

// Standard input can feed one reader only: the names or one word list. A list read from it as well
// would take the names, or find nothing left, and the run would look like one that had no names; and a
// closed one feeds none.
void CheckStandardInputReaders(const Options& options) {
  // Holds option names, not paths, in the order of kValueOptions, so readers[0] need not be the
  // first on the command line.
  std::vector<std::string> readers;
  // The value of --column is a heading and not a path; without the exclusion a column headed -
  // would count as a reader.
  for (const ValueOption& option : kValueOptions)
    if (option.Value != &Options::Column && options.*(option.Value) && ReadsStandardInput(*(options.*(option.Value))))
      readers.emplace_back(option.Name);
  // All inputs together are one reader, so naming - twice among them is no conflict.
  const bool names = std::any_of(options.Inputs.begin(), options.Inputs.end(),
                                 [](const Input& input) { return ReadsStandardInput(input.Path); });
  // This comes before the return and the conflicts below, because a single reader, which they let
  // pass, is already too many for a closed standard input.
  if (StandardInputClosed() && (names || !readers.empty()))
    throw RunError((readers.empty() ? std::string("the names") : "option " + readers[0]) +
                       " would read standard input, which is closed",
                   kExitUsage);
  if (readers.empty()) return;
  if (names)
    throw RunError("option " + readers[0] +
                       " reads standard input, and so do the names; give the list or the names as a FILE",
                   kExitUsage);
  // One list may read standard input when the names come from elsewhere. With three such lists the
  // message names the first two.
  if (readers.size() > 1)
    throw RunError("options " + readers[0] + " and " + readers[1] +
                       " both read standard input, which can give its lines to one of them only",
                   kExitUsage);
}

// The threads to split on: ZELBRAN_SPLIT_THREADS, else the processor's threads, one fewer from three on,
// and at most kDefaultMostThreads.
size_t Threads() {
  const char* asked = std::getenv(kThreadsVariable);
  // A variable that is set but empty counts as not set.
  if (asked && *asked) {
    const std::string_view text = asked;
    size_t threads = 0;
    // from_chars accepts no leading blank or sign and reports a number too big for size_t as an
    // error. It stops at the first character that is no digit, so "4x" gives 4 with the end before
    // the x, and the comparison with the text's end refuses it.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), threads);
    if (error != std::errc() || end != text.data() + text.size() || threads < 1 || threads > kMostThreads)
      throw RunError(std::string(kThreadsVariable) + " must be a number from 1 to " + std::to_string(kMostThreads) +
                         ", not " + Quoted(text),
                     kExitUsage);
    return threads;
  }
  // May be 0 when the number cannot be told, which the max below turns into one thread.
  const size_t processor = std::thread::hardware_concurrency();
  // 1 gives 1, 2 gives 2, 3 gives 2 and 8 gives 7, while 32 gives 31, cut to 16.
  return std::min(processor <= 2 ? std::max<size_t>(processor, 1) : processor - 1, kDefaultMostThreads);
}


}  // namespace zelbran_split
