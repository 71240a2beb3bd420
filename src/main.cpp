// budhaven: options, data folder, settings and saved game, then the window or a headless run.
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/BHAppDelegate.h"
#include "app/BHStoryboards.h"
#include "app/GameSettings.h"
#include "app/LaunchOptions.h"
#include "catalogue/BHConfig.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/Text.h"
#include "platform/host/Headless.h"
#include "platform/host/SdlFrontEnd.h"
#include "platform/services/SecretStore.h"
#include "platform/services/System.h"
#include "platform/view/Render.h"
#include "platform/view/Screen.h"

namespace fs = std::filesystem;

namespace {

// Exit statuses: 1 the game cannot run (data folder, display, picture), 2 a bad option or setting.
constexpr int kCannotRun = 1;
constexpr int kBadOption = 2;

void fail(const std::string& message) {
  std::fprintf(stderr, "budhaven: %s\n", plat::text::printable(message).c_str());
}

// Set by SIGTERM or SIGINT: the run ends as when the window closes, the store closed behind it.
std::atomic<bool> stopRequested{false};

// The two signals are blocked in every thread (this object is made before any thread starts) and awaited by
// one watcher, which asks the main thread to stop. A second signal while stopping ends the process at once.
class StopSignals {
 public:
  StopSignals() {
    sigemptyset(&set_);
    sigaddset(&set_, SIGTERM);
    sigaddset(&set_, SIGINT);
    pthread_sigmask(SIG_BLOCK, &set_, nullptr);
    watcher_ = std::thread([this] {
      int signal = 0;
      while (sigwait(&set_, &signal) == 0 && !done_) {
        if (stopRequested.exchange(true)) std::_Exit(128 + signal);
        plat::RunLoop::main().stop();
      }
    });
  }
  ~StopSignals() {
    done_ = true;
    pthread_kill(watcher_.native_handle(), SIGTERM);
    watcher_.join();
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  sigset_t set_{};
  std::atomic<bool> done_{false};
  std::thread watcher_;
};

// The data folder of this run. A headless run plays in a fresh temporary folder, removed at the end, unless
// --data-dir or BUDHAVEN_DATA_DIR names one: a script never touches the player's save by accident.
class DataFolder {
 public:
  explicit DataFolder(const LaunchOptions& options) {
    if (options.dataDir) {
      chosen_ = fs::path(*options.dataDir);
      return;
    }
    const char* variable = std::getenv("BUDHAVEN_DATA_DIR");
    if (!options.headless || (variable && *variable)) return;
    if (auto made = plat::makeTempFolder("budhaven-headless")) {
      chosen_ = made.value();
      temporary_ = true;
    } else {
      std::error_code ec;
      chosen_ = fs::temp_directory_path(ec) / "budhaven-headless-XXXXXX";  // claim() reports that it cannot be made
    }
  }
  ~DataFolder() {
    if (!temporary_) return;
    std::error_code ec;
    fs::remove_all(*chosen_, ec);
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  // Usable and this process's alone, or why not. Comes before anything in the folder is read.
  plat::Result<void> claim() const {
    plat::Paths::configure(chosen_);
    if (auto made = plat::Paths::ensureDataFolder(); !made) return made;
    return plat::Paths::lockDataFolder();
  }

 private:
  std::optional<fs::path> chosen_;
  bool temporary_ = false;
};

struct Screen {
  plat::Size size;
  LaunchOptions::Idiom idiom;
};

// The screen the settings ask for (the options are their defaults), checked as --screen is.
plat::Result<Screen> screenFromSettings() {
  const auto& settings = plat::Settings::shared();
  Screen screen;
  for (auto [key, side] :
       {std::pair{"screen.width", &screen.size.width}, std::pair{"screen.height", &screen.size.height}}) {
    const double value = settings.get<double>(key, NAN);
    if (!(value >= 200 && value <= 4000) || value != std::floor(value)) {
      return plat::makeError("settings",
                             std::string("the setting ") + key + " needs a whole number of points from 200 to 4000");
    }
    *side = value;
  }
  const std::string idiom = settings.get("screen.idiom", "");
  if (idiom != "phone" && idiom != "pad")
    return plat::makeError("settings", "the setting screen.idiom needs phone or pad");
  screen.idiom = idiom == "pad" ? LaunchOptions::Idiom::Pad : LaunchOptions::Idiom::Phone;
  return screen;
}

// The log, settings.json under the command line's --set, and the secrets. The screen the settings ask for, or
// why the settings cannot be used.
plat::Result<Screen> loadSettings(const LaunchOptions& options) {
  const auto& paths = plat::Paths::get();
  auto& settings = plat::Settings::shared();
  settings.declare(plat::Settings::platformKeys());
  settings.declare(gameSettingKeys());
  // A player's run opens links in the desktop's browser; tests and scripts only record them.
  settings.setDefault("services.url.launch", !options.headless);
  settings.setDefault("screen.width", options.screen.width);
  settings.setDefault("screen.height", options.screen.height);
  settings.setDefault("screen.idiom", options.idiom == LaunchOptions::Idiom::Pad ? "pad" : "phone");
  plat::openLogFile(paths.data / "log.txt");
  // A broken settings file is logged and ignored: the game starts on the defaults all the same.
  (void)settings.loadFile(paths.data / "settings.json");
  for (const auto& setting : options.settings) {
    if (auto set = settings.setFromArgument(setting); !set) return set.error();
  }
  plat::setVerboseLog(settings.get("log.verbose", false));
  plat::SecretStore::install(plat::EncryptedFileSecretStore::openDefault());
  return screenFromSettings();
}

// The saved game of the data folder. A damaged one was kept aside: the player hears of it at launch. False
// when nothing can be kept in the folder: the game never plays on in memory only.
bool openSavedGame() {
  const fs::path file = plat::Paths::get().data / "defaults.sqlite";
  auto store = std::make_shared<plat::SqliteDefaultsBackend>(file);
  plat::Defaults::installBackend(store);
  if (!store->isPersistent()) {
    fail("the saved game cannot be kept in " + file.parent_path().string() + " (see the messages above)");
    return false;
  }
  if (const auto& aside = store->movedAside()) {
    BHAppDelegate::shared().launchMessage = BHAppDelegate::savedGameKeptAsideMessage(aside->filename().string());
  }
  return true;
}

plat::HostOptions hostOptions(const LaunchOptions& options, const Screen& screen) {
  plat::HostOptions host;
  host.screen = screen.size;
  host.idiom = screen.idiom == LaunchOptions::Idiom::Pad ? plat::Idiom::Pad : plat::Idiom::Phone;
  host.seed = options.seed;
  host.start = options.startTime.value_or(plat::SystemClock().now());
  host.dataDir = plat::Paths::get().data;
  host.mainStoryboard = "Main";
  return host;
}

// What the headless host sets up from its options, for a screen known only once the settings are read.
void applyScreen(const plat::HostOptions& host) {
  plat::Screen::main().bounds = plat::Rect({0, 0}, host.screen);
  plat::Device::current().setIdiom(host.idiom);
}

plat::LaunchOptions launchOptions(const LaunchOptions& options) {
  plat::LaunchOptions launch;
  if (options.openUrl) launch.url = plat::Url::parse(*options.openUrl);
  launch.remoteNotification = options.push;
  return launch;
}

// Game time moves a frame of the window at a time until the root screen has appeared; then that frame is drawn
// as the window draws one, into a picture kept in memory. What a player waits for before the game is up, without
// a file to encode.
int playToFirstRootFrame(plat::HeadlessApp& app, double scale) {
  constexpr double kFrameSeconds = 1.0 / 60;
  constexpr double kGiveUpSeconds = 60;
  double played = 0;
  while (!BHAppDelegate::shared().rootScreenAppeared()) {
    if (stopRequested) return 0;
    if (played >= kGiveUpSeconds) {
      fail("the root screen did not appear within " + std::to_string(int(kGiveUpSeconds)) + " s of game time");
      return kCannotRun;
    }
    app.advance(kFrameSeconds);
    played += kFrameSeconds;
  }
  plat::RetainedFrame frame;
  frame.update(app.window(), scale);
  std::printf("the root screen's first frame after %.3f s of game time\n", played);
  std::fflush(stdout);  // at once: a caller may time the start up to this line
  return 0;
}

// Game time runs on the manual clock: as fast as the machine goes, and the same on every run. A signal stops it
// between steps of game time.
int runHeadlessFor(const LaunchOptions& options) {
  constexpr double kStepSeconds = 60;
  plat::HeadlessApp app(hostOptions(options, {options.screen, options.idiom}));
  // Timing the start as a player sees it: background work (the disk flushes of saved files among it) runs on
  // worker threads as in the window, not between the frames.
  if (options.firstFrame) plat::dispatch::setBackgroundMode(plat::dispatch::BackgroundMode::Threaded);
  auto screen = loadSettings(options);
  if (!screen) {
    fail(screen.error().message);
    return kBadOption;
  }
  const plat::HostOptions host = hostOptions(options, *screen);
  applyScreen(host);
  if (!openSavedGame()) return kCannotRun;
  defineStoryboards();
  app.launch(BHAppDelegate::sharedPtr(), launchOptions(options));
  app.drain();
  int status = 0;
  if (options.firstFrame) status = playToFirstRootFrame(app, host.scale);
  for (double left = options.renderPng ? options.after : options.runFor.value_or(0); left > 0 && !stopRequested;) {
    const double step = std::min(left, kStepSeconds);
    app.advance(step);
    left -= step;
  }
  if (options.renderPng && !stopRequested) {
    if (auto written = app.renderPng(*options.renderPng, host.scale); !written) {
      fail(written.error().message);
      status = kCannotRun;
    }
  }
  plat::Application::shared().terminate();
  app.drain();
  plat::finishFileWrites();  // before a temporary data folder is removed
  return status;
}

// In real time until a signal stops it.
int runHeadlessForever(const LaunchOptions& options) {
  auto screen = loadSettings(options);
  if (!screen) {
    fail(screen.error().message);
    return kBadOption;
  }
  applyScreen(hostOptions(options, *screen));
  if (options.startTime) plat::Clock::install(std::make_shared<plat::ShiftedClock>(*options.startTime));
  if (!openSavedGame()) return kCannotRun;
  defineStoryboards();
  auto& application = plat::Application::shared();
  application.setMainStoryboard("Main");
  application.launch(BHAppDelegate::sharedPtr(), launchOptions(options));
  if (!stopRequested) plat::RunLoop::main().run();
  application.terminate();
  plat::RunLoop::main().runTurn();
  plat::finishFileWrites();  // before a temporary data folder is removed
  return 0;
}

int runWindow(const LaunchOptions& options) {
  auto screen = loadSettings(options);
  if (!screen) {
    fail(screen.error().message);
    return kBadOption;
  }
  if (!openSavedGame()) return kCannotRun;
  defineStoryboards();
  // Links and mail leave for the desktop's own programs.
  plat::Application::shared().setUrlOpener(
      [](const plat::Url& url, std::function<void(bool)> done) {
        plat::UrlOpener::shared().open(url, std::move(done));
      },
      [](const plat::Url& url) { return plat::UrlOpener::shared().canOpen(url); });
  plat::SdlFrontEnd window(hostOptions(options, *screen), options.zoom.value_or(0));
  window.setStepHook([](plat::SdlFrontEnd& front) {
    if (stopRequested) front.quit();
  });
  if (window.run(BHAppDelegate::sharedPtr(), launchOptions(options)) != 0) {
    fail("cannot open the window (is a display available?); --headless runs without one");
    return kCannotRun;
  }
  return 0;
}

int run(const LaunchOptions& options) {
  const DataFolder folder(options);
  if (auto claimed = folder.claim(); !claimed) {
    fail(claimed.error().message);
    return kCannotRun;
  }
  int status = 0;
  if (!options.headless) {
    status = runWindow(options);
  } else if (options.renderPng || options.runFor || options.firstFrame) {
    status = runHeadlessFor(options);
  } else {
    status = runHeadlessForever(options);
  }
  // Closes the store cleanly, so the next start finds no write-ahead log to replay.
  plat::Defaults::installBackend(nullptr);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = LaunchOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed) {
    fail(parsed.error().message);
    std::fputs(LaunchOptions::usage().c_str(), stderr);
    return kBadOption;
  }
  const LaunchOptions& options = *parsed;
  if (options.help) {
    std::fputs(LaunchOptions::usage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    // The bundle's version, as the pause screen shows it: the one the build was made with.
    std::printf("budhaven %s (%s)\n", BHConfig::appVersion().c_str(), BHConfig::buildNumber().c_str());
    return 0;
  }
  const StopSignals signals;
  return run(options);
}
