// Links from outside: the game's own scheme, the social network's callback links, and friend invites.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "app/BHAppDelegate.h"
#include "app/BHAppWindow.h"
#include "app/BHMainViewController.h"
#include "app/ViewHelpers.h"
#include "backend/BHActivityLauncher.h"
#include "backend/BHLoginViewController.h"
#include "backend/BHNetwork.h"
#include "catalogue/BHLevel.h"
#include "liveops/BHDDNAEventSender.h"
#include "platform/core/Defaults.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/services/Login.h"
#include "platform/view/NavigationController.h"
#include "platform/view/Window.h"
#include "profile/BHProfile.h"
#include "profile/PlayerEventParameters.h"
#include "social/BHFriendsManager.h"
#include "ui/BHShopTarget.h"

namespace {

constexpr std::string_view kScheme = "budhaven2://";

struct ChallengeWord {
  std::string_view word;
  BHAppEventType event;
  int kind;
};

// Exclusive, in this order: the first word found decides.
constexpr std::array<ChallengeWord, 3> kChallenges{{
    {"skatechallenge", BHAppEventType::skateEvent, 0},
    {"bballchallenge", BHAppEventType::basketballEvent, 1},
    {"friendschallenge", BHAppEventType::friendsChallenge, 2},
}};

constexpr std::array<std::pair<std::string_view, BHActivity>, 2> kActivities{{
    {"activity_basketball", BHActivity::BasketballActivity},
    {"activity_skaters", BHActivity::SkatersActivity},
}};

std::string lowerCased(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

plat::NavigationController* rootNavigation() {
  const auto& window = BHAppDelegate::shared().window;
  return window ? dynamic_cast<plat::NavigationController*>(window->rootViewController().get()) : nullptr;
}

plat::ViewControllerPtr topScreen() {
  auto* navigation = rootNavigation();
  return navigation ? navigation->top() : nullptr;
}

// A social id as the backend hands them out: letters, digits, "-" and "_", at most 64 of them.
bool looksLikeSocialId(std::string_view id) {
  if (id.empty() || id.size() > 64) return false;
  for (char c : id) {
    const bool allowed =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!allowed) return false;
  }
  return true;
}

}  // namespace

bool BHAppDelegate::openUrl(const plat::Url& url, std::string_view sourceApp) { return handleURL(url, sourceApp); }

bool BHAppDelegate::handleURL(const plat::Url& url, std::string_view sourceApp) {
  const std::string link = lowerCased(url.absoluteString());
  if (link.find(kScheme) != std::string::npos) {
    if (handleDeepLink(link)) return true;
    if (!namesAnActivity(link)) plat::logWarning("links: ignored " + link + ": it asks for nothing the game knows");
    return false;
  }
  if (url.scheme.starts_with("fb")) return plat::SocialLogin::shared().handleOpenUrl(url, sourceApp);
  plat::logWarning("links: ignored " + url.absoluteString() + ": a \"" + url.scheme +
                   ":\" link is not one of the game's (" + std::string(kScheme) + ")");
  return false;
}

namespace {

// Links open screens from the rooms: one that comes before they are up (a launch link: the game is still on
// its start screen) has nothing to open them from and is logged, never silently dropped.
void logIgnoredLink(std::string_view link, std::string_view what) {
  plat::logWarning("links: ignored " + std::string(link) + ": " + std::string(what) +
                   " opens from the rooms, which are not on screen yet");
}

}  // namespace

bool BHAppDelegate::handleDeepLink(std::string_view link) {
  if (link.find("x2high") != std::string_view::npos) {
    BHShopTarget::shared() = {};
    auto first = BHAppWindow::shared().rootController();
    if (first && first->canPerformSegue(rawValue(BHSegue::HighSegue))) {
      performSegue(*first, BHSegue::HighSegue, sharedPtr());
    } else {
      logIgnoredLink(link, "the high store");
    }
    return true;
  }
  for (const auto& challenge : kChallenges) {
    if (link.find(challenge.word) == std::string_view::npos) continue;
    openMinigameEvent(challenge.event);
    recordDeepLinkEvent(challenge.kind);
    return true;
  }
  // The two activity words are independent: a link holding both launches both.
  for (auto [word, activity] : kActivities) {
    if (link.find(word) == std::string_view::npos) continue;
    auto top = topScreen();
    if (auto* launcher = dynamic_cast<BHActivityLauncher*>(top.get())) {
      launcher->launchActivity(activity);
    } else {
      logIgnoredLink(link, "a mini-game");
    }
  }
  return false;
}

bool BHAppDelegate::namesAnActivity(std::string_view link) {
  return std::any_of(kActivities.begin(), kActivities.end(),
                     [&](const auto& entry) { return link.find(entry.first) != std::string_view::npos; });
}

void BHAppDelegate::openMinigameEvent(BHAppEventType event) {
  auto top = topScreen();
  if (auto* main = dynamic_cast<BHMainViewController*>(top.get())) {
    main->performSegue(rawValue(BHSegue::MinigameEventSegue), event);
  } else if (auto* login = dynamic_cast<BHLoginViewController*>(top.get())) {
    login->openMinigameEvent(event);
  }
}

void BHAppDelegate::presentMinigameEvent(BHAppEventType event) {
  auto top = topScreen();
  auto* main = dynamic_cast<BHMainViewController*>(top.get());
  if (!main) return;
  main->dismiss(false, [weak = std::weak_ptr<plat::ViewController>(top), event] {
    if (auto screen = weak.lock()) screen->performSegue(rawValue(BHSegue::MinigameEventSegue), event);
  });
}

void BHAppDelegate::recordDeepLinkEvent(int kind) {
  plat::Value::Dict parameters{{"appEventName", std::string(kChallenges[static_cast<size_t>(kind)].word)}};
  auto user = BHProfile::user();
  if (!user->fbToken().empty() || !user->appleToken().empty()) {
    parameters.merge(playerEventParameters(*user));
  }
  BHDDNAEventSender::shared().recordEvent("eventGameStart", false, std::move(parameters));
}

bool BHAppDelegate::continueActivity(const plat::UserActivity& activity) { return handleUniversalLink(activity); }

bool BHAppDelegate::handleUniversalLink(const plat::UserActivity& activity) {
  if (activity.type != plat::UserActivity::BrowsingWeb || !activity.webpageUrl) return false;
  const plat::Url& url = *activity.webpageUrl;
  // Only the game's own invite address may send a friend request, and only for an id of the right form.
  const std::string host = plat::Settings::shared().get("links.invite.host", "");
  if (host.empty() || url.scheme != "https" || lowerCased(url.host) != lowerCased(host) ||
      url.path != BHFriendsManager::kInvitePath) {
    plat::logWarning("universal link refused: not the invite address");
    return false;
  }
  auto socialId = url.queryValue("sid");
  if (!socialId || socialId->empty()) return false;
  if (!looksLikeSocialId(*socialId)) {
    plat::logWarning("universal link refused: \"sid\" is not a social id");
    return false;
  }
  handleInviteLink(*socialId);
  return true;
}

void BHAppDelegate::handleInviteLink(const std::string& socialId) {
  if (plat::Defaults::standard().getString("KSocialId") == socialId) {
    showOkAlert("error_title", "new_friends_link_self");
    return;
  }
  auto body = BHNetwork::jsonString({{"social_id", socialId}});
  if (!body) {
    showAddFriendResult(false);
    return;
  }
  BHNetwork::sendNewFriendsRequest(
      BHNetworkRequest::NewFriendsAddFriend, std::move(body), [](const BHNetwork::FriendsReply& reply) {
        plat::dispatch::main([success = reply.ok()] { BHAppDelegate::shared().showAddFriendResult(success); });
      });
}
