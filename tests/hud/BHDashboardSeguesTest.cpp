// What the dashboard does before each screen it opens: the pause, the fade, the sounds, the hint hands, the
// tutorial events, the data handed over and the way home from a friend's farm.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/GamePause.h"
#include "catalogue/BHRoom.h"
#include "catalogue/BHSegue.h"
#include "hud/DashboardFixture.h"
#include "platform/core/Journal.h"
#include "platform/view/Storyboard.h"
#include "progression/BHFriendsComicsViewController.h"

namespace hud_test {
namespace {

class RootStub : public BHRoomsScreen {};

struct SegueCase {
  std::string name;
  std::string segue;
  std::optional<BHRoom> visitedRoom;  // none: on the player's own farm
  bool fade;
  std::optional<BHSound> sound;
  std::vector<std::string> tutorial;
  bool leftTopHandGone, rightHandGone;
  bool wentHome;
};

void PrintTo(const SegueCase& c, std::ostream* os) { *os << c.name; }

class DashboardSegueTest : public DashboardTest {
 protected:
  void SetUp() override {
    DashboardTest::SetUp();
    showDashboard();
    hud->childDelegate = root;
    screenShownOverRooms = false;
  }
  // Prepares the segue to `destination` as the platform does before presenting it.
  void prepare(const std::string& id, const plat::ViewControllerPtr& destination, std::any sender = {}) {
    plat::Segue segue(id, *hud, destination);
    hud->prepareForSegue(segue, sender);
  }
  static std::vector<std::string> tutorialEvents() {
    std::vector<std::string> events;
    for (const auto& entry : plat::Journal::shared().entries("tutorial")) events.push_back(entry.name);
    return events;
  }
  bool faded(const plat::ViewController& screen) const {
    return screen.transitioningDelegate == hud->fadeTransitioningDelegate &&
           screen.modalStyle() == plat::ModalStyle::Custom;
  }

  std::shared_ptr<RootStub> root = std::make_shared<RootStub>();
};

class DashboardSegueTableTest : public DashboardSegueTest, public ::testing::WithParamInterface<SegueCase> {};

// Both hands are up and a friend may be visited before each row, so a row also shows what it leaves alone.
TEST_P(DashboardSegueTableTest, PreparesTheScreen) {
  const SegueCase& c = GetParam();
  if (c.visitedRoom) visit()->setCurrentRoom(*c.visitedRoom, false, std::nullopt);
  hud->rightHand->show(*hud->friendsButton);
  hud->leftTopHand->show(*hud->pauseButton);
  plat::Journal::shared().clear();
  auto screen = std::make_shared<plat::ViewController>();
  prepare(c.segue, screen);
  EXPECT_TRUE(screenShownOverRooms) << "the game pauses for every screen";
  EXPECT_EQ(faded(*screen), c.fade);
  for (BHSound sound : {BHSound::Magic4, BHSound::ShopOpenComplex, BHSound::SpaceshipBackyard, BHSound::Moto1})
    EXPECT_EQ(soundRequested(sound), c.sound == sound) << name(sound);
  EXPECT_EQ(tutorialEvents(), c.tutorial);
  EXPECT_EQ(hud->leftTopHand->isShown(), !c.leftTopHandGone);
  EXPECT_EQ(hud->rightHand->isShown(), !c.rightHandGone);
  EXPECT_EQ(BHProfile::isUserShown(), !c.visitedRoom || c.wentHome);
}

const std::vector<std::string> kNone;
INSTANTIATE_TEST_SUITE_P(
    Segues, DashboardSegueTableTest,
    ::testing::Values(
        SegueCase{"pause", "PauseSegue", {}, true, BHSound::Magic4, kNone, true, false, false},
        SegueCase{"shop", "DashboardShopSegue", {}, false, BHSound::ShopOpenComplex, kNone, false, false, false},
        SegueCase{"blackboard", "BlackboardSegue", {}, true, {}, kNone, false, false, false},
        SegueCase{"information", "WeedInfoSegue", {}, true, BHSound::Magic4, kNone, false, false, false},
        SegueCase{"what's new", "WhatsnewSegue", {}, true, {}, kNone, false, false, false},
        SegueCase{"fortune wheel", "WeedOfFortuneSegue", {}, true, {}, kNone, false, false, false},
        SegueCase{"friends", "FriendsSegue", {}, false, BHSound::Moto1, {"GoToFriendsClicked"}, false, true, false},
        SegueCase{"new friends from the spacebar",
                  "NewFriendsSegue",
                  BHRoom::Spacebar,
                  false,
                  BHSound::SpaceshipBackyard,
                  {"GoToFriendsClicked"},
                  false,
                  true,
                  false},
        SegueCase{"home to a stand-in screen",
                  "BackFromFriendSegue",
                  BHRoom::Weed,
                  false,
                  {},
                  {"GoHome"},
                  false,
                  false,
                  true},
        SegueCase{
            "spaceship home", "SpaceshipTravelSegue", BHRoom::Spacebar, false, {}, {"GoHome"}, false, false, true},
        SegueCase{"another segue of the game", "CoinBankSegue", BHRoom::Weed, false, {}, kNone, false, false, false},
        SegueCase{"a segue unknown to the game", "NoSuchSegue", BHRoom::Weed, false, {}, kNone, false, false, false}));

TEST_F(DashboardSegueTest, OutsideTheRootScreenTheGameKeepsRunning) {
  hud->childDelegate.reset();
  prepare("PauseSegue", std::make_shared<plat::ViewController>());
  EXPECT_FALSE(screenShownOverRooms);
}

TEST_F(DashboardSegueTest, TheInformationPopUpGetsTheTappedSubject) {
  hud->weedInfo.reset();
  hud->edibleInfo = BHEdible::goldblunt;
  hud->plasmaInfo.reset();
  auto info = std::make_shared<BHWeedInfoViewController>();
  info->weedInfo = BHWeedInfo::Weed;
  prepare("WeedInfoSegue", info);
  EXPECT_EQ(info->weedInfo, std::nullopt);
  EXPECT_EQ(info->edibleInfo, BHEdible::goldblunt);
  EXPECT_EQ(info->plasmaInfo, std::nullopt);
}

// The comics screen of the trip decides when the player is home; it then leaves.
TEST_F(DashboardSegueTest, GoingHomeWaitsForTheTripScreen) {
  visit();
  auto trip = std::make_shared<BHFriendsComicsViewController>();
  prepare("BackFromFriendSegue", trip);
  EXPECT_TRUE(trip->cancelButtonHidden);
  EXPECT_TRUE(trip->enableCompletion);
  EXPECT_TRUE(trip->shouldChargeXp);
  EXPECT_FALSE(BHProfile::isUserShown());
  hud->present(trip, false);
  app.drain();
  ASSERT_TRUE(trip->completion);
  trip->completion();
  app.advance(1);
  EXPECT_TRUE(BHProfile::isUserShown());
  EXPECT_EQ(hud->presented(), nullptr);
}

}  // namespace
}  // namespace hud_test
