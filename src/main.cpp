// budhaven: options, data folder, settings and saved game, then the window or a headless run.
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <span>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/BHAppDelegate.h"
#include "app/BHStoryboards.h"
#include "app/GameSettings.h"
#include "app/LaunchOptions.h"
#include "app/NewGameAtLevel.h"
#include "catalogue/BHConfig.h"
#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Saving.h"
#include "platform/core/Settings.h"
#include "platform/core/Text.h"
#include "platform/host/Headless.h"
#include "platform/host/SdlFrontEnd.h"
#include "platform/net/Http.h"
#include "platform/services/ImageLoader.h"
#include "platform/services/SecretStore.h"
#include "platform/services/System.h"
#include "platform/view/Render.h"
#include "platform/view/Screen.h"
#include "platform/view/Window.h"

namespace fs = std::filesystem;

namespace {

// Exit statuses: 1 the game cannot run (data folder, display, picture), 2 a bad option or setting.
constexpr int kCannotRun = 1;
constexpr int kBadOption = 2;

constexpr const char* kNoWindow = "cannot open the window (is a display available?); --headless runs without one";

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
// --data-dir or BUDHAVEN_DATA_DIR names one: a script never touches the player's save by accident. Nothing is made
// before claim(): until then Paths names the folders the options ask for (the account's own for a temporary
// folder), and a start refused before it leaves no trace.
class DataFolder {
 public:
  explicit DataFolder(const LaunchOptions& options) {
    if (options.dataDir) {
      chosen_ = fs::path(*options.dataDir);
    } else {
      const char* variable = std::getenv("BUDHAVEN_DATA_DIR");
      temporary_ = options.headless && !(variable && *variable);
    }
    plat::Paths::configure(chosen_);
  }
  ~DataFolder() {
    if (!made_) return;
    std::error_code ec;
    fs::remove_all(*made_, ec);
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  // Usable and this process's alone, or why not. Comes before anything in the folder is read.
  plat::Result<void> claim() {
    if (temporary_) {
      auto made = plat::makeTempFolder("budhaven-headless");
      if (!made) return made.error();
      made_ = made.value();
      plat::Paths::configure(made_);
    }
    if (auto usable = plat::Paths::ensureDataFolder(); !usable) return usable;
    return plat::Paths::lockDataFolder();
  }

 private:
  std::optional<fs::path> chosen_;
  bool temporary_ = false;
  std::optional<fs::path> made_;  // the temporary folder, removed at the end
};

struct Screen {
  plat::Size size;
  LaunchOptions::Idiom idiom;
};

// The screen the options ask for, as the value of a screen setting.
plat::Value screenDefault(const LaunchOptions& options, std::string_view key) {
  // Whole numbers (--screen takes no other), read back as doubles all the same.
  if (key == "screen.width") return plat::Value(int64_t(options.screen.width));
  if (key == "screen.height") return plat::Value(int64_t(options.screen.height));
  return plat::Value(options.idiom == LaunchOptions::Idiom::Pad ? "pad" : "phone");
}

constexpr std::string_view kScreenKeys[] = {"screen.width", "screen.height", "screen.idiom"};

// What is wrong with `value` for the screen setting `key`, checked as --screen is; nothing when it is usable.
std::optional<std::string> screenValueProblem(std::string_view key, const std::optional<plat::Value>& value) {
  if (key == "screen.idiom") {
    const auto* idiom = value ? value->getIf<std::string>() : nullptr;
    if (idiom && (*idiom == "phone" || *idiom == "pad")) return std::nullopt;
    return "the setting screen.idiom needs phone or pad";
  }
  const double side = value ? value->bridged<double>().value_or(NAN) : NAN;
  if (side >= 200 && side <= 4000 && side == std::floor(side)) return std::nullopt;
  return "the setting " + std::string(key) + " needs a whole number of points from 200 to 4000";
}

// The same of the screen setting as it stands. Read without Settings::get, whose own warning about a value of
// another type would be a second message.
std::optional<std::string> screenSettingProblem(std::string_view key) {
  return screenValueProblem(key, plat::Settings::shared().value(key));
}

// The screen the settings ask for (the options are their defaults), each value checked as --screen is.
plat::Result<Screen> screenFromSettings() {
  for (std::string_view key : kScreenKeys) {
    if (auto problem = screenSettingProblem(key)) return plat::makeError("settings", *problem);
  }
  const auto& settings = plat::Settings::shared();
  const std::string idiom = settings.get("screen.idiom", "");
  return Screen{{settings.get<double>("screen.width", 0), settings.get<double>("screen.height", 0)},
                idiom == "pad" ? LaunchOptions::Idiom::Pad : LaunchOptions::Idiom::Phone};
}

// The keys this game reads: what is checked against them (a kind, a typo) needs them declared first. A headless
// host starts the platform afresh, as a test does, declarations and all: they are declared again after it.
void declareSettings() {
  auto& settings = plat::Settings::shared();
  settings.declare(plat::Settings::platformKeys());
  settings.declare(gameSettingKeys());
}

// The log, settings.json under the command line's --set, and the secrets. The screen the settings ask for, or
// why the settings cannot be used.
plat::Result<Screen> loadSettings(const LaunchOptions& options) {
  const auto& paths = plat::Paths::get();
  auto& settings = plat::Settings::shared();
  declareSettings();
  // A player's run opens links in the desktop's browser; tests and scripts only record them.
  settings.setDefault("services.url.launch", !options.headless);
  settings.setDefault("login.autoEnter", options.headless);
  settings.setDefault("screen.width", options.screen.width);
  settings.setDefault("screen.height", options.screen.height);
  settings.setDefault("screen.idiom", options.idiom == LaunchOptions::Idiom::Pad ? "pad" : "phone");
  plat::openLogFile(paths.data / "log.txt");
  // A broken settings file is logged and ignored: the game starts on the defaults all the same. So does a bad
  // screen value in it, as any bad value of the file does, with one warning; the command line's come after,
  // checked before the run began (checkArguments).
  (void)settings.loadFile(paths.data / "settings.json");
  for (std::string_view key : kScreenKeys) {
    if (auto problem = screenSettingProblem(key)) {
      const plat::Value builtIn = screenDefault(options, key);
      plat::logWarning("settings file " + (paths.data / "settings.json").string() + ": " + *problem + "; using " +
                       builtIn.debugDescription());
      settings.set(key, builtIn);  // above the file, below the command line's --set
    }
  }
  for (const auto& setting : options.settings) {
    if (auto set = settings.setFromArgument(setting); !set) return set.error();
  }
  plat::setVerboseLog(settings.get("log.verbose", false));
  plat::SecretStore::install(plat::EncryptedFileSecretStore::openDefault());
  return screenFromSettings();
}

constexpr std::string_view kStoreCompanions[] = {"-wal", "-shm", "-journal"};

// A save, or one of its journal files, that is not a regular file is kept aside as a damaged save before SQLite
// sees it: through a symbolic link SQLite would read and write a file outside the data folder, a named pipe would
// hang the start, and a folder would make the intact save look unreadable (a "-wal") or refuse every write (a
// "-shm"). The kept name of the save itself when it was one.
std::optional<fs::path> keepIrregularSaveAside(const fs::path& file) {
  // The kept name, when `name` was not a regular file and has been moved aside.
  auto keepAside = [](const fs::path& name, std::span<const std::string_view> companions) -> std::optional<fs::path> {
    const std::optional<std::string> why = plat::notARegularFile(name);
    if (!why) return std::nullopt;
    auto aside = plat::moveAside(name, "corrupt", companions);
    if (!aside) {
      plat::logError("defaults: " + name.string() + " is unusable (" + *why + ") and cannot be moved aside (" +
                     aside.error().message + ")");
      return std::nullopt;
    }
    plat::logError("defaults: " + name.string() + " is unusable (" + *why + "); it was kept as " +
                   aside->filename().string());
    return *aside;
  };
  if (auto aside = keepAside(file, kStoreCompanions)) return *aside;
  for (std::string_view suffix : kStoreCompanions) keepAside(fs::path(file.string() + std::string(suffix)), {});
  return std::nullopt;
}

fs::path savedGameFile() { return plat::Paths::get().data / "defaults.sqlite"; }

// Set once the saved game is open and the game plays on it: a start refused before then played nothing.
bool gamePlayed = false;

// The saved game of the data folder. A damaged one was kept aside: the player hears of it at launch. False
// when nothing can be kept in the folder: the game never plays on in memory only.
bool openSavedGame(const LaunchOptions& options) {
  const fs::path file = savedGameFile();
  std::error_code absent;
  const bool newFolder = !fs::exists(file, absent);
  const std::optional<fs::path> irregularAside = keepIrregularSaveAside(file);
  // A save this account may not read and write (another owner, a read-only file) is refused here, in this
  // program's words: the store would fall back to memory, which the game never plays on.
  if (std::error_code ec; fs::exists(file, ec) && ::access(file.c_str(), R_OK | W_OK) != 0) {
    const int err = errno;
    fail("the saved game " + file.string() + " cannot be read and written (" + std::strerror(err) +
         "), so the game does not start");
    return false;
  }
  auto store = std::make_shared<plat::SqliteDefaultsBackend>(file);
  plat::Defaults::installBackend(store);
  if (!store->isPersistent()) {
    fail("the saved game cannot be kept in " + file.parent_path().string() +
         " (see the messages above), so the game does not start");
    return false;
  }
  gamePlayed = true;
  if (const auto& aside = store->movedAside() ? store->movedAside() : irregularAside) {
    // Nothing has written to the fresh store yet: the game's own values in it are the ones carried over.
    const bool recovered = !store->load(plat::Bundle::main().identifier()).empty();
    auto& message = BHAppDelegate::shared().launchMessage;
    message = BHAppDelegate::savedGameKeptAsideMessage(aside->filename().string(), recovered);
    // The log gets the words without the screen's invisible line-break points.
    std::string plain = *message;
    constexpr std::string_view kBreak = BHAppDelegate::kFileNameBreak;
    for (size_t at; (at = plain.find(kBreak)) != std::string::npos;) plain.erase(at, kBreak.size());
    plat::logWarning("start: the player is told: " + plain);
  }
  // A folder holding a save is left alone, and the run says so: the game played on is not the one asked for.
  if (options.startLevel && newFolder) startNewGameAtLevel(*options.startLevel);
  if (options.startLevel && !newFolder) {
    plat::logWarning("start: --start-level " + std::to_string(*options.startLevel) +
                     " is ignored: " + file.parent_path().string() + " holds a saved game, which goes on as it was");
  }
  return true;
}

// A write refused (a full disk) and not made since, by the store or of a file beside it (scores, notifications,
// secrets), left what it was to hold in memory only: it ends with the process, and neither the player nor a script
// may take the run for a saved one. Writes made again took the refused ones with them: nothing is lost. Asked
// once the store is closed and the last file writes were tried, so nothing is written after the verdict; the
// files that stayed unwritten are named with their folders (the key of the secrets lives in the config folder) and
// what they hold. Play is lost only with the saved game itself, and only once the game was played.
int checkSaved(int status) {
  const std::vector<plat::Saving::Unwritten> unwritten = plat::Saving::unwritten();
  if (unwritten.empty()) return status;
  bool savedGame = false;
  std::string what;
  for (const auto& [file, holds] : unwritten) {
    savedGame = savedGame || file == savedGameFile();
    what += (what.empty() ? "" : ", ") + file.filename().string() + " in " + file.parent_path().string() +
            (holds.empty() ? "" : " (" + holds + ")");
  }
  std::string lost = "what was played after the first failed write is lost";
  if (!gamePlayed) {
    lost = "the game did not start, so nothing was played";
  } else if (!savedGame) {
    lost = std::string(unwritten.size() == 1 ? "what changed in it" : "what changed in them") +
           " after the first failed write is lost, but the saved game holds everything played";
  }
  fail((savedGame ? "the game could not be saved: " : "") + what +
       " stayed unwritten (is the disk full? see log.txt in " + plat::Paths::get().data.string() + "); " + lost);
  return status == 0 ? kCannotRun : status;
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
  // A web link comes as the system hands over a web page (a friend invite); any other as a link opened.
  if (auto url = options.openUrl ? plat::Url::parse(*options.openUrl) : std::nullopt; url && url->scheme == "https") {
    launch.userActivity = plat::UserActivity{.type = plat::UserActivity::BrowsingWeb, .webpageUrl = url};
  } else {
    launch.url = url;
  }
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
  // Only a run that draws has anyone to show the views' own animations to.
  plat::Window::setScreenShown(options.renderPng || options.firstFrame);
  if (!openSavedGame(options)) return kCannotRun;
  // The host starts as the tests do, on a scripted network with pictures kept in memory: the game reaches the
  // network (backend.baseUrl, net.caFile) and keeps the pictures it downloads as the window does.
  plat::HttpClient::installShared(nullptr);
  plat::ImageLoader::useDiskFolder(plat::Paths::get().cache / "images");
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
  plat::Window::setScreenShown(false);
  if (options.startTime) plat::Clock::install(std::make_shared<plat::ShiftedClock>(*options.startTime));
  if (options.seed) plat::Random::install(std::make_shared<plat::Pcg32>(*options.seed));
  if (!openSavedGame(options)) return kCannotRun;
  defineStoryboards();
  auto& application = plat::Application::shared();
  application.setMainStoryboard("Main");
  application.launch(BHAppDelegate::sharedPtr(), launchOptions(options));
  if (!stopRequested) plat::RunLoop::main().run();
  application.terminate();
  plat::RunLoop::main().runTurn();
  return 0;
}

int runWindow(const LaunchOptions& options) {
  auto screen = loadSettings(options);
  if (!screen) {
    fail(screen.error().message);
    return kBadOption;
  }
  // The window first: a start that cannot show anything leaves the save as it is, so a damaged one is kept
  // aside, and the player told, by the start that can show it.
  plat::SdlFrontEnd window(hostOptions(options, *screen), options.zoom.value_or(0));
  if (!window.open()) {
    fail(kNoWindow);
    return kCannotRun;
  }
  if (!openSavedGame(options)) return kCannotRun;
  defineStoryboards();
  // Links and mail leave for the desktop's own programs.
  plat::Application::shared().setUrlOpener(
      [](const plat::Url& url, std::function<void(bool)> done) {
        plat::UrlOpener::shared().open(url, std::move(done));
      },
      [](const plat::Url& url) { return plat::UrlOpener::shared().canOpen(url); });
  window.setStepHook([](plat::SdlFrontEnd& front) {
    if (stopRequested) front.quit();
  });
  window.run(BHAppDelegate::sharedPtr(), launchOptions(options));
  return 0;
}

// Whether `file` is `folder` or inside it, both taken with their links resolved.
bool within(const fs::path& file, const fs::path& folder) {
  std::error_code ec;
  const fs::path base = fs::weakly_canonical(folder, ec);
  if (ec) return false;
  const fs::path relative = file.lexically_relative(base);
  return !relative.empty() && *relative.begin() != "..";
}

// A picture never takes the place of what the game keeps or of anything that is not a picture: in the data,
// cache and config folders only a .png name is taken, and an existing file must be a PNG picture. The picture
// is written beside the target and renamed over it, so a link in its place is replaced, never followed.
plat::Result<void> checkPicturePath(const fs::path& picture) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(picture, ec);
  const fs::path resolved = fs::weakly_canonical(absolute.parent_path(), ec) / absolute.filename();
  const auto& paths = plat::Paths::get();
  auto refuse = [&](const std::string& why) {
    return plat::makeError("options", "--render-png will not write " + picture.string() + ": " + why);
  };
  if (picture.extension() != ".png") {
    for (const fs::path& folder : {paths.data, paths.cache, paths.config}) {
      if (within(resolved, folder)) return refuse("it is among the game's own files in " + folder.string());
    }
  }
  const fs::file_status status = fs::symlink_status(absolute, ec);
  if (status.type() == fs::file_type::not_found) return {};
  char signature[8] = {};
  if (fs::is_regular_file(status)) std::ifstream(absolute, std::ios::binary).read(signature, sizeof signature);
  if (std::string_view(signature, sizeof signature) != std::string_view("\x89PNG\r\n\x1a\n", 8)) {
    return refuse("it exists and is not a PNG picture");
  }
  return {};
}

// A headless run without --seed draws its numbers afresh, as the window does: ids it makes (the game's, the
// analytics user's) differ from run to run.
LaunchOptions withSeed(LaunchOptions options) {
  if (options.headless && !options.seed) {
    std::random_device device;
    options.seed = (uint64_t{device()} << 32 | device()) & uint64_t{INT64_MAX};
  }
  return options;
}

// The command line's settings and picture, refused as a bad option is before anything of the run is made: a
// start refused for its input leaves no data folder, lock or log behind. Only what lives in the data folder (its
// settings.json) waits for the folder.
plat::Result<void> checkArguments(const LaunchOptions& options) {
  declareSettings();
  for (const auto& setting : options.settings) {
    auto read = plat::Settings::shared().readArgument(setting);
    if (!read) return read.error();
    if (std::find(std::begin(kScreenKeys), std::end(kScreenKeys), read->key) == std::end(kScreenKeys)) continue;
    if (auto problem = screenValueProblem(read->key, read->value)) return plat::makeError("settings", *problem);
  }
  if (options.renderPng) return checkPicturePath(*options.renderPng);
  return {};
}

int run(const LaunchOptions& options) {
  DataFolder folder(options);
  if (auto usable = checkArguments(options); !usable) {
    fail(usable.error().message);
    return kBadOption;
  }
  // A start that cannot show its window leaves the data folder as it is: not even the lock or the log is made.
  if (!options.headless && !plat::SdlFrontEnd::displayAvailable()) {
    fail(kNoWindow);
    return kCannotRun;
  }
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
  // No thread of the game runs on into exit, where the libraries' own clean-up (TLS among them) would pull what
  // it uses from under it: the network's worker ends first, so that a background task waiting on a request
  // returns, then the background workers.
  plat::HttpClient::stopShared();
  plat::dispatch::stopBackground();
  // Closes the store cleanly, so the next start finds no write-ahead log to replay; the room its log took on a full
  // disk may take the files refused beside it, tried a last time before a temporary data folder is removed.
  plat::Defaults::installBackend(nullptr);
  plat::finishFileWrites();
  return checkSaved(status);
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
  return run(withSeed(options));
}
