// The dashboard over a real plant room, linked both ways as the root screen links them: touches on the
// display's empty parts reach the room, and pictures of the display at home and on a visit.
#include <gtest/gtest.h>

#include <filesystem>

#include "hud/BHDashboardViewController.h"
#include "platform/view/Controls.h"
#include "rooms_home/RoomsFixture.h"
#include "support/ScreenChecks.h"
#include "tutorial/BHTutorialManager.h"

namespace rooms_test {
namespace {

class DashboardOverRoomTest : public RoomsFixture {
 protected:
  void SetUp() override {
    RoomsFixture::SetUp();
    showRoom();
    hud = BHDashboardViewController::make();
    hud->loadViewIfNeeded();
    root->addChild(hud);
    hud->view().setFrame(root->view().bounds());
    root->view().addSubview(hud->viewPtr());
    hud->beginAppearanceTransition(true, false);
    hud->endAppearanceTransition();
    room->delegate = hud;
    hud->delegate = room;
    app->drain();
  }
  void TearDown() override {
    hud.reset();
    RoomsFixture::TearDown();
  }
  void render(const std::string& name) {
    app->advance(0.5);
    const auto path = std::filesystem::path(::testing::TempDir()) / name;
    ASSERT_TRUE(app->renderPng(path, 2).ok());
    EXPECT_EQ(testing_support::clippedTexts(hud->view()), std::vector<std::string>{}) << name;
  }
  std::shared_ptr<BHDashboardViewController> hud;
};

TEST_F(DashboardOverRoomTest, TapsOnTheEmptyDisplayReachTheRoomAndCloseTheSelector) {
  int roomTaps = 0;
  auto target = std::make_shared<plat::Button>(plat::Rect{{140, 300}, {100, 60}});
  target->addAction(this, "tap", plat::ControlEvent::TouchUpInside, [&](plat::Control&) { ++roomTaps; });
  room->view().addSubview(target);
  auto shelf = std::make_shared<plat::View>(plat::Rect{{20, 560}, {60, 60}});
  hud->view().addSubview(shelf);
  BHProfile::user()->addStock("vinyl_neverfeeling", 1);
  hud->showVinylSelector(*shelf, *shelf);
  app->advance(0.3);
  ASSERT_FALSE(hud->vinylSelector->isHidden());

  app->tap(plat::Point{190, 330});
  app->advance(0.3);
  EXPECT_EQ(roomTaps, 1);
  EXPECT_TRUE(hud->vinylSelector->isHidden());
  ASSERT_TRUE(app->tap("dashboard.weed"));
  EXPECT_EQ(roomTaps, 1) << "the display's own controls keep their touches";

  // The strip's empty part, with nothing held for this room.
  const plat::Rect strip = hud->ediblesScrollView->convert(hud->ediblesScrollView->bounds(), nullptr);
  target->setFrame(strip);
  app->tap(plat::Point{strip.midX(), strip.midY()});
  EXPECT_EQ(roomTaps, 2);
  BHProfile::user()->setLevel(BHLevel::High);
  BHProfile::user()->addEdible(BHEdible::goldblunt, 1);
  app->drain();
  hud->updateForRoom();
  ASSERT_TRUE(app->tap("dashboard.edible0"));
  EXPECT_EQ(roomTaps, 2) << "a product on the strip keeps its touch";
}

TEST_F(DashboardOverRoomTest, PicturesAtHomeAndOnAVisit) {
  auto player = BHProfile::user();
  player->setFreeCash(1234567);
  player->setCoins(3);
  player->setXp(40);
  player->setInvitesString(R"([{"name":"Ann","level":4,"os":"iOS","request_id":1}])");
  player->addStock("watering_big", 3);
  player->addStock("watering_xl", 1);
  app->drain();
  hud->refreshFromProfile();
  render("dashboard-home.png");

  auto pal =
      BHProfile::create(profile_test::Dict{{"kGameId", "friend-2"}, {"kName", "Rasta Pal"}, {"kOS", "android"}}, true);
  BHProfile::setCurrent(pal);
  app->drain();
  hud->refreshFromProfile();
  render("dashboard-visit.png");
}

TEST_F(DashboardOverRoomTest, PictureOfTheTutorialBubbleOverTheRoom) {
  auto text = std::make_shared<BHTutorialBubbleText>();
  text->tutorialText = BHTutorialText::CheckTheDoor;
  text->closeable = true;
  BHTutorialManager::shared().showBubbleEvents.send(text);
  app->drain();
  render("dashboard-tutorial-bubble.png");
  ASSERT_NE(hud->tutorialBubble, nullptr);
  EXPECT_EQ(hud->tutorialBubble->superview(), &hud->view());
}

}  // namespace
}  // namespace rooms_test
