#include "app/LaunchOptions.h"

#include <cmath>
#include <cstdlib>

namespace {

plat::Error optionError(std::string message) { return plat::makeError("options", std::move(message)); }

std::optional<double> parseSeconds(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(value) || value < 0) return std::nullopt;
  return value;
}

}  // namespace

plat::Result<LaunchOptions> LaunchOptions::parse(const std::vector<std::string>& args) {
  LaunchOptions options;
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
    } else {
      return optionError("unknown option " + arg);
    }
  }
  if (options.runFor && !options.headless) return optionError("--run-for needs --headless");
  return options;
}

std::string LaunchOptions::usage() {
  return "usage: budhaven [options]\n"
         "  --help              show this text\n"
         "  --version           print the version\n"
         "  --data-dir DIR      keep the saved game and logs in DIR (also BUDHAVEN_DATA_DIR)\n"
         "  --headless          run without a window\n"
         "  --run-for SECONDS   with --headless: stop after that much game time\n"
         "  --set KEY=VALUE     override a setting (also read from DIR/settings.json)\n";
}
