// The warp trip: its reward by level, paid once and only after the screen has gone, and its picture.
#include "rooms_outer/BHWarpViewController.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/host/Headless.h"
#include "platform/view/Render.h"
#include "platform/view/Window.h"
#include "profile/ProfileFixture.h"
#include "rooms_outer/BHRoomGains.h"
#include "support/ScreenChecks.h"

namespace {

class BHWarpViewControllerTest : public profile_test::ProfileFixture {
 protected:
  void SetUp() override {
    app = std::make_unique<plat::HeadlessApp>();  // first: it starts the platform afresh
    ProfileFixture::SetUp();
    host = std::make_shared<plat::ViewController>();
    app->setRoot(host);
    app->drain();
  }
  void TearDown() override {
    warp.reset();
    host.reset();
    app.reset();
    ProfileFixture::TearDown();
  }
  void presentWarp() {
    warp = std::make_shared<BHWarpViewController>();
    host->present(warp, false);
    app->drain();
  }

  std::unique_ptr<plat::HeadlessApp> app;
  std::shared_ptr<plat::ViewController> host;
  std::shared_ptr<BHWarpViewController> warp;
};

TEST_F(BHWarpViewControllerTest, TheRewardGrowsWithTheLevel) {
  for (const auto& [level, xp] : std::vector<std::pair<BHLevel, int64_t>>{{BHLevel::Tutorial, 33},
                                                                          {BHLevel::Cutters, 990},
                                                                          {BHLevel::Productivity, 935},
                                                                          {BHLevel::openRV, 2000},
                                                                          {BHLevel::skatersGame, 8280},
                                                                          {BHLevel::Hero, 9000},
                                                                          {BHLevel::Fractal, 266666}}) {
    EXPECT_EQ(warpXpReward(level), xp) << rawValue(level);
  }
  for (BHLevel level : allCases<BHLevel>()) EXPECT_GT(warpXpReward(level), 0) << rawValue(level);
}

TEST_F(BHWarpViewControllerTest, TheRewardIsPaidOnceWhenTheTripHasClosed) {
  auto player = BHProfile::user();
  player->setLevel(BHLevel::Fractal);
  player->setXp(0);
  presentWarp();
  ASSERT_TRUE(warp->timer);
  const bool shownFirst = !warp->pleaseWaitLabel->isHidden();
  advance(BHWarpViewController::kBlinkSeconds);
  EXPECT_NE(!warp->pleaseWaitLabel->isHidden(), shownFirst) << "the label blinks";

  advance(BHWarpViewController::kBlinkSeconds);
  EXPECT_EQ(!warp->pleaseWaitLabel->isHidden(), shownFirst);
  const auto path = std::filesystem::path(::testing::TempDir()) / "warp.png";
  ASSERT_TRUE(plat::Renderer::writePng(app->window(), path).ok());
  EXPECT_EQ(testing_support::clippedTexts(app->window()), std::vector<std::string>{});

  advance(BHWarpViewController::kTripSeconds - 2 * BHWarpViewController::kBlinkSeconds - 0.1);
  EXPECT_EQ(player->xp(), 0);
  EXPECT_EQ(host->presented(), warp);

  advance(0.1);
  drain();
  EXPECT_EQ(player->xp(), 0) << "nothing before the screen has gone";
  advance(1);
  EXPECT_EQ(host->presented(), nullptr);
  EXPECT_EQ(player->xp(), 266666);
  EXPECT_EQ(warp->timer, nullptr);
  advance(20);
  EXPECT_EQ(player->xp(), 266666);
}

TEST_F(BHWarpViewControllerTest, ThePlayingRecordAddsItsShareToTheVinylCounter) {
  auto player = BHProfile::user();
  player->setItems({BHItem::Speakers});
  player->setLevel(BHLevel::Tutorial);
  putOnRecord(BHVinyl::WhatIf);
  presentWarp();
  advance(BHWarpViewController::kTripSeconds + 1);
  EXPECT_EQ(player->xpFromVinyls(), 3 * 33);
}

}  // namespace
