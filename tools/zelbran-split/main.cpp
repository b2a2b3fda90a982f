// zelbran-split: splits names, one a line or a CSV column, into greeting, first, middle and last name,
// suffix and nickname.
#include "Options.h"

using namespace zelbran_split;

namespace {

int Run(int argc, char** argv) {
  std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) return 0;
  CheckStandardInputReaders(*options);
  // With standard input closed, the next file opened would get its number and be taken for it.
  if (StandardInputClosed()) {
    const int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (null >= 0 && null != STDIN_FILENO) close(null);
  }
  if (options->Column && options->Column->empty())
    throw RunError("option --column needs a column NAME or number", kExitUsage);

  // Every named file is checked before anything is written, so that a mistyped name costs no output.
  // Checked, not opened: opening a named pipe would wait for its writer, and closing it again could
  // end that writer.
  for (const Input& input : options->Inputs)
    if (!input.IsStandardInput()) CheckReadable(input);

  size_t listRepairs = 0;
  auto list = [&](const std::optional<std::string>& file, const char* what, const std::vector<std::string>& control,
                  const std::vector<std::string>& rich) {
    if (file) return ReadList(*file, what, listRepairs);
    return options->ControlLists ? control : rich;
  };
  const std::vector<std::string> greetings =
      list(options->GreetingsFile, "greetings", zelbran::DefaultGreetings(), zelbran::RichGreetings());
  const std::vector<std::string> suffixes =
      list(options->SuffixesFile, "suffixes", zelbran::DefaultSuffixes(), zelbran::RichSuffixes());
  const std::vector<std::string> particles =
      list(options->ParticlesFile, "particles", zelbran::DefaultParticles(), zelbran::RichParticles());
  const std::vector<std::string> givenNames =
      list(options->GivenNamesFile, "given names", zelbran::DefaultGivenNames(), zelbran::DefaultGivenNames());

  // One collator and one matcher per list for the whole run: opening a collation costs milliseconds.
  const ui::LocaleCollator& collator = ui::LocaleCollator::Default();
  const zelbran::WordMatcher greetingMatcher(greetings, collator);
  const zelbran::WordMatcher suffixMatcher = zelbran::WordMatcher::IgnoringPeriods(suffixes, collator);
  const zelbran::WordMatcher particleMatcher(particles, collator);
  const zelbran::WordMatcher givenNameMatcher(givenNames, collator);
  const zelbran::SplitSettings settings{!options->KeepSpaces, &greetingMatcher, &suffixMatcher, &particleMatcher,
                                        &givenNameMatcher};

  Output output;
  const bool csvIn = options->Column.has_value();
  // --format: the casing's shipped lists and this run's greetings, suffixes and particles.
  zelbran::TTypingSettings format;
  if (options->Format) {
    zelbran::TCaseSettings casing = zelbran::TNameCaser::DefaultSettings();
    format.StripSpaces = !options->KeepSpaces;
    format.Greetings = greetings;
    format.Suffixes = suffixes;
    format.Particles = particles;
    format.LowerParticles = std::move(casing.LowerParticles);
    format.KnownSpellings = std::move(casing.KnownSpellings);
  }
  const zelbran::TTypingSettings* formatting = options->Format ? &format : nullptr;
  RowWriter rows(output, settings, options->Csv || csvIn, formatting);
  const WordLists lists{greetings, suffixes, particles, givenNames, collator.LocaleName(), formatting, &givenNameMatcher};
  ParallelRows parallel(output, rows, csvIn ? 1 : Threads(), lists, !options->KeepSpaces, options->Csv);
  try {
    if (!csvIn) rows.Header();
    CsvReader csv(output, rows, csvIn ? *options->Column : std::string());
    for (const Input& input : options->Inputs) {
      int fd = OpenForReading(input);
      try {
        if (csvIn)
          csv.Read(input, fd);
        else
          ReadLines(input, fd, output, parallel, &input == &options->Inputs.back());
      } catch (...) {
        if (fd != STDIN_FILENO) close(fd);
        throw;
      }
      if (fd != STDIN_FILENO) close(fd);
    }
    output.Flush();
  } catch (const RunError&) {
    // What was read before the failure is written, so the rows that did come are complete.
    try {
      output.Flush();
    } catch (...) {
    }
    rows.Warn(listRepairs);
    throw;
  }
  rows.Warn(listRepairs);
  return 0;
}


}  // namespace

int main(int argc, char** argv) {
  // Buffers of a block come from the heap, and stay with the process until it ends, rather than each
  // from a mapping of its own: unmapping memory makes every processor that ran one of the threads
  // flush its address cache, and the run would unmap a few dozen buffers at its end.
  mallopt(M_MMAP_THRESHOLD, kMostHeapBytes);
  mallopt(M_TRIM_THRESHOLD, kHeapTrimBytes);
  // A closed output pipe shows as EPIPE from write, and ends the run quietly.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    return Run(argc, argv);
  } catch (const OutputClosed&) {
    return 0;
  } catch (const RunError& e) {
    std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
    if (e.Status() == kExitUsage) std::fprintf(stderr, "Try '%s --help' for more information.\n", kProgram);
    return e.Status();
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s: out of memory\n", kProgram);
    return kExitFailure;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
    return kExitFailure;
  }
}
