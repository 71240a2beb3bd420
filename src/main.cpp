// budhaven: options, data folder, settings and saved game, then the window or a headless run.
#include <cstdio>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"
#include "platform/core/Defaults.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/Strings.h"
#include "platform/services/SecretStore.h"

namespace {

// The data folder, the log, settings.json over the command line's --set, and the saved game.
bool openDataFolder(const LaunchOptions& options) {
  // A player's run opens links in the desktop's browser; tests and scripts only record them.
  plat::Settings::shared().setDefault("services.url.launch", true);
  plat::Paths::configure(options.dataDir);
  const auto& paths = plat::Paths::get();
  if (auto made = plat::Paths::ensureDataFolder(); !made) {
    plat::logError(made.error().message);
  } else {
    plat::openLogFile(paths.data / "log.txt");
    plat::Settings::shared().loadFile(paths.data / "settings.json");
  }
  for (const auto& setting : options.settings) {
    if (auto set = plat::Settings::shared().setFromArgument(setting); !set) {
      std::fprintf(stderr, "budhaven: %s\n", set.error().message.c_str());
      return false;
    }
  }
  plat::Defaults::installBackend(std::make_shared<plat::SqliteDefaultsBackend>(paths.data / "defaults.sqlite"));
  plat::SecretStore::install(plat::EncryptedFileSecretStore::openDefault());
  if (!plat::Defaults::standard().isPersistent()) {
    plat::logError(plat::Localizer::shared().text("storage_unavailable"));
  }
  return true;
}

int runHeadless(const LaunchOptions& options) {
  auto& loop = plat::RunLoop::main();
  std::shared_ptr<plat::Timer> stopTimer;
  if (options.runFor) {
    stopTimer = plat::Timer::schedule(*options.runFor, false, [&loop](plat::Timer&) { loop.stop(); },
                                      plat::Mode::Common);
  }
  loop.run();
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
  if (!options.headless) {
    std::fputs("budhaven: no window is available in this build yet; use --headless\n", stderr);
    return 1;
  }
  if (!openDataFolder(options)) return 2;

  int status = runHeadless(options);
  // Closes the store cleanly, so the next start finds no write-ahead log to replay.
  plat::Defaults::installBackend(nullptr);
  return status;
}
