#include "platform/core/Settings.h"

#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <utility>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace plat {

namespace {

constexpr size_t kMaxSettingsFileBytes = 1 << 20;

// Settings that name a program the game starts. A data folder may come from someone else (a shared save, a
// backup): its file must never choose what runs on this account, so these come from the command line (or the
// environment, where their reader looks) only.
constexpr std::string_view kNotFromFile[] = {"services.url.opener"};

// Settings that name a file the game opens. Only a regular file (or a link to one) is taken: opening a named pipe
// waits until something writes to it, which would hold up the thread that opens it (the network's) for good.
constexpr std::string_view kNamesAFile[] = {"net.caFile"};

// Why the file the setting names cannot be used; nothing when the setting names none (not one of kNamesAFile, or
// empty, which asks for the built-in behaviour) or names a regular file that opens.
std::optional<std::string> namedFileProblem(std::string_view key, const Value& value) {
  const auto* path = value.getIf<std::string>();
  if (!path || path->empty() || std::find(std::begin(kNamesAFile), std::end(kNamesAFile), key) == std::end(kNamesAFile))
    return std::nullopt;
  auto opened = openRegularFile(*path);  // never waits, whatever the file is
  if (opened) {
    ::close(*opened);
    return std::nullopt;
  }
  std::error_code ec;
  const std::filesystem::path target = std::filesystem::canonical(*path, ec);
  if (auto what = ec ? std::nullopt : notARegularFile(target)) {
    return "the setting " + std::string(key) + " names " + *path + ", which is not a regular file (" + *what + ")";
  }
  return "the setting " + std::string(key) + " cannot be used: " + opened.error().message;
}

using SettingsLayer = std::map<std::string, Value, std::less<>>;

// Dots separate names; an empty name ("a..b", ".a", "a.") would never be reachable from a nested file.
bool isValidKey(std::string_view key) {
  if (key.empty() || key.front() == '.' || key.back() == '.') return false;
  if (key.find("..") != std::string_view::npos) return false;
  for (char c : key) {
    if (static_cast<unsigned char>(c) < 0x20 || c == '=') return false;
  }
  return true;
}

void settingsStore(SettingsLayer& layer, const std::string& key, Value value) {
  if (const auto* dict = value.getIf<Value::Dict>()) {
    for (const auto& [name, member] : *dict) settingsStore(layer, key + "." + name, member);
    return;
  }
  layer[key] = std::move(value);
}

// What settings.json says, setting by setting in the file's order: nested objects flatten to dotted keys. What is
// no setting's value on its own is read whole under its key, so that one line can name it: an array, an object
// under a key that names a setting or is no setting name, a null, a number too large.
class SettingsFileReader final : public json::Reader {
 public:
  struct Entry {
    std::string key;
    std::optional<Value> value;  // none: null, or a number too large
    std::string tooLarge;        // the first number too large in it, as written
  };

  explicit SettingsFileReader(const Settings& settings) : settings_(settings) {}

  std::vector<Entry> entries;
  bool notAnObject = false;

  bool null() override {
    if (atTop()) return refuseTop();
    if (open_.empty()) entries.push_back({key_, std::nullopt, {}});
    return true;  // within an array or object read whole it is dropped, as json::toValue drops it
  }
  bool boolean(bool value) override { return add(Value(value)); }
  bool number_integer(number_integer_t value) override { return add(Value(int64_t{value})); }
  bool number_unsigned(number_unsigned_t value) override {
    if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return add(Value(double(value)));
    return add(Value(static_cast<int64_t>(value)));
  }
  bool number_float(number_float_t value, const string_t&) override { return add(Value(value)); }
  bool string(string_t& value) override { return add(Value(std::move(value))); }
  bool binary(binary_t& value) override { return add(Value(Value::Data(value.begin(), value.end()))); }
  bool number_too_large(const std::string& text) override {
    if (atTop()) return refuseTop();
    if (open_.empty()) {
      entries.push_back({key_, std::nullopt, text});
    } else if (entries.back().tooLarge.empty()) {
      entries.back().tooLarge = text;
    }
    return true;
  }
  bool start_object(std::size_t) override {
    if (atTop()) {
      objects_.emplace_back();
      return true;
    }
    if (open_.empty() && isValidKey(key_) && !settings_.isDeclared(key_)) {
      objects_.push_back(key_);
      return true;
    }
    return openWhole(true);
  }
  bool key(string_t& name) override {
    if (!open_.empty()) {
      open_.back().member = std::move(name);
    } else {
      key_ = objects_.back().empty() ? name : objects_.back() + "." + name;
    }
    return true;
  }
  bool end_object() override {
    if (!open_.empty()) return closeWhole();
    objects_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override {
    if (atTop()) return refuseTop();
    return openWhole(false);
  }
  bool end_array() override { return closeWhole(); }

 private:
  // An array or object within a value read whole.
  struct Open {
    bool isDict;
    Value::Array array;
    Value::Dict dict;
    std::string member;  // of the dict's value that comes next
  };

  bool atTop() const { return objects_.empty() && open_.empty(); }
  bool refuseTop() {
    notAnObject = true;
    return false;
  }
  bool add(Value value) {
    if (atTop()) return refuseTop();
    if (open_.empty()) {
      entries.push_back({key_, std::move(value), {}});
    } else if (Open& in = open_.back(); in.isDict) {
      in.dict.insert_or_assign(in.member, std::move(value));
    } else {
      in.array.push_back(std::move(value));
    }
    return true;
  }
  bool openWhole(bool isDict) {
    if (open_.empty()) entries.push_back({key_, std::nullopt, {}});
    open_.push_back({isDict, {}, {}, {}});
    return true;
  }
  bool closeWhole() {
    Open closed = std::move(open_.back());
    open_.pop_back();
    Value value = closed.isDict ? Value(std::move(closed.dict)) : Value(std::move(closed.array));
    if (!open_.empty()) return add(std::move(value));
    entries.back().value = std::move(value);
    return true;
  }

  const Settings& settings_;
  std::vector<std::string> objects_;  // the dotted key of each object walked into (the file's own: "")
  std::string key_;                   // of the value that comes next
  std::vector<Open> open_;
};

std::string needsProblem(std::string_view key, Settings::Kind kind, std::string_view found) {
  std::string_view needs;
  switch (kind) {
    case Settings::Kind::Text: needs = "text"; break;
    case Settings::Kind::Flag: needs = "true or false"; break;
    case Settings::Kind::Number: needs = "a number"; break;
    case Settings::Kind::WholeNumber: needs = "a whole number"; break;
  }
  return "the setting " + std::string(key) + " needs " + std::string(needs) + ", not " + std::string(found);
}

std::string tooLargeProblem(std::string_view key, std::string_view number) {
  return "the setting " + std::string(key) + " has " + std::string(number) + ", too large a number";
}

bool matchesPattern(std::string_view pattern, std::string_view key) {
  auto patternParts = text::split(pattern, "."), keyParts = text::split(key, ".");
  if (patternParts.size() != keyParts.size()) return false;
  for (size_t i = 0; i < patternParts.size(); ++i) {
    if (patternParts[i] != "*" && patternParts[i] != keyParts[i]) return false;
  }
  return true;
}

size_t editDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The edit distance to a declared key; a "*" part of a pattern stands for the key's own part in that place.
size_t keyDistance(std::string_view key, std::string_view declared) {
  if (declared.find('*') == std::string_view::npos) return editDistance(key, declared);
  auto parts = [](std::string_view text) {
    std::vector<std::string_view> found;
    for (size_t start = 0;;) {
      const size_t dot = text.find('.', start);
      found.push_back(text.substr(start, dot - start));
      if (dot == std::string_view::npos) return found;
      start = dot + 1;
    }
  };
  const auto keyParts = parts(key);
  const auto declaredParts = parts(declared);
  if (keyParts.size() != declaredParts.size()) return editDistance(key, declared);
  std::string filled;
  for (size_t i = 0; i < keyParts.size(); ++i) {
    if (i) filled += '.';
    filled += declaredParts[i] == "*" ? keyParts[i] : declaredParts[i];
  }
  return editDistance(key, filled);
}

using SettingKind = Settings::Kind;

constexpr Settings::Known kPlatformKeys[] = {
    {"screen.width", "the width of the screen the interface is laid out for, in points (200 to 4000)",
     SettingKind::Number},
    {"screen.height", "the height of that screen, in points (200 to 4000)", SettingKind::Number},
    {"screen.idiom", "phone or pad"},
    {"log.verbose", "debug lines, such as each missing picture, go to the terminal and the log file too",
     SettingKind::Flag},
    {"view.keyboardHeight", "the height of the on-screen keyboard, in points", SettingKind::Number},
    {"render.showDamage", "the window outlines what each frame redraws, with the last change's render time and area",
     SettingKind::Flag},
    {"render.logFrameTimes", "the window logs each frame that redraws something: its render time and area",
     SettingKind::Flag},
    {"net.reachability", "forces the network state: satisfied, unsatisfied or requiresConnection"},
    {"net.caFile",
     "a PEM file of the only certificate authorities HTTPS trusts (a test backend's); empty: the system's"},
    {"backend.baseUrl", "the backend's https origin, without a trailing slash; empty: no backend (offline)"},
    {"backend.bodyKey", "the key of the backend's bodies, 16 or 32 characters (shared with the backend)"},
    {"backend.bodyIv", "the initialisation vector of the backend's bodies, 16 characters (shared with the backend)"},
    {"media.audio.failPrepare", "sounds fail to prepare (tests)", SettingKind::Flag},
    {"media.haptics.supported", "whether the device has haptics", SettingKind::Flag},
    {"media.haptics.failCreate", "the haptic engine cannot be created (tests)", SettingKind::Flag},
    {"media.haptics.failStart", "the haptic engine cannot be started (tests)", SettingKind::Flag},
    {"resources.onDemand.available", "on-demand resources are already on the device", SettingKind::Flag},
    {"resources.onDemand.error", "downloading on-demand resources fails with this message"},
    {"services.url.launch", "links really open in the desktop's programs (off when headless)", SettingKind::Flag},
    {"services.url.opener", "the program that opens links (command line only; else BUDHAVEN_URL_OPENER)"},
    {"services.tracking.status", "forces the tracking permission: notDetermined, restricted, denied, authorized"},
    {"services.tracking.answer", "the player's answer when tracking permission is asked"},
    {"services.notifications.authorization", "forces the notification permission"},
    {"services.notifications.answer", "the player's answer when notification permission is asked"},
    {"services.notifications.error", "asking for notification permission fails with this message"},
    {"services.push.token", "the device's push token, in hex"},
    {"services.push.messagingToken", "the messaging token"},
    {"services.push.fail", "registering for push fails with this message"},
    {"services.analytics.offline", "analytics answers no engagement", SettingKind::Flag},
    {"services.attribution.devKey", "the install attribution key"},
    {"services.attribution.error", "install attribution fails with this message"},
    {"services.attribution.conversion", "the install attribution's conversion data, a JSON object as text"},
    {"services.ads.seconds", "how long a stand-in ad shows", SettingKind::WholeNumber},
    {"services.ads.skippable", "a stand-in ad has a close button", SettingKind::Flag},
    {"services.ads.loadFail", "loading an ad fails with this message"},
    {"services.ads.noFill", "no ad is available", SettingKind::Flag},
    {"services.gamecenter.unavailable", "Game Center is not available", SettingKind::Flag},
    {"services.gamecenter.authenticated", "the Game Center player is signed in", SettingKind::Flag},
    {"services.gamecenter.playerId", "the Game Center player's id"},
    {"services.gamecenter.alias", "the Game Center player's name"},
    {"services.social.outcome", "the social login's outcome: success, cancelled or failed"},
    {"services.social.identity.token", "the social login's token"},
    {"services.social.identity.userId", "the social login's user id"},
    {"services.social.identity.name", "the social login's user name"},
    {"services.social.pictureUrl", "the social login's picture address"},
    {"services.apple.outcome", "the Apple sign-in's outcome"},
    {"services.apple.credentialState", "the Apple credential's state"},
    {"services.apple.credential.userId", "the Apple sign-in's user id"},
    {"services.apple.credential.identityToken", "the Apple sign-in's identity token"},
    {"services.apple.credential.givenName", "the Apple sign-in's given name"},
    {"services.apple.credential.familyName", "the Apple sign-in's family name"},
    {"services.apple.credential.email", "the Apple sign-in's e-mail address"},
    {"services.consent.status", "what the consent form's update reports: required, notRequired or obtained"},
    {"services.consent.error", "the consent form's update fails with this message"},
};

}  // namespace

struct Settings::Impl {
  mutable std::shared_mutex mutex;
  SettingsLayer defaults, file, commandLine;
  std::map<std::string, Settings::Kind, std::less<>> declared;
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
  settingsStore(impl_->defaults, std::string(dottedKey), std::move(value));
}

void Settings::set(std::string_view dottedKey, Value value) {
  if (!isValidKey(dottedKey)) {
    logWarning("settings: ignored a setting with a malformed key \"" + std::string(dottedKey) + "\"");
    return;
  }
  std::unique_lock lock(impl_->mutex);
  settingsStore(impl_->commandLine, std::string(dottedKey), std::move(value));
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

  if (!nameTaken(file)) {
    std::unique_lock lock(impl_->mutex);
    impl_->file.clear();
    return {};
  }
  // Never through a link: the settings are the data folder's own.
  auto bytes = readFile(file, kMaxSettingsFileBytes, Links::Refuse);
  if (!bytes) return fail(bytes.error().message);
  std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  SettingsFileReader reader(*this);
  if (auto read = json::read(text, reader); !read) return fail(read.error().message);
  if (reader.notAnObject) return fail("the top level is not an object");

  // Each key is told at most once, whatever is wrong with it, and a bad value leaves the rest of the file in use.
  std::map<std::string, size_t, std::less<>> given;
  for (const auto& entry : reader.entries) ++given[entry.key];
  SettingsLayer layer;
  for (auto& entry : reader.entries) {
    size_t& times = given.find(entry.key)->second;
    if (times == 0) continue;  // a key given more than once, told already
    const size_t timesGiven = std::exchange(times, 0);
    std::optional<std::string> said;
    bool keep = false;
    if (!isValidKey(entry.key)) {
      said = "\"" + entry.key + "\" is not a setting name; it is not used";
    } else if (auto unknown = unknownKeyMessage(entry.key)) {
      said = *unknown + " is not used";
      keep = timesGiven == 1 && entry.value && entry.tooLarge.empty();
    } else if (timesGiven > 1) {
      said = "the setting " + entry.key + " is given " + std::to_string(timesGiven) + " times; it is not used";
    } else if (std::find(std::begin(kNotFromFile), std::end(kNotFromFile), entry.key) != std::end(kNotFromFile)) {
      said = "\"" + entry.key +
             "\" names a program to start and is taken only from the command line or the environment; ignored";
    } else if (!entry.tooLarge.empty()) {
      said = tooLargeProblem(entry.key, entry.tooLarge) + "; it is not used";
    } else if (!entry.value) {
      const std::optional<Kind> kind = declaredKind(entry.key);
      said = (kind ? needsProblem(entry.key, *kind, "null") : "the setting " + entry.key + " is null") +
             "; it is not used";
    } else if (auto problem = kindProblem(entry.key, *entry.value)) {
      said = *problem + "; it is not used";
    } else if (auto named = namedFileProblem(entry.key, *entry.value)) {
      said = *named + "; it is not used";
    } else {
      keep = true;
    }
    if (said) logWarning("settings file " + file.string() + ": " + *said);
    if (keep) layer[entry.key] = std::move(*entry.value);
  }
  std::unique_lock lock(impl_->mutex);
  impl_->file = std::move(layer);
  return {};
}

Result<Settings::Argument> Settings::readArgument(std::string_view argument) const {
  size_t equals = argument.find('=');
  if (equals == std::string_view::npos) {
    return makeError("settings", "\"" + std::string(argument) + "\" is not key=value");
  }
  std::string_view key = argument.substr(0, equals);
  std::string_view text = argument.substr(equals + 1);
  if (!isValidKey(key)) return makeError("settings", "\"" + std::string(key) + "\" is not a setting name");
  if (auto unknown = unknownKeyMessage(key)) return makeError("settings", *unknown);
  Value value{std::string(text)};
  const std::optional<Kind> kind = declaredKind(key);
  const bool isText = kind == Kind::Text;
  if (kind && !isText && json::numberTooLarge(text)) return makeError("settings", tooLargeProblem(key, text));
  if (auto parsed = json::parse(text, true); parsed && parsed->is_primitive() && !parsed->is_null()) {
    // A text setting's value is the text typed: a store id or a token of digits stays text.
    if (auto converted = json::toValue(*parsed); converted && (!isText || parsed->is_string())) {
      value = std::move(converted.value());
    }
  }
  if (auto problem = kindProblem(key, value)) return makeError("settings", *problem);
  if (auto problem = namedFileProblem(key, value)) return makeError("settings", *problem);
  return Argument{std::string(key), std::move(value)};
}

Result<void> Settings::setFromArgument(std::string_view argument) {
  auto read = readArgument(argument);
  if (!read) return read.error();
  set(read->key, std::move(read->value));
  return {};
}

std::optional<Value> Settings::value(std::string_view dottedKey) const {
  std::shared_lock lock(impl_->mutex);
  for (const SettingsLayer* layer : {&impl_->commandLine, &impl_->file, &impl_->defaults}) {
    if (auto found = layer->find(dottedKey); found != layer->end()) return found->second;
  }
  return std::nullopt;
}

void Settings::declare(std::span<const Known> keys) {
  std::unique_lock lock(impl_->mutex);
  for (const auto& known : keys) impl_->declared.insert_or_assign(std::string(known.key), known.kind);
}

std::optional<Settings::Kind> Settings::declaredKind(std::string_view dottedKey) const {
  std::shared_lock lock(impl_->mutex);
  if (auto exact = impl_->declared.find(dottedKey); exact != impl_->declared.end()) return exact->second;
  for (const auto& [key, kind] : impl_->declared) {
    if (matchesPattern(key, dottedKey)) return kind;
  }
  return std::nullopt;
}

bool Settings::isDeclared(std::string_view dottedKey) const { return declaredKind(dottedKey).has_value(); }

std::optional<std::string> Settings::closestDeclared(std::string_view dottedKey) const {
  std::shared_lock lock(impl_->mutex);
  std::optional<std::string> best;
  // A suggestion far from what was typed only misleads ("foo.bar" is not a typo of "links.faq").
  size_t bestDistance = std::max<size_t>(2, dottedKey.size() / 3) + 1;
  for (const auto& [key, kind] : impl_->declared) {
    size_t distance = keyDistance(dottedKey, key);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = key;
    }
  }
  return best;
}

std::optional<std::string> Settings::unknownKeyMessage(std::string_view dottedKey) const {
  if (isDeclared(dottedKey)) return std::nullopt;
  if (auto closest = closestDeclared(dottedKey)) {
    return "unknown setting \"" + std::string(dottedKey) + "\" (did you mean \"" + *closest + "\"?)";
  }
  std::set<std::string, std::less<>> sections;
  {
    std::shared_lock lock(impl_->mutex);
    if (impl_->declared.empty()) return std::nullopt;  // nothing declared: every key goes
    for (const auto& [key, kind] : impl_->declared) sections.insert(key.substr(0, key.find('.')));
  }
  std::string list;
  for (const auto& section : sections) list += (list.empty() ? "" : ", ") + section;
  return "unknown setting \"" + std::string(dottedKey) + "\" (the settings are under " + list + ")";
}

std::optional<std::string> Settings::kindProblem(std::string_view dottedKey, const Value& value) const {
  const std::optional<Kind> kind = declaredKind(dottedKey);
  if (!kind) return std::nullopt;
  // The readers would bridge more (1 as true, true as 1): a value given for a setting is of its kind or refused.
  const bool flag = value.getIf<bool>() != nullptr;
  switch (*kind) {
    case Kind::Text:
      if (value.getIf<std::string>()) return std::nullopt;
      break;
    case Kind::Flag:
      if (flag) return std::nullopt;
      break;
    case Kind::Number:
      if (!flag && value.bridged<double>()) return std::nullopt;
      break;
    case Kind::WholeNumber:
      if (!flag && value.bridged<int64_t>()) return std::nullopt;
      break;
  }
  return needsProblem(dottedKey, *kind, value.debugDescription());
}

std::span<const Settings::Known> Settings::platformKeys() { return kPlatformKeys; }

void Settings::clearValues() {
  {
    std::unique_lock lock(impl_->mutex);
    impl_->defaults.clear();
    impl_->file.clear();
    impl_->commandLine.clear();
  }
  std::lock_guard lock(impl_->reportedMutex);
  impl_->reported.clear();
}

void Settings::reset() {
  clearValues();
  std::unique_lock lock(impl_->mutex);
  impl_->declared.clear();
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
