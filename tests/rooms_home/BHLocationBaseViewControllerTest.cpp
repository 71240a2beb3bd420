// The room screen base: scaling to the screen, the first queue update and the tutorial's client, the room text
// font, and the alerts that tell the player something is missing.
#include "rooms_home/BHLocationBaseViewController.h"

#include <gtest/gtest.h>

#include "platform/core/Defaults.h"
#include "platform/core/Strings.h"
#include "platform/core/Text.h"
#include "rooms_home/RoomsFixture.h"
#include "support/StubTutorialTask.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHAlertView.h"
#include "ui/BHShopTarget.h"

namespace rooms_test {
namespace {

class BHLocationBaseViewControllerTest : public RoomsFixture {
 protected:
  static std::string localized(std::string_view key) { return plat::Localizer::shared().text(key, "config", ""); }
  BHAlertView* alert() const { return dynamic_cast<BHAlertView*>(app->find(BHAlertView::kAlertId)); }
  std::vector<std::string> alertButtons() const {
    auto* shown = alert();
    return shown ? shown->buttonTitles : std::vector<std::string>{};
  }
  void tapAlertButton(size_t index) {
    ASSERT_TRUE(app->tap(BHAlertView::buttonId(index)));
    app->advance(0.5);
  }
};

TEST_F(BHLocationBaseViewControllerTest, ConstraintsFollowTheScreenHeightOnPhonesOnly) {
  struct Case {
    BHUIConfig::Screen screen;
    double top, left;
  };
  for (const Case& c :
       {Case{{375, 812, BHUIConfig::Idiom::Phone}, 141, 70}, Case{{414, 896, BHUIConfig::Idiom::Phone}, 156, 78},
        Case{{320, 480, BHUIConfig::Idiom::Phone}, 100, 50}, Case{{768, 1024, BHUIConfig::Idiom::Pad}, 100, 50}}) {
    makeRoom()->uiFactors = BHUIConfig::factorsFor(c.screen);
    room->loadViewIfNeeded();
    EXPECT_EQ(room->topConstraints.front()->constant(), c.top) << c.screen.height;
    EXPECT_EQ(room->leftConstraints.front()->constant(), c.left) << c.screen.height;
    EXPECT_EQ(room->topConstraintsConstants.at(room->topConstraints.front()), 100);
  }
}

TEST_F(BHLocationBaseViewControllerTest, TheQueueUpdatesPastTheFirstLevelUnlessTheTutorialWaitsForTheJoint) {
  struct Case {
    BHLevel level;
    std::vector<BHTutorialText> shown;
    bool updates;
  };
  for (const Case& c : {Case{BHLevel::Tutorial, {}, false}, Case{BHLevel::Shop, {BHTutorialText::RollAJoint}, false},
                        Case{BHLevel::Shop, {BHTutorialText::RollAJoint, BHTutorialText::GoodToGo}, true},
                        Case{BHLevel::Shop, {}, true}}) {
    BHClientsManager::invalidate(BHWeedClientsManager::shared().clientsTimer);
    BHProfile::user()->setLevel(c.level);
    BHTutorialManager::shared().activeTask =
        testing_support::StubTutorialTask::make(BHTutorialTaskType::Level1, c.shown);
    makeRoom()->loadViewIfNeeded();
    EXPECT_EQ(BHWeedClientsManager::shared().clientsTimer != nullptr, c.updates) << c.shown.size();
  }
}

TEST_F(BHLocationBaseViewControllerTest, TheTutorialsClientComesThroughTheWeedRoomWhicheverRoomLoads) {
  BHProfile::user()->setCurrentRoom(BHRoom::Basement, false, std::nullopt);
  for (const auto& [key, seated] : std::vector<std::pair<std::string, std::map<int64_t, BHClient>>>{
           {"nobody", {}}, {"bob", {{0, BHClient::Bob}}}}) {
    plat::Defaults::standard().setString("CurrentTutorialClient", key);
    makeRoom()->loadViewIfNeeded();
    EXPECT_EQ(BHProfile::user()->clientsContainer->weedClients, seated) << key;
  }
}

TEST_F(BHLocationBaseViewControllerTest, RoomTextsUseTheRoomFontRoundedUp) {
  EXPECT_EQ(roomTextFont(17.5).pointSize(), 18);
  EXPECT_EQ(roomTextFont(17.5).familyName(), BHConfig::hometownHeroFont20().familyName());
  EXPECT_EQ(makeRoom()->doorTextFont(BHClient::Bob, 12.2).pointSize(), 13);
}

TEST_F(BHLocationBaseViewControllerTest, MissingIngredientAlertsOfferTheWayToGetIt) {
  struct Case {
    BHIngredient ingredient;
    bool friendsFarm;
    std::string title;
    std::vector<std::string> buttons;
  };
  const std::string ok = localized("ok_button");
  auto named = [](std::string_view raw) { return localized("ingredient_" + std::string(raw)); };
  for (const Case& c : {
           Case{BHIngredient::water, true, "NO " + plat::text::upper(named("water")), {ok}},
           Case{BHIngredient::weed, false, localized("not_enough_title"), {ok, localized("go_to_gym_button")}},
           Case{BHIngredient::alienweed,
                false,
                localized("not_enough_title"),
                {ok, localized("go_to_locker_room_button")}},
           Case{BHIngredient::wax, false, localized("not_enough_title"), {ok, localized("make_some_button_title")}},
           Case{BHIngredient::milk, false, "NO " + plat::text::upper(named("milk")), {localized("buy_some_button")}},
       }) {
    BHProfile::setCurrent(c.friendsFarm ? BHProfile::create(ProfileValue::Dict{{"kGameId", "friend"}}, true)
                                        : BHProfile::user());
    showRoom()->showNoIngredientAlert(c.ingredient);
    app->advance(0.3);
    ASSERT_TRUE(alert()) << rawValue(c.ingredient);
    EXPECT_EQ(alert()->title, c.title);
    EXPECT_EQ(alertButtons(), c.buttons) << rawValue(c.ingredient);
    if (c.buttons.front() != ok) continue;
    tapAlertButton(0);
    EXPECT_TRUE(root->segues.empty()) << "OK only closes";
    EXPECT_EQ(BHProfile::user()->currentRoom(), BHRoom::Weed);
    EXPECT_FALSE(alert());
  }
}

TEST_F(BHLocationBaseViewControllerTest, MakingAMissingIngredientGoesToTheRoomThatMakesIt) {
  struct Case {
    BHIngredient ingredient;
    BHRoom from, to;
    std::vector<std::string> dashboardCalls;
  };
  BHProfile::user()->addItem(BHItem::Rv);
  for (const Case& c : {Case{BHIngredient::weed, BHRoom::Basement, BHRoom::Weed, {"hideEdiblesStrip"}},
                        Case{BHIngredient::tincture, BHRoom::RV, BHRoom::RV, {}},
                        Case{BHIngredient::tincture, BHRoom::Backyard, BHRoom::RV, {"hideEdiblesStrip"}},
                        Case{BHIngredient::crystal, BHRoom::Weed, BHRoom::Weed, {}}}) {
    BHProfile::user()->setCurrentRoom(c.from, false, std::nullopt);
    dashboard->calls.clear();
    showRoom()->showNoIngredientAlert(c.ingredient);
    app->advance(0.3);
    tapAlertButton(1);
    EXPECT_EQ(BHProfile::user()->currentRoom(), c.to) << rawValue(c.ingredient) << " from " << rawValue(c.from);
    EXPECT_EQ(dashboard->calls, c.dashboardCalls) << rawValue(c.ingredient) << " from " << rawValue(c.from);
  }
}

TEST_F(BHLocationBaseViewControllerTest, BuyButtonsOpenTheShopAtTheMissingItem) {
  struct Case {
    std::function<void(BHLocationBaseViewController&)> show;
    std::string section, item;
  };
  for (const Case& c : {
           Case{[](auto& r) { r.showNoBoostersAlert(BHBoosterType::x3); }, "pots", "booster_x3"},
           Case{[](auto& r) { r.showNoIngredientAlert(BHIngredient::water); }, "watering", "watering_xl"},
           Case{[](auto& r) { r.showNoIngredientAlert(BHIngredient::alienfertilizer); }, "alien_fertilizers",
                "alienfertilizer"},
           Case{[](auto& r) { r.showNoIngredientAlert(BHIngredient::gas); }, "ingredients", "gas"},
       }) {
    c.show(*showRoom());
    app->advance(0.3);
    tapAlertButton(0);
    EXPECT_EQ(root->segues, std::vector<std::string>{"ShopSegue"}) << c.item;
    EXPECT_EQ(BHShopTarget::shared().section, c.section);
    EXPECT_EQ(BHShopTarget::shared().item, c.item);
  }
}

TEST_F(BHLocationBaseViewControllerTest, OnAFriendsFarmAMissingBoosterIsOnlySaid) {
  BHProfile::setCurrent(BHProfile::create(ProfileValue::Dict{{"kGameId", "friend"}}, true));
  showRoom()->showNoBoostersAlert(BHBoosterType::AD);
  app->advance(0.3);
  EXPECT_EQ(alertButtons(), std::vector<std::string>{localized("ok_button")});
  tapAlertButton(0);
  EXPECT_TRUE(root->segues.empty());
}

TEST_F(BHLocationBaseViewControllerTest, TheNoHighAlertOpensTheHighScreenWithoutAShopTarget) {
  BHShopTarget::shared() = {"pots", "booster_x2"};
  showRoom()->showNoHighAlert();
  app->advance(0.3);
  EXPECT_EQ(alert()->title, localized("no_high_title"));
  tapAlertButton(0);
  EXPECT_EQ(root->segues, std::vector<std::string>{"HighSegue"});
  EXPECT_FALSE(BHShopTarget::shared().section);
  EXPECT_FALSE(BHShopTarget::shared().item);
}

}  // namespace
}  // namespace rooms_test
