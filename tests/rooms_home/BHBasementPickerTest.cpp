// The basement's ingredient picker over its ice maker, washing machine and sieve: what it offers and counts,
// what a choice costs, and the drop that loads the device even after the player has left the room.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/AppShellFixture.h"
#include "catalogue/BHConfig.h"
#include "devices/BHEdiblesManager.h"
#include "platform/core/Settings.h"
#include "profile/containers/BHEdiblesContainer.h"
#include "rooms_home/BHBasementViewController.h"
#include "ui/BHAlertView.h"
#include "ui/BHOutlineLabel.h"

namespace app_test {
namespace {

using D = DeviceType;
using G = BHIngredient;

class BHBasementPickerTest : public AppShellTest {
 protected:
  void SetUp() override {
    AppShellTest::SetUp();
    plat::Settings::shared().set("services.tracking.status", "denied");
    auto me = BHProfile::user();
    me->setLevel(BHLevel::Fractal);
    for (BHItem item : {BHItem::BubbleHash, BHItem::BubbleHashPot, BHItem::Icemaker, BHItem::Hash, BHItem::HashPress})
      me->addItem(item);
    me->setHigh(50);
    me->setFreeWeed(0);
    me->setSavedWeed(0);
  }
  BHBasementViewController& showBasement() {
    BHAppDelegate::shared().window = std::static_pointer_cast<plat::Window>(app.window().shared_from_this());
    BHProfile::current()->setCurrentRoom(BHRoom::Basement, false, std::nullopt);
    app.advance(2);
    room = std::dynamic_pointer_cast<BHBasementViewController>(mainScreen().locationViewController.lock());
    EXPECT_TRUE(room);
    // The room's first visit awards a sticker; its alert would stand in for the ones under test.
    if (auto* sticker = alert()) sticker->removeFromSuperview();
    return *room;
  }
  static std::shared_ptr<BHDevice> device(D type) { return BHProfile::current()->deviceOfType(type); }
  static int64_t edible(BHEdible kind) {
    const auto& held = BHProfile::current()->ediblesContainer->edibles;
    return held.contains(kind) ? held.at(kind) : 0;
  }
  void tap(D type) {
    room->deviceAction(*room->deviceView(type));
    app.drain();
  }
  std::vector<std::shared_ptr<plat::View>> items() const {
    auto& picker = *room->recipePicker;
    return picker.isShown() ? picker.view->subviews() : std::vector<std::shared_ptr<plat::View>>{};
  }
  void pick(size_t index) {
    auto shown = items();
    ASSERT_LT(index, shown.size());
    static_cast<plat::Button&>(*shown[index]).sendActions(plat::ControlEvent::TouchUpInside);
    app.drain();
  }
  static const BHOutlineLabel* countLabel(const plat::View& button) {
    for (const auto& sub : button.subviews())
      if (auto* label = dynamic_cast<const BHOutlineLabel*>(sub.get())) return label;
    return nullptr;
  }
  std::string count(size_t index) const {
    const auto shown = items();
    const auto* label = index < shown.size() ? countLabel(*shown[index]) : nullptr;
    return label ? label->text() : "";
  }
  BHAlertView* alert() const { return dynamic_cast<BHAlertView*>(app.find(BHAlertView::kAlertId)); }

  std::shared_ptr<BHBasementViewController> room;
};

TEST_F(BHBasementPickerTest, TheIceMakerTakesOneWaterAtATimeAndReopensUntilThreeAreIn) {
  auto& basement = showBasement();
  auto me = BHProfile::user();
  me->addStock(stockKey(G::water), 3 - BHProfile::current()->availableCount(G::water));
  auto maker = device(D::icemaker);
  ASSERT_TRUE(maker);
  ASSERT_EQ(maker->state, DeviceState::empty);

  tap(D::icemaker);
  for (int left = 3; left >= 1; --left) {
    ASSERT_EQ(items().size(), 1u) << "all the water stands on one button";
    EXPECT_EQ(count(0), left >= 2 ? std::to_string(left) : "") << "a single element shows no count";
    EXPECT_EQ(items()[0]->alpha(), 1);
    pick(0);
    EXPECT_FALSE(basement.recipePicker->isShown());
    EXPECT_EQ(BHProfile::current()->availableCount(G::water), left - 1);
    EXPECT_EQ(me->high(), 50) << "the rasta bonus makes the element free of high";
    EXPECT_FALSE(basement.deviceView(D::icemaker)->userInteractionEnabled()) << "no taps while it drops";
    app.advance(0.9);
    EXPECT_EQ(maker->addedRecipeElements.size(), size_t(3 - left)) << "water lands after a full second";
    app.advance(0.2);
    if (left > 1) {
      EXPECT_EQ(maker->addedRecipeElements.size(), size_t(4 - left));
    }
  }
  EXPECT_EQ(maker->state, DeviceState::full);
  EXPECT_FALSE(basement.recipePicker->isShown()) << "a full device asks for nothing more";
  EXPECT_TRUE(basement.deviceView(D::icemaker)->userInteractionEnabled());
}

TEST_F(BHBasementPickerTest, TheWasherDimsTheShortWeedAndSitsLowerOverTheMachine) {
  auto& basement = showBasement();
  auto me = BHProfile::user();
  me->setFreeWeed(50);
  me->addEdible(BHEdible::ice, 30 - edible(BHEdible::ice));

  tap(D::bubblehash);
  const auto shown = items();
  ASSERT_EQ(shown.size(), 2u);
  const std::vector<std::pair<std::string, plat::Color>> expected{{"80", BHConfig::warningRed()},
                                                                  {"20", BHConfig::cashYellow()}};
  for (size_t i = 0; i < shown.size(); ++i) {
    const auto* label = countLabel(*shown[i]);
    ASSERT_NE(label, nullptr) << i;
    EXPECT_EQ(label->text(), expected[i].first) << i;
    EXPECT_EQ(label->textColor(), expected[i].second) << i;
    EXPECT_EQ(shown[i]->alpha(), i == 0 ? 0.5 : 1) << i;
  }
  // 100 points lower than right above the machine.
  auto& washer = *basement.deviceView(D::bubblehash);
  const plat::Point c = washer.superview()->convert(washer.center(), &basement.view());
  const plat::Rect strip = basement.recipeElementPickerView->frame();
  EXPECT_NEAR(strip.center().y, c.y - washer.bounds().size.height / 2 - strip.size.height / 2 + 100, 0.01);
  // Over the machine as far as the room's sides allow.
  const double half = strip.size.width / 2, width = basement.view().bounds().size.width;
  EXPECT_NEAR(strip.center().x, std::clamp(c.x, half, width - half), 0.01);
  auto& wall = *basement.topScrollView;
  wall.setContentOffset({washer.frame().center().x - wall.frame().size.width / 2, 0});
  tap(D::bubblehash);
  app.advance(0.3);
  const auto path = std::filesystem::path(::testing::TempDir()) / "basement_picker_washer.png";
  ASSERT_TRUE(app.renderPng(path, 1).ok());

  // The short weed only explains what is missing.
  pick(0);
  app.advance(0.3);
  EXPECT_NE(alert(), nullptr);
  EXPECT_FALSE(basement.recipePicker->isShown());
  EXPECT_EQ(me->freeWeed(), 50);
  EXPECT_TRUE(device(D::bubblehash)->addedRecipeElements.empty());
}

TEST_F(BHBasementPickerTest, TooLittleHighOpensTheAlertAndSpendsNothing) {
  auto& basement = showBasement();
  auto me = BHProfile::user();
  me->setFreeWeed(40);
  me->setHigh(3);
  tap(D::hash);
  pick(0);
  app.advance(2);
  EXPECT_NE(alert(), nullptr);
  EXPECT_EQ(me->freeWeed(), 40);
  EXPECT_TRUE(device(D::hash)->addedRecipeElements.empty());
  EXPECT_EQ(basement.topScrollView->find("basement.drop"), nullptr);
}

TEST_F(BHBasementPickerTest, ThePressAndTheBucketNeverOpenThePickerAndScrollingClosesIt) {
  auto& basement = showBasement();
  for (D type : {D::hashpress, D::bubblehashpot}) {
    ASSERT_EQ(device(type)->state, DeviceState::empty);
    tap(type);
    EXPECT_FALSE(basement.recipePicker->isShown()) << key(type);
  }
  BHProfile::user()->setFreeWeed(40);
  tap(D::hash);
  ASSERT_TRUE(basement.recipePicker->isShown());
  auto& wall = *basement.topScrollView;
  basement.plantsDidScroll(wall);
  EXPECT_FALSE(basement.recipePicker->isShown());
}

TEST_F(BHBasementPickerTest, LeavingTheBasementMidDropStillLoadsTheDevice) {
  showBasement();
  auto me = BHProfile::user();
  me->setFreeWeed(40);
  auto sieve = device(D::hash);
  tap(D::hash);
  pick(0);
  EXPECT_EQ(me->freeWeed(), 0) << "the weed is spent as the drop starts";
  std::weak_ptr<BHBasementViewController> gone = room;
  room.reset();
  BHProfile::current()->setCurrentRoom(BHRoom::Weed, false, std::nullopt);
  app.advance(0.5);
  ASSERT_TRUE(gone.expired()) << "the basement has left before its drop ends";
  app.advance(1);
  EXPECT_TRUE(sieve->isProducing) << "the weed went in and the sieve started at once";
}

}  // namespace
}  // namespace app_test
