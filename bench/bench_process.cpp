// The real executable, each against a floor run in turn: one game day of a started game fast-forwarded headless on
// disk, nobody playing, against the same day with nothing but that game's autosave (a process start of `budhaven
// --version`, then the autosave's timer for a day on the manual clock, over the same started game in a store of its
// own); and the real game in a window of an X server of its own (Xvfb), left alone for 20 seconds in a still room,
// in the weed room with its animation and in the locker room with its portal open: the share of one core it takes, the
// frames it presents and how much of the screen they send. The process starts are in bench_startup.
#include <benchmark/benchmark.h>
#include "BenchSupport.h"
#include "GameSupport.h"
#include "ProcessSupport.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <sys/resource.h>

#include "app/BHAppDelegate.h"
#include "app/BHGameWiring.h"
#include "app/BHStoryboards.h"
#include "app/NewGameAtLevel.h"
#include "backend/BHSaveLoadManager.h"
#include "catalogue/BHRoom.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/Paths.h"
#include "platform/core/RunLoop.h"
#include "platform/host/SdlFrontEnd.h"
#include "platform/services/ServicesTesting.h"
#include "platform/testing/Testing.h"
#include "platform/view/Window.h"
#include "profile/BHProfile.h"
#include "support/SdlClicks.h"
#include "support/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;

using bench_support::scratch;

// A brief run watches each room for a moment only.
const double kIdleSeconds = bench_support::briefly(20, 1);
// The idle windows' virtual screen, shown at one window pixel per point.
constexpr plat::Size kScreen{375, 667};
constexpr double kDay = 86400;
// The headless run's steps of game time.
constexpr double kStepSeconds = 60;

// The level the game day's game starts at, as `--start-level` starts it: its rooms, clients and plants running.
constexpr int kDayLevel = 20;

// The floor of a game day: a process start, then the autosave of the same started game for a day (its check every
// 30 seconds, and a save when the game changed), on a store of its own, on the manual clock in the headless run's
// steps.
void autosaveDay(benchmark::State& state, const fs::path& data) {
  if (!bench_support::run({"--version"})) state.SkipWithError("budhaven --version failed");
  wireGame();
  plat::testing::reset();
  fs::create_directories(data);
  plat::Paths::configure(data);
  plat::services::resetForTesting();
  plat::Defaults::installBackend(std::make_shared<plat::SqliteDefaultsBackend>(data / "defaults.sqlite"));
  BHProfile::resetShared();
  startNewGameAtLevel(kDayLevel);
  BHSaveLoadManager::shared().startAutosave();
  for (double left = kDay; left > 0; left -= kStepSeconds) plat::RunLoop::main().advance(kStepSeconds);
  BHSaveLoadManager::resetShared();
  plat::Defaults::installBackend(nullptr);
}

void BM_GameDayHeadless(benchmark::State& state) {
  int n = 0;
  bench_support::alternate(
      state,
      [&] {
        const fs::path data = scratch() / ("day-" + std::to_string(n));
        if (!bench_support::run({"--headless", "--data-dir", data.string(), "--start-level", std::to_string(kDayLevel),
                                 "--seed", std::to_string(n + 1), "--run-for", std::to_string(int(kDay))}))
          state.SkipWithError("the run failed");
      },
      [&] { autosaveDay(state, scratch() / ("autosave-" + std::to_string(n++))); }, true);
}
BENCHMARK(BM_GameDayHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench_support::iterations(5));

// An X display for the windows (this session's, else an Xvfb of our own), reached through SDL's X11 driver, with
// SDL's silent sound driver. One for the whole run: SDL keeps its video connection until the process ends.
class WindowDisplay {
 public:
  static bool open(benchmark::State& state) {
    static WindowDisplay display;
    if (!display.open_) {
      state.SkipWithError("no DISPLAY, and no Xvfb that starts");
      return false;
    }
    return true;
  }

 private:
  WindowDisplay() : open_(display_.open()) {}
  testing_support::TestDisplay display_;
  bool open_;
  testing_support::ScopedEnv video_{"SDL_VIDEODRIVER", "x11"};
  testing_support::ScopedEnv audio_{"SDL_AUDIODRIVER", "dummy"};
};

double processSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A returning player in `room`, with nothing waiting to open over it (bench_support::pastEveryGreeting), past the
// intro comic, on a store in a folder of its own.
void returningPlayerIn(BHRoom room, const fs::path& data, BHPortalState portal) {
  wireGame();
  plat::testing::reset();
  plat::Clock::install(nullptr);  // the window's real time, from here on
  plat::Paths::configure(data);
  plat::services::resetForTesting();
  plat::Defaults::installBackend(std::make_shared<plat::SqliteDefaultsBackend>(data / "defaults.sqlite"));
  BHProfile::resetShared();
  auto player = BHProfile::user();
  player->setNewGame(false);
  player->setLevel(BHLevel::High);
  bench_support::pastEveryGreeting(*player);
  player->setPortalState(portal);
  player->setCurrentRoom(room, false, std::nullopt);
  defineStoryboards();
}

// The real game in a window, left alone in `room` once its start and fades are over and the lesson's greeting of a
// returning player is answered, as he answers it, by a click on its close button: the share of one core this process
// takes (the game, its front end and their threads), the frames the window presents and the share of the screen each
// sends. Something over the room at any moment of the watch fails the benchmark, naming it.
void idleIn(benchmark::State& state, BHRoom room, BHPortalState portal = BHPortalState::Closed) {
  if (!WindowDisplay::open(state)) return;
  int n = 0;
  for (auto _ : state) {
    const fs::path data = scratch() / ("idle-" + std::to_string(n++));
    fs::create_directories(data);
    returningPlayerIn(room, data, portal);
    plat::SdlFrontEnd frontEnd({.screen = kScreen, .seed = 1, .dataDir = data, .mainStoryboard = "Main"}, 1);
    // Counted from the window's first frame, and again from the last moment something covered the room: on a loaded
    // machine the start alone can take seconds, and the greeting comes a second after the game is entered.
    const double kSettle = bench_support::briefly(5, 2);
    bench_support::RoomWatch watch(kSettle, kIdleSeconds);
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    struct Mark {
      Clock::time_point at;
      double cpu;
      uint64_t frames;
      uint64_t pixels;
    };
    std::optional<Mark> from;
    double used = 0, wall = 0, frames = 0, pixels = 0;
    bool over = false;
    std::weak_ptr<plat::View> clicked;
    frontEnd.setStepHook([&](plat::SdlFrontEnd& host) {
      const plat::Window* window = plat::Window::key();
      const auto now = Clock::now();
      if (!window || host.framesPainted() == 0 || !watch.due(seconds(now - started))) return;
      switch (watch.look(seconds(now - started), bench_support::whatCoversTheRoom(*window))) {
        case bench_support::RoomWatch::Phase::Settling: {
          const plat::View* bubble = window->find("tutorial.bubble");
          plat::View* close = window->find("tutorial.bubble.close");
          // Once: the bubble fades for a moment after the click, and a second click would land on the room.
          if (bubble && bubble->userInteractionEnabled() && close && close != clicked.lock().get() &&
              testing_support::pushClick(host, *close))
            clicked = close->shared_from_this();
          return;
        }
        case bench_support::RoomWatch::Phase::Started:
          from = Mark{now, processSeconds(), host.framesPainted(), host.pixelsPresented()};
          return;
        case bench_support::RoomWatch::Phase::Watching: return;
        case bench_support::RoomWatch::Phase::Over:
          used = processSeconds() - from->cpu;
          wall = seconds(now - from->at);
          frames = double(host.framesPainted() - from->frames);
          pixels = double(host.pixelsPresented() - from->pixels);
          over = true;
          host.quit();
          return;
      }
    });
    // A room that never comes clear ends the run, which then fails.
    frontEnd.setLimits({.maxSeconds = kSettle + kIdleSeconds + 60});
    frontEnd.run(BHAppDelegate::sharedPtr());
    plat::Defaults::installBackend(nullptr);
    if (!watch.covered().empty()) {
      state.SkipWithError(("the room was not left alone: " + watch.covered() + " covered it").c_str());
      return;
    }
    if (!over) {
      state.SkipWithError("the window showed no room to watch");
      return;
    }
    state.SetIterationTime(wall);
    state.counters["cpu_percent"] = 100 * used / wall;
    state.counters["frames"] = frames;
    // What a frame sends to the display, in percent of the virtual screen's pixels: its damage, not the window.
    if (frames > 0) state.counters["sent_percent"] = 100 * pixels / (frames * kScreen.width * kScreen.height);
  }
}

// Nothing moves in the backyard once it is up (no client comes to it and it hangs no holiday lights; the other
// rooms' clients walk in every few seconds): target under 0.5 % of a core and no frame.
void BM_IdleStillRoom(benchmark::State& state) { idleIn(state, BHRoom::Backyard); }
BENCHMARK(BM_IdleStillRoom)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// The weed room's backboard flashes every few seconds: target under 2 % of a core.
void BM_IdleWeedRoom(benchmark::State& state) { idleIn(state, BHRoom::Weed); }
BENCHMARK(BM_IdleWeedRoom)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// The locker room with its portal open: its three pictures turn, each in steps of a turn, eight a second, each a frame,
// on top of what the weed room draws too (a client's coming and going: his slide, his words, the door button's pulse).
// Target under 2.5 % of a core, at most twice the weed room's.
void BM_IdleLockerRoomPortal(benchmark::State& state) { idleIn(state, BHRoom::Locker, BHPortalState::Opened); }
BENCHMARK(BM_IdleLockerRoomPortal)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  const int status = bench_support::runWithRatios(
      argc, argv,
      {{"game day of a started game / a day of nothing but its autosave", "BM_GameDayHeadless",
        " (goal of the day itself, counted with callgrind and the store's commits: at most 1,500 M instructions and "
        "3,000 commits)"},
       {"backyard left alone, % of a core", "BM_IdleStillRoom", " (target: under 0.5)", false, "cpu_percent"},
       {"backyard left alone, frames presented", "BM_IdleStillRoom", "nothing moves there", false, "frames", 0},
       {"weed room left alone, % of a core", "BM_IdleWeedRoom", " (target: under 2)", false, "cpu_percent"},
       {"locker room with its portal open left alone, % of a core", "BM_IdleLockerRoomPortal",
        " (target: under 2.5, at most twice the weed room's: the portal's eight steps a second are a frame each)",
        false, "cpu_percent"}});
  std::error_code ignored;
  fs::remove_all(scratch(), ignored);
  return status;
}
