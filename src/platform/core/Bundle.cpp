#include "platform/core/Bundle.h"

#include <unistd.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/Plist.h"
#include "platform/core/Text.h"

#ifndef BUDHAVEN_SOURCE_RESOURCES
#define BUDHAVEN_SOURCE_RESOURCES "resources"
#endif
#ifndef BUDHAVEN_VERSION
#define BUDHAVEN_VERSION "0.0.0"
#endif
#ifndef BUDHAVEN_BUILD_NUMBER
#define BUDHAVEN_BUILD_NUMBER "0"
#endif

namespace plat {

namespace fs = std::filesystem;

namespace {

// A text of the information dictionary that is exactly one of the build's settings becomes its value.
void expandBuildSettings(Value::Dict& info) {
  static const std::map<std::string, std::string, std::less<>> settings{
      {"$(MARKETING_VERSION)", BUDHAVEN_VERSION}, {"$(CURRENT_PROJECT_VERSION)", BUDHAVEN_BUILD_NUMBER}};
  for (auto& [key, value] : info) {
    const auto* text = value.getIf<std::string>();
    if (!text) continue;
    if (auto setting = settings.find(*text); setting != settings.end()) value = Value(setting->second);
  }
}

bool isNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
}

fs::path executableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

// An installed game finds resources next to its executable, or in the usual share folder beside bin/; a build
// tree falls back to the source tree's resources.
fs::path defaultRoot() {
  if (const char* env = std::getenv("BUDHAVEN_RESOURCES"); env && *env) return fs::path(env);
  std::error_code ec;
  fs::path exeFolder = executableFolder();
  if (!exeFolder.empty()) {
    for (fs::path candidate : {exeFolder / "resources", exeFolder.parent_path() / "share/budhaven/resources"}) {
      if (fs::is_directory(candidate, ec)) return candidate;
    }
  }
  return fs::path(BUDHAVEN_SOURCE_RESOURCES);
}

// A hostile name goes into the log shortened and with control bytes spelled out.
std::string printable(std::string_view name) {
  static constexpr size_t kMaxShown = 80;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < name.size() && i < kMaxShown; ++i) {
    auto c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == 0x7F || c == '"' || c == '\\') {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  if (name.size() > kMaxShown) out += "...";
  return out;
}

// True when `inner` is `outer` or lies below it; both canonical.
bool isWithin(const fs::path& inner, const fs::path& outer) {
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    if (o->empty()) continue;  // a trailing separator
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

}  // namespace

bool isSafeResourceName(std::string_view name) {
  if (name.empty() || name.size() > 255 || name.front() == '.') return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    if (!isNameCharacter(c)) return false;
  }
  return true;
}

struct Bundle::Impl {
  mutable std::mutex mutex;
  fs::path root;
  fs::path canonicalRoot;  // empty when the root does not exist
  bool infoLoaded = false;
  Value::Dict info;
  std::string identifier;
  std::map<std::string, std::optional<Value>, std::less<>> plists;
  std::set<std::string, std::less<>> warnedNames;
  // What each looked-up file resolved to (nullopt: missing or leading out), by its folder and file name as asked
  // (lookupKey): the game asks for the same sounds and patterns over and over, and each answer from the disk walks
  // every folder of the path. Only names that passed the checks are remembered, so a remembered one needs none.
  std::map<std::string, std::optional<fs::path>, std::less<>> resolved;

  static std::string lookupKey(std::string_view name, std::string_view ext, std::string_view subdir) {
    std::string key;
    key.reserve(subdir.size() + name.size() + ext.size() + 2);
    key.append(subdir).push_back('\0');
    key.append(name);
    if (!ext.empty()) key.append(".").append(ext);
    return key;
  }

  void setRoot(fs::path newRoot) {
    root = std::move(newRoot);
    std::error_code ec;
    canonicalRoot = fs::canonical(root, ec);
    if (ec) canonicalRoot.clear();
    infoLoaded = false;
    info.clear();
    identifier.clear();
    plists.clear();
    warnedNames.clear();
    resolved.clear();
  }

  // Called with the mutex held. Names come from data that may be hostile: the memory of them is bounded.
  void warnOnce(std::string_view name, std::string_view why) {
    static constexpr size_t kMaxRemembered = 1024;
    if (warnedNames.size() >= kMaxRemembered) {
      logDebug("refused resource name \"" + printable(name) + "\"");
    } else if (warnedNames.emplace(name).second) {
      logWarning("refused resource name \"" + printable(name) + "\": " + std::string(why));
    }
  }

  std::optional<fs::path> resolve(std::string_view name, std::string_view ext, std::string_view subdir) {
    if (!ext.empty() && ext.front() == '.') ext.remove_prefix(1);
    std::string key = lookupKey(name, ext, subdir);
    if (auto known = resolved.find(key); known != resolved.end()) return known->second;
    if (!isSafeResourceName(name)) {
      warnOnce(name, "not a plain file name");
      return std::nullopt;
    }
    std::string fileName(name);
    if (!ext.empty()) fileName += "." + std::string(ext);
    if (!ext.empty() && !isSafeResourceName(fileName)) {
      warnOnce(fileName, "not a plain file name");
      return std::nullopt;
    }
    fs::path candidate = root;
    if (!subdir.empty()) {
      for (const std::string& part : text::split(subdir, "/")) {
        if (!isSafeResourceName(part)) {
          warnOnce(subdir, "not a plain folder path");
          return std::nullopt;
        }
        candidate /= part;
      }
    }
    candidate /= fileName;
    if (canonicalRoot.empty()) return std::nullopt;
    auto found = resolveOnDisk(candidate);
    // Only safe names reach here, yet data may hold many: past the bound, answers come from the disk each time.
    static constexpr size_t kMaxRemembered = 4096;
    if (resolved.size() < kMaxRemembered) resolved.emplace(std::move(key), found);
    return found;
  }

  std::optional<fs::path> resolveOnDisk(const fs::path& candidate) {
    std::error_code ec;
    fs::path real = fs::canonical(candidate, ec);
    if (ec) return std::nullopt;  // missing, or a broken link
    // A link inside the resources must not lead out of them.
    if (!isWithin(real, canonicalRoot)) {
      warnOnce(candidate.string(), "leads outside the resources");
      return std::nullopt;
    }
    return candidate;
  }

  void loadInfo() {
    if (infoLoaded) return;
    infoLoaded = true;
    auto file = resolve("Info", "plist", {});
    if (!file) {
      logWarning("the resources at " + root.string() + " have no Info.plist");
      return;
    }
    auto parsed = plist::readFile(*file);
    if (!parsed) {
      logError("Info.plist is unusable: " + parsed.error().message);
      return;
    }
    if (const auto* dict = parsed->getIf<Value::Dict>()) {
      info = *dict;
      expandBuildSettings(info);
    } else {
      logError("Info.plist at " + file->string() + " is not a dictionary");
      return;
    }
    if (const Value* id = parsed->find("CFBundleIdentifier")) {
      if (const auto* s = id->getIf<std::string>()) identifier = *s;
    }
  }
};

Bundle::Bundle() : impl_(new Impl) { impl_->setRoot(defaultRoot()); }

Bundle& Bundle::main() {
  static Bundle* bundle = new Bundle();  // resources may be looked up during static destruction
  return *bundle;
}

void Bundle::setRoot(fs::path root) {
  Impl& impl = *main().impl_;
  std::lock_guard lock(impl.mutex);
  impl.setRoot(std::move(root));
}

const fs::path& Bundle::root() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->root;
}

const std::string& Bundle::identifier() const {
  std::lock_guard lock(impl_->mutex);
  impl_->loadInfo();
  return impl_->identifier;
}

std::optional<Value> Bundle::info(std::string_view key) const {
  std::lock_guard lock(impl_->mutex);
  impl_->loadInfo();
  auto found = impl_->info.find(key);
  if (found == impl_->info.end()) return std::nullopt;
  return found->second;
}

std::optional<fs::path> Bundle::path(std::string_view name, std::string_view ext, std::string_view subdir) const {
  std::lock_guard lock(impl_->mutex);
  return impl_->resolve(name, ext, subdir);
}

std::optional<Value> Bundle::plist(std::string_view name) const {
  std::lock_guard lock(impl_->mutex);
  if (!isSafeResourceName(name)) {
    impl_->warnOnce(name, "not a plain file name");
    return std::nullopt;
  }
  if (auto cached = impl_->plists.find(name); cached != impl_->plists.end()) return cached->second;
  std::optional<Value> result;
  if (auto file = impl_->resolve(name, "plist", {})) {
    auto parsed = plist::readFile(*file);
    if (parsed) {
      result = std::move(parsed.value());
    } else {
      logError("resource " + std::string(name) + ".plist is unusable: " + parsed.error().message);
    }
  } else {
    logWarning("resource " + std::string(name) + ".plist is missing from " + impl_->root.string());
  }
  // Failures are cached too: the log says it once and nobody parses a broken file twice.
  impl_->plists.emplace(std::string(name), result);
  return result;
}

}  // namespace plat
