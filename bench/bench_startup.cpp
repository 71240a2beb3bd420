// A player's start to the first rendered frame of the root screen, with a fresh data folder (a new player) and
// with one a previous run left (a returning player). Cold: a new process every time, headless, timed to the line
// it prints at that frame, against `budhaven --version` of the same build run in turn. Warm: again and again in
// this process, which keeps what the first start loaded (the picture catalogue, the fonts, Pango's maps), against
// the floor of rendering that root screen once more.
#include <benchmark/benchmark.h>
#include "BenchSupport.h"
#include "GameSupport.h"
#include "ProcessSupport.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/host/Headless.h"
#include "platform/view/Render.h"
#include "platform/view/Window.h"

namespace {

namespace fs = std::filesystem;

using bench_support::scratch;

using bench_support::kScale;
using bench_support::resetGame;

// ---- cold: a new process each time ----

void version(benchmark::State& state) {
  if (!bench_support::run({"--version"})) state.SkipWithError("budhaven --version failed");
}

// The time to the frame, or an error of the benchmark.
double toFirstFrame(benchmark::State& state, const fs::path& data) {
  const double seconds = bench_support::secondsToFirstLine(bench_support::firstFrame(data.string()));
  if (seconds < 0) state.SkipWithError("the start failed");
  return std::max(seconds, 0.0);
}

void BM_ColdStartFreshFolder(benchmark::State& state) {
  int n = 0;
  bench_support::alternate(
      state, [&] { return toFirstFrame(state, scratch() / ("fresh-" + std::to_string(n++))); }, [&] { version(state); },
      true);
}
BENCHMARK(BM_ColdStartFreshFolder)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench_support::iterations(15));

void BM_ColdStartExistingFolder(benchmark::State& state) {
  const fs::path data = scratch() / "existing";
  if (!bench_support::run(bench_support::firstFrame(data.string()))) state.SkipWithError("the first start failed");
  bench_support::alternate(
      state, [&] { return toFirstFrame(state, data); }, [&] { version(state); }, true);
}
BENCHMARK(BM_ColdStartExistingFolder)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench_support::iterations(15));

// ---- warm: in this process, again and again ----

// Launches the game in `app` and renders the first frame that shows the root screen; false when it never came.
bool startToFirstFrame(plat::HeadlessApp& app) {
  if (!bench_support::startToRootScreen(app)) return false;
  auto frame = plat::Renderer::snapshot(app.window(), kScale);
  benchmark::DoNotOptimize(frame);
  return frame != nullptr;
}

// The start alternates with the floor of the root screen it brought up, rendered once more; the game of the last
// start is put away before the next one, untimed.
void warmStart(benchmark::State& state, bool existing) {
  const fs::path folder = scratch() / (existing ? "warm-existing" : "warm-fresh");
  fs::create_directories(folder);
  std::optional<plat::HeadlessApp> app;
  auto putAway = [&] {
    if (!app) return;
    plat::Application::shared().reset();
    app.reset();
  };
  // The first start loads what the later ones find loaded, and leaves the returning player's folder.
  resetGame();
  app.emplace(plat::HostOptions{.dataDir = folder, .mainStoryboard = "Main"});
  if (!startToFirstFrame(*app)) state.SkipWithError("the first start failed");
  bench_support::alternate(
      state,
      [&] {
        putAway();
        resetGame();
        if (!existing) fs::remove_all(folder / "defaults.sqlite");
        const auto started = std::chrono::steady_clock::now();
        app.emplace(plat::HostOptions{.dataDir = folder, .mainStoryboard = "Main"});
        if (!startToFirstFrame(*app)) state.SkipWithError("the root screen never came");
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      },
      [&] {
        app->window().setNeedsDisplay();
        benchmark::DoNotOptimize(plat::Renderer::snapshot(app->window(), kScale));
      });
  putAway();
  resetGame();
}

void BM_WarmStartFreshFolder(benchmark::State& state) { warmStart(state, false); }
void BM_WarmStartExistingFolder(benchmark::State& state) { warmStart(state, true); }
BENCHMARK(BM_WarmStartFreshFolder)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench_support::iterations(10));
BENCHMARK(BM_WarmStartExistingFolder)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench_support::iterations(10));

}  // namespace

int main(int argc, char** argv) {
  plat::setStderrLogLevel(plat::LogLevel::Warning);
  const int status = bench_support::runWithRatios(
      argc, argv,
      {{"cold start, new player / --version", "BM_ColdStartFreshFolder"},
       {"cold start, returning player / --version", "BM_ColdStartExistingFolder"},
       {"warm start, new player, in root-screen frames", "BM_WarmStartFreshFolder"},
       {"warm start, returning player, in root-screen frames", "BM_WarmStartExistingFolder"}});
  std::error_code ignored;
  fs::remove_all(scratch(), ignored);
  return status;
}
