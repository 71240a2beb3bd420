// What a benchmark program answers and prints for its lines, as `./x bench --brief` runs it (CI runs it last): a line
// whose benchmark ran but has no figure (a floor of nothing, a count never taken) fails the program, and so does a
// counted figure over its target; a benchmark a filter left out is only named. The benchmarks here do next to no work:
// each stands for one way a real one ends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "support/VirtualDisplay.h"

namespace {

// A work and a floor that each take a moment.
void BM_WorkOverFloor(benchmark::State& state) {
  const auto moment = [] {
    volatile int sum = 0;
    for (int i = 0; i < 1000; ++i) sum = sum + i;
  };
  bench_support::alternate(state, moment, moment);
}
BENCHMARK(BM_WorkOverFloor)->UseManualTime()->Iterations(1);

// A floor that answers no time at all: nothing to divide the work by.
void BM_FloorOfNothing(benchmark::State& state) {
  bench_support::alternate(
      state, [] { return 0.001; }, [] { return 0.0; });
}
BENCHMARK(BM_FloorOfNothing)->UseManualTime()->Iterations(1);

void BM_CouldNotRun(benchmark::State& state) {
  for (auto _ : state) state.SkipWithError("the game shows nothing to measure");
}
BENCHMARK(BM_CouldNotRun)->Iterations(1);

// Counts eight frames, none, or none at all: the count is never taken.
void BM_EightFrames(benchmark::State& state) {
  for (auto _ : state) state.counters["frames"] = 8;
}
BENCHMARK(BM_EightFrames)->Iterations(1);

void BM_NoFrames(benchmark::State& state) {
  for (auto _ : state) state.counters["frames"] = 0;
}
BENCHMARK(BM_NoFrames)->Iterations(1);

void BM_FramesNeverCounted(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
}
BENCHMARK(BM_FramesNeverCounted)->Iterations(1);

struct Case {
  const char* name;
  const char* filter;  // the benchmarks run
  bench_support::Ratio line;
  const char* printed;  // what the line says (a regular expression)
  int status;           // what the program answers
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class RatioReportTest : public ::testing::TestWithParam<Case> {};

TEST_P(RatioReportTest, TheLineIsPrintedAndAFigureNotTakenOrCountedOverItsTargetFailsTheProgram) {
  const Case& c = GetParam();
  // As ./x bench --brief runs a program.
  const testing_support::ScopedEnv brief("BUDHAVEN_BENCH_BRIEF", "1");
  std::string filter = std::string("--benchmark_filter=^") + c.filter + "/";
  std::vector<char*> argv{const_cast<char*>("bench_test"), filter.data(),
                          const_cast<char*>("--benchmark_min_time=0.001")};
  ::testing::internal::CaptureStdout();
  const int status = bench_support::runWithRatios(int(argv.size()), argv.data(), {c.line});
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_THAT(out, ::testing::ContainsRegex(c.printed));
  EXPECT_EQ(status, c.status) << "printed:\n" << out;
}

using bench_support::Ratio;

INSTANTIATE_TEST_SUITE_P(
    Lines, RatioReportTest,
    ::testing::Values(
        Case{"ARatio", "BM_WorkOverFloor", Ratio{"work / floor", "BM_WorkOverFloor"}, "work / floor: [0-9.]+\n", 0},
        Case{"AFloorOfNothing", "BM_FloorOfNothing", Ratio{"work / floor", "BM_FloorOfNothing"},
             "work / floor: n/a \\(BM_FloorOfNothing measured nothing\\)", 1},
        Case{"ALineFilteredOut", "BM_WorkOverFloor", Ratio{"work / floor", "BM_FloorOfNothing"},
             "work / floor: n/a \\(run BM_FloorOfNothing\\)", 0},
        Case{"ABenchmarkThatCouldNotRun", "BM_CouldNotRun", Ratio{"work / floor", "BM_CouldNotRun"},
             "work / floor: n/a", 1},
        Case{"ACountAtItsTarget", "BM_EightFrames", Ratio{"frames", "BM_EightFrames", "the steps", false, "frames", 8},
             "frames: 8 \\(target: at most 8, the steps\\)", 0},
        Case{"ACountOverItsTarget", "BM_EightFrames",
             Ratio{"frames", "BM_EightFrames", "the steps", false, "frames", 7},
             "frames: 8 \\(target: at most 7, the steps\\)", 1},
        Case{"ACountOfNone", "BM_NoFrames", Ratio{"frames", "BM_NoFrames", "", false, "frames", 0},
             "frames: 0 \\(target: at most 0\\)", 0},
        Case{"ACountNeverTaken", "BM_FramesNeverCounted",
             Ratio{"frames", "BM_FramesNeverCounted", "the steps", false, "frames", 8},
             "frames: n/a \\(BM_FramesNeverCounted measured nothing\\)", 1}),
    [](const ::testing::TestParamInfo<Case>& lineCase) { return std::string(lineCase.param.name); });

}  // namespace
