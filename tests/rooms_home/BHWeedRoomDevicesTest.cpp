// The weed room's gold grinder: its recipe strip, the charge of an ingredient and its flight, the high checks,
// each device state's tap, and its redraw.
#include <gtest/gtest.h>

#include "devices/BHEdiblesManager.h"
#include "hud/BHDashboardViewController.h"
#include "profile/containers/BHEdiblesContainer.h"
#include "profile/containers/BHTasksContainer.h"
#include "rooms_home/WeedRoomFixture.h"
#include "social/BHFriendsManager.h"
#include "support/FriendActionChecks.h"
#include "ui/BHAlertView.h"
#include "ui/BHOutlineLabel.h"

namespace app_test {
namespace {

using G = BHIngredient;

class WeedRoomDevicesTest : public WeedRoomTest {
 protected:
  BHWeedRoomViewController& roomWithGrinder() {
    auto player = BHProfile::user();
    player->addItem(BHItem::GoldGrinder);
    player->syncDevices();
    player->setHigh(50);
    return weedRoom();
  }
  static BHDevice& grinder() { return *BHProfile::current()->deviceOfType(DeviceType::goldgrinder); }
  void tapDevice() {
    weedRoom().deviceView->button->sendActions(plat::ControlEvent::TouchUpInside);
    app.drain();
  }
  std::vector<std::shared_ptr<plat::View>> pickerItems() {
    auto& picker = *weedRoom().recipePicker;
    return picker.isShown() ? picker.view->subviews() : std::vector<std::shared_ptr<plat::View>>{};
  }
  void pick(size_t index) {
    auto items = pickerItems();
    ASSERT_LT(index, items.size());
    static_cast<plat::Button&>(*items[index]).sendActions(plat::ControlEvent::TouchUpInside);
  }
  static const BHOutlineLabel* countLabel(const plat::View& button) {
    for (const auto& sub : button.subviews())
      if (auto* label = dynamic_cast<const BHOutlineLabel*>(sub.get())) return label;
    return nullptr;
  }
  BHAlertView* alert() const { return dynamic_cast<BHAlertView*>(app.find(BHAlertView::kAlertId)); }
  void closeAlert() {
    if (auto* shown = alert()) shown->removeFromSuperview();
  }
};

TEST_F(WeedRoomDevicesTest, TheStripDimsWhatIsShortCountsWaterOnceAndOffersExactlyEnough) {
  auto& room = roomWithGrinder();
  auto player = BHProfile::user();
  player->setFreeWeed(5);
  player->setSavedWeed(0);
  player->addStock(stockKey(G::goldenpaper), 3);
  player->addStock(stockKey(G::water), 3);
  struct Row {
    std::optional<std::string> count;
    bool isShort;
  };
  struct Case {
    std::vector<BHRecipeElement> recipe;
    std::vector<Row> rows;
  };
  const std::vector<Case> cases{
      {{{G::goldenpaper, 1}, {G::weed, 10}}, {{std::nullopt, false}, {"10", true}}},
      {{{G::weed, 150}, {G::water, 1}, {G::water, 1}, {G::water, 1}}, {{"150", true}, {"3", false}}},
      {{{G::weed, 5}, {G::goldenpaper, 3}}, {{"5", false}, {"3", false}}},
  };
  for (const Case& c : cases) {
    room.showRecipePicker(*room.deviceView, c.recipe, {});
    const auto items = pickerItems();
    ASSERT_EQ(items.size(), c.rows.size());
    for (size_t i = 0; i < items.size(); ++i) {
      const auto* label = countLabel(*items[i]);
      EXPECT_EQ(label ? std::optional<std::string>(label->text()) : std::nullopt, c.rows[i].count) << i;
      if (label) {
        EXPECT_EQ(label->textColor(), c.rows[i].isShort ? BHConfig::warningRed() : BHConfig::cashYellow()) << i;
      }
      EXPECT_EQ(items[i]->alpha(), c.rows[i].isShort ? 0.5 : 1) << i;
      EXPECT_EQ(room.recipePicker->tempIngredients.count(items[i].get()), c.rows[i].isShort ? 1u : 0u) << i;
    }
  }
  EXPECT_TRUE(room.deviceHand->isHidden());
  // The wall moved so that the gold grinder stands in the middle of the screen.
  auto& wall = *room.backgroundScrollViews.front();
  wall.setContentOffset({room.goldGrinderView->frame().center().x - wall.frame().size.width / 2, 0});
  room.showRecipePicker(*room.deviceView, cases[0].recipe, {});
  app.advance(0.3);
  render("weed_room_picker_open");

  // A short ingredient only explains what is missing.
  room.showRecipePicker(*room.deviceView, cases[0].recipe, {});
  pick(1);
  app.advance(0.3);
  EXPECT_NE(alert(), nullptr);
  EXPECT_FALSE(room.recipePicker->isShown());
  EXPECT_EQ(player->freeWeed(), 5);
}

TEST_F(WeedRoomDevicesTest, TheGoldGrinderIsFilledStartedTappedAndCollected) {
  auto& room = roomWithGrinder();
  auto player = BHProfile::user();
  player->addStock(stockKey(G::goldenpaper), 1);
  player->setFreeWeed(4);
  player->setSavedWeed(20);
  player->setHigh(1);

  tapDevice();
  ASSERT_EQ(pickerItems().size(), 2u) << "golden paper and weed";
  pick(0);
  app.advance(0.9);
  EXPECT_TRUE(grinder().addedRecipeElements.empty()) << "the paper is still flying";
  app.advance(0.2);
  app.drain();
  EXPECT_EQ(grinder().state, DeviceState::filled);
  ASSERT_EQ(pickerItems().size(), 1u) << "the landing opens the strip for what is missing";
  pick(0);
  EXPECT_EQ(player->freeWeed(), 0);
  EXPECT_EQ(player->savedWeed(), 14);
  app.advance(0.6);
  app.drain();
  EXPECT_EQ(grinder().state, DeviceState::full);
  EXPECT_EQ(player->high(), 1) << "the rasta bonus leaves high alone";

  tapDevice();
  EXPECT_EQ(grinder().state, DeviceState::action);
  for (int i = 0; i < 7; ++i) tapDevice();
  room.updateDeviceView();
  auto progress = room.deviceView->deviceProgressView.lock();
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->taps, 7);
  EXPECT_EQ(progress->tapsToProduce, 10);
  for (int i = 0; i < 2; ++i) tapDevice();
  EXPECT_EQ(grinder().state, DeviceState::action);
  tapDevice();
  EXPECT_EQ(grinder().state, DeviceState::ready) << "the tenth tap rolls the blunt";

  // Collecting needs 1 high, and costs none.
  player->setHigh(0);
  tapDevice();
  app.advance(0.3);
  EXPECT_NE(alert(), nullptr);
  EXPECT_EQ(grinder().state, DeviceState::ready);
  closeAlert();
  player->setHigh(1);
  const int64_t xp = player->xp();
  tapDevice();
  EXPECT_EQ(grinder().state, DeviceState::empty);
  EXPECT_EQ(player->ediblesContainer->edibles[BHEdible::goldblunt], 1);
  EXPECT_EQ(player->xp(), xp + 10);
  EXPECT_EQ(player->high(), 1);
  EXPECT_TRUE(player->tasksContainer->completedTutorialTasks.count(BHTutorialTaskType::GoldGrinderHarvest));
}

// The grinder hangs high on the wall: a strip right above it would lie under the dashboard's counters, where no
// tap reaches it, so it opens right below the grinder instead.
TEST_F(WeedRoomDevicesTest, TheIngredientStripKeepsClearOfTheDashboard) {
  BHProfile::user()->setLevel(BHLevel::Strains);  // all the counters show
  auto& room = roomWithGrinder();
  // The room dragged slowly along its pots until the grinder stands under the counters.
  auto* plants = app.find("weedRoom.plants");
  ASSERT_NE(plants, nullptr);
  const double y = plants->convert(plants->bounds().center(), nullptr).y;
  app.drag({320, y}, {20, y}, 3, 60);
  app.advance(5);
  tapDevice();
  ASSERT_FALSE(pickerItems().empty());
  auto dashboard = std::dynamic_pointer_cast<BHDashboardViewController>(room.delegate.lock());
  ASSERT_NE(dashboard, nullptr);
  const plat::Rect strip = room.recipePicker->view->frame();
  const plat::Rect device = room.deviceView->superview()->convert(room.deviceView->frame(), &room.view());
  const plat::Rect above{{strip.origin.x, device.minY() - strip.size.height}, strip.size};
  ASSERT_TRUE(dashboard->coversTop(room.view().convert(above, &dashboard->view()))) << "the case under test";
  EXPECT_FALSE(dashboard->coversTop(room.view().convert(strip, &dashboard->view())));
  EXPECT_NEAR(strip.minY(), device.maxY(), 1e-6);
}

// A grinder dragged toward a side of the screen is tapped where it shows: its strip opens whole on the screen and
// clear of the dashboard, so that each of its buttons takes a finger.
TEST_F(WeedRoomDevicesTest, TheStripOfAGrinderAtTheScreensSideTakesEveryTap) {
  BHProfile::user()->setLevel(BHLevel::Share);  // the counters and the watering cans show
  auto& room = roomWithGrinder();
  auto player = BHProfile::user();
  player->addStock(stockKey(G::goldenpaper), 1);
  player->setFreeWeed(20);
  auto& window = app.window();
  auto& wall = *room.backgroundScrollViews.front();
  // Where the grinder's centre stands across the screen: past its left side, in the middle, past its right side.
  for (const double across : {0.02, 0.5, 0.98}) {
    SCOPED_TRACE(across);
    const double grinderX = room.goldGrinderView->frame().center().x;
    wall.setContentOffset({grinderX - across * wall.frame().size.width, wall.contentOffset().y});
    app.advance(1);
    // Tapped where a finger reaches it: the dashboard's water bottles keep the touches on their column.
    const plat::Rect device = room.deviceView->convert(room.deviceView->bounds(), nullptr);
    std::optional<plat::Point> reached;
    for (double x = device.minX() + 2; x < device.maxX() && !reached; x += 4) {
      auto* hit = window.hitTest({x, device.center().y});
      if (hit && hit->isDescendant(*room.deviceView)) reached = plat::Point{x, device.center().y};
    }
    ASSERT_TRUE(reached.has_value());
    app.tap(*reached);
    app.advance(0.5);
    const auto items = pickerItems();
    ASSERT_EQ(items.size(), 2u) << "golden paper and weed";
    for (const auto& item : items) {
      const plat::Rect frame = item->convert(item->bounds(), nullptr);
      EXPECT_TRUE(window.bounds().contains(frame)) << item->accessibilityId() << " off the screen";
      auto* hit = window.hitTest(frame.center());
      EXPECT_TRUE(hit && hit->isDescendant(*item))
          << item->accessibilityId() << " under " << (hit ? hit->accessibilityId() : std::string("nothing"));
    }
    render("weed_room_picker_at_" + std::to_string(static_cast<int>(across * 100)));
    room.recipePicker->close();
  }
}

TEST_F(WeedRoomDevicesTest, AnIngredientNeedsOneHighAndFliesByWhatItIs) {
  for (auto [element, seconds] : std::vector<std::pair<BHRecipeElement, double>>{
           {{G::weed, 5}, 0.5}, {{G::weed, 305}, 1.5}, {{G::bluntwrap, 1}, 0.7}, {{G::goldenpaper, 1}, 1.0}})
    EXPECT_DOUBLE_EQ(BHWeedRoomViewController::flightDuration(element), seconds) << rawValue(element.ingredient);

  auto& room = roomWithGrinder();
  auto player = BHProfile::user();
  player->addStock(stockKey(G::goldenpaper), 2);
  player->setHigh(0);
  room.putIngredientInDevice({G::goldenpaper, 1});
  app.advance(0.3);
  EXPECT_NE(alert(), nullptr);
  EXPECT_EQ(BHProfile::current()->availableCount(G::goldenpaper), 2) << "nothing is spent without high";
  closeAlert();

  player->setHigh(1);
  room.putIngredientInDevice({G::goldenpaper, 1});
  EXPECT_EQ(BHProfile::current()->availableCount(G::goldenpaper), 1);
  EXPECT_EQ(player->high(), 1);
  auto* flight = dynamic_cast<plat::ImageView*>(app.find("weedRoom.flight"));
  ASSERT_NE(flight, nullptr);
  EXPECT_DOUBLE_EQ(flight->animationDuration(), 0.85);
  EXPECT_FALSE(room.deviceView->userInteractionEnabled()) << "no taps while it flies";
  app.advance(1.05);
  EXPECT_EQ(app.find("weedRoom.flight"), nullptr);
  EXPECT_TRUE(room.deviceView->userInteractionEnabled());
  EXPECT_EQ(grinder().addedRecipeElements, (std::vector<BHRecipeElement>{{G::goldenpaper, 1}}));
}

// On a friend's farm the golden paper is told to the friend's backend as its flight starts: a visitor whose game
// goes home meanwhile (a new game, a sign-in) still puts it into the friend's grinder, told once.
TEST_F(WeedRoomDevicesTest, OnAFriendsFarmAnIngredientIsToldAsItsFlightStarts) {
  auto& room = roomWithGrinder();
  auto farm = BHProfile::create(profile_test::Dict{{"kGameId", "friend-1"}}, true);
  farm->addItem(BHItem::GoldGrinder);
  farm->syncDevices();
  farm->addStock(stockKey(G::goldenpaper), 1);
  BHProfile::setCurrent(farm);
  auto friendsGrinder = farm->deviceOfType(DeviceType::goldgrinder);
  plat::Journal::shared().clear();
  room.putIngredientInDevice({G::goldenpaper, 1});
  EXPECT_EQ(testing_support::ingredientsSent(DeviceType::goldgrinder), std::vector<std::string>{"goldenpaper"});
  EXPECT_TRUE(friendsGrinder->addedRecipeElements.empty()) << "still on its way";

  BHFriendsManager::shared().returnToOwnProfile();
  app.advance(1.05);
  EXPECT_EQ(friendsGrinder->addedRecipeElements, (std::vector<BHRecipeElement>{{G::goldenpaper, 1}}));
  EXPECT_EQ(testing_support::ingredientsSent(DeviceType::goldgrinder), std::vector<std::string>{"goldenpaper"})
      << "told once";
}

}  // namespace
}  // namespace app_test
