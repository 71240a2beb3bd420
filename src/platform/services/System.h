#pragma once
// Small system services: opening URLs outside the game, the rate-the-app prompt, and the tracking permission
// with the advertising and vendor identifiers.
//
// UrlOpener settings (section services.url):
//   launch  bool, default false: hand allowed URLs to the desktop. Tests and headless runs leave it off and
//           only record; the game executable turns it on.
//   opener  the program that opens a URL, default "xdg-open". It is started directly with the URL as its one
//           argument, so no shell ever sees the URL; its exit status is the answer.
// Tracking settings (section services.tracking):
//   answer  the player's answer to the request: "authorized" | "denied" (default) | "restricted"
//   status  forces the status ("notDetermined" | "restricted" | "denied" | "authorized")
// The answer, the vendor id and the advertising id are kept on this device (they outlive a new game).
// Journal channels: "url" ("open" with the URL, "refused" with the URL), "review" ("request"), "tracking"
// ("request" with the answer).
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Url.h"

namespace plat {

class UrlOpener {
 public:
  static UrlOpener& shared();

  // Runs the opener with an argument vector; true when it succeeded. Tests install a fake.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

  void setAllowedSchemes(std::set<std::string> schemes);  // default https, http, mailto (lower case)
  bool canOpen(const Url& url) const;
  // The completion (on the main thread) gets whether the URL was opened: false for a refused scheme or a
  // launch that failed; true when launching is off (the request is only recorded).
  void open(const Url& url, std::function<void(bool)> completion = {});
  // nullptr puts back the real one (posix_spawnp, then waits for the opener to exit, off the main thread).
  void setLauncher(Launcher launcher);

 private:
  UrlOpener() = default;
};

struct ReviewPrompt {
  static void request();
};

struct Tracking {
  enum class Status { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

  static Status status();
  // Asks once: a status already determined answers without asking. The answer is worked out off the main
  // thread; the completion runs on the main thread.
  static void request(std::function<void(Status)> completion);
  // All zeros unless tracking is authorised; then a UUID kept on this device.
  static std::string advertisingId();
  // A UUID made once and kept on this device.
  static std::string vendorId();
};

}  // namespace plat
