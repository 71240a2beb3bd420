#pragma once
// The resource bundle: the files under resources/ (next to the executable when installed, else the source
// tree; BUDHAVEN_RESOURCES overrides) and the information dictionary of resources/Info.plist. A text of that
// dictionary that is exactly "$(MARKETING_VERSION)" or "$(CURRENT_PROJECT_VERSION)" reads as the version or the
// build number this program was built with, so the version shown anywhere is the build's own.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace plat {

// Letters, digits, "_", "-", "." only; at most 255 bytes; not empty, no leading ".", no "..".
// Anything else could leave the bundle and is refused.
bool isSafeResourceName(std::string_view name);

class Bundle {
 public:
  static Bundle& main();
  // Points the main bundle at another resources folder (tests); clears its caches.
  static void setRoot(std::filesystem::path root);

  const std::filesystem::path& root() const;
  // "CFBundleIdentifier" of Info.plist; the empty text when there is none.
  const std::string& identifier() const;
  std::optional<Value> info(std::string_view key) const;
  // name + "." + ext inside root (or root/subdir); nullopt when missing or when a name is unsafe (logged).
  // subdir may hold several safe names joined by "/". Each answer is looked up on disk once and remembered until
  // the root changes: the resources do not change while the game runs.
  std::optional<std::filesystem::path> path(std::string_view name, std::string_view ext,
                                            std::string_view subdir = {}) const;
  // A property list of the bundle, parsed once and cached; nullopt (logged) when missing or malformed.
  std::optional<Value> plist(std::string_view name) const;

  struct Impl;

 private:
  Bundle();
  Impl* impl_;
};

}  // namespace plat
