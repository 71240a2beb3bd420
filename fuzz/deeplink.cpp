// Links from outside: the game's own budhaven2:// links, the social network's callbacks, invite links and the
// action words of pushes. The first line of the input is the link; the rest, if any, is an action word.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/BHAppDelegate.h"
#include "platform/core/Settings.h"
#include "platform/core/Url.h"
#include "support/GameSandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const size_t lineEnd = text.find('\n');
  const std::string_view link = text.substr(0, lineEnd);
  fuzz_support::GameSandbox sandbox;
  plat::Settings::shared().set("links.invite.host", "invite.example.org");
  auto& delegate = BHAppDelegate::shared();
  if (auto url = plat::Url::parse(link)) {
    (void)delegate.openUrl(*url, "fuzz");
    plat::UserActivity activity;
    activity.type = plat::UserActivity::BrowsingWeb;
    activity.webpageUrl = *url;
    (void)delegate.continueActivity(activity);
  }
  (void)delegate.handleDeepLink(link);
  if (lineEnd != std::string_view::npos) delegate.handleNotificationAction(std::string(text.substr(lineEnd + 1)));
  return 0;
}
