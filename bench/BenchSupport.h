#pragma once
// Runs the registered benchmarks, prints Google Benchmark's table, then one line per ratio of a measured
// benchmark to its floor. Times are compared in seconds whatever unit each benchmark reports in.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace bench_support {

// One scratch folder for the whole run; the program removes it before it exits.
inline const std::filesystem::path& scratch() {
  namespace fs = std::filesystem;
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "budhaven-bench-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    return made ? fs::path(made) : fs::temp_directory_path();
  }();
  return folder;
}

struct Ratio {
  std::string label;     // printed as "<label>: <ratio>"
  std::string measured;  // benchmark function names
  std::string floor;
  std::string note = {};  // appended after the number
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        seconds_[run.run_name.function_name] =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      }
    }
  }

  void print(const std::vector<Ratio>& ratios) const {
    for (const Ratio& r : ratios) {
      auto measured = seconds_.find(r.measured);
      auto floor = seconds_.find(r.floor);
      if (measured == seconds_.end() || floor == seconds_.end() || floor->second <= 0) {
        std::printf("%s: n/a (run %s and %s)\n", r.label.c_str(), r.measured.c_str(), r.floor.c_str());
        continue;
      }
      std::printf("%s: %.2f%s\n", r.label.c_str(), measured->second / floor->second, r.note.c_str());
    }
  }

 private:
  std::map<std::string, double> seconds_;
};

inline int runWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print(ratios);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench_support
