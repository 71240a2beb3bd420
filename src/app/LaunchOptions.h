#pragma once
// The command line of the budhaven executable.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Geometry.h"
#include "platform/core/Result.h"
#include "platform/core/Value.h"

struct LaunchOptions {
  enum class Idiom { Phone, Pad };

  bool help = false;
  bool version = false;
  bool headless = false;
  std::optional<std::string> dataDir;
  std::optional<double> runFor;         // seconds of game time before a headless run stops by itself
  std::optional<plat::Date> startTime;  // headless: the game clock's start (else the wall-clock now)
  std::vector<std::string> settings;    // "key=value" pairs of --set, in order
  Idiom idiom = Idiom::Phone;
  // The virtual screen in points: --screen, else the idiom's size (375 x 667 phone, 768 x 1024 tablet).
  plat::Size screen{375, 667};
  std::optional<double> zoom;  // window pixels per point; none: fit the display
  std::optional<uint64_t> seed;
  std::optional<int> startLevel;         // a new game (empty data folder) starts at this level's raw value
  std::optional<std::string> renderPng;  // with --headless: the picture to write
  double after = 0;                      // game seconds before the picture is taken
  // With --headless: run until the root screen has appeared, draw that frame as the window would, then stop.
  bool firstFrame = false;
  std::optional<std::string> openUrl;     // a link the game is launched with
  std::optional<plat::Value::Dict> push;  // a remote-notification payload the game is launched with

  // args excludes the program name.
  static plat::Result<LaunchOptions> parse(const std::vector<std::string>& args);
  static std::string usage();

  // The longest game time --run-for and --after accept: a year.
  static constexpr double kMaxGameSeconds = 365.0 * 24 * 3600;
  // "WxH", each side a whole number of points from 200 to 4000: --screen, and the screen settings.
  static std::optional<plat::Size> parseScreen(const std::string& text);
  // ISO 8601 in UTC unless an offset is given: "2025-03-01", "2025-03-01T09:30", "2025-03-01T09:30:00Z",
  // "2025-03-01T09:30:00+02:00"; years 1970 to 9999.
  static std::optional<plat::Date> parseStartTime(const std::string& text);
};
