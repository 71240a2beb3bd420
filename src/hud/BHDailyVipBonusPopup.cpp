#include "hud/BHDailyVipBonusPopup.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "app/BHShowRoom.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "catalogue/BHEdible.h"
#include "catalogue/BHLevel.h"
#include "catalogue/BHRoom.h"
#include "hud/BHDashboardViewController.h"
#include "liveops/BHDDNAEventSender.h"
#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/Strings.h"
#include "platform/draw/Image.h"
#include "platform/draw/Painter.h"
#include "platform/view/Animation.h"
#include "platform/view/Label.h"
#include "platform/view/Screen.h"
#include "profile/BHProfile.h"
#include "profile/PlayerEventParameters.h"
#include "ui/BHButton.h"
#include "ui/BHOutlineLabel.h"
#include "ui/PopUpLog.h"

namespace {

constexpr char kCoinPicture[] = "coin";
constexpr char kPopUpName[] = "the daily gift";
constexpr char kRaysPicture[] = "ad_image_background";
constexpr plat::Size kItemSize{96, 96};

// Where the flying copies start, in units of their source view's size: a trapezoid, top edge then bottom edge.
constexpr std::array<plat::Point, 4> kFlightStart{{{0.2, 0.3}, {0.8, 0.3}, {0, 0.9}, {1, 0.9}}};

// Soft light rays from the centre, for when the rays picture is missing: alike at every eighth of a turn.
plat::ImagePtr drawnRays(plat::Size size) {
  constexpr int kRays = 8;
  const auto rays = plat::ImageRenderer::render(size, 2, false, [size](plat::Painter& painter) {
    const plat::Point c{size.width / 2, size.height / 2};
    const double r = std::min(size.width, size.height) / 2;
    for (int i = 0; i < kRays; ++i) {
      const double a = 2 * std::numbers::pi * i / kRays, half = std::numbers::pi / kRays / 2;
      plat::Path ray;
      ray.moveTo(c);
      ray.lineTo({c.x + r * std::cos(a - half), c.y + r * std::sin(a - half)});
      ray.lineTo({c.x + r * std::cos(a + half), c.y + r * std::sin(a + half)});
      ray.close();
      painter.fill(ray, plat::Color::rgb255(255, 236, 120, 0.35));
    }
  });
  return rays ? rays->withTurnSymmetry(kRays) : nullptr;
}

}  // namespace

bool BHDailyVipBonusPopup::isBonusDue() {
  if (!BHProfile::isUserShown()) return false;
  // Not over the first lesson of a new game: the player meets the room and the lesson first, and the first gift
  // waits for level 1.
  if (BHProfile::user()->level() == BHLevel::Tutorial) return false;
  const auto calendar = plat::Calendar::current();
  const plat::Date claimDay = calendar.startOfDay(BHProfile::user()->vip2BonusRecieveDate());
  return calendar.difference(claimDay, plat::now(), {plat::Unit::Day}).day.value_or(0) >= 1;
}

void BHDailyVipBonusPopup::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  const double w = bounds.size.width, h = bounds.size.height;
  auto root = std::make_shared<plat::View>(bounds);
  root->setAccessibilityId("dailyBonus");
  root->setBackgroundColor(plat::Color::black(0.6));

  const plat::Size raysSize{std::min(w, 320.0), std::min(w, 320.0)};
  auto rays = std::make_shared<plat::ImageView>(plat::Rect({(w - raysSize.width) / 2, h / 2 - 160}, raysSize));
  rays->setAccessibilityId("dailyBonus.rays");
  // Without its picture the rays are drawn: a card with the picture's name would turn behind the gifts.
  auto raysPicture = plat::Image::named(kRaysPicture);
  rays->setImage(raysPicture ? raysPicture : drawnRays(raysSize));
  rays->setContentMode(plat::ContentMode::AspectFit);
  root->addSubview(rays);
  raysImage = rays;

  const plat::Size itemSize = kItemSize;
  const double itemsY = h / 2 - 60;
  auto coin = std::make_shared<plat::ImageView>(plat::Rect({w / 2 - itemSize.width - 12, itemsY}, itemSize));
  coin->setAccessibilityId("dailyBonus.coin");
  coin->setImage(plat::Image::namedOrPlaceholder(kCoinPicture, itemSize));
  coin->setContentMode(plat::ContentMode::AspectFit);
  root->addSubview(coin);
  coinIV = coin;

  auto goldBlunt = std::make_shared<plat::ImageView>(plat::Rect({w / 2 + 12, itemsY}, itemSize));
  goldBlunt->setAccessibilityId("dailyBonus.goldBlunt");
  goldBlunt->setImage(plat::Image::namedOrPlaceholder(key(BHEdible::goldblunt), itemSize));
  goldBlunt->setContentMode(plat::ContentMode::AspectFit);
  root->addSubview(goldBlunt);
  goldBluntIV = goldBlunt;

  // What the claim gives, under each picture.
  const auto amount = [&](plat::ImageView& picture, int64_t count, const std::string& id) {
    auto label = std::make_shared<BHOutlineLabel>();
    label->setAccessibilityId(id);
    label->setText("x" + std::to_string(count));
    label->setFont(BHConfig::blackFont18());
    label->setTextColor(plat::Color::white());
    label->setAlignment(plat::TextAlignment::Center);
    label->setFrame(plat::Rect({picture.frame().minX(), picture.frame().maxY() + 4}, {picture.frame().size.width, 26}));
    root->addSubview(label);
  };
  amount(*coin, kCoins, "dailyBonus.coin.amount");
  amount(*goldBlunt, kGoldBlunts, "dailyBonus.goldBlunt.amount");

  // Over the turning rays, so that they never cross it.
  auto title = std::make_shared<BHOutlineLabel>();
  title->setText(plat::Localizer::shared().text("daily_bonus_title"));
  title->setAccessibilityId("dailyBonus.title");
  title->setFont(BHConfig::blackFont18());
  title->setTextColor(plat::Color::white());
  title->setAlignment(plat::TextAlignment::Center);
  title->setFrame(plat::Rect({0, h / 2 - 210}, {w, 40}));
  root->addSubview(title);

  auto claimButton = std::make_shared<BHButton>(plat::Rect({w / 2 - 80, h / 2 + 110}, {160, 60}));
  claimButton->setAccessibilityId("dailyBonus.claim");
  claimButton->setType("green");
  claimButton->baseWidth = 160;
  claimButton->setText(plat::Localizer::shared().text("claim_button"));
  claimButton->addAction(this, "onClaimTap", plat::ControlEvent::TouchUpInside,
                         [this](plat::Control&) { onClaimTap(); });
  root->addSubview(claimButton);
  setView(root);
}

void BHDailyVipBonusPopup::viewDidLoad() { BHSoundManager::shared().play(BHSound::Applause); }

void BHDailyVipBonusPopup::viewWillAppear(bool) { startRaysRotation(); }

void BHDailyVipBonusPopup::viewDidAppear(bool) { logPopUpShown(kPopUpName, view().find("dailyBonus.claim")); }

void BHDailyVipBonusPopup::viewDidDisappear(bool) {
  stopRaysRotation();
  logPopUpGone(kPopUpName);
}

void BHDailyVipBonusPopup::onClaimTap() { claim(); }

void BHDailyVipBonusPopup::claim() {
  recordClaimEvent();
  giveRewards();
  view().setUserInteractionEnabled(false);
  BHProfile::user()->setVip2BonusRecieveDate(plat::now());
  BHSoundManager::shared().play(BHSound::OpenCoinShop);
  dismiss(true, [] { showRoom(); });
}

void BHDailyVipBonusPopup::startRaysRotation() {
  auto rays = raysImage.lock();
  if (!rays) return;
  auto turn = std::make_shared<plat::BasicAnimation>("transform.rotation", plat::AnimValue(0.0),
                                                     plat::AnimValue(double(6.2831855f)), kRaysTurnSeconds);
  turn->repeatCount = HUGE_VALF;
  turn->framesPerSecond = kRaysStepsPerSecond;
  rays->layer().addAnimation(turn, kRaysAnimationKey);
}

void BHDailyVipBonusPopup::stopRaysRotation() {
  auto rays = raysImage.lock();
  if (rays && rays->layer().animation(kRaysAnimationKey)) rays->layer().removeAnimation(kRaysAnimationKey);
}

void BHDailyVipBonusPopup::recordClaimEvent() {
  BHDDNAEventSender::shared().recordEvent("vipBonus", true, playerEventParameters(*BHProfile::user()));
}

void BHDailyVipBonusPopup::giveRewards() {
  auto user = BHProfile::user();
  auto dashboard = setted ? std::dynamic_pointer_cast<BHDashboardViewController>(dashboardVC.lock()) : nullptr;
  if (dashboard) {
    const BHRoom room = user->currentRoom();
    // A missing picture flies from the whole pop-up.
    auto goldBlunt = goldBluntIV.lock();
    plat::View& goldBluntSource = goldBlunt ? *goldBlunt : view();
    dashboard->flyItems(goldBlunt ? goldBlunt->image() : nullptr, goldBluntSource, 1, kGoldBlunts,
                        room == BHRoom::Weed ? BHDashboardViewController::edibleTarget(BHEdible::goldblunt)
                                             : BHDashboardViewController::kTedTarget,
                        1.45, kFlightStart);
    auto coin = coinIV.lock();
    plat::View& coinSource = coin ? *coin : view();
    dashboard->flyItems(plat::Image::namedOrPlaceholder(kCoinPicture, kItemSize), coinSource, kCoins, kCoins,
                        room == BHRoom::Weed || room == BHRoom::Basement ? BHDashboardViewController::kCoinsTarget
                                                                         : BHDashboardViewController::kTedTarget,
                        0.48, kFlightStart);
  }
  user->addCoins(kCoins);
  user->addEdible(BHEdible::goldblunt, kGoldBlunts);
}
