// The scripted player on a new game, for trying and for demonstration:
//   play [--seed N] [--to-level N] [--headless] [--moves] [--pictures DIR]
// In the window each move is shown at a pace a person can follow (game time still skips the waiting); headless
// the run goes as fast as the machine and prints each milestone (with --moves each move too). --pictures writes a
// picture of the screen at each milestone into DIR. The status is 0 when the level is reached, 1 when the player got
// stuck (with the account of the screen on standard error), 2 for a bad option.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/BHAppDelegate.h"
#include "app/BHGameWiring.h"
#include "app/BHStoryboards.h"
#include "common/Testing.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/host/Headless.h"
#include "platform/host/SdlFrontEnd.h"
#include "platform/services/ServicesTesting.h"
#include "player/Player.h"

namespace {

namespace fs = std::filesystem;

struct Options {
  uint64_t seed = 1;
  int toLevel = 10;
  bool headless = false;
  bool moves = false;
  fs::path pictures;
};

int usage(const std::string& problem) {
  std::fprintf(stderr, "play: %s\nusage: play [--seed N] [--to-level N] [--headless] [--moves] [--pictures DIR]\n",
               problem.c_str());
  return 2;
}

bool number(const std::string& text, uint64_t& out) {
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  out = std::stoull(text);
  return true;
}

class ClockTable : public player::Table {
 public:
  void wait(double seconds) override { plat::RunLoop::main().advance(seconds); }
};

// Milestones printed as they come, each with a picture when asked.
class Reporter {
 public:
  Reporter(const Options& options, std::function<void(const fs::path&)> picture)
      : folder_(options.pictures), picture_(std::move(picture)) {}
  void operator()(const std::string& milestone) {
    std::printf("%s\n", milestone.c_str());
    std::fflush(stdout);
    if (folder_.empty()) return;
    char name[32];
    std::snprintf(name, sizeof name, "%03d.png", ++count_);
    picture_(folder_ / name);
  }

 private:
  fs::path folder_;
  std::function<void(const fs::path&)> picture_;
  int count_ = 0;
};

// The game's log is kept for the end: a run that reached its level with an error logged on the way failed too.
int finish(const player::Player& player, player::Player::State state, const plat::LogCapture& log) {
  int status = 0;
  for (const auto& line : log.lines()) {
    if (line.level != plat::LogLevel::Error) continue;
    std::fprintf(stderr, "play: error logged: %s\n", line.message.c_str());
    status = 1;
  }
  if (state == player::Player::State::Reached) return status;
  std::fprintf(stderr, "play: stuck: %s\n", player.failure().c_str());
  return 1;
}

// The game as the tests wire it: the stand-ins of the phone's services and an in-memory store.
void setUpGame() {
  plat::services::resetForTesting();
  wireGame();
  defineStoryboards();
}

int playHeadless(const Options& options) {
  game::testing::reset(options.seed);
  plat::HeadlessApp app(plat::HostOptions{.seed = options.seed, .mainStoryboard = "Main"});
  setUpGame();
  Reporter report(options, [&app](const fs::path& file) {
    if (auto written = app.renderPng(file); !written)
      std::fprintf(stderr, "play: %s\n", written.error().message.c_str());
  });
  plat::LogCapture log;
  app.launch(BHAppDelegate::sharedPtr());
  app.advance(3);
  ClockTable table;
  player::Player player(
      table, {.toLevel = options.toLevel, .milestone = std::ref(report), .move = [&options](const std::string& move) {
                if (options.moves) std::printf("  %s\n", move.c_str());
              }});
  return finish(player, player.play(), log);
}

// Each touch stays this long in real time, so a person sees it; game time meanwhile runs with the frames.
constexpr double kMoveSeconds = 0.6;

int playInWindow(const Options& options) {
  game::testing::reset(options.seed);
  auto folder = plat::makeTempFolder("budhaven-play");
  if (!folder) return usage(folder.error().message);
  plat::SdlFrontEnd window(plat::HostOptions{.seed = options.seed, .dataDir = *folder, .mainStoryboard = "Main"});
  if (!window.open()) {
    std::fprintf(stderr, "play: cannot open the window (is a display available?); --headless runs without one\n");
    return 1;
  }
  // The window keeps real time; the player's waits skip game time as headless, so a manual clock drives the game.
  plat::Clock::install(std::make_shared<plat::ManualClock>());
  plat::Defaults::installBackend(std::make_shared<plat::MemoryDefaultsBackend>());
  setUpGame();
  Reporter report(options, [&window](const fs::path& file) { (void)window.screenshot(file); });
  ClockTable table;
  // Only a touch is held for the eye: a wait shows nothing new, and the next move follows on the next frame.
  bool touched = false;
  player::Player player(
      table, {.toLevel = options.toLevel, .milestone = std::ref(report), .move = [&touched](const std::string& move) {
                touched = move.starts_with("tap");
                std::printf("  %s\n", move.c_str());
              }});
  auto state = player::Player::State::Playing;
  plat::LogCapture log;
  using Steady = std::chrono::steady_clock;
  auto lastPass = Steady::now(), lastMove = Steady::now();
  window.setStepHook([&](plat::SdlFrontEnd& front) {
    const auto now = Steady::now();
    const double frame = std::min(0.1, std::chrono::duration<double>(now - lastPass).count());
    lastPass = now;
    plat::RunLoop::main().advance(frame);
    if (touched && std::chrono::duration<double>(now - lastMove).count() < kMoveSeconds) return;
    lastMove = now;
    state = player.step();
    if (state != player::Player::State::Playing) front.quit();
  });
  window.run(BHAppDelegate::sharedPtr());
  std::error_code ec;
  fs::remove_all(*folder, ec);
  if (state == player::Player::State::Playing) return 0;  // the window was closed
  return finish(player, state, log);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  const std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    uint64_t value = 0;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--moves") {
      options.moves = true;
    } else if (arg == "--seed" && hasValue && number(args[i + 1], value)) {
      options.seed = value;
      ++i;
    } else if (arg == "--to-level" && hasValue && number(args[i + 1], value) && value >= 1 && value <= 59) {
      options.toLevel = static_cast<int>(value);
      ++i;
    } else if (arg == "--pictures" && hasValue) {
      options.pictures = args[++i];
      std::error_code ec;
      fs::create_directories(options.pictures, ec);
      if (ec) return usage("cannot make " + options.pictures.string() + ": " + ec.message());
    } else {
      return usage("unknown or incomplete option \"" + arg + "\"");
    }
  }
  return options.headless ? playHeadless(options) : playInWindow(options);
}
