#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Saving.h"
#include "platform/core/Settings.h"
#include "support/PlatformTest.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

plat::BytesView settingsPathsBytesOf(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string settingsPathsContents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Sets environment variables for one test and puts the old values back, then re-reads the paths.
class ScopedEnvironment {
 public:
  void set(const char* name, std::optional<std::string> value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
    plat::Paths::configure(std::nullopt);
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace

TEST(Paths, OptionBeatsEnvironmentBeatsXdgBeatsHome) {
  struct Case {
    std::optional<std::string> option, dataDirEnv, xdgData, xdgCache, home;
    std::string data, cache, config;
  };
  for (const auto& c : std::vector<Case>{
           {"/opt/d", "/env/d", "/xdg/data", "/xdg/cache", "/home/u", "/opt/d", "/opt/d/cache",
            "/home/u/.config/budhaven"},
           {std::nullopt, "/env/d", "/xdg/data", "/xdg/cache", "/home/u", "/env/d", "/env/d/cache",
            "/home/u/.config/budhaven"},
           {std::nullopt, std::nullopt, "/xdg/data", "/xdg/cache", "/home/u", "/xdg/data/budhaven",
            "/xdg/cache/budhaven", "/home/u/.config/budhaven"},
           {std::nullopt, "", "relative/xdg", "", "/home/u", "/home/u/.local/share/budhaven", "/home/u/.cache/budhaven",
            "/home/u/.config/budhaven"},
       }) {
    ScopedEnvironment env;
    env.set("BUDHAVEN_DATA_DIR", c.dataDirEnv);
    env.set("XDG_DATA_HOME", c.xdgData);
    env.set("XDG_CACHE_HOME", c.xdgCache);
    env.set("XDG_CONFIG_HOME", std::nullopt);
    env.set("HOME", c.home);
    plat::Paths::configure(c.option ? std::optional<fs::path>(*c.option) : std::nullopt);
    const auto& paths = plat::Paths::get();
    EXPECT_EQ(paths.data, c.data);
    EXPECT_EQ(paths.cache, c.cache);
    EXPECT_EQ(paths.config, c.config);
  }
}

TEST(Paths, RelativeOptionIsMadeAbsolute) {
  ScopedEnvironment env;
  plat::Paths::configure(fs::path("some/dir"));
  EXPECT_EQ(plat::Paths::get().data, fs::current_path() / "some/dir");
}

TEST(Paths, EnsureDataFolderCreatesAPrivateFolderOrSaysWhyNot) {
  testing_support::TempDir dir;
  ScopedEnvironment env;
  plat::Paths::configure(dir / "nested/data");
  ASSERT_TRUE(plat::Paths::ensureDataFolder().ok());
  struct stat info {};
  ASSERT_EQ(::stat((dir / "nested/data").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_TRUE(plat::Paths::ensureDataFolder().ok());  // already there

  std::ofstream(dir / "file") << "x";
  plat::Paths::configure(dir / "file");
  auto notAFolder = plat::Paths::ensureDataFolder();
  ASSERT_FALSE(notAFolder.ok());
  EXPECT_NE(notAFolder.error().message.find((dir / "file").string()), std::string::npos);
  EXPECT_NE(notAFolder.error().message.find("not a folder"), std::string::npos);

  plat::Paths::configure(dir / "file/data");  // under a file: the parent cannot be made
  auto underAFile = plat::Paths::ensureDataFolder();
  ASSERT_FALSE(underAFile.ok());
  EXPECT_NE(underAFile.error().message.find("cannot create"), std::string::npos);

  if (::geteuid() != 0) {  // root writes anywhere
    fs::create_directory(dir / "locked");
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    plat::Paths::configure(dir / "locked");
    EXPECT_FALSE(plat::Paths::ensureDataFolder().ok());
    fs::permissions(dir / "locked", fs::perms::owner_all);
  }
}

TEST(Paths, TheDataFolderBelongsToOneProcess) {
  testing_support::TempDir dir;
  ScopedEnvironment env;
  plat::Paths::configure(dir.path());
  ASSERT_TRUE(plat::Paths::lockDataFolder().ok());
  ASSERT_TRUE(plat::Paths::lockDataFolder().ok());  // taken again by the same process
  // Another holder of the lock, as a second process would be.
  int other = ::open((dir / "budhaven.lock").c_str(), O_RDWR);
  ASSERT_GE(other, 0);
  EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
  ::close(other);

  testing_support::TempDir second;
  plat::Paths::configure(second.path());
  other = ::open((second / "budhaven.lock").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  auto refused = plat::Paths::lockDataFolder();
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().message, "Budhaven is already running with " + second.path().string());
  ::close(other);
  EXPECT_TRUE(plat::Paths::lockDataFolder().ok());
}

TEST(Files, MoveAsideKeepsTheFileAndItsCompanionsUnderAFreeName) {
  testing_support::TempDir dir;
  const std::string_view companions[] = {"-wal", "-shm"};
  std::ofstream(dir / "store") << "damaged";
  std::ofstream(dir / "store-wal") << "log";
  auto first = plat::moveAside(dir / "store", "corrupt", companions);
  ASSERT_TRUE(first.ok()) << first.error().message;
  EXPECT_EQ(first->filename().string().rfind("store.corrupt-", 0), 0u) << *first;
  EXPECT_EQ(settingsPathsContents(*first), "damaged");
  EXPECT_EQ(settingsPathsContents(first->string() + "-wal"), "log");
  EXPECT_FALSE(fs::exists(dir / "store"));
  EXPECT_FALSE(fs::exists(dir / "store-wal"));

  // Another one, within the same second or not, never replaces the first.
  std::ofstream(dir / "store") << "again";
  auto second = plat::moveAside(dir / "store", "corrupt", companions);
  ASSERT_TRUE(second.ok());
  EXPECT_NE(*second, *first);
  EXPECT_EQ(settingsPathsContents(*second), "again");
  EXPECT_EQ(settingsPathsContents(*first), "damaged");
  EXPECT_FALSE(plat::moveAside(dir / "absent", "corrupt").ok());
}

TEST(Files, AtomicWriteReplacesWholeFileWithChosenPermissions) {
  testing_support::TempDir dir;
  auto file = dir / "save.json";
  ASSERT_TRUE(plat::writeFileAtomically(file, settingsPathsBytesOf("first")).ok());
  ASSERT_TRUE(plat::writeFileAtomically(file, settingsPathsBytesOf("second, longer")).ok());
  EXPECT_EQ(settingsPathsContents(file), "second, longer");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1u);  // no temporary left behind

  auto missingFolder = plat::writeFileAtomically(dir / "absent/save.json", settingsPathsBytesOf("x"));
  ASSERT_FALSE(missingFolder.ok());
  EXPECT_NE(missingFolder.error().message.find("absent/save.json"), std::string::npos);
}

TEST(Files, OnlyFilesBelowTheScratchFolderAreInIt) {
  const struct {
    const char* file;
    bool inside;
  } cases[] = {
      {"/tmp/run/gamecenter.json", true},
      {"/tmp/run/images/a.png", true},
      {"/tmp/run/./a", true},
      {"/tmp/run", false},
      {"/tmp/run/", false},
      {"/tmp/runner/a", false},
      {"/tmp/run/../a", false},
      {"/tmp/a", false},
      {"run/a", false},
  };
  for (const char* folder : {"/tmp/run", "/tmp/run/", "/tmp/./run"}) {
    plat::setScratchFolder(folder);
    for (const auto& c : cases) EXPECT_EQ(plat::inScratchFolder(c.file), c.inside) << folder << " " << c.file;
  }
  plat::setScratchFolder({});
  for (const auto& c : cases) EXPECT_FALSE(plat::inScratchFolder(c.file)) << c.file;
}

class FilesSoon : public testing_support::PlatformTest {
 protected:
  testing_support::TempDir dir;
};

TEST_F(FilesSoon, ABurstOfReplacementsReachesTheDiskOnceWithTheLastBytes) {
  auto file = dir / "scores.json";
  std::ofstream(file) << "old";
  plat::replaceFileSoon(file, settingsPathsBytesOf("first"), "scores");
  plat::replaceFileSoon(file, settingsPathsBytesOf("second, longer"), "scores");
  plat::replaceFileSoon(dir / "key", settingsPathsBytesOf("k"), "key", fs::perms::owner_read);
  EXPECT_EQ(settingsPathsContents(file), "old");  // whole until the flush, never half-written
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 3u);  // the file and one temporary per file: the first bytes were dropped for the second

  drain();
  EXPECT_EQ(settingsPathsContents(file), "second, longer");
  EXPECT_EQ(settingsPathsContents(dir / "key"), "k");
  EXPECT_EQ(fs::status(dir / "key").permissions(), fs::perms::owner_read);
  entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 2u);  // no temporary left behind

  plat::replaceFileSoon(file, settingsPathsBytesOf("third"), "scores");
  plat::finishFileWrites();
  EXPECT_EQ(settingsPathsContents(file), "third");
}

// A disk that refuses replacements, at once or at their flush, and gets room again: each file refused is logged
// once and kept, the newest bytes of each; a write that goes through has them written again, in the order asked.
// The file layer stops and starts saving once each way however many writes fail.
TEST_F(FilesSoon, ReplacementsTheDiskRefusedAreWrittenOnceAnotherWriteGoesThrough) {
  std::vector<bool> changes;
  auto observer = plat::Saving::changes().sink([&](const plat::SavingState& now) { changes.push_back(now.saving); });
  plat::LogCapture log;
  plat::detail::refuseFileReplacements(true);
  plat::replaceFileSoon(dir / "scores.json", settingsPathsBytesOf("first"), "scores");
  plat::replaceFileSoon(dir / "scores.json", settingsPathsBytesOf("second"), "scores");
  plat::detail::refuseFileReplacements(false);
  plat::replaceFileSoon(dir / "alerts.json", settingsPathsBytesOf("alert"), "alerts");
  plat::detail::refuseFileReplacements(true);
  drain();  // the flush of alerts.json is refused
  EXPECT_FALSE(plat::Saving::state().saving);
  EXPECT_NE(plat::Saving::state().failure.find("scores.json"), std::string::npos) << plat::Saving::state().failure;
  EXPECT_EQ(changes, std::vector<bool>{false});
  ASSERT_EQ(log.lines().size(), 2u) << "once a file, not once a write";
  EXPECT_NE(log.lines()[0].message.find("scores: cannot write"), std::string::npos) << log.lines()[0].message;
  EXPECT_NE(log.lines()[1].message.find("alerts: cannot flush"), std::string::npos) << log.lines()[1].message;
  EXPECT_FALSE(fs::exists(dir / "scores.json"));
  EXPECT_FALSE(fs::exists(dir / "alerts.json"));

  plat::detail::refuseFileReplacements(false);
  plat::replaceFileSoon(dir / "notes.json", settingsPathsBytesOf("note"), "notes");
  drain();
  EXPECT_EQ(settingsPathsContents(dir / "scores.json"), "second");
  EXPECT_EQ(settingsPathsContents(dir / "alerts.json"), "alert");
  EXPECT_EQ(settingsPathsContents(dir / "notes.json"), "note");
  EXPECT_TRUE(plat::Saving::state().saving);
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  EXPECT_TRUE(log.contains("scores.json is written again"));

  // A newer write of a refused file replaces what was kept; the run's last writes try what is still refused.
  plat::detail::refuseFileReplacements(true);
  plat::replaceFileSoon(dir / "scores.json", settingsPathsBytesOf("third"), "scores");
  plat::detail::refuseFileReplacements(false);
  plat::replaceFileSoon(dir / "scores.json", settingsPathsBytesOf("fourth"), "scores");
  plat::detail::refuseFileReplacements(true);
  plat::replaceFileSoon(dir / "alerts.json", settingsPathsBytesOf("later"), "alerts");
  plat::detail::refuseFileReplacements(false);
  plat::finishFileWrites();
  EXPECT_EQ(settingsPathsContents(dir / "scores.json"), "fourth");
  EXPECT_EQ(settingsPathsContents(dir / "alerts.json"), "later");
  EXPECT_TRUE(plat::Saving::state().saving);
}

// A folder that went away is a refusal like any other: kept, and written once the folder is back.
TEST_F(FilesSoon, AReplacementInAMissingFolderIsWrittenOnceTheFolderIsBack) {
  plat::LogCapture log;
  plat::replaceFileSoon(dir / "absent/save.json", settingsPathsBytesOf("x"), "save");
  EXPECT_TRUE(log.contains("absent/save.json")) << "refused at once, in the log";
  EXPECT_FALSE(plat::Saving::state().saving);
  fs::create_directory(dir / "absent");
  plat::finishFileWrites();
  EXPECT_EQ(settingsPathsContents(dir / "absent/save.json"), "x");
  EXPECT_TRUE(plat::Saving::state().saving);
}

// A line the disk takes only part of (files may not grow past a limit here, as on a full disk) is taken back whole:
// the next line starts clean instead of being glued to a torn one. The limit holds for a whole process, so the torn
// write is made by a child: the threads of this one write on.
TEST(Files, AnAppendedLineIsWholeOrNotThere) {
  testing_support::TempDir dir;
  const auto file = dir / "log.txt";
  auto fd = plat::openForAppending(file);
  ASSERT_TRUE(fd.ok());
  EXPECT_TRUE(plat::appendWhole(*fd, settingsPathsBytesOf("first line\n")));
  const auto tornLine = settingsPathsBytesOf("a line the disk takes only part of\n");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);  // the write fails instead
    rlimit small{};
    if (::getrlimit(RLIMIT_FSIZE, &small) != 0) ::_exit(2);
    small.rlim_cur = 16;
    if (::setrlimit(RLIMIT_FSIZE, &small) != 0) ::_exit(2);
    ::_exit(plat::appendWhole(*fd, tornLine) ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the torn write was not refused: " << status;
  EXPECT_TRUE(plat::appendWhole(*fd, settingsPathsBytesOf("next line\n")));
  ::close(*fd);
  EXPECT_EQ(settingsPathsContents(file), "first line\nnext line\n");
}

TEST(Files, ReadFileIsBounded) {
  testing_support::TempDir dir;
  auto file = dir / "data.bin";
  std::ofstream(file) << "0123456789";
  auto exact = plat::readFile(file, 10);
  ASSERT_TRUE(exact.ok());
  EXPECT_EQ(exact->size(), 10u);
  auto tooLarge = plat::readFile(file, 9);
  ASSERT_FALSE(tooLarge.ok());
  EXPECT_NE(tooLarge.error().message.find("too large"), std::string::npos);
  EXPECT_FALSE(plat::readFile(dir / "absent", 100).ok());
  EXPECT_FALSE(plat::readFile(dir.path(), 100).ok());  // a folder
  auto empty = dir / "empty";
  std::ofstream{empty};
  ASSERT_TRUE(plat::readFile(empty, 0).ok());
}

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::Settings::shared().reset(); }
  void TearDown() override { plat::Settings::shared().reset(); }
  plat::Settings& settings = plat::Settings::shared();
  testing_support::TempDir dir;
};

TEST_F(SettingsTest, CommandLineBeatsFileBeatsDefaults) {
  settings.setDefault("backend.url", "https://default");
  settings.setDefault("backend.timeout", 30);
  settings.setDefault("screen", plat::Value::Dict{{"width", 390}, {"height", 844}});
  std::ofstream(dir / "settings.json")
      << R"({"backend": {"url": "https://file", "retries": 2}, "screen.width": 414, "ignored": null})";
  {
    plat::LogCapture capture;
    ASSERT_TRUE(settings.loadFile(dir / "settings.json").ok());
    EXPECT_TRUE(capture.contains("the setting ignored is null; it is not used"));
  }
  settings.set("backend.url", "https://cli");

  EXPECT_EQ(settings.get<std::string>("backend.url", ""), "https://cli");
  EXPECT_EQ(settings.get<int64_t>("backend.retries", 0), 2);
  EXPECT_EQ(settings.get<int64_t>("backend.timeout", 0), 30);
  EXPECT_EQ(settings.get<int64_t>("screen.width", 0), 414);
  EXPECT_EQ(settings.get<int64_t>("screen.height", 0), 844);
  EXPECT_FALSE(settings.value("ignored"));
  EXPECT_FALSE(settings.value("absent"));
  EXPECT_EQ(settings.get("absent", "fallback"), "fallback");
}

// What one fuzz input set is gone before the next, whose keys stay declared: a value of every layer, and the
// mismatch logged once per key, which the next input logs again.
TEST_F(SettingsTest, ClearedValuesLeaveTheDeclarations) {
  settings.declare(plat::Settings::platformKeys());
  settings.setDefault("screen.height", 600);
  std::ofstream(dir / "settings.json") << R"({"screen": {"width": 414}})";
  ASSERT_TRUE(settings.loadFile(dir / "settings.json").ok());
  ASSERT_TRUE(settings.setFromArgument("screen.idiom=pad").ok());
  const auto mismatchLogged = [&] {
    plat::LogCapture capture;
    (void)settings.get<int64_t>("screen.idiom", 0);
    return capture.contains("unexpected value");
  };
  ASSERT_TRUE(mismatchLogged());
  ASSERT_FALSE(mismatchLogged()) << "once per key";

  settings.clearValues();
  for (const char* key : {"screen.height", "screen.width", "screen.idiom"}) EXPECT_FALSE(settings.value(key)) << key;
  EXPECT_FALSE(settings.setFromArgument("screen.width=wide").ok()) << "still held to its kind";
  EXPECT_FALSE(settings.setFromArgument("screen.widht=400").ok()) << "an unknown key still refused";
  ASSERT_TRUE(settings.setFromArgument("screen.idiom=phone").ok());
  EXPECT_TRUE(mismatchLogged());
}

TEST_F(SettingsTest, MalformedFileIsLoggedAndIgnored) {
  settings.setDefault("volume", 0.5);
  std::ofstream(dir / "settings.json") << R"({"volume": 0.9})";
  ASSERT_TRUE(settings.loadFile(dir / "settings.json").ok());
  EXPECT_EQ(settings.get("volume", 0.0), 0.9);

  // A file that is no JSON object is one error, whatever it holds: no line names a key.
  for (const char* broken : {"{\"volume\": ", "[1, 2]", "\"text\"", "\xFF\xFE garbage", "1e400", "[1e400]",
                             "{\"volume\": 0.9, \"big\": 1e400", "{\"volume\": 1e400 1}", "{\"volume\": 1e400} x"}) {
    std::ofstream(dir / "settings.json", std::ios::trunc) << broken;
    plat::LogCapture capture;
    auto loaded = settings.loadFile(dir / "settings.json");
    EXPECT_FALSE(loaded.ok()) << broken;
    ASSERT_EQ(capture.lines().size(), 1u) << broken;
    EXPECT_TRUE(capture.contains("settings.json")) << broken;
    EXPECT_EQ(settings.get("volume", 0.0), 0.5) << broken;  // back to the default
  }
  EXPECT_TRUE(settings.loadFile(dir / "absent.json").ok());
}

// A data folder may come from someone else: its file neither starts a program nor reads a file elsewhere.
TEST_F(SettingsTest, TheFileNamesNoProgramAndIsNeverReadThroughALink) {
  settings.declare(plat::Settings::platformKeys());
  std::ofstream(dir / "settings.json")
      << R"({"services": {"url": {"opener": "/tmp/their-program"}}, "view.keyboardHeight": 300})";
  {
    plat::LogCapture capture;
    ASSERT_TRUE(settings.loadFile(dir / "settings.json").ok());
    EXPECT_FALSE(settings.value("services.url.opener"));
    EXPECT_TRUE(capture.contains("services.url.opener"));
    EXPECT_EQ(settings.get("view.keyboardHeight", 0), 300) << "the rest of the file is used";
  }
  ASSERT_TRUE(settings.setFromArgument("services.url.opener=/usr/bin/firefox").ok());
  EXPECT_EQ(settings.get("services.url.opener", ""), "/usr/bin/firefox") << "the command line may name it";

  fs::rename(dir / "settings.json", dir / "elsewhere.json");
  fs::create_symlink(dir / "elsewhere.json", dir / "settings.json");
  plat::LogCapture capture;
  EXPECT_FALSE(settings.loadFile(dir / "settings.json").ok());
  EXPECT_TRUE(capture.contains("symbolic link"));
  EXPECT_EQ(settings.get("view.keyboardHeight", 0), 0);
}

TEST_F(SettingsTest, ArgumentsReadJsonScalarsElseText) {
  struct Case {
    const char* argument;
    const char* key;
    plat::Value expected;
  };
  for (const auto& c : std::vector<Case>{{"n=5", "n", plat::Value(5)},
                                         {"x=2.5", "x", plat::Value(2.5)},
                                         {"flag=true", "flag", plat::Value(true)},
                                         {"name=bob", "name", plat::Value("bob")},
                                         {"quoted=\"5\"", "quoted", plat::Value("5")},
                                         {"url=https://h/p?a=b", "url", plat::Value("https://h/p?a=b")},
                                         {"list=[1,2]", "list", plat::Value("[1,2]")},
                                         {"nothing=null", "nothing", plat::Value("null")},
                                         {"empty=", "empty", plat::Value("")},
                                         {"backend.key=abc", "backend.key", plat::Value("abc")}}) {
    // Read alone, the argument is what it would set, and nothing is set yet.
    auto read = settings.readArgument(c.argument);
    ASSERT_TRUE(read.ok()) << c.argument;
    EXPECT_EQ(read->key, c.key);
    EXPECT_EQ(read->value, c.expected) << c.argument;
    EXPECT_FALSE(settings.value(c.key)) << c.argument;
    ASSERT_TRUE(settings.setFromArgument(c.argument).ok()) << c.argument;
    EXPECT_EQ(settings.value(c.key), c.expected) << c.argument;
  }
  for (const char* bad : {"novalue", "=5", "a..b=1", ".a=1", "a.=1"}) {
    auto result = settings.setFromArgument(bad);
    ASSERT_FALSE(result.ok()) << bad;
    EXPECT_FALSE(result.error().message.empty());
  }
}

TEST_F(SettingsTest, TypedReadsBridgeNumbersAndFallBackOnOtherTypes) {
  settings.set("whole", 5.0);
  settings.set("one", 1);
  settings.set("text", "hello");
  EXPECT_EQ(settings.get<int64_t>("whole", 0), 5);
  EXPECT_EQ(settings.get<int>("whole", 0), 5);
  EXPECT_EQ(settings.get("one", false), true);
  EXPECT_EQ(settings.get("one", 0.0), 1.0);
  plat::LogCapture capture;
  EXPECT_EQ(settings.get<int64_t>("text", 7), 7);
  EXPECT_EQ(settings.get<int64_t>("text", 7), 7);
  EXPECT_EQ(settings.get("whole", std::string("x")), "x");
  size_t warnings = 0;
  for (const auto& line : capture.lines()) warnings += line.message.find("\"text\"") != std::string::npos;
  EXPECT_EQ(warnings, 1u);  // once per key
}

TEST_F(SettingsTest, OnceKeysAreDeclaredAnUnknownOneIsRefusedWithTheClosest) {
  ASSERT_TRUE(settings.setFromArgument("anything=1").ok());  // nothing declared: every key goes
  using Kind = plat::Settings::Kind;
  const plat::Settings::Known keys[] = {
      {"screen.width", "w", Kind::Number}, {"screen.height", "h", Kind::Number}, {"vinyl.*.store_link", "l"}};
  settings.declare(keys);
  EXPECT_TRUE(settings.setFromArgument("screen.width=500").ok());
  EXPECT_TRUE(settings.setFromArgument("vinyl.bh1.store_link=https://x").ok());
  struct Case {
    const char* argument;
    const char* closest;
  };
  for (const Case& c :
       {Case{"screen.widht=500", "screen.width"}, Case{"Screen.height=1", "screen.height"},
        Case{"vinyl.bh1.store=x", "vinyl.*.store_link"}, Case{"vinyl.store_link=x", "vinyl.*.store_link"}}) {
    auto refused = settings.setFromArgument(c.argument);
    ASSERT_FALSE(refused.ok()) << c.argument;
    EXPECT_NE(refused.error().message.find(std::string("did you mean \"") + c.closest + "\""), std::string::npos)
        << refused.error().message;
  }
  EXPECT_FALSE(settings.value("screen.widht"));
  // A key near none of them is no typo: the message lists where the keys are instead of a far one.
  for (const char* argument : {"foo.bar=1", "screen.dpi=2", "vinyl=x"}) {
    auto refused = settings.setFromArgument(argument);
    ASSERT_FALSE(refused.ok()) << argument;
    EXPECT_EQ(refused.error().message.find("did you mean"), std::string::npos) << refused.error().message;
    EXPECT_NE(refused.error().message.find("the settings are under screen, vinyl"), std::string::npos)
        << refused.error().message;
  }

  // A hand-written file is not refused, but a typo in it is pointed out.
  std::ofstream(dir / "settings.json") << R"({"screen": {"widht": 500, "height": 700}})";
  plat::LogCapture capture;
  ASSERT_TRUE(settings.loadFile(dir / "settings.json").ok());
  EXPECT_TRUE(capture.contains("unknown setting \"screen.widht\" (did you mean \"screen.width\"?)"));
  EXPECT_FALSE(capture.contains("screen.height"));
}

// A value is checked by its setting's kind, one check for both layers: the command line refuses a wrong one, the
// file leaves it out with a line naming it, so the built-in value is used. A text setting takes what was typed.
TEST_F(SettingsTest, AValueOfTheWrongKindIsRefusedByTheCommandLineAndLeftOutOfTheFile) {
  using Kind = plat::Settings::Kind;
  const plat::Settings::Known keys[] = {{"k.whole", "", Kind::WholeNumber},
                                        {"k.real", "", Kind::Number},
                                        {"k.flag", "", Kind::Flag},
                                        {"k.text", ""},
                                        {"k.*.link", ""}};
  settings.declare(keys);
  struct Case {
    const char* argument;
    std::optional<plat::Value> taken;  // none: refused
    const char* refusal = "";
  };
  for (const Case& c :
       {Case{"k.whole=5", plat::Value(5)}, Case{"k.whole=abc", {}, "k.whole needs a whole number"},
        Case{"k.whole=2.5", {}, "k.whole needs a whole number"},
        Case{"k.whole=true", {}, "k.whole needs a whole number"}, Case{"k.real=2.5", plat::Value(2.5)},
        Case{"k.real=7", plat::Value(7)}, Case{"k.real=nan", {}, "k.real needs a number"},
        Case{"k.real=1e999", {}, "k.real has 1e999, too large a number"},
        Case{"k.whole=-1e400", {}, "k.whole has -1e400, too large a number"},
        Case{"k.text=1e400", plat::Value("1e400")}, Case{"k.flag=false", plat::Value(false)},
        Case{"k.flag=1", {}, "k.flag needs true or false"}, Case{"k.flag=yes", {}, "k.flag needs true or false"},
        Case{"k.text=1234", plat::Value("1234")}, Case{"k.text=true", plat::Value("true")},
        Case{"k.text=\"quoted\"", plat::Value("quoted")}, Case{"k.a.link=0.5", plat::Value("0.5")}}) {
    SCOPED_TRACE(c.argument);
    auto read = settings.readArgument(c.argument);
    ASSERT_EQ(read.ok(), c.taken.has_value()) << (read.ok() ? read->value.debugDescription() : read.error().message);
    if (c.taken) {
      EXPECT_EQ(read->value, *c.taken);
    } else {
      EXPECT_NE(read.error().message.find(c.refusal), std::string::npos) << read.error().message;
    }
  }

  settings.setDefault("k.whole", 3);
  std::ofstream(dir / "settings.json")
      << R"({"k": {"whole": "abc", "real": 2.5, "flag": 1, "text": 1234, "a": {"link": "https://x"}}})";
  plat::LogCapture capture;
  ASSERT_TRUE(settings.loadFile(dir / "settings.json").ok());
  EXPECT_EQ(settings.value("k.whole"), plat::Value(3)) << "the built-in value";
  EXPECT_FALSE(settings.value("k.flag"));
  EXPECT_FALSE(settings.value("k.text"));
  EXPECT_EQ(settings.value("k.real"), plat::Value(2.5));
  EXPECT_EQ(settings.value("k.a.link"), plat::Value("https://x"));
  for (const char* said :
       {"k.whole needs a whole number, not \"abc\"", "k.flag needs true or false", "k.text needs text"}) {
    EXPECT_TRUE(capture.contains(said)) << said;
  }
  EXPECT_EQ(capture.lines().size(), 3u);
}

// Each bad value of the file is one line naming its key, and the rest of the file is used: those around it, and the
// built-in value in its place. Even a number the JSON parser cannot hold does not cost the file.
TEST_F(SettingsTest, EachBadValueOfTheFileIsOneLineNamingItsKeyAndTheRestIsUsed) {
  struct Case {
    const char* bad;  // between two good settings
    const char* said;
  };
  const std::string notUsed = "; it is not used";
  for (const Case& c : {
           Case{R"("push.maxGiftAmount": 1e400)", "the setting push.maxGiftAmount has 1e400, too large a number"},
           Case{R"("push": {"maxGiftAmount": -1E+400})", "the setting push.maxGiftAmount has -1E+400, too large"},
           Case{R"("push.maxGiftAmount": [2, 1e400, 3])", "the setting push.maxGiftAmount has 1e400, too large"},
           Case{R"("push.maxGiftAmount": null)", "the setting push.maxGiftAmount needs a whole number, not null"},
           Case{R"("push.maxGiftAmount": "5")", "the setting push.maxGiftAmount needs a whole number, not \"5\""},
           Case{R"("push.maxGiftAmount": [5])", "the setting push.maxGiftAmount needs a whole number, not [5]"},
           Case{R"("push.maxGiftAmount": {"cash": 5, "items": {}})",
                "the setting push.maxGiftAmount needs a whole number, not {cash: 5, items: {}}"},
           Case{R"("push.maxGiftAmount": 5, "push.maxGiftAmount": 6)",
                "the setting push.maxGiftAmount is given 2 times"},
           Case{R"("push": {"maxGiftAmount": 5}, "push.maxGiftAmount": 5)",
                "the setting push.maxGiftAmount is given 2 times"},
           Case{R"("push.maxGiftAmont": 1e400)", "unknown setting \"push.maxGiftAmont\" (did you mean"},
           Case{R"("push..maxGiftAmount": 5)", "\"push..maxGiftAmount\" is not a setting name"},
           Case{R"("": {"maxGiftAmount": 5})", "\"\" is not a setting name"},
       }) {
    SCOPED_TRACE(c.bad);
    settings.reset();
    settings.declare(plat::Settings::platformKeys());
    const plat::Settings::Known gift[] = {{"push.maxGiftAmount", "", plat::Settings::Kind::WholeNumber}};
    settings.declare(gift);
    settings.setDefault("push.maxGiftAmount", 100000);
    std::ofstream(dir / "settings.json", std::ios::trunc)
        << "{\"log.verbose\": true, " << c.bad << ", \"view\": {\"keyboardHeight\": 300}}";
    plat::LogCapture capture;
    ASSERT_TRUE(settings.loadFile(dir / "settings.json").ok());
    ASSERT_EQ(capture.lines().size(), 1u);
    const std::string line = capture.lines().front().message;
    EXPECT_TRUE(line.starts_with("settings file " + (dir / "settings.json").string() + ": ")) << line;
    EXPECT_NE(line.find(c.said), std::string::npos) << line;
    EXPECT_EQ(settings.get("log.verbose", false), true);
    EXPECT_EQ(settings.get("view.keyboardHeight", 0), 300);
    EXPECT_EQ(settings.get<int64_t>("push.maxGiftAmount", 0), 100000) << "the built-in value";
  }
}

// A setting that names a file takes only a regular file (a link to one too): opening a named pipe would wait for a
// writer for good. The command line refuses any other with the reason; the data folder's file leaves it out.
TEST_F(SettingsTest, ASettingThatNamesAFileTakesOnlyARegularFile) {
  std::ofstream(dir / "ca.pem") << "-----BEGIN CERTIFICATE-----\n";
  fs::create_symlink(dir / "ca.pem", dir / "link.pem");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  fs::create_directory(dir / "folder");
  struct Case {
    fs::path file;
    const char* refusal;  // null: taken
  };
  for (const Case& c : {Case{dir / "ca.pem", nullptr}, Case{dir / "link.pem", nullptr}, Case{"", nullptr},
                        Case{dir / "pipe", "which is not a regular file (it is a named pipe)"},
                        Case{dir / "folder", "which is not a regular file (it is a folder)"},
                        Case{"/dev/zero", "which is not a regular file (it is a device)"},
                        Case{dir / "absent.pem", "cannot be used: cannot open"}}) {
    SCOPED_TRACE(c.file.string());
    settings.reset();
    settings.declare(plat::Settings::platformKeys());
    std::ofstream(dir / "settings.json", std::ios::trunc)
        << R"({"net": {"caFile": ")" + c.file.string() + R"("}, "log.verbose": true})";
    {
      plat::LogCapture capture;
      ASSERT_TRUE(settings.loadFile(dir / "settings.json").ok());
      EXPECT_TRUE(settings.get("log.verbose", false)) << "the rest of the file is used all the same";
      EXPECT_EQ(settings.value("net.caFile"), c.refusal ? std::nullopt : std::optional(plat::Value(c.file.string())));
      EXPECT_EQ(capture.contains(c.refusal ? c.refusal : "net.caFile"), c.refusal != nullptr);
    }
    settings.reset();
    settings.declare(plat::Settings::platformKeys());
    auto set = settings.setFromArgument("net.caFile=" + c.file.string());
    EXPECT_EQ(set.ok(), !c.refusal);
    if (c.refusal) {
      EXPECT_NE(set.error().message.find("the setting net.caFile"), std::string::npos) << set.error().message;
      EXPECT_NE(set.error().message.find(c.refusal), std::string::npos) << set.error().message;
      // The reason is told once: what the thing is, not "not a regular file" again.
      const std::string& message = set.error().message;
      EXPECT_EQ(message.find("regular file"), message.rfind("regular file")) << message;
      EXPECT_FALSE(settings.value("net.caFile"));
    }
  }
}
