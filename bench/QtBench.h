// The shared start of the widget benchmarks: a QApplication on the offscreen platform, repeated runs in
// random order (so that a busy machine slows every contender alike), and the ratios of the medians printed
// after the table.
#pragma once

#include "support/Headless.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>


namespace qtbench {

// A ratio to print: the time of one benchmark over that of its baseline, with the target it must meet.
struct TRatio {
  std::string Subject;
  std::string Baseline;
  double Target = 0;  // 0: shown for comparison, no target
};

// Keeps the median real time of every benchmark to print the ratios after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      if (!median && !single) continue;
      FNs[run.run_name.str()] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
    }
  }

  // Prints each ratio; returns false when one of them misses its target.
  bool PrintRatios(const std::string& title, const std::vector<TRatio>& ratios) const {
    bool met = true;
    std::printf("\n%s (median real time, same run):\n", title.c_str());
    for (const TRatio& r : ratios) {
      auto s = FNs.find(r.Subject);
      auto b = FNs.find(r.Baseline);
      if (s == FNs.end() || b == FNs.end() || b->second <= 0) continue;
      const double ratio = s->second / b->second;
      std::printf("  %-40s / %-40s = %5.2f x", r.Subject.c_str(), r.Baseline.c_str(), ratio);
      if (r.Target > 0) {
        std::printf("  (target at most %.2f x: %s)", r.Target, ratio <= r.Target ? "met" : "MISSED");
        met = met && ratio <= r.Target;
      }
      std::printf("\n");
    }
    return met;
  }

private:
  std::map<std::string, double> FNs;
};

// Runs the registered benchmarks inside a QApplication on the offscreen platform (unless the caller's
// environment names another), by default five times each in random order. Returns main's exit code.
inline int Run(int argc, char** argv, const std::string& title, const std::vector<TRatio>& ratios) {
  testing_support::PrepareHeadlessQt();
  std::vector<char*> args(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=5";
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  std::string aggregates = "--benchmark_report_aggregates_only=true";
  bool given = false;
  for (int i = 1; i < argc; ++i) given = given || std::string(argv[i]).starts_with("--benchmark_repetitions");
  if (!given) args.insert(args.begin() + 1, {repetitions.data(), interleave.data(), aggregates.data()});
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);

  QApplication app(count, args.data());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios(title, ratios);
  benchmark::Shutdown();
  return 0;
}

}  // namespace qtbench
