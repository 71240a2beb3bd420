// A visit to the basement driven only by touches, from the weed room's keypad door: a client at the window
// sold hash on the hash client screen, and the bubble hash line worked from the washing machine through the
// hose to the bucket's swipes. Steps that belong to the ingredient picker are set up directly.
#include <gtest/gtest.h>

#include "clients/BHBasementClientsManager.h"
#include "clients/BHHashClientViewController.h"
#include "devices/BHEdiblesManager.h"
#include "profile/containers/BHEdiblesContainer.h"
#include "rooms_home/BHBasementLockViewController.h"
#include "rooms_home/BHBasementViewController.h"
#include "rooms_home/WeedRoomFixture.h"
#include "ui/BHAlertView.h"

namespace app_test {
namespace {

class BasementVisitTest : public WeedRoomTest {
 protected:
  void SetUp() override {
    WeedRoomTest::SetUp();
    BHProfile::user()->setLevel(BHLevel::Fractal);
  }
  // Through the weed room's basement door and its keypad, into the basement.
  BHBasementViewController& enterBasement() {
    auto& weed = weedRoom();
    weed.tappableItems.at(weed.basementdoorView.get())->action();
    app.advance(1);
    for (int digit : {2, 0, 4}) EXPECT_TRUE(app.tap(BHBasementLockViewController::digitId(digit)));
    app.advance(2);
    // The sticker of the first visit.
    while (app.tap(BHAlertView::buttonId(0))) app.advance(1);
    basement = std::dynamic_pointer_cast<BHBasementViewController>(main_->locationViewController.lock());
    EXPECT_TRUE(basement);
    return *basement;
  }
  // The room scrolled so that the view stands in the screen's middle.
  void scrollTo(const plat::View& view) {
    auto& layer = *basement->backgroundScrollViews.front();
    const double x = view.frame().midX() - layer.bounds().size.width / 2;
    layer.setContentOffset({std::max(0.0, x), 0});
    app.drain();
  }
  void tapOn(const plat::View& view) { app.tap(view.superview()->convert(view.center(), nullptr)); }
  static int64_t held(BHEdible kind) {
    const auto& edibles = BHProfile::user()->ediblesContainer->edibles;
    return edibles.contains(kind) ? edibles.at(kind) : 0;
  }
  static std::shared_ptr<BHDevice> device(DeviceType type) { return BHProfile::current()->deviceOfType(type); }

  std::shared_ptr<BHBasementViewController> basement;
};

TEST_F(BasementVisitTest, WithoutArtEachKeyOfThePadShowsItsDigitWholeAndATappedKeyDimsIt) {
  auto& weed = weedRoom();
  weed.tappableItems.at(weed.basementdoorView.get())->action();
  app.advance(1);
  auto* pad = app.find("basementLock");
  ASSERT_NE(pad, nullptr);
  for (int digit = 0; digit <= 9; ++digit) {
    auto* key = dynamic_cast<plat::Button*>(app.find(BHBasementLockViewController::digitId(digit)));
    ASSERT_NE(key, nullptr);
    const plat::Label& label = key->titleLabel();
    EXPECT_EQ(label.text(), std::to_string(digit));
    EXPECT_FALSE(label.isHidden());
    EXPECT_GE(label.frame().size.width, label.sizeThatFits({1000, 1000}).width) << digit;
    EXPECT_TRUE(testing_support::paintsSomething(*key)) << digit;
  }
  EXPECT_EQ(testing_support::clippedTexts(*pad), std::vector<std::string>{});
  auto* seven = dynamic_cast<plat::Button*>(app.find(BHBasementLockViewController::digitId(7)));
  const plat::Color shown = seven->currentTitleColor();
  ASSERT_TRUE(app.tap(BHBasementLockViewController::digitId(7)));
  EXPECT_FALSE(seven->isEnabled());
  EXPECT_NE(seven->currentTitleColor(), shown) << "a used key looks pressed";
}

TEST_F(BasementVisitTest, AClientAtTheWindowIsTappedOpenAndPaysForHash) {
  auto& room = enterBasement();
  EXPECT_EQ(BHProfile::current()->currentRoom(), BHRoom::Basement);
  BHBasementClientsManager::shared().update(true, true);
  app.advance(1.5);
  ASSERT_TRUE(room.basementClientView) << "a client comes to the window";
  const BHClient client = room.basementClientView->client;
  tapOn(*room.basementClientView->clientButton);
  app.advance(1);
  auto* screen = top<BHHashClientViewController>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->client, client);
  EXPECT_LE(screen->textContainer->frame().maxY(), screen->nameLabel->frame().minY()) << "the phrase hides no name";
  const BHEdible edible = screen->hashDeal.edible;
  const int64_t amount = screen->hashDeal.amount;
  ASSERT_GE(amount, 1);
  BHProfile::user()->addEdible(edible, amount);
  const int64_t cash = BHProfile::user()->totalCash();
  ASSERT_TRUE(app.tap("client.sell"));
  app.advance(3);
  EXPECT_EQ(BHProfile::user()->totalCash(), cash + amount * (edible == BHEdible::hash ? 200 : 300));
  EXPECT_EQ(held(edible), 0);
  EXPECT_EQ(top<BHHashClientViewController>(), nullptr) << "the screen closes after the sale";
}

TEST_F(BasementVisitTest, TheWashingMachineFillsTheBucketWhoseSwipesMakeBubbleHash) {
  auto me = BHProfile::user();
  for (BHItem item : {BHItem::BubbleHash, BHItem::BubbleHashPot, BHItem::Icemaker}) me->addItem(item);
  me->setHigh(100);
  auto& room = enterBasement();
  auto washer = device(DeviceType::bubblehash);
  auto bucket = device(DeviceType::bubblehashpot);
  ASSERT_TRUE(washer && bucket);
  // What the picker would have loaded: weed and ice.
  BHEdiblesManager::shared().setState(*washer, DeviceState::full);
  app.drain();
  auto washerView = room.deviceView(DeviceType::bubblehash);
  scrollTo(*washerView);
  // The first tap opens the lid, the next ones start the wash.
  for (int tap = 0; tap < 3 && washer->state == DeviceState::full; ++tap) {
    tapOn(*washerView);
    app.drain();
  }
  ASSERT_EQ(washer->state, DeviceState::action);
  for (int minute = 0; minute < 240 && bucket->state != DeviceState::action; ++minute) app.advance(60);
  ASSERT_EQ(bucket->state, DeviceState::action) << "the hose filled the bucket";

  auto bucketView = room.deviceView(DeviceType::bubblehashpot);
  scrollTo(*bucketView);
  const int64_t before = held(BHEdible::bubblehash);
  const plat::Point offset = basement->backgroundScrollViews.front()->contentOffset();
  const plat::Rect slider = room.bucketSlider->convert(room.bucketSlider->bounds(), nullptr);
  const plat::Point left{slider.minX() + 2, slider.midY()}, right{slider.maxX() - 2, slider.midY()};
  // Each stroke back and forth registers two swipes; fifty empty the bucket.
  for (int stroke = 0; stroke < 25; ++stroke) {
    app.drag(left, right, 0.1, 4);
    app.drag(right, left, 0.1, 4);
  }
  app.drain();
  EXPECT_EQ(held(BHEdible::bubblehash), before + 10) << "portions of 1, 2, 3 and 4; the last swipe pays none";
  EXPECT_EQ(basement->backgroundScrollViews.front()->contentOffset(), offset) << "the strokes never scrolled the room";
  EXPECT_NE(bucket->state, DeviceState::action);
}

}  // namespace
}  // namespace app_test
