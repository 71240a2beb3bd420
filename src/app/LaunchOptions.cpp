#include "app/LaunchOptions.h"

#include <ctime>

#include "catalogue/BHLevel.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "platform/core/Url.h"

namespace {

plat::Error optionError(std::string message) { return plat::makeError("options", std::move(message)); }

// A decimal number, 0 or more (no hexadecimal, no "inf").
std::optional<double> parseSeconds(const std::string& text) {
  auto value = plat::text::parseDouble(text);
  if (!value || *value < 0) return std::nullopt;
  return value;
}

// Game time, bounded so that a run always ends.
std::optional<double> parseGameSeconds(const std::string& text) {
  auto seconds = parseSeconds(text);
  if (!seconds || *seconds > LaunchOptions::kMaxGameSeconds) return std::nullopt;
  return seconds;
}

// Digits only, exactly `count` of them, from text[at].
std::optional<int> digits(std::string_view text, size_t at, size_t count) {
  if (at + count > text.size()) return std::nullopt;
  int value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// The payload, or what is wrong with it: JSON that does not parse (a number out of range among it) says why.
plat::Result<plat::Value::Dict> pushPayload(const std::optional<std::string>& text) {
  constexpr std::string_view kNeeds = "--push needs a JSON object";
  if (!text) return optionError(std::string(kNeeds));
  auto json = plat::json::parse(*text, false);
  if (!json) {
    std::string why = json.error().message;
    if (why.starts_with("[json.exception.")) why.erase(0, why.find("] ") + 2);  // the parser's own tag
    constexpr int kNumberOverflow = 406;
    if (json.error().code == kNumberOverflow) return optionError("--push has a number out of range: " + why);
    return optionError(std::string(kNeeds) + ": " + why);
  }
  auto payload = plat::json::toValue(json.value());
  if (!payload) return optionError(std::string(kNeeds) + ": " + payload.error().message);
  const auto* dict = payload.value().getIf<plat::Value::Dict>();
  if (!dict) return optionError(std::string(kNeeds) + ", not " + plat::text::printable(*text));
  return *dict;
}

}  // namespace

std::optional<plat::Size> LaunchOptions::parseScreen(const std::string& text) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  auto w = plat::text::parseInt(std::string_view(text).substr(0, x));
  auto h = plat::text::parseInt(std::string_view(text).substr(x + 1));
  if (!w || !h || *w < 200 || *h < 200 || *w > 4000 || *h > 4000) return std::nullopt;
  return plat::Size{double(*w), double(*h)};
}

std::optional<plat::Date> LaunchOptions::parseStartTime(const std::string& text) {
  std::string_view t = text;
  auto year = digits(t, 0, 4), month = digits(t, 5, 2), day = digits(t, 8, 2);
  if (!year || !month || !day || t[4] != '-' || t[7] != '-' || *year < 1970) return std::nullopt;
  int hour = 0, minute = 0, second = 0, offset = 0;
  size_t at = 10;
  if (at < t.size() && (t[at] == 'T' || t[at] == 't')) {
    auto h = digits(t, at + 1, 2), m = digits(t, at + 4, 2);
    if (!h || !m || t[at + 3] != ':') return std::nullopt;
    hour = *h;
    minute = *m;
    at += 6;
    if (at < t.size() && t[at] == ':') {
      auto sec = digits(t, at + 1, 2);
      if (!sec) return std::nullopt;
      second = *sec;
      at += 3;
    }
    if (at < t.size() && (t[at] == 'Z' || t[at] == 'z')) {
      ++at;
    } else if (at < t.size() && (t[at] == '+' || t[at] == '-')) {
      auto oh = digits(t, at + 1, 2), om = digits(t, at + 4, 2);
      if (!oh || !om || t[at + 3] != ':' || *oh > 23 || *om > 59) return std::nullopt;
      offset = (t[at] == '+' ? 1 : -1) * (*oh * 3600 + *om * 60);
      at += 6;
    }
  }
  if (at != t.size() || *month < 1 || *month > 12 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  std::tm tm{};
  tm.tm_year = *year - 1900;
  tm.tm_mon = *month - 1;
  tm.tm_mday = *day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  const std::time_t seconds = timegm(&tm);
  if (tm.tm_mday != *day || tm.tm_mon != *month - 1) return std::nullopt;  // 31 February and the like
  return plat::Date{double(seconds) - offset};
}

plat::Result<LaunchOptions> LaunchOptions::parse(const std::vector<std::string>& args) {
  LaunchOptions options;
  bool screenGiven = false;
  bool afterGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--data-dir") {
      auto dir = value();
      if (!dir || dir->empty()) return optionError("--data-dir needs a folder");
      options.dataDir = *dir;
    } else if (arg == "--run-for") {
      auto text = value();
      auto seconds = text ? parseGameSeconds(*text) : std::nullopt;
      if (!seconds) return optionError("--run-for needs a number of seconds from 0 to 31536000 (a year)");
      options.runFor = *seconds;
    } else if (arg == "--start-time") {
      auto text = value();
      auto start = text ? parseStartTime(*text) : std::nullopt;
      if (!start) return optionError("--start-time needs a date and time such as 2025-03-01T09:30:00Z");
      options.startTime = *start;
    } else if (arg == "--set") {
      auto setting = value();
      if (!setting || setting->find('=') == std::string::npos) return optionError("--set needs key=value");
      options.settings.push_back(*setting);
    } else if (arg == "--screen") {
      auto text = value();
      auto size = text ? parseScreen(*text) : std::nullopt;
      if (!size) return optionError("--screen needs WIDTHxHEIGHT in points, each from 200 to 4000");
      screenGiven = true;
      options.screen = *size;
    } else if (arg == "--idiom") {
      auto text = value();
      if (text == "phone") {
        options.idiom = Idiom::Phone;
      } else if (text == "pad") {
        options.idiom = Idiom::Pad;
      } else {
        return optionError("--idiom needs phone or pad");
      }
    } else if (arg == "--zoom") {
      auto text = value();
      auto zoom = text ? parseSeconds(*text) : std::nullopt;
      if (!zoom || *zoom < 0.25 || *zoom > 8) return optionError("--zoom needs a number from 0.25 to 8");
      options.zoom = *zoom;
    } else if (arg == "--seed") {
      auto text = value();
      auto seed = text ? plat::text::parseInt(*text) : std::nullopt;
      if (!seed || *seed < 0) return optionError("--seed needs a whole number, 0 or more");
      options.seed = static_cast<uint64_t>(*seed);
    } else if (arg == "--start-level") {
      auto text = value();
      auto level = text ? plat::text::parseInt(*text) : std::nullopt;
      if (!level || *level < 0 || *level > 109 || !fromRaw<BHLevel>(static_cast<int>(*level)))
        return optionError("--start-level needs a level number: 0 to 59, or 100 to 109");
      options.startLevel = static_cast<int>(*level);
    } else if (arg == "--render-png") {
      auto file = value();
      if (!file || file->empty()) return optionError("--render-png needs a file");
      options.renderPng = *file;
    } else if (arg == "--first-frame") {
      options.firstFrame = true;
    } else if (arg == "--after") {
      auto text = value();
      auto seconds = text ? parseGameSeconds(*text) : std::nullopt;
      if (!seconds) return optionError("--after needs a number of seconds from 0 to 31536000 (a year)");
      options.after = *seconds;
      afterGiven = true;
    } else if (arg == "--open-url") {
      // The game is launched with one link: a second would silently take the first one's place.
      if (options.openUrl) return optionError("--open-url is given once: the game is launched with one link");
      auto url = value();
      auto parsed = url ? plat::Url::parse(*url) : std::nullopt;
      if (!parsed) return optionError("--open-url needs a URL");
      if (parsed->scheme.empty()) {
        return optionError("--open-url needs a link with a scheme, such as budhaven2://x2high: " +
                           plat::text::printable(*url) + " has none");
      }
      options.openUrl = *url;
    } else if (arg == "--push") {
      if (options.push) return optionError("--push is given once: the game is launched with one payload");
      auto payload = pushPayload(value());
      if (!payload) return payload.error();
      options.push = std::move(*payload);
    } else {
      return optionError("unknown option " + arg);
    }
  }
  if (options.runFor && !options.headless) return optionError("--run-for needs --headless");
  if (options.renderPng && !options.headless) return optionError("--render-png needs --headless");
  // Alone it would set nothing: a headless run would go on in real time, and --run-for already says how long.
  if (afterGiven && !options.renderPng) return optionError("--after needs --render-png");
  if (options.startTime && !options.headless) return optionError("--start-time needs --headless");
  if (options.firstFrame && !options.headless) return optionError("--first-frame needs --headless");
  if (options.firstFrame && (options.renderPng || options.runFor))
    return optionError("--first-frame stops by itself: it takes neither --render-png nor --run-for");
  if (!screenGiven && options.idiom == Idiom::Pad) options.screen = {768, 1024};
  return options;
}

std::string LaunchOptions::usage() {
  return "usage: budhaven [options]\n"
         "  --help              show this text\n"
         "  --version           print the version\n"
         "  --data-dir DIR      keep the saved game and logs in DIR (also BUDHAVEN_DATA_DIR)\n"
         "  --headless          run without a window, in a fresh temporary data folder unless --data-dir\n"
         "                      or BUDHAVEN_DATA_DIR names one\n"
         "  --run-for SECONDS   with --headless: stop after that much game time (at most a year);\n"
         "                      without it a headless run goes on until SIGTERM or SIGINT (Ctrl+C)\n"
         "  --start-time TIME   with --headless: the game clock's start, ISO 8601 (default: now)\n"
         "  --set KEY=VALUE     override a setting (also read from DIR/settings.json)\n"
         "  --screen WxH        the screen in points (default 375x667; 768x1024 with --idiom pad)\n"
         "  --idiom phone|pad   play as on a phone or a tablet\n"
         "  --zoom FACTOR       window pixels per point (default: fit the display)\n"
         "  --seed N            the random numbers of a repeatable run\n"
         "  --start-level N     a new game (empty data folder) starts at level N, its earlier lessons done\n"
         "  --render-png FILE   with --headless: write a picture of the screen to FILE\n"
         "  --after SECONDS     with --render-png: after that much game time (default 0, at most a year)\n"
         "  --first-frame       with --headless: stop once the first frame of the root screen is drawn\n"
         "  --open-url URL      launch the game with a link (one)\n"
         "  --push JSON         launch the game with a push notification's payload (one)\n";
}
