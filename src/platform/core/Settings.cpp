#include "platform/core/Settings.h"

#include <map>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace plat {

namespace {

constexpr size_t kMaxSettingsFileBytes = 1 << 20;

using Layer = std::map<std::string, Value, std::less<>>;

// Dots separate names; an empty name ("a..b", ".a", "a.") would never be reachable from a nested file.
bool isValidKey(std::string_view key) {
  if (key.empty() || key.front() == '.' || key.back() == '.') return false;
  if (key.find("..") != std::string_view::npos) return false;
  for (char c : key) {
    if (static_cast<unsigned char>(c) < 0x20 || c == '=') return false;
  }
  return true;
}

void store(Layer& layer, const std::string& key, Value value) {
  if (const auto* dict = value.getIf<Value::Dict>()) {
    for (const auto& [name, member] : *dict) store(layer, key + "." + name, member);
    return;
  }
  layer[key] = std::move(value);
}

// Flattens a JSON object into dotted keys; unusable keys and values are listed in `skipped`.
void flatten(Layer& layer, const std::string& prefix, const Json& object, std::vector<std::string>& skipped) {
  for (const auto& [name, member] : object.items()) {
    std::string key = prefix.empty() ? name : prefix + "." + name;
    if (!isValidKey(key)) {
      skipped.push_back(key);
      continue;
    }
    if (member.is_object()) {
      flatten(layer, key, member, skipped);
    } else if (!member.is_null()) {
      auto converted = json::toValue(member);
      if (converted) {
        layer[key] = std::move(converted.value());
      } else {
        skipped.push_back(key);
      }
    }
  }
}

}  // namespace

struct Settings::Impl {
  mutable std::shared_mutex mutex;
  Layer defaults, file, commandLine;
  mutable std::mutex reportedMutex;
  mutable std::set<std::string, std::less<>> reported;
};

Settings::Settings() : impl_(new Impl) {}

Settings& Settings::shared() {
  static Settings* settings = new Settings();
  return *settings;
}

void Settings::setDefault(std::string_view dottedKey, Value value) {
  if (!isValidKey(dottedKey)) {
    logWarning("settings: ignored a default with a malformed key \"" + std::string(dottedKey) + "\"");
    return;
  }
  std::unique_lock lock(impl_->mutex);
  store(impl_->defaults, std::string(dottedKey), std::move(value));
}

void Settings::set(std::string_view dottedKey, Value value) {
  if (!isValidKey(dottedKey)) {
    logWarning("settings: ignored a setting with a malformed key \"" + std::string(dottedKey) + "\"");
    return;
  }
  std::unique_lock lock(impl_->mutex);
  store(impl_->commandLine, std::string(dottedKey), std::move(value));
}

Result<void> Settings::loadFile(const std::filesystem::path& file) {
  auto fail = [&](std::string why) -> Result<void> {
    {
      std::unique_lock lock(impl_->mutex);
      impl_->file.clear();
    }
    std::string message = "settings file " + file.string() + " ignored: " + why;
    logError(message);
    return makeError("settings", std::move(message));
  };

  std::error_code ec;
  if (!std::filesystem::exists(file, ec) && !ec) {
    std::unique_lock lock(impl_->mutex);
    impl_->file.clear();
    return {};
  }
  auto bytes = readFile(file, kMaxSettingsFileBytes);
  if (!bytes) return fail(bytes.error().message);
  std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  auto parsed = json::parse(text, false);
  if (!parsed) return fail(parsed.error().message);
  if (!parsed->is_object()) return fail("the top level is not an object");

  Layer layer;
  std::vector<std::string> skipped;
  flatten(layer, "", *parsed, skipped);
  for (const auto& key : skipped) logWarning("settings file " + file.string() + ": skipped \"" + key + "\"");
  std::unique_lock lock(impl_->mutex);
  impl_->file = std::move(layer);
  return {};
}

Result<void> Settings::setFromArgument(std::string_view argument) {
  size_t equals = argument.find('=');
  if (equals == std::string_view::npos) {
    return makeError("settings", "\"" + std::string(argument) + "\" is not key=value");
  }
  std::string_view key = argument.substr(0, equals);
  std::string_view text = argument.substr(equals + 1);
  if (!isValidKey(key)) return makeError("settings", "\"" + std::string(key) + "\" is not a setting name");
  Value value{std::string(text)};
  if (auto parsed = json::parse(text, true); parsed && parsed->is_primitive() && !parsed->is_null()) {
    if (auto converted = json::toValue(*parsed)) value = std::move(converted.value());
  }
  set(key, std::move(value));
  return {};
}

std::optional<Value> Settings::value(std::string_view dottedKey) const {
  std::shared_lock lock(impl_->mutex);
  for (const Layer* layer : {&impl_->commandLine, &impl_->file, &impl_->defaults}) {
    if (auto found = layer->find(dottedKey); found != layer->end()) return found->second;
  }
  return std::nullopt;
}

void Settings::reset() {
  {
    std::unique_lock lock(impl_->mutex);
    impl_->defaults.clear();
    impl_->file.clear();
    impl_->commandLine.clear();
  }
  std::lock_guard lock(impl_->reportedMutex);
  impl_->reported.clear();
}

void Settings::reportMismatch(std::string_view dottedKey, const Value& found) const {
  {
    std::lock_guard lock(impl_->reportedMutex);
    if (!impl_->reported.emplace(dottedKey).second) return;
  }
  logWarning("setting \"" + std::string(dottedKey) + "\" has an unexpected value " + found.debugDescription() +
             "; using the built-in value");
}

}  // namespace plat
