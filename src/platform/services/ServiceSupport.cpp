#include "platform/services/ServiceSupport.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Settings.h"
#include "platform/services/ImageLoader.h"
#include "platform/services/ServicesTesting.h"

namespace plat::services {

namespace fs = std::filesystem;

fs::path dataFile(std::string_view name) { return Paths::get().data / std::string(name); }

Result<void> appendLine(const fs::path& file, std::string_view line, uintmax_t maxBytes) {
  std::error_code ec;
  if (!fs::is_directory(file.parent_path(), ec)) {
    return makeError("files", "no data folder for " + file.string());
  }
  // A link in its place would send the lines to a file outside the folder: it goes aside as a damaged file.
  std::vector<std::string> notes;
  auto fd = openGrowingFile(file, maxBytes, notes);
  for (const auto& note : notes) logError("files: " + note);
  if (!fd) return fd.error();
  std::string text(line);
  text += '\n';
  bool ok = appendWhole(*fd, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  ok = ::close(*fd) == 0 && ok;
  if (!ok) return makeError("files", "cannot write " + file.string());
  return {};
}

void keepDamagedFile(std::string_view service, const fs::path& file, std::string_view why) {
  const std::string what = std::string(service) + ": " + file.string() + " is unusable (" + std::string(why) + ")";
  if (auto aside = moveAside(file, "damaged")) {
    logError(what + "; it was kept as " + aside->filename().string() + " and a fresh one is started");
  } else {
    logError(what + " and cannot be moved aside (" + aside.error().message + "); a fresh one is started");
  }
}

std::string masked(std::string_view secret) {
  return std::string(secret.substr(0, 4)) + "\xe2\x80\xa6(" + std::to_string(secret.size()) + ")";
}

Value::Array keysOf(const Value::Dict& dict) {
  Value::Array keys;
  for (const auto& [key, value] : dict) keys.emplace_back(key);
  return keys;
}

std::optional<Value::Dict> jsonObjectSetting(std::string_view dottedKey) {
  auto value = Settings::shared().value(dottedKey);
  if (!value) return std::nullopt;
  if (const auto* text = value->getIf<std::string>()) {
    if (auto parsed = json::parse(*text, false); parsed && parsed->is_object()) {
      if (auto converted = json::toValue(*parsed)) {
        if (const auto* dict = converted->getIf<Value::Dict>()) return *dict;
      }
    }
  }
  logWarning("setting \"" + std::string(dottedKey) + "\" is not a JSON object in text form; ignored");
  return std::nullopt;
}

std::string hex(BytesView bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 0x0F];
  }
  return out;
}

std::optional<Bytes> unhex(std::string_view text) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (text.size() % 2 != 0) return std::nullopt;
  Bytes out;
  out.reserve(text.size() / 2);
  for (size_t i = 0; i < text.size(); i += 2) {
    int high = digit(text[i]), low = digit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    out.push_back(static_cast<uint8_t>(high * 16 + low));
  }
  return out;
}

void resetForTesting() {
  detail::resetLocalNotifications();
  detail::resetPush();
  detail::resetAnalytics();
  detail::resetAttribution();
  detail::resetCrashReporter();
  detail::resetLogin();
  detail::resetConsentForm();
  detail::resetGameCenter();
  detail::resetSystemServices();
  detail::resetImageLoader();
}

}  // namespace plat::services
