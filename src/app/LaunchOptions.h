#pragma once
// The command line of the budhaven executable.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Result.h"
#include "platform/core/Value.h"

struct LaunchOptions {
  enum class Idiom { Phone, Pad };

  bool help = false;
  bool version = false;
  bool headless = false;
  std::optional<std::string> dataDir;
  std::optional<double> runFor;  // seconds of game time before a headless run stops by itself
  std::vector<std::string> settings;  // "key=value" pairs of --set, in order
  Idiom idiom = Idiom::Phone;
  // The virtual screen in points: --screen, else the idiom's size (375 x 667 phone, 768 x 1024 tablet).
  plat::Size screen{375, 667};
  std::optional<double> zoom;  // window pixels per point; none: fit the display
  std::optional<uint64_t> seed;
  std::optional<std::string> renderPng;  // with --headless: the picture to write
  double after = 0;                      // game seconds before the picture is taken
  std::optional<std::string> openUrl;    // a link the game is launched with
  std::optional<plat::Value::Dict> push;  // a remote-notification payload the game is launched with

  // args excludes the program name.
  static plat::Result<LaunchOptions> parse(const std::vector<std::string>& args);
  static std::string usage();
};
