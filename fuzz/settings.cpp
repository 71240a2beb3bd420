// Settings: settings.json in the data folder and "--set key=value" on the command line.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/Journal.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("budhaven-fuzz-settings-" + std::to_string(getpid()) + ".json");
  // Declared keys are held to their kinds, and an object under one is read whole. They are declared once, and each
  // input leaves the settings and the journal of log lines as it found them: an input that ends holding memory the
  // next frees makes libFuzzer search the whole heap for a leak after it, and an input that saw the one before it
  // would not replay alone.
  static plat::Settings& settings = []() -> plat::Settings& {
    auto& shared = plat::Settings::shared();
    shared.reset();
    shared.declare(plat::Settings::platformKeys());
    return shared;
  }();
  plat::LogCapture quiet;  // a refused file is logged, which would flood stderr
  std::string_view text(reinterpret_cast<const char*>(data), size);
  // Up to the first line break: a settings file; every line after it: one --set argument.
  const size_t lineEnd = text.find('\n');
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text.substr(0, lineEnd);
  }
  (void)settings.loadFile(file);
  std::filesystem::remove(file);
  std::string_view rest = lineEnd == std::string_view::npos ? std::string_view() : text.substr(lineEnd + 1);
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    (void)settings.setFromArgument(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  for (const char* key : {"backend.url", "screen.width", "log.verbose", "a.b", "a"}) {
    (void)settings.value(key);
    (void)settings.get<int64_t>(key, 0);
    (void)settings.get<double>(key, 0.0);
    (void)settings.get<bool>(key, false);
    (void)settings.get<std::string>(key, std::string());
  }
  settings.clearValues();
  plat::Journal::shared().clear();
  return 0;
}
