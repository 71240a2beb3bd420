#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Journal.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

TEST(Log, CaptureSeesLinesAndJournalRecordsThem) {
  plat::Journal::shared().clear();
  plat::LogCapture capture;
  plat::logWarning("the store is corrupt");
  plat::logDebug("noise");
  EXPECT_TRUE(capture.contains("store is corrupt"));
  ASSERT_EQ(capture.lines().size(), 2u);
  EXPECT_EQ(capture.lines()[0].level, plat::LogLevel::Warning);
  // Debug lines stay out of the journal.
  auto logged = plat::Journal::shared().entries("log");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].name, "warning");
  EXPECT_EQ(*logged[0].args.at("message").getIf<std::string>(), "the store is corrupt");
}

TEST(Log, LinesNeverCarryRawBytes) {
  struct Case {
    std::string raw, printed;
  };
  for (const Case& c :
       {Case{"plain text", "plain text"}, Case{"caf\xC3\xA9 \xE2\x80\xA6", "caf\xC3\xA9 \xE2\x80\xA6"},
        Case{"bad \xFF\xFE byte", "bad \\xFF\\xFE byte"}, Case{"bell\a and\nline", "bell\\x07 and\\x0Aline"},
        Case{std::string("nul\0end", 7), "nul\\x00end"}, Case{"cut \xE2\x80", "cut \\xE2\\x80"}}) {
    plat::LogCapture capture;
    plat::logWarning(c.raw);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].message, c.printed);
  }
}

TEST(Log, FileIsRotatedWhenTooLargeAtOpening) {
  testing_support::TempDir dir;
  auto file = dir / "log.txt";
  { std::ofstream(file) << std::string(2000, 'x'); }
  plat::LogCapture capture;
  plat::openLogFile(file, 1000);
  plat::logInfo("fresh line");
  std::stringstream current;
  current << std::ifstream(file).rdbuf();
  EXPECT_EQ(current.str(), "[info] fresh line\n");
  EXPECT_TRUE(std::filesystem::exists(dir / "log.txt.1"));
}

TEST(Log, DebugLinesReachTheFileOnlyWhileVerbose) {
  testing_support::TempDir dir;
  plat::LogCapture capture;
  plat::openLogFile(dir / "log.txt");
  plat::logDebug("each missing picture");
  plat::setVerboseLog(true);
  plat::logDebug("asked for while verbose");
  plat::setVerboseLog(false);
  plat::logInfo("the summary");
  std::stringstream written;
  written << std::ifstream(dir / "log.txt").rdbuf();
  EXPECT_EQ(written.str(), "[debug] asked for while verbose\n[info] the summary\n");
  EXPECT_EQ(capture.lines().size(), 3u);  // a test's capture sees every line
}

TEST(Log, ALinkInTheLogsPlaceIsKeptAsideAndTheNewLogIsTheOwnersAlone) {
  testing_support::TempDir dir;
  const auto elsewhere = dir / "elsewhere.txt";
  { std::ofstream(elsewhere) << "not the game's\n"; }
  const auto file = dir / "log.txt";
  std::filesystem::create_symlink(elsewhere, file);
  plat::LogCapture capture;
  plat::openLogFile(file);
  plat::logInfo("fresh line");

  std::stringstream outside;
  outside << std::ifstream(elsewhere).rdbuf();
  EXPECT_EQ(outside.str(), "not the game's\n");
  ASSERT_FALSE(std::filesystem::is_symlink(file));
  std::stringstream current;
  current << std::ifstream(file).rdbuf();
  EXPECT_NE(current.str().find("[info] fresh line"), std::string::npos) << current.str();
  EXPECT_TRUE(capture.contains("log.txt.damaged-")) << "the log says where the link went";
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A folder or a named pipe in the log's place: kept aside, and the lines go to a fresh log rather than nowhere
// (a pipe nobody reads would also have hung the opening).
TEST(Log, WhatIsNotAFileInTheLogsPlaceIsKeptAsideAndAFreshLogStarted) {
  for (const bool pipe : {false, true}) {
    SCOPED_TRACE(pipe ? "a named pipe" : "a folder");
    testing_support::TempDir dir;
    const auto file = dir / "log.txt";
    if (pipe) {
      ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    } else {
      std::filesystem::create_directory(file);
    }
    plat::LogCapture capture;
    plat::openLogFile(file);
    plat::logInfo("fresh line");
    EXPECT_TRUE(capture.contains(pipe ? "(it is a named pipe); it was kept as log.txt.damaged-"
                                      : "(it is a folder); it was kept as log.txt.damaged-"));
    std::stringstream current;
    current << std::ifstream(file).rdbuf();
    EXPECT_NE(current.str().find("[info] fresh line"), std::string::npos) << current.str();
  }
}

// Rotation never replaces what stands in the older log's place unless that is the older log: a link there is
// kept aside, and what it points at is untouched.
TEST(Log, RotationKeepsALinkInTheOlderLogsPlace) {
  testing_support::TempDir dir;
  const auto file = dir / "log.txt", elsewhere = dir / "elsewhere.txt";
  { std::ofstream(file) << std::string(2000, 'x'); }
  { std::ofstream(elsewhere) << "not the game's\n"; }
  std::filesystem::create_symlink(elsewhere, dir / "log.txt.1");
  plat::LogCapture capture;
  plat::openLogFile(file, 1000);
  plat::logInfo("fresh line");

  std::stringstream outside, older;
  outside << std::ifstream(elsewhere).rdbuf();
  EXPECT_EQ(outside.str(), "not the game's\n");
  ASSERT_FALSE(std::filesystem::is_symlink(dir / "log.txt.1"));
  older << std::ifstream(dir / "log.txt.1").rdbuf();
  EXPECT_EQ(older.str(), std::string(2000, 'x'));
  bool linkKept = false;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    linkKept = linkKept || (entry.path().filename().string().starts_with("log.txt.1.damaged-") &&
                            std::filesystem::read_symlink(entry.path()) == elsewhere);
  }
  EXPECT_TRUE(linkKept);
  EXPECT_TRUE(capture.contains("log.txt.1 is unusable (it is a symbolic link)"));
}

TEST(Journal, KeepsOnlyTheNewestEntries) {
  auto& journal = plat::Journal::shared();
  journal.clear();
  for (size_t i = 0; i < plat::Journal::kCapacity + 5; ++i) journal.record("sound", "s" + std::to_string(i));
  auto all = journal.entries("sound");
  ASSERT_EQ(all.size(), plat::Journal::kCapacity);
  EXPECT_EQ(all.front().name, "s5");
  EXPECT_TRUE(journal.has("sound", "s10004"));
  EXPECT_FALSE(journal.has("sound", "s0"));
  journal.clear();
}
