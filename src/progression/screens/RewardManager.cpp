#include "progression/RewardManager.h"

#include "common/Shared.h"
#include "liveops/BHAdsManager.h"
#include "liveops/BHDDNAEventSender.h"
#include "platform/core/Clock.h"
#include "platform/core/Settings.h"
#include "platform/core/Strings.h"
#include "platform/core/Url.h"
#include "platform/services/Attribution.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/System.h"
#include "platform/view/Screen.h"
#include "profile/BHProfile.h"
#include "profile/PlayerEventParameters.h"
#include "progression/BHBonus.h"
#include "ui/BHAlertView.h"

namespace {

constexpr double kSecondsPerHour = 3600;
constexpr int64_t kHoursBetweenPosts = 24;

// The game's page on a network, as the settings name it.
struct Page {
  std::string_view network;
  std::string_view webUrl;
};

constexpr Page kFacebook{"facebook", "https://www.facebook.com/budhaven"};
constexpr Page kInstagram{"instagram", "https://www.instagram.com/budhaven"};
constexpr Page kTwitter{"twitter", "https://twitter.com/budhaven"};
constexpr Page kTiktok{"tiktok", "https://www.tiktok.com/@budhaven"};

void openPage(const Page& page) {
  const auto& settings = plat::Settings::shared();
  const std::string prefix = "social." + std::string(page.network);
  auto& opener = plat::UrlOpener::shared();
  if (auto app = plat::Url::parse(settings.get(prefix + ".appUrl", std::string())); app && opener.canOpen(*app)) {
    opener.open(*app);
    return;
  }
  if (auto web = plat::Url::parse(settings.get(prefix + ".webUrl", std::string(page.webUrl)))) opener.open(*web);
}

// Whole hours from `from` to now, counted as the calendar's hour component does: towards zero, so a date in
// the future gives no more than zero.
int64_t wholeHoursSince(plat::Date from) {
  return static_cast<int64_t>((plat::now().sinceEpoch - from.sinceEpoch) / kSecondsPerHour);
}

plat::Value::Dict socialParameters(SocialAction action) {
  auto user = BHProfile::user();
  plat::Value::Dict parameters = playerEventParameters(*user);
  parameters["socialChannel"] = std::string(rawValue(action));
  parameters["thumbUserDaysInGame"] = daysInGame(user->firstSessionDate());
  return parameters;
}

}  // namespace

RewardManager& RewardManager::shared() {
  return game::Shared<RewardManager>::get([] { return new RewardManager(); },
                                          [](RewardManager& manager) { manager.buildAvaliableSocialActions(); });
}

plat::PassthroughSubject<BHOffersChanged>& RewardManager::offersChangedSubject() {
  return game::sharedSubject<BHOffersChanged>();
}

BHShopConfig::Items RewardManager::itemsForKeys(const std::vector<std::string>& keys) {
  BHShopConfig::Items items;
  for (const auto& key : keys) {
    if (auto item = BHShopConfig::itemWithKey(key)) items.push_back(std::move(item));
  }
  return items;
}

void RewardManager::buildAvaliableSocialActions() {
  const auto offer = [](SocialAction action) {
    const Reward::Kind kind = rewardKind(action);
    return RewardedSocialAction{action, Reward{kind, itemsForKeys(rewardItemKeys(kind))}};
  };
  auto user = BHProfile::user();
  std::vector<RewardedSocialAction> offers{offer(SocialAction::facebookFollow), offer(SocialAction::instagramFollow)};
  if (auto record = Bonus::randomShopItem(BHShopSection::Vinyl);
      record && wholeHoursSince(user->twShareDate()) >= kHoursBetweenPosts) {
    offers.push_back({SocialAction::twitterPost, Reward::random(record)});
  }
  if (!user->twWasFollowed()) offers.push_back(offer(SocialAction::twitterFollow));
  if (!user->ttWasFollowed()) offers.push_back(offer(SocialAction::tiktokFollow));
  avaliableSocialActions = std::move(offers);
}

void RewardManager::performAction(SocialAction action, const Reward& reward, plat::ViewController& presenter) {
  switch (action) {
    case SocialAction::facebookFollow: Social::followFacebook(); break;
    case SocialAction::instagramFollow: Social::followInstagram(); break;
    case SocialAction::twitterFollow: Social::followTwitter(action, reward, *this); break;
    case SocialAction::tiktokFollow: Social::followTiktok(action, reward, *this); break;
    case SocialAction::twitterPost:
      Social::shareToTwitter(presenter,
                             [reward] { RewardManager::shared().finishAction(SocialAction::twitterPost, reward); });
      break;
  }
}

void RewardManager::finishAction(SocialAction action, const Reward& reward) {
  auto& analytics = BHDDNAEventSender::shared();
  if (action == SocialAction::twitterPost || action == SocialAction::twitterFollow ||
      action == SocialAction::tiktokFollow) {
    Bonus::giveReward(reward);
    const RewardedSocialAction finished{action, reward};
    if (auto found = std::find(avaliableSocialActions.begin(), avaliableSocialActions.end(), finished);
        found != avaliableSocialActions.end()) {
      avaliableSocialActions.erase(found);
      offersChangedSubject().send({});
    }
    analytics.recordEvent("socialReward", true, socialParameters(action));
  }
  analytics.recordEvent("socialAction", true, socialParameters(action));
  plat::AttributionService::shared().logEvent("socialAction");
}

// ---- the outside world ------------------------------------------------------------------------------------------

void Social::followFacebook() { openPage(kFacebook); }
void Social::followInstagram() { openPage(kInstagram); }

void Social::followTwitter(SocialAction action, const Reward& reward, RewardManager& manager) {
  openPage(kTwitter);
  BHProfile::user()->setTwWasFollowed(true);
  manager.finishAction(action, reward);
}

void Social::followTiktok(SocialAction action, const Reward& reward, RewardManager& manager) {
  openPage(kTiktok);
  BHProfile::user()->setTtWasFollowed(true);
  manager.finishAction(action, reward);
}

void Social::shareToTwitter(plat::ViewController& presenter, std::function<void()> completion) {
  auto image = plat::Image::named("shareImage");
  if (!image) return;
  auto sheet = std::make_shared<plat::ShareSheet>(std::vector<plat::ShareItem>{image, gameShareLink()});
  // Only the post counts, so the sheet offers nothing else the desktop could do with the picture.
  sheet->excludedTypes = {plat::share_activity::AddToReadingList,
                          plat::share_activity::CopyToPasteboard,
                          plat::share_activity::PostToVimeo,
                          plat::share_activity::PostToWeibo,
                          plat::share_activity::Print,
                          plat::share_activity::SaveImage};
  if (plat::ShareSheet::hasPopover()) {
    const plat::Rect screen = plat::Screen::main().bounds;
    sheet->anchor(&presenter.view(), plat::Rect{{screen.size.width / 2, screen.size.height / 2}, {0, 0}}, false);
  }
  sheet->onComplete = [completion = std::move(completion)](std::optional<std::string> activity, bool completed,
                                                           std::optional<plat::Error> error) {
    if (activity == plat::share_activity::PostToTwitter && completed && !error) {
      BHProfile::user()->setTwShareDate(plat::now());
      if (completion) completion();
      return;
    }
    showWindowAlert({.title = std::string(), .message = plat::Localizer::shared().text("share_error")});
  };
  presenter.present(sheet, true);
}
