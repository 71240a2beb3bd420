// The device-room base screen through a small room of its own: the redraw from the device models, both pickers,
// the drop and booster animations, the charge for an ingredient and the scrolling.
#include <gtest/gtest.h>

#include <filesystem>

#include "liveops/BHAdsManager.h"
#include "platform/core/Strings.h"
#include "platform/view/Render.h"
#include "profile/containers/BHShopContainer.h"
#include "rooms_home/DeviceRoomFixture.h"
#include "support/ScreenChecks.h"
#include "ui/BHAlertView.h"
#include "ui/BHOutlineLabel.h"
#include "ui/BHShopTarget.h"

namespace rooms_test {
namespace {

using G = BHIngredient;

class BHDevicesLocationViewControllerTest : public DeviceRoomFixture<TestDeviceRoom> {
 protected:
  void SetUp() override {
    DeviceRoomFixture<TestDeviceRoom>::SetUp();
    own({DeviceType::grinder, DeviceType::distiller, DeviceType::oven});
  }
  void render(const std::string& name) {
    room->updateDeviceViews();
    app->window().layoutIfNeeded();
    const auto path = std::filesystem::path(::testing::TempDir()) / (name + ".png");
    ASSERT_TRUE(plat::Renderer::writePng(app->window(), path).ok());
    EXPECT_EQ(testing_support::blankControls(app->window()), std::vector<std::string>{}) << name;
    EXPECT_EQ(testing_support::clippedTexts(app->window()), std::vector<std::string>{}) << name;
  }
  static const BHOutlineLabel* countLabel(const plat::View& button) {
    for (const auto& sub : button.subviews())
      if (auto* label = dynamic_cast<const BHOutlineLabel*>(sub.get())) return label;
    return nullptr;
  }
  static int64_t stockCount(const BHProfile& profile, const std::string& key) {
    auto it = profile.shopContainer->stock.find(key);
    return it == profile.shopContainer->stock.end() ? 0 : it->second;
  }
  static void give(const std::string& key, int64_t count) { BHProfile::current()->addStock(key, count); }
  static void visitFriend() {
    auto friendProfile = BHProfile::create(ProfileValue::Dict{{"kGameId", "friend"}}, true);
    BHProfile::setCurrent(friendProfile);
  }
};

TEST_F(BHDevicesLocationViewControllerTest, DeviceViewsFollowTheModelsOnEveryDeviceTick) {
  showRoom();
  auto& grinder = *model(DeviceType::grinder);
  manager().addIngredient(G::bluntwrap, 1, grinder);
  drain();
  EXPECT_FALSE(view(DeviceType::grinder).isHidden());
  EXPECT_EQ(view(DeviceType::grinder).imageName(), grinder.imageNames().back());
  EXPECT_EQ(view(DeviceType::grinder).type, DeviceType::grinder);

  manager().addIngredient(G::weed, 5, grinder);
  manager().startProduction(grinder);
  grinder.taps = 4;
  BHProfile::current()->saveDevices();
  drain();
  const auto progress = view(DeviceType::grinder).deviceProgressView.lock();
  ASSERT_TRUE(progress);
  EXPECT_EQ(progress->type, BHDeviceProductionProgressViewType::taps);
  EXPECT_EQ(progress->taps, 4);
  EXPECT_EQ(progress->tapsToProduce, 10);

  grinder.state = DeviceState::ready;
  BHProfile::current()->saveDevices();
  drain();
  EXPECT_TRUE(view(DeviceType::grinder).harvestReady);

  // A device the profile lacks hides its view.
  own({DeviceType::grinder});
  BHProfile::current()->saveDevices();
  drain();
  EXPECT_TRUE(view(DeviceType::oven).isHidden());
  EXPECT_FALSE(view(DeviceType::grinder).isHidden());
}

TEST_F(BHDevicesLocationViewControllerTest, RecipePickerCountsWhatIsShortAndShowsWaterOnce) {
  showRoom();
  give("ingredient_gas", 1);
  give("watering_xl", 5);
  BHProfile::user()->setFreeWeed(50);
  std::vector<BHRecipeElement> chosen;
  room->showRecipeElementPicker(
      view(DeviceType::grinder),
      {{G::weed, 2}, {G::bluntwrap, 1}, {G::gas, 1}, {G::water, 1}, {G::water, 1}, {G::water, 1}, {G::milk, 1}},
      [&](const BHRecipeElement& element) { chosen.push_back(element); });
  struct Row {
    std::optional<std::string> count;
    bool red;
    double alpha;
  };
  const std::vector<Row> expected{{"2", false, 1}, {"1", true, 0.5}, {std::nullopt, false, 1}, {"3", false, 1}};
  const auto items = pickerItems();
  ASSERT_EQ(items.size(), expected.size()) << "the list ends at the second water";
  for (size_t i = 0; i < items.size(); ++i) {
    const auto* label = countLabel(*items[i]);
    EXPECT_EQ(label ? std::optional<std::string>(label->text()) : std::nullopt, expected[i].count) << i;
    if (label) {
      EXPECT_EQ(label->textColor(), expected[i].red ? BHConfig::warningRed() : BHConfig::cashYellow()) << i;
    }
    EXPECT_EQ(items[i]->alpha(), expected[i].alpha) << i;
  }
  EXPECT_EQ(room->recipePicker->tempIngredients.size(), 1u);
  EXPECT_EQ(room->recipePicker->tempRecipes.size(), 3u);

  // On the anchor's top edge, moved by the room's offset, as far over it as the room's left side allows.
  const plat::Size item = BHPickerView::itemSize();
  const plat::Rect frame = room->recipeElementPickerView->frame();
  EXPECT_DOUBLE_EQ(frame.size.width, 4 * (item.width + 10) + 10);
  EXPECT_DOUBLE_EQ(frame.size.height, item.height + 20);
  EXPECT_DOUBLE_EQ(frame.center().x, std::max(110 + TestDeviceRoom::kGrinderOffset.x, frame.size.width / 2));
  EXPECT_DOUBLE_EQ(frame.maxY(), 330 + TestDeviceRoom::kGrinderOffset.y);
  advance(0.3);
  render("devices_recipe_picker");

  // An available element runs the room's action with the element as listed (water once, count 1).
  ASSERT_TRUE(app->tap("devices.picker.3"));
  EXPECT_EQ(chosen, (std::vector<BHRecipeElement>{{G::water, 1}}));
  EXPECT_FALSE(pickerShown());

  // A short one opens the missing-ingredient alert and runs nothing.
  room->showRecipeElementPicker(view(DeviceType::grinder), {{G::bluntwrap, 1}},
                                [&](const BHRecipeElement& element) { chosen.push_back(element); });
  EXPECT_EQ(room->recipePicker->tempRecipes.size(), 0u) << "a new picker forgets the last one's buttons";
  advance(0.3);
  ASSERT_TRUE(app->tap("devices.picker.0"));
  app->advance(0.5);
  EXPECT_NE(app->find(BHAlertView::kAlertId), nullptr);
  EXPECT_EQ(chosen.size(), 1u);
  EXPECT_FALSE(pickerShown());
}

// A device near either side of the screen opens its ingredients whole inside the room, where a finger reaches each.
TEST_F(BHDevicesLocationViewControllerTest, TheRecipePickerOfADeviceAtTheEdgeStaysInsideTheRoom) {
  showRoom();
  const std::vector<BHRecipeElement> recipe{{G::weed, 2}, {G::bluntwrap, 1}, {G::gas, 1}, {G::milk, 1}};
  for (DeviceType type : {DeviceType::grinder, DeviceType::distiller}) {
    room->showRecipeElementPicker(view(type), recipe, [](const BHRecipeElement&) {});
    ASSERT_TRUE(pickerShown()) << key(type);
    const plat::Rect frame = room->recipeElementPickerView->frame();
    ASSERT_LT(frame.size.width, room->view().bounds().size.width) << key(type);
    EXPECT_TRUE(room->view().bounds().contains(frame)) << key(type);
    room->recipePicker->close();
  }
}

TEST_F(BHDevicesLocationViewControllerTest, BoosterPickerOffersTheStockElseTheWayToGetSome) {
  showRoom();
  std::vector<BHBoosterType> chosen;
  const auto pick = [&](BHBoosterType booster) { chosen.push_back(booster); };

  give("booster_x3", 1);
  give("booster_ad", 2);
  room->showBoosterPicker(view(DeviceType::grinder), pick);
  ASSERT_EQ(pickerItems().size(), 2u);
  EXPECT_EQ(room->tempBoosters.at(pickerItems()[0].get()), BHBoosterType::x3);
  EXPECT_EQ(room->tempBoosters.at(pickerItems()[1].get()), BHBoosterType::AD);
  advance(0.3);
  ASSERT_TRUE(app->tap("devices.picker.1"));
  EXPECT_EQ(chosen, std::vector<BHBoosterType>{BHBoosterType::AD});
  EXPECT_FALSE(pickerShown());

  // None at home: the shop and the ad.
  give("booster_x3", -1);
  give("booster_ad", -2);
  room->showBoosterPicker(view(DeviceType::grinder), pick);
  ASSERT_NE(app->find("devices.picker.noBooster"), nullptr);
  EXPECT_TRUE(room->tempBoosters.empty());
  advance(0.3);
  render("devices_no_booster_panel");
  profile_test::Recorder<BHFreebieSource> ads(BHAdsManager::shared().adsLaunchSubject);
  ASSERT_TRUE(app->tap("devices.picker.ad"));
  EXPECT_EQ(ads.values, std::vector<BHFreebieSource>{BHFreebieSource::Booster});
  EXPECT_FALSE(pickerShown());

  // On a friend's farm: the friend's boosters, and when there are none only the word that there are none.
  visitFriend();
  BHProfile::current()->addStock("booster_x2", 1);
  room->showBoosterPicker(view(DeviceType::grinder), pick);
  EXPECT_EQ(room->tempBoosters.at(pickerItems()[0].get()), BHBoosterType::x2);
  BHProfile::current()->addStock("booster_x2", -1);
  room->showBoosterPicker(view(DeviceType::grinder), pick);
  EXPECT_NE(app->find("devices.picker.friendNoBooster"), nullptr);
  EXPECT_EQ(app->find("devices.picker.shop"), nullptr);
  advance(0.3);
  render("devices_friend_no_booster");

  // At home the shop opens at the boosters.
  BHProfile::setCurrent(BHProfile::user());
  room->showBoosterPicker(view(DeviceType::grinder), pick);
  advance(0.3);
  ASSERT_TRUE(app->tap("devices.picker.shop"));
  EXPECT_EQ(root->segues, std::vector<std::string>{"ShopSegue"});
  EXPECT_EQ(BHShopTarget::shared().section, std::optional<std::string>("boosters"));
  EXPECT_EQ(BHShopTarget::shared().item, std::nullopt);
  EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(BHDevicesLocationViewControllerTest, AnIngredientIsPaidFromTheShownProfileAndHighIsNeverLowered) {
  auto player = BHProfile::user();
  player->setFreeWeed(3);
  player->setSavedWeed(10);
  player->setHigh(4);
  player->addEdible(BHEdible::tincture, 2);
  give("ingredient_bluntwrap", 2);

  BHRecipePicker::spendIngredient(G::weed, 5, 4);
  EXPECT_EQ(player->freeWeed(), 0);
  EXPECT_EQ(player->savedWeed(), 8);
  BHRecipePicker::spendIngredient(G::tincture, 1, 4);
  EXPECT_EQ(stock(BHEdible::tincture), 1);
  BHRecipePicker::spendIngredient(G::bluntwrap, 1, 1);
  EXPECT_EQ(stockCount(*player, "ingredient_bluntwrap"), 1);
  EXPECT_EQ(player->high(), 4);

  // On a visit the friend's stock pays, the player's stays.
  visitFriend();
  BHProfile::current()->addStock("ingredient_bluntwrap", 3);
  BHRecipePicker::spendIngredient(G::bluntwrap, 1, 1);
  EXPECT_EQ(stockCount(*BHProfile::current(), "ingredient_bluntwrap"), 2);
  EXPECT_EQ(stockCount(*player, "ingredient_bluntwrap"), 1);
  EXPECT_EQ(player->high(), 4);
}

TEST_F(BHDevicesLocationViewControllerTest, ADroppingDeviceIsNotRedrawnUntilItsIngredientLands) {
  showRoom();
  auto grinder = model(DeviceType::grinder);
  manager().addIngredient(G::bluntwrap, 1, *grinder);
  drain();
  const std::string before = view(DeviceType::grinder).imageName();
  int landed = 0;
  room->animateIngredientDrop(
      {G::weed, 5}, grinder, [&] { ++landed; }, 0.5);
  ASSERT_NE(app->find("devices.drop"), nullptr);
  EXPECT_FALSE(view(DeviceType::grinder).userInteractionEnabled());

  // Another device's change makes every view redraw, but not the busy one.
  grinder->state = DeviceState::full;
  BHProfile::current()->saveDevices();
  drain();
  EXPECT_EQ(view(DeviceType::grinder).imageName(), before);
  grinder->state = DeviceState::filled;

  advance(0.5);
  drain();
  EXPECT_EQ(landed, 1);
  EXPECT_EQ(grinder->state, DeviceState::full);
  EXPECT_TRUE(view(DeviceType::grinder).userInteractionEnabled());
  EXPECT_EQ(app->find("devices.drop"), nullptr);
  EXPECT_EQ(view(DeviceType::grinder).imageName(), grinder->imageNames().back());
}

TEST_F(BHDevicesLocationViewControllerTest, TheIngredientLandsInTheDeviceWhenTheRoomLeftDuringTheDrop) {
  showRoom();
  auto grinder = model(DeviceType::grinder);
  bool completed = false;
  room->animateIngredientDrop(
      {G::bluntwrap, 1}, grinder, [&] { completed = true; }, 0.7);
  room->view().removeFromSuperview();
  room->removeFromParent();
  room.reset();
  advance(1);
  EXPECT_FALSE(completed) << "the screen's part runs only while the screen exists";
  EXPECT_EQ(grinder->state, DeviceState::filled);
  EXPECT_EQ(grinder->addedRecipeElements, (std::vector<BHRecipeElement>{{G::bluntwrap, 1}}));
}

TEST_F(BHDevicesLocationViewControllerTest, BoosterAnimationHoldsTheDeviceForItsLength) {
  showRoom();
  room->animateBoosterApplied(*model(DeviceType::oven), BHBoosterType::x2);
  EXPECT_TRUE(played(BHSound::AddBooster));
  ASSERT_NE(app->find("devices.booster"), nullptr);
  EXPECT_FALSE(view(DeviceType::oven).userInteractionEnabled());
  advance(1.7);
  EXPECT_FALSE(view(DeviceType::oven).userInteractionEnabled());
  advance(0.2);
  EXPECT_TRUE(view(DeviceType::oven).userInteractionEnabled());
  EXPECT_EQ(app->find("devices.booster"), nullptr);
}

TEST_F(BHDevicesLocationViewControllerTest, ScrollingMovesTheLayersClosesThePickerAndFindsDevices) {
  showRoom();
  auto scroll = room->topScrollView.lock();
  room->showRecipeElementPicker(view(DeviceType::oven), {{G::bakingmix, 1}}, {});
  ASSERT_TRUE(pickerShown());
  scroll->setContentOffset({262.5, 0});
  EXPECT_FALSE(pickerShown());
  // The room moves 262.5 of 525, the layer half its 225.
  EXPECT_DOUBLE_EQ(room->backgroundScrollViews[0]->contentOffset().x, 112.5);

  room->scrollToCenter();
  EXPECT_DOUBLE_EQ(scroll->contentOffset().x, TestDeviceRoom::kRoomWidth - TestDeviceRoom::kScreen.width);
  room->scrollToStart();
  advance(1);
  EXPECT_DOUBLE_EQ(scroll->contentOffset().x, 0);
  room->scrollToDevice(DeviceType::oven);
  advance(1);
  EXPECT_DOUBLE_EQ(scroll->contentOffset().x, 620 - TestDeviceRoom::kScreen.width / 2.5);
  room->scrollToDevice(std::nullopt);
  room->scrollToEnd();
  advance(1);
  EXPECT_DOUBLE_EQ(scroll->contentOffset().x, TestDeviceRoom::kRoomWidth - TestDeviceRoom::kScreen.width);

  // Device buttons reach the room's action.
  view(DeviceType::distiller).button->sendActions(plat::ControlEvent::TouchUpInside);
  EXPECT_EQ(room->tapped, std::vector<DeviceType>{DeviceType::distiller});
}

}  // namespace
}  // namespace rooms_test
