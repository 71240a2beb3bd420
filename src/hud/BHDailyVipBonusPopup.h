#pragma once
// The once-a-day gift: a coin and a gold blunt over turning light rays, and one claim button. Claiming gives the
// player 5 coins and 1 gold blunt, flies their pictures to the head-up display, closes the pop-up and lets the
// root screen run its appear flow again. The root screen presents it through "VipDailyBonusSegue" when
// isBonusDue() holds, handing it the dashboard first. Made afresh for each presentation. Main thread.
#include <memory>

#include "platform/view/ImageView.h"
#include "platform/view/Tuning.h"
#include "platform/view/ViewController.h"

class BHDailyVipBonusPopup : public plat::ViewController {
 public:
  // Its storyboard identifier.
  static constexpr char kIdentifier[] = "BHDailyVipBonusPopup";
  static constexpr int64_t kCoins = 5;
  static constexpr int64_t kGoldBlunts = 1;
  // The rays' endless turn, under this animation key.
  static constexpr char kRaysAnimationKey[] = "rotRays";
  static constexpr double kRaysTurnSeconds = 4;
  // The rays turn in steps, eight a second (the rate of the slow turns in steps, so that they step in the frames of the
  // room's, its portal's): an eighth of a quarter turn a step, a quarter of the gap between two of the drawn rays,
  // where a smooth turn redrew the rays and the room under them at every frame. The drawn rays look alike at every
  // eighth of a turn, so their steps come back to the same four looks, each kept as it was drawn.
  static constexpr double kRaysStepsPerSecond = plat::tuning::kTurnStepsPerSecond;

  // Due on the player's own farm when the last claim ("vip2BonusRecieveDate") lies on an earlier calendar day.
  static bool isBonusDue();

  // Outlets: the pictures the claimed items fly from, and the rays behind them. Held by the view tree.
  std::weak_ptr<plat::ImageView> coinIV;
  std::weak_ptr<plat::ImageView> goldBluntIV;
  std::weak_ptr<plat::ImageView> raysImage;
  // The head-up display that receives the flying items, and whether it was handed over; both set by the root
  // screen before the pop-up appears. Without a dashboard that can fly them, the items are given all the same.
  std::weak_ptr<plat::ViewController> dashboardVC;
  bool setted = false;

  void loadView() override;
  // Applause.
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  // The claim button's action.
  void onClaimTap();
  // Records the claim, gives the rewards, stops taking touches, stores the claim date and closes; once closed,
  // the rooms come back (BHNotificationShowRoom).
  void claim();
  void startRaysRotation();
  void stopRaysRotation();

 private:
  // The analytics event "vipBonus".
  void recordClaimEvent();
  // Flies the items when a dashboard was handed over, and adds them to the player's profile in any case.
  void giveRewards();
};
