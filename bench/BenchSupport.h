#pragma once
// Runs the registered benchmarks, prints Google Benchmark's table, then one line per ratio of a measured
// benchmark to its floor. Times are compared in seconds whatever unit each benchmark reports in. A benchmark that
// alternates its work with its floor (alternate()) is named "<function>:<counter>" in a ratio.
#include <benchmark/benchmark.h>

#include "platform/core/Files.h"
#include "platform/view/View.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace bench_support {

// The floor of the screens' benchmarks: the whole tree marked and laid out again.
inline void layoutPass(plat::View& root) {
  root.setNeedsLayout();
  root.layoutIfNeeded();
}

// One scratch folder for the whole run; the program removes it before it exits.
inline const std::filesystem::path& scratch() {
  namespace fs = std::filesystem;
  static const fs::path folder = [] {
    auto made = plat::makeTempFolder("budhaven-bench");
    return made ? made.value() : fs::temp_directory_path();
  }();
  return folder;
}

// Runs `work` and then `floor` at every iteration, timing each, so that drift of the machine (the disk, the
// caches, other load) falls on both alike. Register the benchmark with UseManualTime(): its time is the work's.
// A `work` that answers a number of seconds times itself (a process timed up to a line it prints, though it
// goes on after it); the floor starts once `work` has returned.
// Counters: "work" and "floor", seconds per iteration; with `samples`, also the minimum and the median of each
// ("work_min", "work_median", ...), for slow work such as starting a process.
template <class Work, class Floor>
void alternate(benchmark::State& state, Work&& work, Floor&& floor, bool samples = false) {
  using Clock = std::chrono::steady_clock;
  auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  double workTotal = 0, floorTotal = 0;
  std::vector<double> works, floors;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    double worked = 0;
    if constexpr (std::is_same_v<decltype(work()), double>) {
      worked = work();
    } else {
      work();
      worked = seconds(Clock::now() - t0);
    }
    const auto t1 = Clock::now();
    floor();
    const double floored = seconds(Clock::now() - t1);
    workTotal += worked;
    floorTotal += floored;
    if (samples) {
      works.push_back(worked);
      floors.push_back(floored);
    }
    state.SetIterationTime(worked);
  }
  state.counters["work"] = benchmark::Counter(workTotal, benchmark::Counter::kAvgIterations);
  state.counters["floor"] = benchmark::Counter(floorTotal, benchmark::Counter::kAvgIterations);
  if (!samples || works.empty()) return;
  for (auto* list : {&works, &floors}) std::sort(list->begin(), list->end());
  state.counters["work_min"] = works.front();
  state.counters["work_median"] = works[works.size() / 2];
  state.counters["floor_min"] = floors.front();
  state.counters["floor_median"] = floors[floors.size() / 2];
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
        for (const auto& [name, counter] : run.counters)
          seconds_[run.run_name.function_name + ":" + name] = counter.value;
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
