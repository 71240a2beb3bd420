// The real executable as a player starts it, each against `budhaven --version` of the same build run in turn:
// from the process start to the first rendered frame of the root screen (headless, drawn as the window draws a
// frame, no picture written; timed to the line the program prints then) with a fresh data folder and with one
// a previous run left; one game day fast-forwarded
// headless on disk; and the share of one core the window takes while left alone for 20 seconds in an X server of its
// own (Xvfb): the game's window as a returning player first sees it, and the front end alone over a still screen.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include "BenchSupport.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>

#include "platform/core/Defaults.h"
#include "platform/core/RunLoop.h"
#include "platform/host/SdlFrontEnd.h"
#include "platform/view/Controls.h"
#include "platform/view/Label.h"
#include "platform/view/ViewController.h"
#include "platform/view/Window.h"
#include "profile/BHProfile.h"
#include "support/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;

using bench_support::scratch;

constexpr double kIdleSeconds = 20;

// The program's output goes to `output` when it is a descriptor, else nowhere.
pid_t spawn(const std::vector<std::string>& args, int output = -1) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(BUDHAVEN_EXE));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (output >= 0) {
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, BUDHAVEN_EXE, &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

bool endedWell(pid_t pid) {
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// True when the program ran and ended with 0.
bool run(const std::vector<std::string>& args) { return endedWell(spawn(args)); }

// Seconds from the start of the program to the end of the first line it prints (the first frame of the root
// screen); what it does after (closing the store) is waited for but not timed. Negative when it failed.
double secondsToFirstLine(const std::vector<std::string>& args) {
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return -1;
  const auto started = std::chrono::steady_clock::now();
  const pid_t pid = spawn(args, pipeEnds[1]);
  close(pipeEnds[1]);
  double seconds = -1;
  char c = 0;
  while (read(pipeEnds[0], &c, 1) == 1) {
    if (c == '\n') {
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      break;
    }
  }
  close(pipeEnds[0]);
  return endedWell(pid) ? seconds : -1;
}

void version(benchmark::State& state) {
  if (!run({"--version"})) state.SkipWithError("budhaven --version failed");
}

std::vector<std::string> firstFrame(const fs::path& data) {
  return {"--headless", "--data-dir", data.string(), "--first-frame"};
}

// The time to the frame, or an error of the benchmark.
double toFirstFrame(benchmark::State& state, const fs::path& data) {
  const double seconds = secondsToFirstLine(firstFrame(data));
  if (seconds < 0) state.SkipWithError("the start failed");
  return std::max(seconds, 0.0);
}

void BM_StartToRootFrameFreshFolder(benchmark::State& state) {
  int n = 0;
  bench_support::alternate(
      state, [&] { return toFirstFrame(state, scratch() / ("fresh-" + std::to_string(n++))); }, [&] { version(state); },
      true);
}
BENCHMARK(BM_StartToRootFrameFreshFolder)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_StartToRootFrameExistingFolder(benchmark::State& state) {
  const fs::path data = scratch() / "existing";
  if (!run(firstFrame(data))) state.SkipWithError("the first start failed");
  bench_support::alternate(
      state, [&] { return toFirstFrame(state, data); }, [&] { version(state); }, true);
}
BENCHMARK(BM_StartToRootFrameExistingFolder)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_GameDayHeadless(benchmark::State& state) {
  int n = 0;
  bench_support::alternate(
      state,
      [&] {
        const fs::path data = scratch() / ("day-" + std::to_string(n++));
        if (!run({"--headless", "--data-dir", data.string(), "--run-for", "86400"}))
          state.SkipWithError("the run failed");
      },
      [&] { version(state); }, true);
}
BENCHMARK(BM_GameDayHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Processor time (user and system) a process used so far, in seconds.
double cpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  const auto close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string skip;
  for (int i = 3; i < 14; ++i) fields >> skip;  // state ... cmajflt
  double user = 0, system = 0;
  fields >> user >> system;
  return (user + system) / double(sysconf(_SC_CLK_TCK));
}

// A data folder of a player past the intro comic, whose panels animate until they are tapped.
void returningPlayer(const fs::path& data) {
  run(firstFrame(data));
  plat::Defaults::installBackend(std::make_shared<plat::SqliteDefaultsBackend>(data / "defaults.sqlite"));
  BHProfile::user()->setNewGame(false);
  BHProfile::resetShared();
  plat::Defaults::installBackend(nullptr);
}

// An X display for a window (this session's, else an Xvfb of our own), reached through SDL's X11 driver.
class WindowDisplay {
 public:
  bool open(benchmark::State& state) {
    if (!display_.open()) {
      state.SkipWithError("no DISPLAY, and no Xvfb that starts");
      return false;
    }
    video_.emplace("SDL_VIDEODRIVER", "x11");
    return true;
  }

 private:
  testing_support::TestDisplay display_;
  std::optional<testing_support::ScopedEnv> video_;
};

// The game's window as a returning player first sees it (the day's gift on offer, its panel animating), left
// alone: what share of one core it takes.
void BM_IdleWindowCpu(benchmark::State& state) {
  WindowDisplay display;
  if (!display.open(state)) return;
  const fs::path data = scratch() / "window";
  returningPlayer(data);
  for (auto _ : state) {
    const pid_t pid = spawn({"--data-dir", data.string()});
    if (pid <= 0) {
      state.SkipWithError("the window did not start");
      break;
    }
    std::this_thread::sleep_for(std::chrono::seconds(5));  // the start and its fades are over
    const double before = cpuSeconds(pid);
    const auto started = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(kIdleSeconds));
    const double used = cpuSeconds(pid) - before;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    state.SetIterationTime(wall);
    state.counters["cpu_percent"] = 100 * used / wall;
  }
}
BENCHMARK(BM_IdleWindowCpu)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// A screen with nothing animating, and a timer of the game's plant tick (every 0.15 s) that changes nothing.
class StillDelegate : public plat::ApplicationDelegate {
 public:
  bool didFinishLaunching(const plat::LaunchOptions&) override {
    auto root = std::make_shared<plat::ViewController>();
    root->view().setBackgroundColor(plat::Color::rgb255(30, 40, 60));
    for (int i = 0; i < 12; ++i) {
      auto button = std::make_shared<plat::Button>(plat::Rect(20 + (i % 3) * 110, 80 + (i / 3) * 90, 100, 70));
      button->setTitle("Item " + std::to_string(i));
      button->setBackgroundColor(plat::Color::rgb255(40, 160, 90));
      root->view().addSubview(button);
    }
    window = std::make_shared<plat::Window>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    tick = plat::Timer::schedule(0.15, true, [](plat::Timer&) {});
    return true;
  }
  std::shared_ptr<plat::Timer> tick;
};

double processSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The window's front end itself, in this process, over a still screen: what its waiting costs.
void BM_IdleFrontEndCpu(benchmark::State& state) {
  WindowDisplay display;
  if (!display.open(state)) return;
  for (auto _ : state) {
    auto delegate = std::make_shared<StillDelegate>();
    plat::SdlFrontEnd frontEnd({.screen = {375, 667}, .seed = 1, .dataDir = scratch() / "front-end"}, 1);
    constexpr double kSettle = 3;
    const auto started = std::chrono::steady_clock::now();
    std::optional<std::pair<std::chrono::steady_clock::time_point, double>> from;
    double used = 0, wall = 0;
    frontEnd.setStepHook([&](plat::SdlFrontEnd& host) {
      const auto now = std::chrono::steady_clock::now();
      const double since = std::chrono::duration<double>(now - started).count();
      if (!from && since >= kSettle) from.emplace(now, processSeconds());
      if (from && since >= kSettle + kIdleSeconds) {
        used = processSeconds() - from->second;
        wall = std::chrono::duration<double>(now - from->first).count();
        host.quit();
      }
    });
    frontEnd.run(delegate);
    delegate->tick->invalidate();
    state.SetIterationTime(wall);
    state.counters["cpu_percent"] = wall > 0 ? 100 * used / wall : 0;
  }
}
BENCHMARK(BM_IdleFrontEndCpu)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  const int status = bench_support::runWithRatios(
      argc, argv,
      {{"start to root frame, fresh folder / --version, minimum", "BM_StartToRootFrameFreshFolder:work_min",
        "BM_StartToRootFrameFreshFolder:floor_min", " (target: at most 1.5)"},
       {"start to root frame, fresh folder / --version, median", "BM_StartToRootFrameFreshFolder:work_median",
        "BM_StartToRootFrameFreshFolder:floor_median", " (target: at most 1.5)"},
       {"start to root frame, existing folder / --version, minimum", "BM_StartToRootFrameExistingFolder:work_min",
        "BM_StartToRootFrameExistingFolder:floor_min", " (target: at most 1.5)"},
       {"start to root frame, existing folder / --version, median", "BM_StartToRootFrameExistingFolder:work_median",
        "BM_StartToRootFrameExistingFolder:floor_median", " (target: at most 1.5)"}});
  std::error_code ignored;
  fs::remove_all(scratch(), ignored);
  return status;
}
