// Time per name of the name split over the reference corpus, next to baselines measured in the same run.
#include "ui/core/LocaleCollator.h"
#include "zelbran/NameSplit.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kCorpusArguments = "200000 20240611";
// Each benchmark runs this many times, in random order with the others (so that a busy machine slows
// every contender alike), and the medians give the ratios.
constexpr int kRepetitions = 5;

// The reference corpus, written by the peers' generator: $ZELBRAN_NAMES when it names a file, else the
// output of gen_names.py from $PEERS_DIR (or the folder configured at build time).
std::string ReadCorpusText() {
  std::string command;
  if (const char* file = std::getenv("ZELBRAN_NAMES"); file && *file) {
    command = std::string("cat '") + file + "'";
  } else {
    const char* dir = std::getenv("PEERS_DIR");
    command = std::string("python3 '") + (dir && *dir ? dir : ZELBRAN_PEERS_DIR) + "/gen_names.py' " +
              kCorpusArguments;
  }
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run: " + command);
  std::string text;
  char buffer[1 << 16];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  if (pclose(pipe) != 0 || text.empty()) throw std::runtime_error("no corpus from: " + command);
  return text;
}

struct Corpus {
  std::string Text;
  std::vector<std::string_view> Names;
  // The same names with every first word made unique (a letter counter appended), so that no memo
  // of earlier words can help.
  std::vector<std::string> FreshNames;
};

const Corpus& TheCorpus() {
  static const Corpus corpus = [] {
    Corpus c;
    c.Text = ReadCorpusText();
    std::string_view rest = c.Text;
    while (!rest.empty()) {
      size_t end = rest.find('\n');
      c.Names.push_back(rest.substr(0, end));
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    for (size_t i = 0; i < c.Names.size(); ++i) {
      std::string name(c.Names[i]);
      std::string tag;
      for (size_t n = i + 1; n > 0; n /= 26) tag.push_back(static_cast<char>('a' + n % 26));
      name.insert(std::min(name.find(' '), name.size()), tag);
      c.FreshNames.push_back(std::move(name));
    }
    return c;
  }();
  return corpus;
}

// The word lists as a default TZelbran uses them (the control's short lists), or, Rich, as the
// command-line splitter and ZelbranEdit do; both with the given names, so that every reading is on.
// en_US pins the locale.
struct Lists {
  explicit Lists(bool rich = false)
      : Greetings(rich ? zelbran::RichGreetings() : zelbran::DefaultGreetings(), Collator),
        Suffixes(zelbran::WordMatcher::IgnoringPeriods(rich ? zelbran::RichSuffixes() : zelbran::DefaultSuffixes(),
                                                       Collator)),
        Particles(rich ? zelbran::RichParticles() : zelbran::DefaultParticles(), Collator) {}
  ui::LocaleCollator Collator{"en_US"};
  zelbran::WordMatcher Greetings;
  zelbran::WordMatcher Suffixes;
  zelbran::WordMatcher Particles;
  zelbran::WordMatcher GivenNames{zelbran::DefaultGivenNames(), Collator};
  zelbran::SplitSettings Settings() const { return {true, &Greetings, &Suffixes, &Particles, &GivenNames}; }
};

void CountNames(benchmark::State& state, size_t names) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * names));
  state.counters["per_name"] = benchmark::Counter(static_cast<double>(names),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

// Baseline: copy each name into a reused string and find its first blank, which touches every byte
// once as the split must.
void BM_CopyNames(benchmark::State& state) {
  const Corpus& corpus = TheCorpus();
  std::string copy;
  for (auto _ : state) {
    for (std::string_view name : corpus.Names) {
      copy.assign(name);
      benchmark::DoNotOptimize(copy.find(' '));
      benchmark::ClobberMemory();
    }
  }
  CountNames(state, corpus.Names.size());
}
BENCHMARK(BM_CopyNames)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// Baseline: one collation key per name, of its first word; what a single locale comparison costs.
void BM_CollationKeyOfFirstWord(benchmark::State& state) {
  const Corpus& corpus = TheCorpus();
  ui::LocaleCollator collator("en_US");
  std::string key;
  for (auto _ : state) {
    for (std::string_view name : corpus.Names) {
      collator.KeyInto(name.substr(0, name.find(' ')), key);
      benchmark::DoNotOptimize(key.data());
    }
  }
  CountNames(state, corpus.Names.size());
}
BENCHMARK(BM_CollationKeyOfFirstWord)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// The split as the command-line splitter runs it: one result whose buffers are reused.
void SplitAll(benchmark::State& state, const auto& names, bool rich = false) {
  Lists lists(rich);
  const zelbran::SplitSettings settings = lists.Settings();
  zelbran::SplitResult result;
  for (auto _ : state) {
    for (const auto& name : names) {
      zelbran::Split(name, settings, result);
      benchmark::DoNotOptimize(result.Parts.LastName.data());
    }
  }
  CountNames(state, names.size());
}

// The split with nothing copied: the parts as views of the name; state.range(0) 1 for the rich lists.
void BM_SplitToViews(benchmark::State& state) {
  const Corpus& corpus = TheCorpus();
  Lists lists(state.range(0) == 1);
  const zelbran::SplitSettings settings = lists.Settings();
  std::string scratch;
  for (auto _ : state) {
    for (std::string_view name : corpus.Names) {
      zelbran::SplitViews views = zelbran::SplitToViews(name, settings, scratch);
      benchmark::DoNotOptimize(views);
    }
  }
  CountNames(state, corpus.Names.size());
}
BENCHMARK(BM_SplitToViews)->Arg(0)->Arg(1)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_Split(benchmark::State& state) { SplitAll(state, TheCorpus().Names, state.range(0) == 1); }
BENCHMARK(BM_Split)->Arg(0)->Arg(1)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_SplitFreshFirstWords(benchmark::State& state) { SplitAll(state, TheCorpus().FreshNames); }
BENCHMARK(BM_SplitFreshFirstWords)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// The split as SplitName runs it: a new result for every name.
void BM_SplitNewResult(benchmark::State& state) {
  const Corpus& corpus = TheCorpus();
  Lists lists;
  const zelbran::SplitSettings settings = lists.Settings();
  for (auto _ : state) {
    for (std::string_view name : corpus.Names) {
      zelbran::SplitResult result = zelbran::Split(name, settings);
      benchmark::DoNotOptimize(result.Parts.LastName.data());
    }
  }
  CountNames(state, corpus.Names.size());
}
BENCHMARK(BM_SplitNewResult)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// A list of state.range(1) entries of state.range(0) letters, asked about 20,000 words of that length of
// which a tenth are entries: the time per word must not grow with the entries' length or their number.
void BM_MatchLongEntries(benchmark::State& state) {
  const auto length = static_cast<size_t>(state.range(0));
  const auto count = static_cast<size_t>(state.range(1));
  std::mt19937 random(20240611);
  auto word = [&] {
    std::string w;
    for (size_t k = 0; k < length; ++k) w.push_back(static_cast<char>('a' + random() % 26));
    return w;
  };
  std::vector<std::string> entries;
  for (size_t i = 0; i < count; ++i) entries.push_back(word());
  std::vector<std::string> words;
  for (size_t i = 0; i < 20000; ++i) words.push_back(i % 10 == 0 ? entries[i * 7 % count] : word());
  const ui::LocaleCollator collator("en_US");
  const zelbran::WordMatcher matcher(entries, collator);
  for (auto _ : state)
    for (const std::string& w : words) benchmark::DoNotOptimize(matcher.Matches(w));
  CountNames(state, words.size());
}
BENCHMARK(BM_MatchLongEntries)
    ->Args({8, 200000})
    ->Args({9, 200000})
    ->Args({24, 200000})
    ->Args({9, 1000})
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

// The split of the corpus with the default suffixes and 200,000 nine-letter ones more, as a bulk user's
// long list would be: the time per name must stay that of BM_Split.
void BM_SplitLargeSuffixList(benchmark::State& state) {
  std::mt19937 random(20240611);
  std::vector<std::string> suffixes = zelbran::DefaultSuffixes();
  for (int i = 0; i < 200000; ++i) {
    std::string w;
    for (int k = 0; k < 9; ++k) w.push_back(static_cast<char>('a' + random() % 26));
    suffixes.push_back(std::move(w));
  }
  Lists lists;
  const zelbran::WordMatcher large = zelbran::WordMatcher::IgnoringPeriods(suffixes, lists.Collator);
  zelbran::SplitSettings settings = lists.Settings();
  settings.Suffixes = &large;
  zelbran::SplitResult result;
  for (auto _ : state) {
    for (std::string_view name : TheCorpus().Names) {
      zelbran::Split(name, settings, result);
      benchmark::DoNotOptimize(result.Parts.LastName.data());
    }
  }
  CountNames(state, TheCorpus().Names.size());
}
BENCHMARK(BM_SplitLargeSuffixList)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// Keeps the time per name of each benchmark, to print the ratios after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      auto it = run.counters.find("per_name");
      if (run.error_occurred || it == run.counters.end() || run.aggregate_name != "median") continue;
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      FNsPerName[name] = it->second.value * 1e9;
    }
  }

  void PrintRatios() const {
    auto ns = [&](const char* name) {
      auto it = FNsPerName.find(name);
      return it == FNsPerName.end() ? 0.0 : it->second;
    };
    const double copy = ns("BM_CopyNames");
    const double key = ns("BM_CollationKeyOfFirstWord");
    if (copy <= 0 || key <= 0) return;
    std::printf("\nPer name over %zu names of the reference corpus, medians of the same run "
                "(target: Split at most 100 ns):\n",
                TheCorpus().Names.size());
    std::printf("  (/0: the control's short lists, /1: the rich lists; the given names and every reading on)\n");
    for (const char* name : {"BM_SplitToViews/0", "BM_SplitToViews/1", "BM_Split/0", "BM_Split/1",
                             "BM_SplitFreshFirstWords", "BM_SplitNewResult"}) {
      const double split = ns(name);
      if (split <= 0) continue;
      std::printf("  %-24s %7.1f ns = %5.1f x copying the name, %4.2f x one collation key\n", name, split,
                  split / copy, split / key);
    }
    if (const double split = ns("BM_Split/0"), large = ns("BM_SplitLargeSuffixList"); split > 0 && large > 0)
      std::printf("  %-24s %7.1f ns = %5.2f x BM_Split (200,000 suffixes of 9 letters added)\n",
                  "BM_SplitLargeSuffixList", large, large / split);
    if (const double eight = ns("BM_MatchLongEntries/8/200000"); eight > 0) {
      std::printf("Per word asked of a word list (target: no growth with the entries' length or number):\n");
      for (const char* name : {"BM_MatchLongEntries/9/200000", "BM_MatchLongEntries/24/200000"})
        if (const double longer = ns(name); longer > 0)
          std::printf("  %-30s %7.1f ns = %5.2f x 200,000 entries of 8 letters\n", name, longer, longer / eight);
      if (const double small = ns("BM_MatchLongEntries/9/1000"), large = ns("BM_MatchLongEntries/9/200000");
          small > 0 && large > 0)
        std::printf("  %-30s %7.1f ns; 200,000 entries of 9 letters = %5.2f x 1,000 of them\n",
                    "BM_MatchLongEntries/9/1000", small, large / small);
    }
  }

private:
  std::map<std::string, double> FNsPerName;
};

}  // namespace

int main(int argc, char** argv) {
  // Random interleaving unless the command line says otherwise.
  std::vector<char*> args(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  argc = count;
  argv = args.data();
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  try {
    TheCorpus();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_split: %s\n", e.what());
    return 1;
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
