// The scripted player on a new game, for trying and for demonstration:
//   play [--seed N] [--to-level N] [--start-level N] [--to-room ROOM] [--headless] [--moves] [--pictures DIR]
//        [--pace SECONDS] [--paced]
// In the window each touch stays on screen --pace seconds of real time (0.6 by default, what a person can follow;
// 0 shows each move for one frame) and prints each move; game time moves only when the player waits, as headless,
// so a seed plays the same road in both. Headless the run goes as fast as the machine and prints each milestone
// (with --moves each move too). --paced lets 1 to 3 s of game time pass after each move, as a person pauses, drawn
// from the seed (the plants drink between taps), in the window as headless. --pictures writes a picture of the
// screen at each milestone into DIR. --start-level starts the new game at a level, as the game's option of that
// name does; --to-room ends the run once the player has walked into that room through its door (and served a
// client there where clients come) instead of at a level. The status is 0 when the goal is reached, 1 when the
// player got stuck (with the account of the screen on standard error), 2 for a bad option.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/BHAppDelegate.h"
#include "app/BHGameWiring.h"
#include "app/BHStoryboards.h"
#include "app/NewGameAtLevel.h"
#include "catalogue/BHLevel.h"
#include "common/Testing.h"
#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/Dispatch.h"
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
  // The level the new game starts at (none: the intro), and the room the run ends in (none: the level ends it).
  std::optional<int> startLevel;
  std::string toRoom;
  bool headless = false;
  bool moves = false;
  fs::path pictures;
  // Real time each touch stays on screen in the window.
  std::optional<double> pace;
  // Game time passes after each move, as a person pauses.
  bool paced = false;
};

// Longer than this a touch is surely a slip of the keyboard, not a pace to watch.
constexpr double kLongestPace = 60;
// Each touch stays this long in real time unless --pace says otherwise, so a person sees it.
constexpr double kDefaultPace = 0.6;

int usage(const std::string& problem) {
  std::fprintf(stderr,
               "play: %s\nusage: play [--seed N] [--to-level N] [--start-level N] [--to-room ROOM] [--headless] "
               "[--moves] [--pictures DIR] [--pace SECONDS] [--paced]\n",
               problem.c_str());
  return 2;
}

bool number(const std::string& text, uint64_t& out) {
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  out = std::stoull(text);
  return true;
}

// Seconds written as plain decimals ("0.6", "2", ".05"), from 0 to kLongestPace: no sign, exponent or unit.
bool seconds(const std::string& text, double& out) {
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out, std::chars_format::fixed);
  return error == std::errc{} && end == text.data() + text.size() && std::isfinite(out) && out >= 0 &&
         out <= kLongestPace;
}

// With --paced, a person's pause of 1 to 3 s of game time after each move, drawn from the run's seed.
std::optional<player::PlayOptions::Pause> pauseOf(const Options& options) {
  if (!options.paced) return std::nullopt;
  return player::PlayOptions::Pause{.seed = options.seed};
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

// The game as the tests wire it: the stand-ins of the phone's services and an in-memory store, on a new game at the
// level asked for.
void setUpGame(const Options& options) {
  plat::services::resetForTesting();
  wireGame();
  defineStoryboards();
  if (options.startLevel) startNewGameAtLevel(*options.startLevel);
}

player::PlayOptions playOptions(const Options& options) {
  return {.toLevel = options.toLevel, .toRoom = options.toRoom, .pause = pauseOf(options)};
}

int playHeadless(const Options& options) {
  game::testing::reset(options.seed);
  plat::HeadlessApp app(plat::HostOptions{.seed = options.seed, .mainStoryboard = "Main"});
  setUpGame(options);
  Reporter report(options, [&app](const fs::path& file) {
    if (auto written = app.renderPng(file); !written)
      std::fprintf(stderr, "play: %s\n", written.error().message.c_str());
  });
  plat::LogCapture log;
  app.launch(BHAppDelegate::sharedPtr());
  app.advance(3);
  ClockTable table;
  auto play = playOptions(options);
  play.milestone = std::ref(report);
  play.move = [&options](const std::string& move) {
    if (options.moves) std::printf("  %s\n", move.c_str());
  };
  player::Player player(table, std::move(play));
  return finish(player, player.play(), log);
}

// Game time the game runs after its launch before the player's first move, in the window as headless.
constexpr double kLaunchSeconds = 3;
// While a touch is held, the loop looks again this often, so the window answers (closing it) and the next move
// follows soon after the hold.
constexpr double kHoldSlice = 1.0 / 60;

int playInWindow(const Options& options) {
  const auto environment = game::testing::reset(options.seed);
  auto folder = plat::makeTempFolder("budhaven-play");
  if (!folder) {
    std::fprintf(stderr, "play: %s\n", folder.error().message.c_str());
    return 1;
  }
  plat::SdlFrontEnd window(plat::HostOptions{.seed = options.seed, .dataDir = *folder, .mainStoryboard = "Main"});
  if (!window.open()) {
    std::fprintf(stderr, "play: cannot open the window (is a display available?); --headless runs without one\n");
    std::error_code ec;
    fs::remove_all(*folder, ec);
    return 1;
  }
  // The window set up a player's real time; the run takes back what the headless run plays in, so that the window
  // plays the seed's own road whatever the pace and the machine: game time is a manual clock from the same instant
  // that only the player's waits move (the frames show the game between moves and never move its time), background
  // work runs in order on the main thread, and the days turn in the same zone.
  plat::Clock::install(environment.clock);
  plat::dispatch::setBackgroundMode(plat::dispatch::BackgroundMode::Deterministic);
  plat::TimeZone::setCurrent(plat::HostOptions{}.timeZone);
  plat::Defaults::installBackend(std::make_shared<plat::MemoryDefaultsBackend>());
  setUpGame(options);
  Reporter report(options, [&window](const fs::path& file) { (void)window.screenshot(file); });
  ClockTable table;
  // Only a touch is held for the eye: a wait shows nothing new, and the next move follows on the next frame.
  bool touched = false;
  auto play = playOptions(options);
  play.milestone = std::ref(report);
  play.move = [&touched](const std::string& move) {
    touched = move.starts_with("tap") || move.starts_with("drag");
    std::printf("  %s\n", move.c_str());
  };
  player::Player player(table, std::move(play));
  auto state = player::Player::State::Playing;
  plat::LogCapture log;
  using Steady = std::chrono::steady_clock;
  const double pace = options.pace.value_or(kDefaultPace);
  bool launched = false;
  std::optional<Steady::time_point> holdUntil;
  window.setStepHook([&](plat::SdlFrontEnd& front) {
    // Work posted on the main loop keeps the next pass from sleeping: the player moves on at once, not when the
    // game's next timer falls due in real time.
    plat::RunLoop::main().post([] {});
    if (!launched) {
      launched = true;
      plat::RunLoop::main().advance(kLaunchSeconds);
      return;
    }
    // The pass that drew the touch's answer starts its hold; later passes wait it out in slices.
    if (touched && !holdUntil)
      holdUntil = Steady::now() + std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(pace));
    if (holdUntil) {
      const auto left = *holdUntil - Steady::now();
      if (left > Steady::duration::zero()) {
        std::this_thread::sleep_for(std::min<Steady::duration>(
            left, std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(kHoldSlice))));
        return;
      }
      holdUntil.reset();
    }
    touched = false;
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
    } else if (arg == "--paced") {
      options.paced = true;
    } else if (arg == "--seed" && hasValue && number(args[i + 1], value)) {
      options.seed = value;
      ++i;
    } else if (arg == "--to-level" && hasValue && number(args[i + 1], value) && value >= 1 && value <= 59) {
      options.toLevel = static_cast<int>(value);
      ++i;
    } else if (arg == "--start-level" && hasValue) {
      if (!number(args[++i], value) || value > 109 || !fromRaw<BHLevel>(static_cast<int>(value)))
        return usage("--start-level takes a level number, 0 to 59 or 100 to 109, not \"" + args[i] + "\"");
      options.startLevel = static_cast<int>(value);
    } else if (arg == "--to-room" && hasValue) {
      const auto rooms = player::roomsWithDoors();
      if (std::ranges::find(rooms, args[++i]) == rooms.end()) {
        std::string names;
        for (const auto& room : rooms) names += (names.empty() ? "" : ", ") + room;
        return usage("--to-room takes a room the player walks into (" + names + "), not \"" + args[i] + "\"");
      }
      options.toRoom = args[i];
    } else if (arg == "--pace" && hasValue) {
      double pace = 0;
      if (!seconds(args[++i], pace)) {
        return usage("--pace takes the seconds each touch is held, from 0 to " + std::to_string(int(kLongestPace)) +
                     ", not \"" + args[i] + "\"");
      }
      options.pace = pace;
    } else if (arg == "--pictures" && hasValue) {
      options.pictures = args[++i];
      std::error_code ec;
      fs::create_directories(options.pictures, ec);
      if (ec) return usage("cannot make " + options.pictures.string() + ": " + ec.message());
    } else {
      return usage("unknown or incomplete option \"" + arg + "\"");
    }
  }
  // A headless run has no pace: it goes as fast as the machine.
  if (options.headless && options.pace) return usage("--pace sets the window's pace; --headless has none");
  return options.headless ? playHeadless(options) : playInWindow(options);
}
