// The budhaven program itself, run as a player or a script would.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/TempDir.h"

namespace {

struct Run {
  int status;
  std::string output;
};

Run run(const std::string& args) {
  std::string command = std::string(BUDHAVEN_EXE) + " " + args + " 2>&1";
  Run result{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
  int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace

TEST(Executable, HelpAndVersion) {
  auto help = run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--data-dir"), std::string::npos);
  auto version = run("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output.rfind("budhaven ", 0), 0u) << version.output;
  EXPECT_EQ(run("--bogus").status, 2);
}

TEST(Executable, HeadlessRunStopsByItselfAndKeepsItsDataInTheDataFolder) {
  testing_support::TempDir dir;
  auto data = dir / "data folder";
  auto result = run("--headless --run-for 0.2 --data-dir '" + data.string() + "'");
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_TRUE(std::filesystem::exists(data / "defaults.sqlite"));
  EXPECT_TRUE(std::filesystem::exists(data / "log.txt"));
}

TEST(Executable, WithoutAWindowItSaysSo) {
  auto result = run("");
  EXPECT_NE(result.status, 0);
  EXPECT_NE(result.output.find("no window"), std::string::npos);
}
