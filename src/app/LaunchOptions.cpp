#include "app/LaunchOptions.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "platform/core/Url.h"

namespace {

plat::Error optionError(std::string message) { return plat::makeError("options", std::move(message)); }

std::optional<double> parseSeconds(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(value) || value < 0) return std::nullopt;
  return value;
}

// "WxH", each side a whole number of points from 200 to 4000.
std::optional<plat::Size> parseScreen(const std::string& text) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  auto w = plat::text::parseInt(std::string_view(text).substr(0, x));
  auto h = plat::text::parseInt(std::string_view(text).substr(x + 1));
  if (!w || !h || *w < 200 || *h < 200 || *w > 4000 || *h > 4000) return std::nullopt;
  return plat::Size{double(*w), double(*h)};
}

std::optional<plat::Value::Dict> pushPayload(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  auto json = plat::json::parse(*text, false);
  if (!json) return std::nullopt;
  auto payload = plat::json::toValue(json.value());
  if (!payload) return std::nullopt;
  const auto* dict = payload.value().getIf<plat::Value::Dict>();
  return dict ? std::optional<plat::Value::Dict>(*dict) : std::nullopt;
}

}  // namespace

plat::Result<LaunchOptions> LaunchOptions::parse(const std::vector<std::string>& args) {
  LaunchOptions options;
  bool screenGiven = false;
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
      auto seconds = text ? parseSeconds(*text) : std::nullopt;
      if (!seconds) return optionError("--run-for needs a number of seconds, 0 or more");
      options.runFor = *seconds;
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
    } else if (arg == "--render-png") {
      auto file = value();
      if (!file || file->empty()) return optionError("--render-png needs a file");
      options.renderPng = *file;
    } else if (arg == "--after") {
      auto text = value();
      auto seconds = text ? parseSeconds(*text) : std::nullopt;
      if (!seconds) return optionError("--after needs a number of seconds, 0 or more");
      options.after = *seconds;
    } else if (arg == "--open-url") {
      auto url = value();
      if (!url || !plat::Url::parse(*url)) return optionError("--open-url needs a URL");
      options.openUrl = *url;
    } else if (arg == "--push") {
      auto payload = pushPayload(value());
      if (!payload) return optionError("--push needs a JSON object");
      options.push = std::move(*payload);
    } else {
      return optionError("unknown option " + arg);
    }
  }
  if (options.runFor && !options.headless) return optionError("--run-for needs --headless");
  if (options.renderPng && !options.headless) return optionError("--render-png needs --headless");
  if (!screenGiven && options.idiom == Idiom::Pad) options.screen = {768, 1024};
  return options;
}

std::string LaunchOptions::usage() {
  return "usage: budhaven [options]\n"
         "  --help              show this text\n"
         "  --version           print the version\n"
         "  --data-dir DIR      keep the saved game and logs in DIR (also BUDHAVEN_DATA_DIR)\n"
         "  --headless          run without a window\n"
         "  --run-for SECONDS   with --headless: stop after that much game time\n"
         "  --set KEY=VALUE     override a setting (also read from DIR/settings.json)\n"
         "  --screen WxH        the screen in points (default 375x667; 768x1024 with --idiom pad)\n"
         "  --idiom phone|pad   play as on a phone or a tablet\n"
         "  --zoom FACTOR       window pixels per point (default: fit the display)\n"
         "  --seed N            the random numbers of a repeatable run\n"
         "  --render-png FILE   with --headless: write a picture of the screen to FILE\n"
         "  --after SECONDS     with --render-png: after that much game time (default 0)\n"
         "  --open-url URL      launch the game with a link\n"
         "  --push JSON         launch the game with a push notification's payload\n";
}
