// The rack view, the guest alarm, the hashienda and the out-of-product notice.
#include <gtest/gtest.h>

#include <filesystem>

#include "DevicesFixture.h"
#include "backend/BHSaveLoadManager.h"
#include "devices/BHGuestsAlarmView.h"
#include "devices/BHHashiendaManager.h"
#include "devices/BHHashiendaView.h"
#include "devices/BHOutOfProductInfoViewController.h"
#include "devices/BHRackView.h"
#include "platform/core/Strings.h"
#include "platform/core/Text.h"
#include "platform/draw/Image.h"
#include "platform/view/Render.h"
#include "platform/view/Window.h"
#include "profile/containers/BHHighContainer.h"
#include "profile/containers/BHRacksContainer.h"
#include "progression/PolaroidView.h"

namespace {

using devices_test::DevicesFixture;

class BHDeviceScreensTest : public DevicesFixture {
 protected:
  void SetUp() override {
    DevicesFixture::SetUp();
    window = std::make_shared<plat::Window>(plat::Rect(0, 0, 375, 667));
  }
  void TearDown() override {
    window.reset();
    DevicesFixture::TearDown();
  }
  void render(plat::View& root, const std::string& name) {
    root.layoutIfNeeded();
    const auto path = std::filesystem::path(::testing::TempDir()) / (name + ".png");
    ASSERT_TRUE(plat::Renderer::writePng(root, path).ok());
  }
  static BHRack& rack(RackType type) {
    auto& racks = BHProfile::user()->racksContainer->racks;
    for (const auto& each : racks)
      if (each->type == type) return *each;
    racks.push_back(std::make_shared<BHRack>(type));
    return *racks.back();
  }
  static void visitFriend() {
    BHProfile::setCurrent(BHProfile::create(ProfileValue::Dict{{"kGameId", "friend"}}, true));
  }
  std::shared_ptr<plat::Window> window;
};

TEST_F(BHDeviceScreensTest, RackSlotsShowTheMinersAndOnePlaceholder) {
  struct Case {
    int64_t miners;
    std::vector<bool> shownMiner;  // by tag: a miner (true) or the placeholder / nothing (false)
    int placeholderTag;            // -1: none
  };
  const std::vector<Case> cases{
      {0, {false, false, false}, 0}, {2, {true, true, false}, 2}, {3, {true, true, true}, -1}};
  auto view = std::make_shared<BHRackView>(plat::Rect(20, 100, 150, 180));
  window->addSubview(view);
  std::reverse(view->miners.begin(), view->miners.end());  // the outlet collection comes in any order
  for (const auto& c : cases) {
    rack(RackType::right).minersCount = c.miners;
    view->type = RackType::right;
    view->updateMiners();
    for (int tag = 0; tag < 3; ++tag) {
      const auto& slot = view->miners[tag];
      EXPECT_EQ(slot->tag(), tag);
      const bool placeholder = tag == c.placeholderTag;
      EXPECT_EQ(!slot->isHidden(), c.shownMiner[tag] || placeholder) << c.miners << " tag " << tag;
      EXPECT_EQ(view->emptyMiners.size() == 1 && view->emptyMiners[0] == slot, placeholder);
    }
  }
}

TEST_F(BHDeviceScreensTest, RackLooksFollowTheTimeLeftAndTheAdOfferOnlyAtHome) {
  rack(RackType::center).minersCount = 2;
  auto view = std::make_shared<BHRackView>(plat::Rect(20, 100, 150, 180));
  window->addSubview(view);
  view->configure(RackType::center, BHRack::kProductionSeconds, 43'182);
  view->updateMiners();
  EXPECT_TRUE(view->isAnimate);
  EXPECT_FALSE(view->progressView->isHidden());
  EXPECT_FLOAT_EQ(view->progressView->progressView->progress(), 0.5f);
  EXPECT_TRUE(view->miners[0]->isAnimating());
  EXPECT_FALSE(view->miners[2]->isAnimating()) << "the placeholder stands still";
  view->updateAdsButton(true);
  EXPECT_FALSE(view->adsButtonView->isHidden());
  render(*window, "rack_producing");

  view->configure(RackType::center, BHRack::kProductionSeconds, BHRack::kProductionSeconds);
  EXPECT_FLOAT_EQ(view->progressView->progressView->progress(), 0.f);

  rack(RackType::center).state = RackState::ready;
  view->configure(RackType::center, BHRack::kProductionSeconds, 0);
  EXPECT_FALSE(view->isAnimate);
  EXPECT_TRUE(view->progressView->isHidden());
  EXPECT_FALSE(view->coinsScrollView->isHidden());
  EXPECT_TRUE(view->rackImageView->layer().animation("shadowOpacity"));
  EXPECT_FALSE(view->miners[0]->isAnimating());
  render(*window, "rack_ready");

  visitFriend();
  view->updateAdsButton(true);
  EXPECT_TRUE(view->adsButtonView->isHidden());
}

TEST_F(BHDeviceScreensTest, TheGuestAlarmBlinksOnOneTimerAtHomeOnly) {
  auto alarm = std::make_shared<BHGuestsAlarmView>(plat::Rect(10, 10, 40, 40));
  window->addSubview(alarm);
  alarm->update();
  EXPECT_FALSE(alarm->timer);
  BHSaveLoadManager::shared().hasNewGuests = true;
  alarm->update();
  const auto timer = alarm->timer;
  ASSERT_TRUE(timer);
  advance(0.25);
  EXPECT_TRUE(alarm->isOnState);
  alarm->update();
  EXPECT_EQ(alarm->timer, timer) << "no second timer, no phase jump";
  advance(0.25);
  EXPECT_FALSE(alarm->isOnState);

  visitFriend();
  alarm->update();
  EXPECT_FALSE(alarm->timer);
  EXPECT_FALSE(timer->isValid());
  BHProfile::setCurrent(BHProfile::user());
  BHSaveLoadManager::shared().hasNewGuests = false;
  alarm->update();
  EXPECT_FALSE(alarm->timer);
}

TEST_F(BHDeviceScreensTest, HashiendaTimeTextsCountDownInTens) {
  const plat::Date harvested = plat::now();
  BHProfile::user()->highContainer->hashiendaGetHighDate = harvested;
  struct Case {
    double after;
    std::string text;
  };
  for (const auto& c : std::vector<Case>{{0, "3 min"}, {50, "3 min"}, {170, "30 sec"}, {196, "10 sec"}}) {
    clock().set(harvested + c.after);
    EXPECT_EQ(BHHashiendaManager::shared().remainingTimeText(), c.text) << c.after;
  }
  BHProfile::user()->highContainer->hashiendaGetHighDate = plat::now() + 1000;
  EXPECT_EQ(BHHashiendaManager::shared().remainingTimeText(), "3 min") << "a future date counts from now";
}

TEST_F(BHDeviceScreensTest, HashiendaFlickersWhileRechargingAndPulsesWhenReady) {
  auto view = std::make_shared<BHHashiendaView>(plat::Rect(40, 100, 240, 240));
  window->addSubview(view);
  view->state = HashiendaHighItemState::inprogress;
  view->updateState();
  std::vector<double> glow;
  for (int step = 0; step < 60; ++step) {
    advance(0.05);
    glow.push_back(view->frontImageView->alpha());
  }
  EXPECT_NE(std::count(glow.begin(), glow.end(), 0.0), 0);
  EXPECT_NE(std::count(glow.begin(), glow.end(), 1.0), 0);
  EXPECT_GE(view->repeatCount, 1) << "a burst of flashes ran";

  view->state = HashiendaHighItemState::ready;
  view->stopAnimation();
  view->updateState();
  advance(1.0);
  const int64_t cycles = view->repeatCount;
  advance(5.0);
  EXPECT_EQ(view->repeatCount, cycles) << "the flicker stopped";
  EXPECT_FALSE(view->borderImageView->isHidden());
  EXPECT_TRUE(view->borderImageView->layer().hasAnimations());
  EXPECT_DOUBLE_EQ(view->frontImageView->alpha(), 1);
  view->timeView->setHidden(true);
  view->highLabel->setText("+10 HIGH");
  view->xpLabel->setText("+25 XP");
  advance(1.0);
  render(*window, "hashienda_ready");

  const plat::Date tapped = plat::now();
  view->state = HashiendaHighItemState::harvest;
  view->updateState();
  advance(1.2);
  EXPECT_EQ(view->state, HashiendaHighItemState::inprogress);
  EXPECT_NEAR(BHProfile::user()->highContainer->hashiendaGetHighDate - tapped, 1.1, 0.05)
      << "the wait restarts once the harvest animation is over";
}

TEST_F(BHDeviceScreensTest, OutOfProductNoticeForAnEdibleAndForPlasma) {
  auto edible = std::make_shared<BHOutOfProductInfoViewController>();
  edible->edibleInfo = BHEdible::goldblunt;
  edible->loadViewIfNeeded();
  EXPECT_EQ(edible->imageBackgroundView->image()->name(), "goldblunt_info");
  EXPECT_EQ(dynamic_cast<PolaroidView&>(*edible->polaroidBackground).type, PolaroidType::square);
  EXPECT_EQ(edible->typeLabel->text(), plat::text::upper(outOfProductTitle(BHEdible::goldblunt)));
  EXPECT_EQ(edible->descriptionLabel->text(), outOfProductMessage(BHEdible::goldblunt));
  EXPECT_DOUBLE_EQ(edible->backgroundViewWidth->multiplier(), 0.4);
  EXPECT_DOUBLE_EQ(edible->backgroundViewAspectRatio->multiplier(), 1.05);
  edible->view().setFrame(window->bounds());
  render(edible->view(), "out_of_product_goldblunt");

  auto plasma = std::make_shared<BHOutOfProductInfoViewController>();
  plasma->plasmaInfo = BHPlasmaInfo::plasma;
  plasma->loadViewIfNeeded();
  const double width = plasma->backgroundViewWidth->multiplier();
  EXPECT_EQ(plasma->imageBackgroundView->image()->name(), "asteroid_info");
  EXPECT_EQ(dynamic_cast<PolaroidView&>(*plasma->polaroidBackground).type, PolaroidType::rectangle);
  EXPECT_EQ(plasma->typeLabel->text(), plat::text::upper(plat::Localizer::shared().text("no_asteroids_title")));
  EXPECT_EQ(plasma->descriptionLabel->text(), plat::Localizer::shared().text("no_asteroids_message"));
  EXPECT_DOUBLE_EQ(width, 0.8) << "the storyboard's width stays";
  plasma->view().setFrame(window->bounds());
  render(plasma->view(), "out_of_product_plasma");
}

}  // namespace
