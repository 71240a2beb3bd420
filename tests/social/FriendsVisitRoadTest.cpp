// Two players visit each other's farms the way a player does: A opens the friends screen from the dashboard,
// swipes B's row and takes the car, waters one of B's pots, starts B's gold grinder and taps it until the blunt is
// rolled, and drives home through the dashboard. All of it reaches B's copy on the backend; B's next session finds
// the pot watered, the "visited" pop-up, and A in the visits log.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/BHSerializer.h"
#include "catalogue/BHIngredient.h"
#include "catalogue/BHItem.h"
#include "rooms_outer/BHSpacebarViewController.h"
#include "social/BHFriendsManager.h"
#include "social/BHVisitsLogViewController.h"
#include "social/TwoPlayersFixture.h"
#include "support/FriendActionChecks.h"
#include "support/ScreenChecks.h"
#include "ui/BHAlertView.h"
#include "ui/BHOutlineLabel.h"

namespace {

class FriendsVisitRoadTest : public social_test::TwoPlayersTest {
 protected:
  static std::shared_ptr<BHDevice> grinder() { return BHProfile::current()->deviceOfType(DeviceType::goldgrinder); }
  // The room dragged along its pots until the view stands within the window, as a player scrolls to it.
  void bringIntoWindow(const char* id) {
    const double width = app.window().bounds().size.width, potsY = onScreen("weedRoom.plants").y;
    for (int drag = 0; drag < 10; ++drag) {
      const double x = onScreen(id).x;
      if (x > 40 && x < width - 40) return;
      // A lesson's bubble (a sign-in, friends) may stand over the pots: the player closes it first.
      if (testing_support::closeLessonBubble(app)) app.advance(1);
      const double by = x > width / 2 ? -200 : 200;
      app.drag({width / 2 - by / 2, potsY}, {width / 2 + by / 2, potsY}, 0.5, 10);
      app.advance(5);  // until the room has stopped: a moving room closes the ingredient strip
    }
    ADD_FAILURE() << id << " stays out of the window at " << onScreen(id).x;
  }
  // A value of the player's copy on the backend.
  std::optional<std::string> copyEntry(const Player& player, const std::string& key) {
    const auto copy = backend->withState([&](auto& state) { return state.copyOf(player.backendId); });
    for (const auto& entry : copy.value_or(plat::Json::array()))
      if (entry.contains(key)) return entry[key].template get<std::string>();
    return std::nullopt;
  }
  // Where the view's centre stands in the window.
  plat::Point onScreen(const char* id) const {
    auto* view = app.find(id);
    return view ? view->convert(view->bounds().center(), nullptr) : plat::Point{-1, -1};
  }
  // The text of the alert on show, or "" without one.
  std::string alertText() const {
    auto* alert = dynamic_cast<BHAlertView*>(app.find(BHAlertView::kAlertId));
    return alert && alert->messageLabel ? alert->messageLabel->text() : std::string();
  }
};

TEST_F(FriendsVisitRoadTest, AVisitWatersAPotAndRollsABluntAndTheFriendFindsTheVisitNextTime) {
  // B's farm: a dry pot, and the gold grinder with what it takes (a visitor fills it from the farm's stock, with
  // the visitor's own high).
  openAccount(b, [](BHProfile& farm) {
    dryFirstPot(farm);
    farm.addItem(BHItem::GoldGrinder);
    farm.addItem(BHItem::GuestAlarm);
    farm.syncDevices();
    farm.setFreeWeed(50);
    farm.addStock(stockKey(BHIngredient::goldenpaper), 1);
  });
  openAccount(a, [](BHProfile& visitor) { visitor.setHigh(50); });
  makeFriends(a, b);
  lastPlayedLongAgo(b);

  // A's visit, through the screens.
  visit(b);
  auto room = weedRoom();
  ASSERT_NE(room, nullptr) << "B's farm opens in B's weed room";
  ASSERT_TRUE(app.tap("plants.pot.0"));
  app.advance(1);
  const int64_t watered = firstPotWater();
  EXPECT_GT(watered, 0);
  ASSERT_NE(grinder(), nullptr);
  bringIntoWindow("device.button");
  ASSERT_TRUE(app.tap("device.button"));
  app.advance(0.5);
  for (int step = 0; step < 4 && grinder()->state != DeviceState::full; ++step) {
    ASSERT_TRUE(app.tap("weedRoom.picker.0")) << "step " << step;
    app.advance(2);
  }
  ASSERT_EQ(grinder()->state, DeviceState::full);
  ASSERT_TRUE(app.tap("device.button"));
  app.advance(0.5);
  EXPECT_EQ(grinder()->state, DeviceState::action);
  ASSERT_TRUE(app.renderPng(std::filesystem::path(::testing::TempDir()) / "visit-friends-room.png", 1).ok());
  // The working grinder's taps count up to the rolled blunt; each tap tells B's copy, the last one "ready".
  for (int tap = 0; tap < 12 && grinder()->state == DeviceState::action; ++tap) {
    ASSERT_TRUE(app.tap("device.button")) << "tap " << tap;
    app.advance(0.5);
  }
  ASSERT_EQ(grinder()->state, DeviceState::ready);
  const auto rolledState = BHSerializer::deviceStateCode(*grinder());
  comeHome();
  ASSERT_TRUE(app.waitUntil(
      [&] { return copyEntry(b, BHDevice::stateKey(DeviceType::goldgrinder)) == std::to_string(rolledState); }, 20))
      << "the tap that rolled the blunt reaches B's copy";
  EXPECT_EQ(copyEntry(b, "p_water_0"), std::to_string(watered));

  // B's next session: the farm as A left it, the pop-up, and A in the visits log.
  turn(b);
  uploadAndWait();
  app.advance(1);
  EXPECT_EQ(firstPotWater(), watered);
  ASSERT_NE(grinder(), nullptr);
  // The blunt A rolled is in B's copy (checked above), but merging a copy keeps the device this folder already
  // holds, so B's own grinder shows no change.
  EXPECT_EQ(grinder()->state, DeviceState::empty);
  EXPECT_EQ(alertText(), "1 player visited your farm!");
  ASSERT_TRUE(app.renderPng(std::filesystem::path(::testing::TempDir()) / "visit-visited-popup.png", 1).ok());
  EXPECT_EQ(testing_support::clippedTexts(app.window()), std::vector<std::string>{});
  ASSERT_TRUE(app.tap(BHAlertView::kCloseId));
  app.advance(1);
  // The guest alarm, far along the wall, is dragged into the window past the clients waiting at the doors.
  ASSERT_NE(weedRoom(), nullptr);
  bringIntoWindow("weedRoom.guestAlarm");
  ASSERT_TRUE(app.tap("weedRoom.guestAlarm"));
  app.advance(1);
  auto* log = top<BHVisitsLogViewController>();
  ASSERT_NE(log, nullptr);
  ASSERT_TRUE(app.waitUntil([&] { return !log->viewModel->allLogs().empty(); }, 20));
  app.advance(0.5);
  EXPECT_EQ(log->viewModel->allLogs()[0].visitor_name, a.name);
  EXPECT_EQ(log->viewModel->allLogs()[0].social_id, a.socialId);
}

// On B's spacebar A chooses a blunt wrap for B's alien grinder, and A's game goes home at once (as a new game or a
// sign-in takes it) before the wrap has fallen in: the backend heard of the ingredient as the drop started, and
// took it for B.
TEST_F(FriendsVisitRoadTest, AnIngredientDroppedOnAFriendsSpacebarReachesTheFriendThoughTheVisitorLeavesMidDrop) {
  openAccount(b, [](BHProfile& farm) {
    farm.addItem(BHItem::Aliengrinder);
    farm.syncDevices();
    farm.addStock(stockKey(BHIngredient::bluntwrap), 1);
  });
  openAccount(a, [](BHProfile& visitor) { visitor.setHigh(50); });
  makeFriends(a, b);
  lastPlayedLongAgo(b);

  visit(b);
  // On into B's spacebar, as B's spaceship takes a visitor there.
  BHProfile::current()->setCurrentRoom(BHRoom::Spacebar, false, std::nullopt);
  app.advance(2);
  auto* main = dynamic_cast<BHMainViewController*>(nav->top().get());
  auto bar = main ? std::dynamic_pointer_cast<BHSpacebarViewController>(main->locationViewController.lock()) : nullptr;
  ASSERT_NE(bar, nullptr) << "B's spacebar is shown";
  ASSERT_FALSE(BHProfile::isUserShown());
  auto grinder = BHProfile::current()->deviceOfType(DeviceType::aliengrinder);
  ASSERT_NE(grinder, nullptr);
  bar->deviceView(DeviceType::aliengrinder)->button->sendActions(plat::ControlEvent::TouchUpInside);
  app.advance(0.5);
  std::shared_ptr<plat::Button> wrap;
  for (const auto& item : bar->recipeElementPickerView->subviews()) {
    auto chosen = bar->recipePicker->tempRecipes.find(item.get());
    if (chosen != bar->recipePicker->tempRecipes.end() && chosen->second.ingredient == BHIngredient::bluntwrap)
      wrap = std::dynamic_pointer_cast<plat::Button>(item);
  }
  ASSERT_NE(wrap, nullptr) << "the picker offers the blunt wrap";
  wrap->sendActions(plat::ControlEvent::TouchUpInside);
  app.drain();
  EXPECT_EQ(testing_support::ingredientsSent(DeviceType::aliengrinder), std::vector<std::string>{"bluntwrap"})
      << "told as the drop starts";
  EXPECT_TRUE(grinder->addedRecipeElements.empty()) << "the wrap is still falling";

  BHFriendsManager::shared().returnToOwnProfile();
  app.advance(2);
  ASSERT_TRUE(BHProfile::isUserShown());
  ASSERT_EQ(grinder->addedRecipeElements.size(), 1u) << "the wrap fell into B's grinder";
  EXPECT_EQ(grinder->addedRecipeElements.front().ingredient, BHIngredient::bluntwrap);
  auto told = [&]() -> std::optional<plat::Json> {
    for (const auto& received : backend->requests("/api/friend_action"))
      if (received.body.contains("ingredient")) return received.reply;
    return std::nullopt;
  };
  ASSERT_TRUE(app.waitUntil([&] { return told().has_value(); }, 20));
  plat::Json reply = *told();
  EXPECT_EQ(reply["result"], "ok") << reply.dump() << ": taken for B, the friend last visited";
}

}  // namespace
