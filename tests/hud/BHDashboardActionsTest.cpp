// The display's buttons in the root screen: each opens its screen, with the subject of
// the information pop-up set to exactly the tapped kind.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/AppShellFixture.h"
#include "app/BHAppWindow.h"
#include "app/GamePause.h"
#include "catalogue/BHLevel.h"
#include "catalogue/BHRoom.h"
#include "hud/BHDashboardViewController.h"
#include "platform/core/Defaults.h"
#include "profile/containers/BHAppEventsContainer.h"
#include "support/ScreenChecks.h"
#include "support/StubTutorialTask.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHShopTarget.h"

namespace app_test {
namespace {

struct ActionCase {
  std::string name;
  std::string button;
  std::function<void(BHDashboardViewController&)> setup;
  std::string screen;
  std::optional<BHWeedInfo> weed;
  std::optional<BHEdible> edible;
  std::optional<BHPlasmaInfo> plasma;
};

void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

class RootDashboardTest : public AppShellTest {
 protected:
  std::shared_ptr<BHDashboardViewController> dashboard() {
    auto& main = mainScreen();
    // The shop and the event open from the application's window.
    BHAppWindow::install(
        std::make_shared<BHFixedAppWindow>(std::static_pointer_cast<plat::Window>(app.window().shared_from_this())));
    return std::dynamic_pointer_cast<BHDashboardViewController>(main.dashboardViewController.lock());
  }
};

class DashboardActionTest : public RootDashboardTest, public ::testing::WithParamInterface<ActionCase> {};

// A stale subject from an earlier tap is set first, so each row also shows that the other kinds are cleared.
TEST_P(DashboardActionTest, OpensItsScreen) {
  const ActionCase& c = GetParam();
  auto hud = dashboard();
  ASSERT_NE(hud, nullptr);
  hud->weedInfo = BHWeedInfo::Weed;
  hud->edibleInfo = BHEdible::blunt;
  if (c.setup) c.setup(*hud);
  plat::View* button = hud->view().find(c.button);
  ASSERT_NE(button, nullptr) << c.button;
  static_cast<plat::Control*>(button)->sendActions(plat::ControlEvent::TouchUpInside);
  app.advance(1);
  auto opened = hud->presented();
  EXPECT_EQ(opened ? opened->sceneId() : "", c.screen);
  EXPECT_EQ(screenShownOverRooms, !c.screen.empty()) << "the game stands still while a screen is up";
  if (c.screen == "BHWeedInfoViewController") {
    EXPECT_EQ(hud->weedInfo, c.weed);
    EXPECT_EQ(hud->edibleInfo, c.edible);
    EXPECT_EQ(hud->plasmaInfo, c.plasma);
  }
}

const auto edibleOnStrip = [](BHDashboardViewController& hud) {
  hud.ediblesOutletCollection[0]->edible = BHEdible::goldblunt;
};
const auto friendInSpacebar = [](BHDashboardViewController&) {
  auto pal = BHProfile::create(profile_test::Dict{{"kGameId", "friend-3"}, {"kName", "Pal"}}, true);
  BHProfile::setCurrent(pal);
  pal->setCurrentRoom(BHRoom::Spacebar, false, std::nullopt);
};
const auto challengeOn = [](BHDashboardViewController&) {
  BHProfile::user()->appEventsContainer->currentEventType = BHAppEventType::skateEvent;
};
const auto friendInWeedRoom = [](BHDashboardViewController&) {
  BHProfile::setCurrent(BHProfile::create(profile_test::Dict{{"kGameId", "friend-4"}, {"kName", "Pal"}}, true));
};

INSTANTIATE_TEST_SUITE_P(
    Buttons, DashboardActionTest,
    ::testing::Values(
        ActionCase{"weed", "dashboard.weed", {}, "BHWeedInfoViewController", BHWeedInfo::Weed, {}, {}},
        ActionCase{"alienWeed", "dashboard.alienWeed", {}, "BHWeedInfoViewController", BHWeedInfo::AlienWeed, {}, {}},
        ActionCase{"plasma", "dashboard.plasma", {}, "BHWeedInfoViewController", {}, {}, BHPlasmaInfo::plasma},
        ActionCase{
            "edible", "dashboard.edible0", edibleOnStrip, "BHWeedInfoViewController", {}, BHEdible::goldblunt, {}},
        ActionCase{"xp", "dashboard.xpButton", {}, "BHTaskCompleteViewController", {}, {}, {}},
        ActionCase{"home from the spacebar",
                   "dashboard.home",
                   friendInSpacebar,
                   "BHSpaceshipTravelViewController",
                   {},
                   {},
                   {}},
        ActionCase{"home from a room", "dashboard.home", friendInWeedRoom, "BHFriendsComicsViewController", {}, {}, {}},
        ActionCase{"gift", "dashboard.gift", friendInWeedRoom, "BHGiftsViewController", {}, {}, {}},
        ActionCase{"coins", "dashboard.coin", {}, "BHCoinBankViewController", {}, {}, {}},
        ActionCase{"shop", "dashboard.shop", {}, "BHShopViewController", {}, {}, {}},
        ActionCase{"event", "dashboard.event", challengeOn, "BHEventViewController", {}, {}, {}},
        ActionCase{"event without a challenge", "dashboard.event", {}, "", {}, {}, {}}));

struct ShopCase {
  std::string name;
  std::optional<BHTutorialTaskType> task;
  std::vector<BHTutorialText> shown;
  std::optional<std::string> target;
};

void PrintTo(const ShopCase& c, std::ostream* os) { *os << c.name; }

class DashboardShopTest : public AppShellTest, public ::testing::WithParamInterface<ShopCase> {};

// A stale target and item from an earlier opening are set first: the shop button always replaces both. Without
// the application's window the shop does not open and consume them, so they stay to be seen.
TEST_P(DashboardShopTest, AimsTheShopAtTheLessonsSection) {
  const ShopCase& c = GetParam();
  auto hud = std::dynamic_pointer_cast<BHDashboardViewController>(mainScreen().dashboardViewController.lock());
  ASSERT_NE(hud, nullptr);
  if (c.task) BHTutorialManager::shared().activeTask = testing_support::StubTutorialTask::make(*c.task, c.shown);
  auto& target = BHShopTarget::shared();
  target = {"ingredients", "watering_xl"};
  hud->shopAction();
  EXPECT_EQ(target.section, c.target);
  EXPECT_EQ(target.item, std::nullopt);
}

using T = BHTutorialText;
INSTANTIATE_TEST_SUITE_P(
    Lessons, DashboardShopTest,
    ::testing::Values(
        ShopCase{"no lesson", {}, {}, {}},
        ShopCase{"told seeds are needed", BHTutorialTaskType::Level1, {T::NeedSeeds}, "seeds"},
        ShopCase{"asked to buy seeds", BHTutorialTaskType::Level1, {T::NeedSeeds, T::BuyInTheShop}, "seeds"},
        ShopCase{"planting already", BHTutorialTaskType::Level1, {T::NeedSeeds, T::LetsPlant}, {}},
        ShopCase{"asked to buy a pot", BHTutorialTaskType::Level1, {T::BuyPot}, "pots"},
        ShopCase{"past the pot", BHTutorialTaskType::Level1, {T::BuyPot, T::TasksAreBestWayToLevelup}, {}},
        ShopCase{"another lesson", BHTutorialTaskType::PlayVinyl, {T::BuyInTheShop}, {}}));

// The pop-up of an edible from the strip, over the rooms, then closed with the game running again.
TEST_F(RootDashboardTest, PictureOfTheEdibleInformationOverTheRooms) {
  auto hud = dashboard();
  ASSERT_NE(hud, nullptr);
  hud->ediblesOutletCollection[0]->edible = BHEdible::goldblunt;
  hud->ediblesOutletCollection[0]->sendActions(plat::ControlEvent::TouchUpInside);
  app.advance(1);
  auto* info = top<BHWeedInfoViewController>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->edibleInfo, BHEdible::goldblunt);
  ASSERT_TRUE(app.renderPng(std::filesystem::path(::testing::TempDir()) / "dashboard-edible-info.png").ok());
  EXPECT_EQ(testing_support::clippedTexts(info->view()), std::vector<std::string>{});
  EXPECT_TRUE(screenShownOverRooms);
  ASSERT_TRUE(app.tap("weedInfo.ok"));
  app.advance(2);
  EXPECT_EQ(top<BHWeedInfoViewController>(), nullptr);
  EXPECT_FALSE(screenShownOverRooms) << "the rooms run again once the pop-up is gone";
}

TEST_F(RootDashboardTest, TheEventButtonHidesForGoodOnceTapped) {
  auto hud = dashboard();
  ASSERT_NE(hud, nullptr);
  BHProfile::user()->setLevel(BHLevel::High);
  challengeOn(*hud);
  hud->updateForRoom();
  ASSERT_FALSE(hud->appEventButton->isHidden());
  hud->appEventButton->sendActions(plat::ControlEvent::TouchUpInside);
  EXPECT_TRUE(plat::Defaults::standard().getBool("event_was_tapped"));
  EXPECT_TRUE(hud->appEventButton->isHidden());
  hud->updateForRoom();
  EXPECT_TRUE(hud->appEventButton->isHidden());
}

TEST_F(AppShellTest, PressingTheExperienceBarSinksItIntoItsShadowUntilReleased) {
  auto& main = mainScreen();
  auto hud = std::dynamic_pointer_cast<BHDashboardViewController>(main.dashboardViewController.lock());
  ASSERT_NE(hud, nullptr);
  hud->xpButton->sendActions(plat::ControlEvent::TouchDown);
  EXPECT_EQ(hud->xpBackgroundView->layer().shadowOffset(), (plat::Size{0, 0}));
  EXPECT_EQ(hud->xpView->transform(), plat::AffineTransform::translation(5, 5));
  hud->xpButton->sendActions(plat::ControlEvent::TouchUpOutside);
  EXPECT_EQ(hud->xpBackgroundView->layer().shadowOffset(), (plat::Size{5, 0}));
  EXPECT_TRUE(hud->xpView->transform().isIdentity());
  EXPECT_TRUE(hud->xpBackgroundView->transform().isIdentity());
}

}  // namespace
}  // namespace app_test
