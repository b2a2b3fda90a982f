// Time of the name casing: a table of real names cased whole, and the word at the caret of a long text,
// each next to a baseline measured in the same run.
#include "ui/core/Utf8.h"
#include "zelbran/NameCase.h"

#include <QChar>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Each benchmark runs this many times, in random order with the others, and the medians give the ratios.
constexpr int kRepetitions = 5;

// The names of bench/data/casing-names.tsv in small letters, as a user would type them.
const std::vector<std::u32string>& SmallNames() {
  static const std::vector<std::u32string> names = [] {
    const std::filesystem::path file = std::filesystem::path(__FILE__).parent_path() / "data/casing-names.tsv";
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::vector<std::u32string> out;
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == '#' || line.rfind("name\t", 0) == 0) continue;
      std::u32string name = ui::ToCodePoints(line.substr(0, line.find('\t')));
      for (char32_t& c : name) c = QChar::toLower(c);
      out.push_back(std::move(name));
    }
    return out;
  }();
  return names;
}

void CountNames(benchmark::State& state, size_t names) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * names));
  state.counters["per_name"] = benchmark::Counter(
      static_cast<double>(names), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Baseline: each name copied and every letter given its capital, the least that a casing can do.
void BM_CapitaliseEveryLetter(benchmark::State& state) {
  const auto& names = SmallNames();
  for (auto _ : state) {
    for (const std::u32string& name : names) {
      std::u32string out(name);
      for (char32_t& c : out) c = QChar::toTitleCase(c);
      benchmark::DoNotOptimize(out.data());
    }
  }
  CountNames(state, names.size());
}
BENCHMARK(BM_CapitaliseEveryLetter)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// Every name of the table cased whole with the default lists.
void BM_CaseName(benchmark::State& state) {
  const auto& names = SmallNames();
  const zelbran::TNameCaser caser(zelbran::TNameCaser::DefaultSettings());
  for (auto _ : state)
    for (const std::u32string& name : names) benchmark::DoNotOptimize(caser.CaseName(name).data());
  CountNames(state, names.size());
}
BENCHMARK(BM_CaseName)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// A text of state.range(0) code points: names of the table one after the other, blank-separated.
std::u32string LongText(size_t length) {
  std::u32string text;
  for (size_t i = 0; text.size() < length; ++i) {
    text += SmallNames()[i % SmallNames().size()];
    text.push_back(U' ');
  }
  text.resize(length);
  text.back() = U's';
  return text;
}

// Baseline: the copy of the whole text that CaseWords gives back.
void BM_CopyLongText(benchmark::State& state) {
  const std::u32string text = LongText(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    std::u32string copy(text);
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_CopyLongText)->Arg(10000)->Arg(100000)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// The word at the caret at the end of a long text, as the typing engine asks for it at a key.
void BM_CaseWordAtTheEnd(benchmark::State& state) {
  const std::u32string text = LongText(static_cast<size_t>(state.range(0)));
  const zelbran::TNameCaser caser(zelbran::TNameCaser::DefaultSettings());
  for (auto _ : state) benchmark::DoNotOptimize(caser.CaseWords(text, text.size(), text.size()).data());
}
BENCHMARK(BM_CaseWordAtTheEnd)->Arg(10000)->Arg(100000)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

}  // namespace
