#pragma once
// The free-stuff offers: following the game on Facebook, Instagram, Twitter and TikTok, and posting about it on
// Twitter. RewardManager keeps the current offers, rebuilt each time the shop is about to open, carries out the
// one the player taps and grants its reward; Social opens the game's pages and the share sheet.
//
// The Twitter and TikTok follows pay as soon as their page has been opened (there is no way to check a follow)
// and never come back; the Facebook and Instagram follows pay nothing and stay. The post pays only after a
// completed post activity of the share sheet and comes back, with another record, 24 whole hours later.
//
// Settings: social.<network>.appUrl (the page in the network's own app, tried first when the system can open it;
// empty by default, the desktop has no such apps) and social.<network>.webUrl (the page on the web), for the
// networks facebook, instagram, twitter and tiktok; app.shareUrl (the link shared with the picture). Main thread.
#include <functional>
#include <string>
#include <vector>

#include "catalogue/BHShopConfig.h"
#include "platform/core/Subjects.h"
#include "platform/view/ViewController.h"
#include "progression/BHSocialReward.h"

// Sent each time an offer was removed after its reward was granted.
struct BHOffersChanged {};

class RewardManager {
 public:
  // Made on first use, with its offers built at once.
  static RewardManager& shared();
  // Lives until the game is reset; the free-stuff screen reloads on it.
  static plat::PassthroughSubject<BHOffersChanged>& offersChangedSubject();

  // The current offers, always in the order Facebook follow, Instagram follow, Twitter post, Twitter follow,
  // TikTok follow.
  std::vector<RewardedSocialAction> avaliableSocialActions;

  // Facebook and Instagram always; the post when a record can be drawn and the last successful post is 24 whole
  // hours ago or more; the Twitter and TikTok follows until they were performed. Sends nothing.
  void buildAvaliableSocialActions();
  // Carries out the tapped offer; the share sheet comes from `presenter`.
  void performAction(SocialAction action, const Reward& reward, plat::ViewController& presenter);
  // Grants the reward of a completed Twitter or TikTok follow or Twitter post and removes its offer (when it is
  // still listed), recording "socialReward"; for every action, records "socialAction" with the analytics and
  // the install attribution.
  void finishAction(SocialAction action, const Reward& reward);
  // The catalogue item of each key, in the keys' order; a key that names no item is left out.
  static BHShopConfig::Items itemsForKeys(const std::vector<std::string>& keys);

 private:
  RewardManager() = default;
};

// The outside world of the offers.
class Social {
 public:
  Social() = delete;
  // Open the game's page on the network: in its app when the system can open that address, else on the web.
  static void followFacebook();
  static void followInstagram();
  // Open the page, store the follow in the player's profile, then finish the action with the manager.
  static void followTwitter(SocialAction action, const Reward& reward, RewardManager& manager);
  static void followTiktok(SocialAction action, const Reward& reward, RewardManager& manager);
  // The share sheet with the picture "shareImage" and the game's link, from `presenter`. Only a completed post
  // to Twitter stores the post's date and runs `completion`; anything else shows the "share_error" alert.
  // Nothing at all without the picture.
  static void shareToTwitter(plat::ViewController& presenter, std::function<void()> completion);
};
