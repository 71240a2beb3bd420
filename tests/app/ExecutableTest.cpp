// The budhaven program itself, run as a player or a script would: in a home folder of its own, so no run ever
// touches the real player's save or keys.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/services/SecretStore.h"
#include "support/StoreChecks.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status;
  std::string output;
};

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The lines of a text file (a run's log.txt) that `wanted` takes, in their order.
std::vector<std::string> linesOf(const fs::path& file, const std::function<bool(const std::string&)>& wanted) {
  std::vector<std::string> found;
  std::istringstream text(contents(file));
  for (std::string line; std::getline(text, line);) {
    if (wanted(line)) found.push_back(line);
  }
  return found;
}

// The last line of a run's output.
std::string lastLine(std::string output) {
  while (!output.empty() && output.back() == '\n') output.pop_back();
  return output.substr(output.rfind('\n') + 1);
}

// The moments stored in the game's own domain and the device's, by key: dates, and numbers of seconds since
// 1970 from 2001 on (the way some keys keep a time).
std::map<std::string, plat::Date> storedDates(const fs::path& file) {
  plat::SqliteDefaultsBackend store(file);
  std::map<std::string, plat::Date> dates;
  for (const std::string& domain : {plat::Bundle::main().identifier(), std::string("budhaven.device")}) {
    for (const auto& [key, value] : store.load(domain)) {
      if (const auto* date = value.getIf<plat::Date>()) dates[key] = *date;
      if (const auto* seconds = value.getIf<double>(); seconds && *seconds > 978307200 && *seconds < 4e9) {
        dates[key] = plat::Date{*seconds};
      }
    }
  }
  return dates;
}

// A value of the game's own domain in a closed save.
std::optional<plat::Value> valueInSave(const fs::path& file, const std::string& key) {
  plat::SqliteDefaultsBackend store(file);
  auto values = store.load(plat::Bundle::main().identifier());
  if (auto found = values.find(key); found != values.end()) return found->second;
  return std::nullopt;
}

// The names in the folder that start with `prefix`.
std::vector<std::string> namesStartingWith(const fs::path& folder, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool waitFor(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

class Executable : public ::testing::Test {
 protected:
  // The player's account: its own home, config, data and temporary folders. `env` adds words for env(1):
  // "-u NAME" first, then "NAME=value".
  std::string command(const std::string& args, const std::string& env = {}) const {
    return "env -u BUDHAVEN_DATA_DIR -u XDG_DATA_HOME -u XDG_CONFIG_HOME " + env + " HOME=" + quoted(home.path()) +
           " TMPDIR=" + quoted(temp.path()) + " " + std::string(BUDHAVEN_EXE) + " " + args;
  }

  // `shell`: commands of sh(1) run before the program (limits it inherits).
  Outcome run(const std::string& args, const std::string& env = {}, const std::string& shell = {}) const {
    Outcome result{-1, {}};
    FILE* pipe = popen((shell + command(args, env) + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
    int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
  }

  // Started and left running; its output goes to `log`.
  pid_t start(const std::string& args, const fs::path& log) const {
    const std::string line = "exec " + command(args) + " >" + quoted(log) + " 2>&1";
    const char* argv[] = {"/bin/sh", "-c", line.c_str(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return -1;
    return pid;
  }

  // The exit status after the signal, or -1 when the signal killed it.
  static int stop(pid_t pid, int signal) {
    kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path playerData() const { return home / ".local/share/budhaven"; }
  fs::path keyFile() const { return home / ".config/budhaven/secrets.key"; }

  testing_support::TempDir home, temp, dir;
};

}  // namespace

TEST_F(Executable, HelpAndVersion) {
  auto help = run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--data-dir"), std::string::npos);
  auto version = run("--version");
  EXPECT_EQ(version.status, 0);
  // The version and build number of this build, the ones the pause screen reads from the bundle.
  EXPECT_EQ(version.output, "budhaven " BUDHAVEN_VERSION " (" BUDHAVEN_BUILD_NUMBER ")\n");
  EXPECT_EQ(run("--bogus").status, 2);
}

TEST_F(Executable, HeadlessRunStopsByItselfAndKeepsItsDataInTheDataFolder) {
  auto data = dir / "data folder";
  auto result = run("--headless --run-for 0.2 --data-dir " + quoted(data));
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_TRUE(fs::exists(data / "defaults.sqlite"));
  EXPECT_TRUE(fs::exists(data / "log.txt"));
  EXPECT_FALSE(fs::exists(data / "defaults.sqlite-wal")) << "the store was closed";
}

TEST_F(Executable, HeadlessWithoutAFolderPlaysInATemporaryOneAndLeavesThePlayersSaveAlone) {
  auto result = run("--headless --run-for 5");
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_FALSE(fs::exists(playerData()));
  EXPECT_TRUE(fs::is_empty(temp.path())) << "the temporary folder is removed at the end";
}

// The pictures the build has no art for make one line in a short headless run; each has a line of its own only
// with the verbose setting.
TEST_F(Executable, MissingPicturesAreOneLineUnlessVerbose) {
  auto count = [](const std::string& text, const std::string& fragment) {
    size_t n = 0;
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
    return n;
  };
  for (const bool verbose : {false, true}) {
    SCOPED_TRACE(verbose ? "verbose" : "quiet");
    const auto data = dir / (verbose ? "verbose" : "quiet");
    auto result = run(std::string("--headless --run-for 0.2") + (verbose ? " --set log.verbose=true" : "") +
                      " --data-dir " + quoted(data));
    ASSERT_EQ(result.status, 0) << result.output;
    for (const std::string& where : {result.output, contents(data / "log.txt")}) {
      EXPECT_EQ(count(where, "pictures are missing"), 1u) << where;
      const size_t each = count(where, "no picture named");
      EXPECT_TRUE(verbose ? each > 1 : each == 0) << where;
    }
  }
}

TEST_F(Executable, HeadlessOnTheFolderOfAPlayerKeepsItsSecretsAndDates) {
  const auto data = dir / "data";
  fs::create_directories(data);
  const plat::Date before = plat::SystemClock().now();
  {
    plat::EncryptedFileSecretStore secrets(data / "secrets.bin", keyFile());
    ASSERT_EQ(secrets.save({"social", "token", std::nullopt, "abc123"}), plat::SecretStore::Status::Ok);
    plat::SqliteDefaultsBackend store(data / "defaults.sqlite");
    ASSERT_TRUE(store.put(plat::Bundle::main().identifier(), "kept_date", plat::Value(before - 3600)).ok());
  }
  for (const std::string& mode : {std::string("--run-for 30"), "--render-png " + quoted(dir / "shot.png")}) {
    SCOPED_TRACE(mode);
    auto result = run("--headless " + mode + " --data-dir " + quoted(data));
    ASSERT_EQ(result.status, 0) << result.output;
  }

  plat::EncryptedFileSecretStore secrets(data / "secrets.bin", keyFile());
  EXPECT_FALSE(secrets.movedAside());
  auto token = secrets.read("social", "token");
  ASSERT_TRUE(token.ok());
  EXPECT_EQ(token->data, "abc123");

  // Every date the game stored is of now (the wall clock), and the player's own is untouched.
  auto dates = storedDates(data / "defaults.sqlite");
  EXPECT_EQ(dates.at("kept_date"), before - 3600);
  dates.erase("kept_date");
  ASSERT_TRUE(dates.contains("AppAD_shown_time_key"));
  for (const auto& [key, date] : dates) EXPECT_GE(date.sinceEpoch, before.sinceEpoch - 5) << key;
}

TEST_F(Executable, AStartTimeFixesTheGameClock) {
  const auto data = dir / "data";
  auto result = run("--headless --run-for 1 --start-time 2030-06-01T12:00:00Z --data-dir " + quoted(data));
  ASSERT_EQ(result.status, 0) << result.output;
  const plat::Date start{1906372800};  // 2030-06-01T12:00:00Z
  auto dates = storedDates(data / "defaults.sqlite");
  ASSERT_TRUE(dates.contains("AppAD_shown_time_key"));
  for (const auto& [key, date] : dates) {
    EXPECT_LT(std::abs(date - start), 366 * 86400.0) << key << ": a date of the fixed start's year, not of now";
  }
}

TEST_F(Executable, OneProcessPerDataFolderAndASignalEndsTheRunCleanly) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    const auto data = dir / ("data " + std::to_string(signal));
    const auto log = dir / ("first " + std::to_string(signal) + ".txt");
    const pid_t first = start("--headless --data-dir " + quoted(data), log);
    ASSERT_GT(first, 0);
    ASSERT_TRUE(waitFor([&] { return fs::exists(data / "defaults.sqlite"); }));

    auto second = run("--headless --run-for 1 --data-dir " + quoted(data));
    EXPECT_EQ(second.status, 1) << second.output;
    EXPECT_NE(second.output.find("Budhaven is already running with " + data.string()), std::string::npos)
        << second.output;

    EXPECT_EQ(stop(first, signal), 0) << contents(log);
    EXPECT_FALSE(fs::exists(data / "defaults.sqlite-wal")) << "the store was closed";
    EXPECT_EQ(run("--headless --run-for 1 --data-dir " + quoted(data)).status, 0) << "the folder is free again";
  }
}

TEST_F(Executable, AnUnusableDataFolderIsAnErrorBeforeTheGameStarts) {
  std::ofstream(dir / "a file") << "not a folder";
  std::vector<std::pair<fs::path, std::string>> cases{
      {dir / "a file", "not a folder"}, {dir / "a file" / "below", "cannot"}, {"/proc/self", "cannot"}};
  if (geteuid() != 0) {  // the owner of everything could write anyway
    fs::create_directories(dir / "read-only");
    std::ofstream(dir / "read-only" / "defaults.sqlite") << "";
    fs::permissions(dir / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
    cases.emplace_back(dir / "read-only", "cannot");
  }
  for (const auto& [folder, why] : cases) {
    SCOPED_TRACE(folder);
    for (const char* mode : {"--headless --run-for 1", ""}) {
      // The window's start has a display (one that shows nothing, named): the folder is what stops it.
      auto result = run(std::string(mode) + " --data-dir " + quoted(folder),
                        "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy");
      EXPECT_EQ(result.status, 1) << result.output;
      EXPECT_NE(result.output.find("budhaven: the data folder " + folder.string()), std::string::npos) << result.output;
      EXPECT_NE(result.output.find(why), std::string::npos) << result.output;
    }
  }
  fs::permissions(dir.path(), fs::perms::owner_all, fs::perm_options::add);
}

TEST_F(Executable, WithoutADisplayTheWindowCannotOpenAndItSaysSo) {
  // With no driver named SDL would settle for one that shows nothing; a named one that cannot open fails too.
  for (const char* env :
       {"-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11"}) {
    SCOPED_TRACE(env);
    auto result = run("--data-dir " + quoted(dir / "data"), env);
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_NE(result.output.find("cannot open the window"), std::string::npos) << result.output;
    EXPECT_FALSE(fs::exists(dir / "data")) << "nothing is made: no folder, no lock, no log";
  }
}

// Input refused with status 2 leaves no trace: the data folder named, a temporary one and the folder of
// BUDHAVEN_DATA_DIR are never made, so neither is a lock or a log in them. Also without a display: the input is
// refused first.
TEST_F(Executable, BadOptionsAndSettingsAreRefusedWithAReasonAndMakeNothing) {
  const fs::path data = dir / "data";
  std::ofstream(dir / "notes.txt") << "the player's notes";
  const std::string inData = " --data-dir " + quoted(data);
  const std::string noDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
  struct Case {
    std::string args, fragment, env = {};
  };
  for (const auto& c : std::vector<Case>{
           {"--headless --run-for 1e300" + inData, "--run-for"},
           {"--headless --render-png x.png --after 1e12" + inData, "--after"},
           {"--headless --run-for 1 --seed -1" + inData, "--seed"},
           {"--headless --run-for 1 --screen 10x10" + inData, "--screen"},
           {"--headless --run-for 1 --bogus" + inData, "unknown option --bogus"},
           {"--headless --run-for 1 --set screen.widht=500" + inData, "did you mean \"screen.width\""},
           {"--headless --run-for 1 --set screen.width=500.5" + inData, "screen.width"},
           {"--headless --run-for 1 --set screen.height=100" + inData, "screen.height"},
           {"--headless --run-for 1 --set screen.idiom=watch" + inData, "screen.idiom"},
           // A value of another kind than its setting's, and a number written otherwise than in decimals.
           {"--headless --run-for 1 --set push.maxGiftAmount=abc" + inData,
            "the setting push.maxGiftAmount needs a whole number, not \"abc\""},
           {"--headless --run-for 1 --set view.keyboardHeight=nan" + inData, "view.keyboardHeight needs a number"},
           {"--headless --run-for 1 --set log.verbose=yes" + inData, "log.verbose needs true or false"},
           {"--headless --run-for 0x10" + inData, "--run-for needs a number of seconds"},
           // The invite link's path is the game's own; only its host is a setting.
           {"--headless --run-for 1 --set links.invite.path=/x" + inData, "unknown setting \"links.invite.path\""},
           {"--headless --run-for 1 --set net.caFile=/dev/zero" + inData,
            "the setting net.caFile names /dev/zero, which is not a regular file (it is a device)"},
           {"--headless --run-for 1 --push '[1]'" + inData, "--push needs a JSON object"},
           {"--headless --run-for 1 --push '{}' --push '{}'" + inData, "--push is given once"},
           {"--headless --run-for 1 --open-url x2high" + inData, "--open-url needs a link with a scheme"},
           {"--headless --run-for 1 --open-url budhaven2://x2high --open-url budhaven2://bballchallenge" + inData,
            "--open-url is given once"},
           {"--headless --render-png " + quoted(data / "settings.json") + inData, "--render-png will not write"},
           {"--headless --render-png " + quoted(dir / "notes.txt") + inData, "is not a PNG picture"},
           {"--set screen.idiom=watch" + inData, "screen.idiom", noDisplay},
           {"--headless --run-for 1 --set screen.idiom=watch", "screen.idiom"},
           {"--headless --run-for 1 --set screen.idiom=watch", "screen.idiom", "BUDHAVEN_DATA_DIR=" + quoted(data)},
           {"--set screen.idiom=watch", "screen.idiom", noDisplay},
       }) {
    SCOPED_TRACE(c.env + " " + c.args);
    auto result = run(c.args, c.env);
    EXPECT_EQ(result.status, 2) << result.output;
    EXPECT_NE(result.output.find(c.fragment), std::string::npos) << result.output;
    EXPECT_FALSE(fs::exists(data)) << "no data folder, lock or log";
    EXPECT_FALSE(fs::exists(playerData())) << "nor the player's";
    EXPECT_TRUE(fs::is_empty(temp.path())) << "nor a temporary one";
  }
  EXPECT_EQ(contents(dir / "notes.txt"), "the player's notes");
}

// What the game is launched with and does not follow says so in one line of the log: a push action that is not a
// text, or holds no word the game knows (the words are matched as written).
TEST_F(Executable, ALaunchPushTheGameCannotFollowIsOneLineOfTheLog) {
  struct Case {
    const char* push;
    const char* logged;
  };
  for (const Case& c :
       {Case{R"({"notificationAction": "GIFT_CASH=7"})",
             R"(push action: "GIFT_CASH=7" ignored: it holds no action or link word (the words are )"
             R"(matched as written: "gift_cash"))"},
        Case{R"({"notificationAction": ["gift_cash=7"]})", "push: its notificationAction is not a text; ignored"}}) {
    SCOPED_TRACE(c.push);
    const auto data = dir / "data";
    fs::remove_all(data);
    auto result = run("--headless --run-for 1 --push '" + std::string(c.push) + "' --data-dir " + quoted(data));
    ASSERT_EQ(result.status, 0) << result.output;
    const auto warned =
        linesOf(data / "log.txt", [](const std::string& line) { return line.starts_with("[warning] push"); });
    ASSERT_EQ(warned.size(), 1u) << contents(data / "log.txt");
    EXPECT_NE(warned[0].find(c.logged), std::string::npos) << warned[0];
  }
}

// A launch link comes while the start screen is up. The high store opens from the rooms, not there; a challenge or an
// activity waits on it for the privacy terms, which a headless run never accepts as it passes the screen at once. Each
// is ignored with one line of the log.
TEST_F(Executable, ALaunchLinkTheGameIgnoresIsOneLineOfTheLog) {
  struct Case {
    const char* link;
    std::string logged;
  };
  const std::string waited = ", which waited for the privacy terms: the game was entered before they were accepted";
  for (const Case& c :
       {Case{"budhaven2://x2high",
             "[warning] links: ignored budhaven2://x2high: the high store opens from the rooms, which are not on "
             "screen yet"},
        Case{"budhaven2://activity_basketball",
             "[warning] login: ignored the activity bh2_activity_basketball" + waited},
        Case{"budhaven2://bballchallenge", "[warning] login: ignored the challenge bballchallenge" + waited}}) {
    SCOPED_TRACE(c.link);
    const auto data = dir / "data";
    fs::remove_all(data);
    const auto result = run("--headless --run-for 3 --open-url " + std::string(c.link) + " --data-dir " + quoted(data));
    ASSERT_EQ(result.status, 0) << result.output;
    const auto ignored =
        linesOf(data / "log.txt", [](const std::string& line) { return line.find("ignored") != std::string::npos; });
    EXPECT_EQ(ignored, std::vector<std::string>{c.logged});
  }
}

TEST_F(Executable, HeadlessItRendersTheScreenToAPictureOfTheScreenTheSettingsAsk) {
  const auto picture = dir / "root screen.png";
  auto result = run("--headless --render-png " + quoted(picture) + " --after 5 --idiom pad --set screen.width=600" +
                    " --data-dir " + quoted(dir / "data"));
  ASSERT_EQ(result.status, 0) << result.output;
  const std::string png = contents(picture);
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  auto be32 = [&](size_t at) {
    return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
           (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
  };
  EXPECT_EQ(be32(16) * 1024, be32(20) * 600u) << "the picture is 600 by 1024 points";
  EXPECT_TRUE(fs::exists(dir / "data" / "defaults.sqlite"));
}

// A new player and then the same player again: each run stops by itself once the rooms are up, and writes no
// picture.
TEST_F(Executable, HeadlessItStopsAtTheFirstFrameOfTheRootScreen) {
  const auto data = dir / "data";
  for (const char* start : {"a new player", "a returning player"}) {
    auto result = run("--headless --first-frame --data-dir " + quoted(data));
    ASSERT_EQ(result.status, 0) << start << "\n" << result.output;
    EXPECT_NE(result.output.find("the root screen's first frame after"), std::string::npos) << start << result.output;
  }
  for (const auto& entry : fs::directory_iterator(data)) EXPECT_NE(entry.path().extension(), ".png");
}

// A game started at a level stands as a game played to it: past the first lesson its bush has been harvested.
TEST_F(Executable, AGameStartedPastTheFirstLessonHasItsFirstPotEmpty) {
  const struct {
    const char* level;
    const char* firstPlant;
  } cases[] = {{"0", "weed_bush"}, {"1", ""}, {"5", ""}};
  for (const auto& c : cases) {
    const auto data = dir / (std::string("level-") + c.level);
    auto result = run("--headless --run-for 1 --start-level " + std::string(c.level) + " --data-dir " + quoted(data));
    ASSERT_EQ(result.status, 0) << c.level << "\n" << result.output;
    const auto pots = valueInSave(data / "defaults.sqlite", "kWeedPots");
    ASSERT_TRUE(pots) << c.level;
    const plat::Value* first = pots->at(0);
    const plat::Value* plant = first ? first->find("weed_type") : nullptr;
    ASSERT_NE(plant, nullptr) << c.level;
    EXPECT_EQ(plant->getIf<std::string>() ? *plant->getIf<std::string>() : "?", c.firstPlant) << c.level;
  }
}

// The seller a game started at a level brings is saved until he comes: a game ended before he came has him first
// on its next start, and he waits at the door far beyond the minute a client stands there. That start plays on the
// saved game, and the option it was given again says in one line that it is ignored.
TEST_F(Executable, TheSellerAGameStartedAtALevelBringsComesAfterARestartAndWaits) {
  const auto data = dir / "data";
  const std::string level12 = " --start-level 12 --data-dir " + quoted(data);
  const auto sellerAtADoor = [&] {
    const auto doors = valueInSave(data / "defaults.sqlite", "kWeedClients");
    const auto* queue = doors ? doors->getIf<plat::Value::Dict>() : nullptr;
    return queue &&
           std::ranges::any_of(*queue, [](const auto& door) { return door.second == plat::Value("ricky_barrel"); });
  };
  const plat::Value awaited(plat::Value::Array{"ricky_barrel"});
  auto first = run("--headless --run-for 1" + level12);
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_EQ(valueInSave(data / "defaults.sqlite", "kAwaitedSellers"), awaited);
  EXPECT_FALSE(sellerAtADoor()) << "no client comes in the first second";
  EXPECT_EQ(first.output.find("ignored"), std::string::npos) << first.output;

  auto again = run("--headless --run-for 600" + level12);
  ASSERT_EQ(again.status, 0) << again.output;
  EXPECT_TRUE(sellerAtADoor());
  EXPECT_EQ(valueInSave(data / "defaults.sqlite", "kAwaitedSellers"), awaited) << "not opened yet";
  const std::string ignored = "--start-level 12 is ignored: " + data.string() + " holds a saved game";
  EXPECT_NE(again.output.find(ignored), std::string::npos) << again.output;
  EXPECT_EQ(again.output.find(ignored), again.output.rfind(ignored)) << "one line";
}

// A game started at a level and ended at its first screen, the login screen with the privacy question over it, and
// again at the login screen of its next start: by its own quit, a stop signal or a kill. Every later start holds the
// level with its savings, the locker room key's price besides a new game's cash, never the level alone.
TEST_F(Executable, AGameStartedAtALevelKeepsItsSavingsWhenItEndsAtItsFirstScreens) {
  struct Ending {
    const char* name;
    int signal;  // 0: its own quit, at the end of the time it was given
  };
  for (const Ending& ending : {Ending{"its own quit", 0}, Ending{"SIGTERM", SIGTERM}, Ending{"SIGKILL", SIGKILL}}) {
    SCOPED_TRACE(ending.name);
    const auto data = dir / ending.name;
    const auto events = data / "analytics.jsonl";
    const std::string args = "--headless --start-level 5 --set login.autoEnter=false --data-dir " + quoted(data);
    for (const char* screen : {"privacy", "login"}) {
      SCOPED_TRACE(screen);
      if (ending.signal == 0) {
        const auto result = run(args + " --run-for 2");
        ASSERT_EQ(result.status, 0) << result.output;
      } else {
        const std::string before = fs::exists(events) ? contents(events) : std::string();
        const auto log = dir / (std::string(ending.name) + " " + screen + ".txt");
        const pid_t game = start(args, log);
        ASSERT_GT(game, 0);
        // The privacy question is recorded as it shows; the login screen is the first one of a start that has
        // recorded its first event.
        const bool shown = waitFor([&] {
          const std::string now = contents(events);
          return now.size() > before.size() &&
                 (screen != std::string("privacy") || now.find("\"privacyPopUpShown\"") != std::string::npos);
        });
        stop(game, ending.signal);
        ASSERT_TRUE(shown) << contents(log);
      }
      EXPECT_EQ(valueInSave(data / "defaults.sqlite", "kLevel"), plat::Value(5));
      const auto cash = valueInSave(data / "defaults.sqlite", "kCash");
      const auto saved = valueInSave(data / "defaults.sqlite", "kSavedCash");
      const int64_t held = (cash && cash->getIf<int64_t>() ? *cash->getIf<int64_t>() : 0) +
                           (saved && saved->getIf<int64_t>() ? *saved->getIf<int64_t>() : 0);
      EXPECT_EQ(held, 10850) << "a new game's 350 and the key's 10,500";
    }
  }
}

TEST_F(Executable, AnUnreadableSaveIsKeptWithItsLogAndAFreshGameStarts) {
  const auto data = dir / "data";
  fs::create_directories(data);
  std::ofstream(data / "defaults.sqlite") << std::string(4096, 'x');
  std::ofstream(data / "defaults.sqlite-wal") << "log";
  auto result = run("--headless --run-for 1 --data-dir " + quoted(data));
  ASSERT_EQ(result.status, 0) << result.output;
  std::vector<std::string> kept;
  for (const auto& entry : fs::directory_iterator(data)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".corrupt-") != std::string::npos) kept.push_back(name);
  }
  ASSERT_EQ(kept.size(), 2u);
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(contents(data / kept[0]), std::string(4096, 'x'));
  EXPECT_EQ(kept[1], kept[0] + "-wal");
  EXPECT_EQ(contents(data / kept[1]), "log");
}

// The picture goes beside the save, never over it: a name among the game's files, or an existing file that is
// not a picture (a link to the save among them), is refused and left as it was.
TEST_F(Executable, APictureNeverTakesThePlaceOfTheSaveOrOfAFileThatIsNotOne) {
  const auto data = dir / "data";
  ASSERT_EQ(run("--headless --run-for 1 --data-dir " + quoted(data)).status, 0);
  const std::string save = contents(data / "defaults.sqlite");
  std::ofstream(dir / "notes.txt") << "the player's notes";
  fs::create_symlink(data / "defaults.sqlite", dir / "link.png");
  for (const fs::path& picture :
       {data / "defaults.sqlite", data / "settings.json", dir / "notes.txt", dir / "link.png"}) {
    SCOPED_TRACE(picture);
    auto result = run("--headless --render-png " + quoted(picture) + " --data-dir " + quoted(data));
    EXPECT_EQ(result.status, 2) << result.output;
    EXPECT_NE(result.output.find("--render-png will not write"), std::string::npos) << result.output;
  }
  EXPECT_EQ(contents(data / "defaults.sqlite"), save);
  EXPECT_FALSE(fs::exists(data / "settings.json"));
  EXPECT_EQ(contents(dir / "notes.txt"), "the player's notes");
  EXPECT_TRUE(fs::is_symlink(dir / "link.png"));

  // A picture the game wrote is replaced, also beside the save.
  for (int round = 0; round < 2; ++round) {
    auto result = run("--headless --render-png " + quoted(data / "shot.png") + " --data-dir " + quoted(data));
    EXPECT_EQ(result.status, 0) << result.output;
  }
  EXPECT_EQ(contents(data / "shot.png").substr(0, 4), "\x89PNG");
}

// A start that cannot show the notice leaves the damaged save where it is, for the start that can.
TEST_F(Executable, WithoutADisplayADamagedSaveIsLeftForTheStartThatCanTellThePlayer) {
  const auto data = dir / "data";
  fs::create_directories(data);
  std::ofstream(data / "defaults.sqlite") << std::string(4096, 'x');
  auto result = run("--data-dir " + quoted(data), "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(result.status, 1) << result.output;
  EXPECT_EQ(contents(data / "defaults.sqlite"), std::string(4096, 'x'));
  EXPECT_TRUE(namesStartingWith(data, "defaults.sqlite.").empty());
}

// Links in the data folder, as a folder received from someone else may hold: nothing is read or written through
// them, each is kept aside, and the files the game makes instead are the owner's alone.
TEST_F(Executable, LinksInTheDataFolderAreKeptAsideAndWhatTheyPointAtIsUntouched) {
  const auto data = dir / "data", elsewhere = dir / "elsewhere";
  fs::create_directories(data);
  fs::create_directories(elsewhere);
  const std::vector<std::string> linked{"log.txt", "analytics.jsonl", "secrets.bin", "defaults.sqlite"};
  for (const auto& name : linked) {
    std::ofstream(elsewhere / name) << "theirs: " << name;
    fs::create_symlink(elsewhere / name, data / name);
  }
  auto result = run("--headless --run-for 1 --data-dir " + quoted(data));
  ASSERT_EQ(result.status, 0) << result.output;
  for (const auto& name : linked) {
    SCOPED_TRACE(name);
    EXPECT_EQ(contents(elsewhere / name), "theirs: " + name);
    EXPECT_FALSE(fs::is_symlink(data / name));
    auto kept = namesStartingWith(data, name + ".");
    ASSERT_FALSE(kept.empty());
    EXPECT_TRUE(fs::is_symlink(data / kept.front())) << kept.front();
  }
  EXPECT_NE(result.output.find("symbolic link"), std::string::npos) << result.output;
  for (const char* made : {"log.txt", "analytics.jsonl"}) {
    EXPECT_EQ(fs::status(data / made).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
        << made;
  }
}

// One damaged page: the values that still read are carried over, and the player hears that the game was
// recovered, not that a new one began.
TEST_F(Executable, ASaveWithADamagedPageIsRecoveredAndThePlayerToldSo) {
  const auto data = dir / "data";
  fs::create_directories(data);
  {
    plat::SqliteDefaultsBackend store(data / "defaults.sqlite");
    ASSERT_TRUE(store.put(plat::Bundle::main().identifier(), "kept_cash", plat::Value(12695)).ok());
  }
  // A page the file counts and no table uses: the store's check finds it, every row still reads.
  std::string bytes = contents(data / "defaults.sqlite");
  ASSERT_GT(bytes.size(), 100u);
  const size_t pageSize = (size_t(uint8_t(bytes[16])) << 8) | uint8_t(bytes[17]);
  const uint32_t pages = uint32_t(bytes.size() / pageSize) + 1;
  for (int i = 0; i < 4; ++i) bytes[28 + i] = char(pages >> (24 - 8 * i));
  bytes.append(pageSize, '\0');
  std::ofstream(data / "defaults.sqlite", std::ios::binary | std::ios::trunc) << bytes;

  auto result = run("--headless --run-for 1 --data-dir " + quoted(data));
  ASSERT_EQ(result.status, 0) << result.output;
  const auto kept = namesStartingWith(data, "defaults.sqlite.corrupt-");
  ASSERT_EQ(kept.size(), 1u) << result.output;
  EXPECT_NE(result.output.find("It has been recovered, but some of it may be lost. The damaged copy was kept as " +
                               kept.front()),
            std::string::npos)
      << result.output;
  EXPECT_EQ(result.output.find("a new game has started"), std::string::npos) << result.output;
  EXPECT_EQ(valueInSave(data / "defaults.sqlite", "kept_cash"), plat::Value(12695));
}

// A bad value in settings.json is what a bad value of any setting there is: one warning, the built-in value, and
// the game runs. The command line's --set is refused (BadOptionsAndSettingsAreRefusedWithAReason).
TEST_F(Executable, ABadScreenValueInTheSettingsFileFallsBackWithOneWarning) {
  const auto data = dir / "data";
  fs::create_directories(data);
  std::ofstream(data / "settings.json") << R"({"screen": {"width": "wide"}})";
  auto result = run("--headless --render-png " + quoted(dir / "shot.png") + " --data-dir " + quoted(data));
  ASSERT_EQ(result.status, 0) << result.output;
  size_t mentions = 0;
  for (size_t at = result.output.find("screen.width"); at != std::string::npos;
       at = result.output.find("screen.width", at + 1)) {
    ++mentions;
  }
  EXPECT_EQ(mentions, 1u) << result.output;
  const std::string png = contents(dir / "shot.png");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(uint8_t(png[18]) << 8 | uint8_t(png[19]), 750) << "375 points wide at two pixels a point";
}

// In settings.json a value of another kind than its setting's, a null, a number too large to hold and a key that is
// no setting are each one line of the log, and the game runs on the rest of the file. On the command line a text
// setting given digits takes them as the text typed, without a word: the Game Center stand-in keeps the player's
// name as typed.
TEST_F(Executable, BadSettingsOfTheFileAreOneLineEachAndATextSettingTakesDigitsAsText) {
  const auto data = dir / "data";
  fs::create_directories(data);
  std::ofstream(data / "settings.json") << R"({"push.maxGiftAmount": 1e400, "view.keyboardHeight": "abc",
    "services": {"ads": {"seconds": null}, "gamecenter": {"playerId": "G:ruth"}}, "screen.widht": 3})";
  const auto result = run("--headless --run-for 5 --data-dir " + quoted(data) +
                          " --set app.storeId=123 --set services.gamecenter.alias=123");
  ASSERT_EQ(result.status, 0) << result.output;
  const std::string file = "[warning] settings file " + (data / "settings.json").string() + ": ";
  const auto told = linesOf(data / "log.txt", [&file](const std::string& line) {
    return line.starts_with(file) || line.find("unexpected value") != std::string::npos;
  });
  EXPECT_EQ(told, (std::vector<std::string>{
                      file + "the setting push.maxGiftAmount has 1e400, too large a number; it is not used",
                      file + R"(the setting view.keyboardHeight needs a number, not "abc"; it is not used)",
                      file + "the setting services.ads.seconds needs a whole number, not null; it is not used",
                      file + R"(unknown setting "screen.widht" (did you mean "screen.width"?) is not used)"}));
  const std::string gameCenter = contents(data / "gamecenter.json");
  EXPECT_NE(gameCenter.find(R"("alias":"123")"), std::string::npos) << gameCenter;
  EXPECT_NE(gameCenter.find(R"("G:ruth")"), std::string::npos) << "the rest of the file is used: " << gameCenter;
}

// A setting that names a file takes only a regular file: a named pipe there would hold up the network's thread, and
// with it the end of the run. The command line refuses one, as any bad setting; the settings file's is left out.
TEST_F(Executable, ASettingThatNamesAPipeIsRefusedAndARegularFileTaken) {
  const auto data = dir / "data";
  fs::create_directories(data);
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  std::ofstream(dir / "ca.pem") << "-----BEGIN CERTIFICATE-----\n-----END CERTIFICATE-----\n";
  // The game reaches for its backend at once: a closed port on this machine.
  const std::string aRun =
      "--headless --run-for 1 --data-dir " + quoted(data) + " --set backend.baseUrl=https://127.0.0.1:9";
  struct Case {
    std::string args, settingsFile;
    int status;
    const char* said;  // null: nothing about the setting
  };
  const std::string pipe = (dir / "pipe").string();
  for (const Case& c : {Case{" --set net.caFile=" + quoted(dir / "pipe"), "", 2, "the setting net.caFile names "},
                        Case{"", R"({"net": {"caFile": ")" + pipe + R"("}})", 0, "net.caFile names "},
                        Case{" --set net.caFile=" + quoted(dir / "ca.pem"), "", 0, nullptr}}) {
    SCOPED_TRACE(c.args + c.settingsFile);
    std::ofstream(data / "settings.json", std::ios::trunc) << (c.settingsFile.empty() ? "{}" : c.settingsFile);
    const auto result = run(aRun + c.args);
    EXPECT_EQ(result.status, c.status) << result.output;
    if (c.said) {
      EXPECT_NE(result.output.find(std::string(c.said) + pipe + ", which is not a regular file (it is a named pipe)"),
                std::string::npos)
          << result.output;
    } else {
      EXPECT_EQ(result.output.find("net.caFile"), std::string::npos) << result.output;
    }
  }
}

// Without --seed every headless run is a game of its own, as every start of the window is.
TEST_F(Executable, HeadlessRunsWithoutASeedMakeTheirOwnIds) {
  std::vector<std::optional<plat::Value>> gameIds, userIds;
  for (const char* folder : {"first", "second"}) {
    ASSERT_EQ(run("--headless --run-for 1 --data-dir " + quoted(dir / folder)).status, 0);
    gameIds.push_back(valueInSave(dir / folder / "defaults.sqlite", "kGameId"));
    userIds.push_back(valueInSave(dir / folder / "defaults.sqlite", "BH_ANALYTICS_USER_ID"));
  }
  ASSERT_TRUE(gameIds[0] && userIds[0]);
  EXPECT_NE(gameIds[0], gameIds[1]);
  EXPECT_NE(userIds[0], userIds[1]);
}

// A disk that fills: a run that ends with a write still refused does not pass for a saved one, and its last line
// (after the last write tried) names each file that stayed unwritten, where it is and what it holds, and what is
// lost: play only when the saved game itself stayed unwritten, and nothing when the start was refused before any
// play. The disk here gives no file more than `blocks` of 512 bytes.
TEST_F(Executable, ARunThatCouldNotWriteEverythingSaysWhatIsLostAndFails) {
  struct Case {
    const char* what;
    int blocks;
    std::function<void(const fs::path& data)> prepare;
    std::string said;    // the start of the last line
    std::string lost;    // its end
    const char* logged;  // a line of the refusal
  };
  const std::string aRun = "--headless --run-for 30 --data-dir ";
  for (const Case& c : std::vector<Case>{
           {"a saved game the disk has no room to grow", 128,
            [](const fs::path& data) {
              // An old game's values, larger than the room the disk gives.
              plat::SqliteDefaultsBackend store(data / "defaults.sqlite");
              ASSERT_TRUE(store.put("archive", "old_games", plat::Value(std::string(200 * 1024, 'x'))).ok());
            },
            "budhaven: the game could not be saved: defaults.sqlite in DATA stayed unwritten (is the disk full?",
            "; what was played after the first failed write is lost", "[error] defaults: writing "},
           {"only the scores, longer than the disk takes", 128,
            [](const fs::path& data) {
              std::string players;
              for (int i = 0; i < 1500; ++i) {
                players += (i ? ",\"G:" : "\"G:") + std::to_string(i) + R"(":{"alias":"Player","scores":)" +
                           R"({"bh2_leaderboard_cash":{"value":)" + std::to_string(i) + R"(,"date":1e9}}})";
              }
              std::ofstream(data / "gamecenter.json") << R"({"version":1,"players":{)" << players << "}}";
            },
            "budhaven: gamecenter.json in DATA (the Game Center scores and achievements) stayed unwritten",
            "; what changed in it after the first failed write is lost, but the saved game holds everything played",
            "[error] game center: cannot write "},
           {"a start refused: not even a new key of the secrets has room", 0,
            [this](const fs::path&) { fs::remove(keyFile()); },
            "budhaven: secrets.key in CONFIG (the key that opens the sign-in secrets) stayed unwritten",
            "; the game did not start, so nothing was played", "so the game does not start"},
       }) {
    SCOPED_TRACE(c.what);
    const auto data = dir / c.what;
    fs::create_directories(data);
    c.prepare(data);
    const std::string fullDisk = "trap '' XFSZ; ulimit -f " + std::to_string(c.blocks) + "; ";
    const auto result = run(aRun + quoted(data), {}, fullDisk);
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_NE(result.output.find(c.logged), std::string::npos) << result.output;
    auto expected = [&](std::string text) {
      for (auto [word, folder] : {std::pair{"DATA", data}, {"CONFIG", keyFile().parent_path()}}) {
        if (auto at = text.find(word); at != std::string::npos)
          text.replace(at, std::string(word).size(), folder.string());
      }
      return text;
    };
    const std::string last = lastLine(result.output);
    EXPECT_EQ(last.rfind(expected(c.said), 0), 0u) << "the verdict comes after the last write tried:\n"
                                                   << result.output;
    EXPECT_TRUE(last.ends_with(c.lost)) << last;
  }
}

// A disk at the edge of full, for a fresh game and for the same game again: the store's log starts over in the room
// it already takes, so every write goes in, however the game's writes fall against the store's durability timer (a
// second of wall-clock time), and nothing is told: run after run alike.
TEST_F(Executable, AtTheEdgeOfAFullDiskEveryRunSavesAndNothingIsTold) {
  for (int blocks : {80, 256}) {
    const auto data = dir / std::to_string(blocks);
    for (const char* start : {"a new game", "the same game again"}) {
      SCOPED_TRACE(std::to_string(blocks) + " blocks, " + start);
      const std::string fullDisk = "trap '' XFSZ; ulimit -f " + std::to_string(blocks) + "; ";
      const auto result = run("--headless --run-for 30 --data-dir " + quoted(data), {}, fullDisk);
      EXPECT_EQ(result.status, 0) << result.output;
      EXPECT_EQ(result.output.find("defaults:"), std::string::npos) << result.output;
    }
    EXPECT_TRUE(valueInSave(data / "defaults.sqlite", "kGameId"));
  }
}

// Ten game days played headless in seconds on a small disk (2 MB of its own, mounted for the run alone): the store's
// log is copied into it by its size as well as by the clock, so it never takes the room the store needs to take it
// in. The run saves everything, says nothing of it and leaves the store a run on a free disk leaves, key for key.
TEST_F(Executable, ALongRunOnASmallDiskSavesWhatARunOnAFreeDiskSaves) {
  const auto disk = dir / "small disk";
  fs::create_directories(disk);
  // The disk lives as long as the run's own mount namespace: what the run left on it is copied out before it goes.
  const std::string onTheDisk =
      "unshare --map-root-user --mount sh -c 'mount -t tmpfs -o size=2m budhaven \"$0\" || "
      "exit 125; \"$@\"; status=$?; mkdir -p \"$0 kept\" && cp -R \"$0/.\" \"$0 kept\"; exit $status' " +
      quoted(disk) + " ";
  if (run("--version", {}, onTheDisk).status != 0) GTEST_SKIP() << "this machine lets no test mount a disk of its own";
  const std::string tenDays =
      "--headless --start-level 20 --seed 1 --start-time 2025-03-01T09:30:00Z --run-for 864000 --data-dir ";
  const auto small = run(tenDays + quoted(disk), {}, onTheDisk);
  EXPECT_EQ(small.status, 0) << small.output;
  EXPECT_EQ(small.output.find("defaults:"), std::string::npos) << small.output;
  const auto free = run(tenDays + quoted(dir / "free disk"));
  ASSERT_EQ(free.status, 0) << free.output;

  const auto expected = testing_support::storedRowsIn(dir / "free disk" / "defaults.sqlite");
  const auto saved = testing_support::storedRowsIn(dir / "small disk kept" / "defaults.sqlite");
  ASSERT_TRUE(expected.contains({plat::Bundle::main().identifier(), "kGameId"}));
  std::string differing;
  for (const auto& [key, value] : expected) {
    const auto there = saved.find(key);
    if (there == saved.end() || there->second != value) differing += "\n  " + key.first + " " + key.second;
  }
  for (const auto& [key, value] : saved) {
    if (!expected.contains(key)) differing += "\n  " + key.first + " " + key.second;
  }
  EXPECT_TRUE(differing.empty()) << "the stores differ at" << differing;
}

// The game never plays on in memory only, so it never says it would.
TEST_F(Executable, ASaveThePlayerMayNotWriteStopsTheStartAndSaysOnlyThat) {
  if (geteuid() == 0) GTEST_SKIP() << "the owner of everything may write any file";
  const auto data = dir / "data";
  ASSERT_EQ(run("--headless --run-for 1 --data-dir " + quoted(data)).status, 0);
  fs::permissions(data / "defaults.sqlite", fs::perms::owner_read);
  auto result = run("--headless --run-for 1 --data-dir " + quoted(data));
  fs::permissions(data / "defaults.sqlite", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(result.status, 1) << result.output;
  EXPECT_NE(result.output.find("cannot be read and written"), std::string::npos) << result.output;
  EXPECT_EQ(result.output.find("memory"), std::string::npos) << result.output;
}

// What stands beside a save in place of one of its journal files and is not a regular file is kept aside before
// the store opens: the save opens as it is and takes the game's writes, and the start never hangs on a pipe.
TEST_F(Executable, AJournalFileThatIsNotAFileIsKeptAsideAndTheSaveOpensAsItIs) {
  struct Case {
    const char* suffix;
    bool pipe;  // else a folder
  };
  for (const Case& c :
       {Case{"-wal", false}, Case{"-wal", true}, Case{"-shm", false}, Case{"-shm", true}, Case{"-journal", true}}) {
    const std::string name = std::string("defaults.sqlite") + c.suffix;
    SCOPED_TRACE(name + (c.pipe ? " as a named pipe" : " as a folder"));
    const auto data = dir / (name + (c.pipe ? " pipe" : " folder"));
    fs::create_directories(data);
    {
      plat::SqliteDefaultsBackend store(data / "defaults.sqlite");
      ASSERT_TRUE(store.put(plat::Bundle::main().identifier(), "kept_cash", plat::Value(12695)).ok());
    }
    if (c.pipe) {
      ASSERT_EQ(::mkfifo((data / name).c_str(), 0600), 0);
    } else {
      fs::create_directory(data / name);
    }
    // A start that hangs is ended, and fails the test, instead of hanging it.
    auto result = run("--headless --run-for 1 --data-dir " + quoted(data), {}, "timeout -k 5 60 ");
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(valueInSave(data / "defaults.sqlite", "kept_cash"), plat::Value(12695));
    EXPECT_TRUE(valueInSave(data / "defaults.sqlite", "kGameId")) << "the game's own writes were kept";
    EXPECT_TRUE(namesStartingWith(data, "defaults.sqlite.corrupt-").empty()) << result.output;
    EXPECT_EQ(namesStartingWith(data, name + ".corrupt-").size(), 1u) << result.output;
  }
}

// A save that holds no game (a file of no bytes) or is no file at all is one that cannot be read: kept aside, and
// the player told, never a new game started without a word.
TEST_F(Executable, ASaveThatHoldsNothingIsKeptAsideAndThePlayerToldSo) {
  for (const char* kind : {"empty", "folder", "pipe"}) {
    SCOPED_TRACE(kind);
    const auto data = dir / kind;
    fs::create_directories(data);
    const auto save = data / "defaults.sqlite";
    if (kind == std::string("empty")) {
      std::ofstream{save};
    } else if (kind == std::string("folder")) {
      fs::create_directory(save);
    } else {
      ASSERT_EQ(::mkfifo(save.c_str(), 0600), 0);
    }
    auto result = run("--headless --run-for 1 --data-dir " + quoted(data), {}, "timeout -k 5 60 ");
    EXPECT_EQ(result.status, 0) << result.output;
    const auto kept = namesStartingWith(data, "defaults.sqlite.corrupt-");
    ASSERT_EQ(kept.size(), 1u) << result.output;
    EXPECT_NE(result.output.find("Your saved game could not be read. It was kept as " + kept.front() +
                                 " and a new game has started."),
              std::string::npos)
        << result.output;
  }
}

// A start a full disk refuses leaves nothing a later start could take for a saved game: the store it made held no
// value and goes, and so do the copies of a save's journal files it could make only in part. The next start with
// room begins a new game without a word; a save the refused start found stays whole.
TEST_F(Executable, AStartAFullDiskRefusedLeavesNoSaveBehind) {
  const std::string fullDisk = "trap '' XFSZ; ulimit -f 8; ";  // 4 KB: no store has room
  const auto fresh = dir / "fresh";
  for (int start = 0; start < 2; ++start) {
    const auto refused = run("--headless --run-for 1 --data-dir " + quoted(fresh), {}, fullDisk);
    EXPECT_EQ(refused.status, 1) << refused.output;
    EXPECT_TRUE(namesStartingWith(fresh, "defaults.sqlite").empty()) << refused.output;
  }
  const auto roomy = run("--headless --run-for 1 --data-dir " + quoted(fresh));
  EXPECT_EQ(roomy.status, 0) << roomy.output;
  EXPECT_EQ(roomy.output.find("could not be read"), std::string::npos) << roomy.output;
  EXPECT_TRUE(namesStartingWith(fresh, "defaults.sqlite.corrupt-").empty()) << roomy.output;
  EXPECT_TRUE(valueInSave(fresh / "defaults.sqlite", "kGameId")) << roomy.output;

  // A save with its journal files as a crash leaves them: the store's log and its index, larger than the disk takes.
  const auto saved = dir / "saved";
  fs::create_directories(saved);
  {
    plat::SqliteDefaultsBackend store(dir / "defaults.sqlite");
    ASSERT_TRUE(store.put(plat::Bundle::main().identifier(), "kept_cash", plat::Value(12695)).ok());
    for (const char* name : {"defaults.sqlite", "defaults.sqlite-wal", "defaults.sqlite-shm"}) {
      ASSERT_TRUE(fs::copy_file(dir / name, saved / name));
    }
  }
  ASSERT_GT(fs::file_size(saved / "defaults.sqlite-shm"), 4096u);
  const auto refused = run("--headless --run-for 1 --data-dir " + quoted(saved), {}, fullDisk);
  EXPECT_TRUE(namesStartingWith(saved, ".defaults.sqlite").empty()) << refused.output;
  const auto later = run("--headless --run-for 1 --data-dir " + quoted(saved));
  EXPECT_EQ(later.status, 0) << later.output;
  EXPECT_TRUE(namesStartingWith(saved, "defaults.sqlite.corrupt-").empty()) << refused.output << later.output;
  EXPECT_EQ(valueInSave(saved / "defaults.sqlite", "kept_cash"), plat::Value(12695));
}

// Things that are not files in the places of the game's other files: a log, events and secrets each start
// afresh with the thing kept aside, and a pipe never hangs the start.
TEST_F(Executable, OtherFilesThatAreNotFilesAreKeptAsideAndAFreshOneStarted) {
  const auto data = dir / "data";
  fs::create_directories(data);
  const std::vector<std::pair<std::string, bool>> spoiled{
      {"log.txt", false}, {"analytics.jsonl", true}, {"secrets.bin", false}};
  for (const auto& [name, pipe] : spoiled) {
    if (pipe) {
      ASSERT_EQ(::mkfifo((data / name).c_str(), 0600), 0);
    } else {
      fs::create_directory(data / name);
    }
  }
  auto result = run("--headless --run-for 1 --data-dir " + quoted(data), {}, "timeout -k 5 60 ");
  ASSERT_EQ(result.status, 0) << result.output;
  for (const auto& [name, pipe] : spoiled) {
    SCOPED_TRACE(name);
    EXPECT_EQ(namesStartingWith(data, name + ".damaged-").size(), 1u) << result.output;
    EXPECT_NE(result.output.find(pipe ? "(it is a named pipe)" : "(it is a folder)"), std::string::npos)
        << result.output;
  }
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data / "log.txt")));
  EXPECT_NE(contents(data / "log.txt").find("[info]"), std::string::npos) << "the log went on in a fresh file";
}

// A run killed while it wrote a file beside the saved game, between making the file's new copy and renaming it over
// the file, leaves the copy behind (".<name>.tmp-" and six letters). The next start removes those of its own files,
// and nothing else of the folder.
TEST_F(Executable, AStartRemovesTheCopiesARunKilledWhileWritingLeft) {
  const auto data = dir / "data";
  const auto config = keyFile().parent_path();
  fs::create_directories(data);
  fs::create_directories(config);
  const std::vector<fs::path> leftovers{data / ".notifications.json.tmp-k2XbQ9", data / ".gamecenter.json.tmp-Aa0zZ9",
                                        data / ".secrets.bin.tmp-x8Jq2L", config / ".secrets.key.tmp-3hYtWe"};
  const fs::path another = data / ".notes.txt.tmp-k2XbQ9";  // another program's, in a folder the player chose
  for (const auto& file : leftovers) std::ofstream(file) << "{\"version\":";
  std::ofstream(another) << "notes";
  const auto result = run("--headless --run-for 1 --data-dir " + quoted(data));
  ASSERT_EQ(result.status, 0) << result.output;
  for (const auto& file : leftovers) EXPECT_FALSE(fs::exists(fs::symlink_status(file))) << file;
  EXPECT_EQ(contents(another), "notes");
}

// A run killed as it wrote gamecenter.json, after the saved game had recorded what it reported, leaves a file that
// lacks an achievement the saved game holds. The test plays a game started at level 2 and starts it again (that start
// records the tutorial's achievement and reports it), puts back the file as it stood before that report, with no
// achievement, and starts the game once more: that start reports the achievement, and the file holds it again.
TEST_F(Executable, AStartReportsTheAchievementsTheSavedGameHoldsAndGameCenterLacks) {
  const auto data = dir / "data";
  const auto gameCenter = data / "gamecenter.json";
  const std::string tutorial = "\"bh2_achievement_tutorial_complete\":100";
  for (const char* start : {"--start-level 2 ", ""}) {
    const auto result = run("--headless --run-for 1 " + std::string(start) + "--data-dir " + quoted(data));
    ASSERT_EQ(result.status, 0) << result.output;
  }
  ASSERT_NE(contents(gameCenter).find(tutorial), std::string::npos) << contents(gameCenter);

  std::ofstream(gameCenter) << R"({"version":1,"players":{"G:local":{"alias":"Local Player","achievements":{}}}})";
  const auto result = run("--headless --run-for 1 --data-dir " + quoted(data));
  ASSERT_EQ(result.status, 0) << result.output;
  EXPECT_NE(contents(gameCenter).find(tutorial), std::string::npos) << contents(gameCenter);
}

// A request of the game on its way when the game is asked to stop: the TLS library still loading the system's
// authorities, as a request to a backend does before it sends anything. However the two meet, the run ends
// cleanly. The backend is a loopback port that takes connections and never answers; each run stops a little later
// after its connection than the one before, to meet the request at another point of its set-up.
TEST_F(Executable, AStopWhileARequestIsSetUpEndsTheRunCleanly) {
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 16), 0);
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const std::string backend = "https://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  const char* asked = std::getenv("BUDHAVEN_STOP_RUNS");
  const int runs = asked ? std::atoi(asked) : 8;
  for (int i = 0; i < runs; ++i) {
    SCOPED_TRACE(i);
    const auto log = dir / ("run " + std::to_string(i) + ".txt");
    const pid_t game =
        start("--headless --data-dir " + quoted(dir / "data") + " --set backend.baseUrl=" + backend, log);
    ASSERT_GT(game, 0);
    pollfd connecting{listener, POLLIN, 0};
    if (::poll(&connecting, 1, 60000) != 1) {
      stop(game, SIGKILL);
      FAIL() << "the game sent no request: " << contents(log);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20 * (i % 8)));
    EXPECT_EQ(stop(game, SIGTERM), 0) << contents(log);
    for (int connection; (connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) ::close(connection);
  }
  ::close(listener);
}
