// budhaven: options, data folder, settings and saved game, then the window or a headless run.
#include <cstdio>
#include <string>
#include <vector>

#include "app/BHAppDelegate.h"
#include "app/BHStoryboards.h"
#include "app/LaunchOptions.h"
#include "platform/core/Defaults.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/Strings.h"
#include "platform/host/Headless.h"
#include "platform/host/SdlFrontEnd.h"
#include "platform/services/SecretStore.h"
#include "platform/services/System.h"

namespace {

// The data folder exists (or the error is logged); true when it does.
bool prepareDataFolder(const LaunchOptions& options) {
  plat::Paths::configure(options.dataDir);
  if (auto made = plat::Paths::ensureDataFolder(); !made) {
    plat::logError(made.error().message);
    return false;
  }
  return true;
}

// The log, settings.json under the command line's --set, the screen the interface scales to, and the secrets.
bool loadSettings(const LaunchOptions& options, bool folderReady) {
  const auto& paths = plat::Paths::get();
  auto& settings = plat::Settings::shared();
  // A player's run opens links in the desktop's browser; tests and scripts only record them.
  settings.setDefault("services.url.launch", !options.headless);
  settings.setDefault("screen.width", options.screen.width);
  settings.setDefault("screen.height", options.screen.height);
  settings.setDefault("screen.idiom", options.idiom == LaunchOptions::Idiom::Pad ? "pad" : "phone");
  if (folderReady) {
    plat::openLogFile(paths.data / "log.txt");
    // A broken settings file is logged and ignored: the game starts on the defaults all the same.
    (void)settings.loadFile(paths.data / "settings.json");
  }
  for (const auto& setting : options.settings) {
    if (auto set = settings.setFromArgument(setting); !set) {
      std::fprintf(stderr, "budhaven: %s\n", set.error().message.c_str());
      return false;
    }
  }
  plat::SecretStore::install(plat::EncryptedFileSecretStore::openDefault());
  return true;
}

plat::HostOptions hostOptions(const LaunchOptions& options) {
  plat::HostOptions host;
  host.screen = options.screen;
  host.idiom = options.idiom == LaunchOptions::Idiom::Pad ? plat::Idiom::Pad : plat::Idiom::Phone;
  host.seed = options.seed;
  host.mainStoryboard = "Main";
  return host;
}

plat::LaunchOptions launchOptions(const LaunchOptions& options) {
  plat::LaunchOptions launch;
  if (options.openUrl) launch.url = plat::Url::parse(*options.openUrl);
  launch.remoteNotification = options.push;
  return launch;
}

void warnIfNotKept() {
  if (!plat::Defaults::standard().isPersistent()) plat::logError(plat::Localizer::shared().text("storage_unavailable"));
}

// Game time runs on the manual clock: as fast as the machine goes, and the same on every run.
int runHeadlessFor(const LaunchOptions& options) {
  const bool folderReady = prepareDataFolder(options);
  plat::HostOptions host = hostOptions(options);
  host.dataDir = plat::Paths::get().data;
  plat::HeadlessApp app(host);
  if (!loadSettings(options, folderReady)) return 2;
  warnIfNotKept();
  defineStoryboards();
  app.launch(BHAppDelegate::sharedPtr(), launchOptions(options));
  app.drain();
  int status = 0;
  if (options.renderPng) {
    app.advance(options.after);
    if (auto written = app.renderPng(*options.renderPng, host.scale); !written) {
      std::fprintf(stderr, "budhaven: %s\n", written.error().message.c_str());
      status = 1;
    }
  } else {
    app.advance(*options.runFor);
  }
  plat::Application::shared().terminate();
  app.drain();
  return status;
}

// The saved game in the data folder, the settings and the storyboards of a run in real time; false when the
// settings are unusable.
bool prepareRealTimeRun(const LaunchOptions& options) {
  const bool folderReady = prepareDataFolder(options);
  if (folderReady) {
    plat::Defaults::installBackend(
        std::make_shared<plat::SqliteDefaultsBackend>(plat::Paths::get().data / "defaults.sqlite"));
  }
  if (!loadSettings(options, folderReady)) return false;
  warnIfNotKept();
  defineStoryboards();
  return true;
}

// Until the process is stopped, in real time.
int runHeadlessForever(const LaunchOptions& options) {
  if (!prepareRealTimeRun(options)) return 2;
  plat::Application::shared().setMainStoryboard("Main");
  plat::Application::shared().launch(BHAppDelegate::sharedPtr(), launchOptions(options));
  plat::RunLoop::main().run();
  return 0;
}

int runWindow(const LaunchOptions& options) {
  if (!prepareRealTimeRun(options)) return 2;
  // Links and mail leave for the desktop's own programs.
  plat::Application::shared().setUrlOpener(
      [](const plat::Url& url, std::function<void(bool)> done) { plat::UrlOpener::shared().open(url, std::move(done)); },
      [](const plat::Url& url) { return plat::UrlOpener::shared().canOpen(url); });
  plat::SdlFrontEnd window(hostOptions(options), options.zoom.value_or(0));
  if (window.run(BHAppDelegate::sharedPtr(), launchOptions(options)) != 0) {
    std::fputs("budhaven: cannot open the window (is a display available?); --headless runs without one\n", stderr);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = LaunchOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed) {
    std::fprintf(stderr, "budhaven: %s\n%s", parsed.error().message.c_str(), LaunchOptions::usage().c_str());
    return 2;
  }
  const LaunchOptions& options = *parsed;
  if (options.help) {
    std::fputs(LaunchOptions::usage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("budhaven %s\n", BUDHAVEN_VERSION);
    return 0;
  }
  int status = 0;
  if (!options.headless) {
    status = runWindow(options);
  } else if (options.renderPng || options.runFor) {
    status = runHeadlessFor(options);
  } else {
    status = runHeadlessForever(options);
  }
  // Closes the store cleanly, so the next start finds no write-ahead log to replay.
  plat::Defaults::installBackend(nullptr);
  return status;
}
