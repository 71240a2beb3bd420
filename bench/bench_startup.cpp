// A player's cold start, headless: from an empty process state to the first rendered frame of the root screen,
// with a fresh data folder (a new player) and with one a previous run left (a returning player), against the
// floor of rendering that same root screen once more when it is already up.
#include <benchmark/benchmark.h>
#include "BenchSupport.h"

#include <filesystem>
#include <memory>
#include <string>

#include "app/BHAppDelegate.h"
#include "app/BHAppWindow.h"
#include "app/BHMainViewController.h"
#include "app/BHResourcesManager.h"
#include "app/BHStoryboards.h"
#include "app/GamePause.h"
#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "liveops/BHAdsParameters.h"
#include "platform/core/Log.h"
#include "platform/host/Headless.h"
#include "platform/view/Render.h"
#include "platform/view/Window.h"
#include "profile/BHProfile.h"

namespace {

namespace fs = std::filesystem;

constexpr double kScale = 2;
// Game time the start may take: the start screen's hand-over and the replace-root fade.
constexpr double kStepSeconds = 0.1;
constexpr int kMaxSteps = 100;

void resetGame() {
  BHProfile::resetShared();
  BHSoundManager::resetShared();
  BHHapticManager::resetShared();
  BHResourcesManager::resetShared();
  BHAdsParameters::resetShared();
  BHAppDelegate::resetShared();
  resetGamePauseFlags();
}

fs::path freshFolder(const std::string& name) {
  fs::path folder = fs::temp_directory_path() / ("budhaven-bench-" + name);
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// Launches the game in `app` and renders the first frame that shows the root screen; false when it never came.
bool startToFirstFrame(plat::HeadlessApp& app) {
  defineStoryboards();
  app.launch(BHAppDelegate::sharedPtr());
  for (int step = 0; step < kMaxSteps; ++step) {
    // A new player sees the intro comic over it: the root screen counts once it has appeared.
    auto root = BHAppWindow::shared().rootController();
    if (dynamic_cast<BHMainViewController*>(root.get()) && root->appearance() == plat::Appearance::Appeared) {
      auto frame = plat::Renderer::snapshot(app.window(), kScale);
      benchmark::DoNotOptimize(frame);
      return frame != nullptr;
    }
    app.advance(kStepSeconds);
  }
  return false;
}

void run(benchmark::State& state, bool existing) {
  const fs::path folder = freshFolder(existing ? "existing" : "fresh");
  if (existing) {
    resetGame();
    plat::HeadlessApp first({.dataDir = folder, .mainStoryboard = "Main"});
    startToFirstFrame(first);
  }
  for (auto _ : state) {
    state.PauseTiming();
    resetGame();
    if (!existing) fs::remove_all(folder / "defaults.sqlite");
    state.ResumeTiming();
    plat::HeadlessApp app({.dataDir = folder, .mainStoryboard = "Main"});
    if (!startToFirstFrame(app)) {
      state.SkipWithError("the root screen never came");
      break;
    }
    state.PauseTiming();
    plat::Application::shared().reset();
    state.ResumeTiming();
  }
  resetGame();
  fs::remove_all(folder);
}

void BM_ColdStartFreshDataFolder(benchmark::State& state) { run(state, false); }
void BM_ColdStartExistingDataFolder(benchmark::State& state) { run(state, true); }

void BM_RootScreenFrame(benchmark::State& state) {
  resetGame();
  const fs::path folder = freshFolder("frame");
  {
    plat::HeadlessApp app({.dataDir = folder, .mainStoryboard = "Main"});
    if (!startToFirstFrame(app)) state.SkipWithError("the root screen never came");
    for (auto _ : state) {
      app.window().setNeedsDisplay();
      benchmark::DoNotOptimize(plat::Renderer::snapshot(app.window(), kScale));
    }
    plat::Application::shared().reset();
  }
  resetGame();
  fs::remove_all(folder);
}

BENCHMARK(BM_ColdStartFreshDataFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdStartExistingDataFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RootScreenFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  plat::setStderrLogLevel(plat::LogLevel::Warning);
  return bench_support::runWithRatios(
      argc, argv,
      {{"cold start, new player, in root-screen frames", "BM_ColdStartFreshDataFolder", "BM_RootScreenFrame"},
       {"cold start, returning player, in root-screen frames", "BM_ColdStartExistingDataFolder",
        "BM_RootScreenFrame"}});
}
