#pragma once
// The command line of the budhaven executable.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Result.h"

struct LaunchOptions {
  bool help = false;
  bool version = false;
  bool headless = false;
  std::optional<std::string> dataDir;
  std::optional<double> runFor;  // seconds of game time before a headless run stops by itself
  std::vector<std::string> settings;  // "key=value" pairs of --set, in order

  // args excludes the program name.
  static plat::Result<LaunchOptions> parse(const std::vector<std::string>& args);
  static std::string usage();
};
