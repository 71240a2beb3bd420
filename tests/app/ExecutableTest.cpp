// The budhaven program itself, run as a player or a script would.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace {

struct Run {
  int status;
  std::string output;
};

// `env` goes before the program: "env -u DISPLAY" and the like.
Run run(const std::string& args, const std::string& env = {}) {
  std::string command = env + (env.empty() ? "" : " ") + std::string(BUDHAVEN_EXE) + " " + args + " 2>&1";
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
  // The version and build number of this build, the ones the pause screen reads from the bundle.
  EXPECT_EQ(version.output, "budhaven " BUDHAVEN_VERSION " (" BUDHAVEN_BUILD_NUMBER ")\n");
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

TEST(Executable, WithoutADisplayTheWindowCannotOpenAndItSaysSo) {
  testing_support::TempDir dir;
  auto result = run("--data-dir '" + (dir / "data").string() + "'", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11");
  EXPECT_EQ(result.status, 1) << result.output;
  EXPECT_NE(result.output.find("cannot open the window"), std::string::npos) << result.output;
}

TEST(Executable, HeadlessItRendersTheScreenToAPictureAfterSomeGameTime) {
  testing_support::TempDir dir;
  const auto picture = dir / "root screen.png";
  auto result = run("--headless --render-png '" + picture.string() + "' --after 5 --idiom pad --data-dir '" +
                    (dir / "data").string() + "'");
  ASSERT_EQ(result.status, 0) << result.output;
  std::ifstream file(picture, std::ios::binary);
  std::string signature(8, '\0');
  file.read(signature.data(), 8);
  EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");
  EXPECT_TRUE(std::filesystem::exists(dir / "data" / "defaults.sqlite"));
}
