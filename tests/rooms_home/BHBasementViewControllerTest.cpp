// The basement as the game shows it: the window and the client at it, the devices' taps and swipes with their
// rewards, the hashienda and the one-time hints.
#include "app/BHAppWindow.h"
#include "rooms_home/BHBasementViewController.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/AppShellFixture.h"
#include "backend/BHSerializer.h"
#include "clients/BHBasementClientsManager.h"
#include "clients/BHHashClientViewController.h"
#include "devices/BHEdiblesManager.h"
#include "platform/core/Defaults.h"
#include "platform/core/Settings.h"
#include "profile/containers/BHEdiblesContainer.h"
#include "profile/containers/BHHighContainer.h"
#include "support/FriendActionChecks.h"
#include "support/ScreenChecks.h"
#include "support/SoundChecks.h"
#include "ui/BHAlertView.h"

namespace app_test {
namespace {

using D = DeviceType;

class BHBasementViewControllerTest : public AppShellTest {
 protected:
  void SetUp() override {
    AppShellTest::SetUp();
    plat::Settings::shared().set("services.tracking.status", "denied");
    BHProfile::user()->setLevel(BHLevel::Fractal);
  }
  BHBasementViewController& showBasement() {
    main = &mainScreen();
    BHAppWindow::install(
        std::make_shared<BHFixedAppWindow>(std::static_pointer_cast<plat::Window>(app.window().shared_from_this())));
    BHProfile::current()->setCurrentRoom(BHRoom::Basement, false, std::nullopt);
    app.advance(2);
    room = std::dynamic_pointer_cast<BHBasementViewController>(main->locationViewController.lock());
    EXPECT_TRUE(room);
    return *room;
  }
  static std::shared_ptr<BHDevice> device(D type) { return BHProfile::current()->deviceOfType(type); }
  static int64_t edible(BHEdible kind) {
    const auto& held = BHProfile::current()->ediblesContainer->edibles;
    return held.contains(kind) ? held.at(kind) : 0;
  }
  static std::string imageName(const plat::ImageView& view) { return view.image() ? view.image()->name() : ""; }
  void render(const std::string& name) {
    app.advance(0.5);
    const auto path = std::filesystem::path(::testing::TempDir()) / name;
    ASSERT_TRUE(app.renderPng(path, 1).ok());
  }

  BHMainViewController* main = nullptr;
  std::shared_ptr<BHBasementViewController> room;
};

TEST_F(BHBasementViewControllerTest, TheWindowShowsItsHalfStepAndEndsOnTheLastChange) {
  auto window = std::make_shared<BHBasementWindow>(plat::Rect{{0, 0}, {100, 100}});
  EXPECT_TRUE(window->isClosed);
  window->close();
  EXPECT_FALSE(testing_support::soundAsked(name(BHSound::BasementWindowClose))) << "a closed window stays closed";
  window->open();
  EXPECT_EQ(imageName(*window), "basement_window_half");
  app.advance(0.14);
  EXPECT_EQ(imageName(*window), "basement_window_openned");
  window->open();
  EXPECT_EQ(imageName(*window), "basement_window_openned") << "an open window is not opened again";
  window->close();
  window->open();
  window->close();
  EXPECT_EQ(imageName(*window), "basement_window_half");
  app.advance(0.14);
  EXPECT_EQ(imageName(*window), "basement_window_closed");
}

TEST_F(BHBasementViewControllerTest, AClientAtTheWindowOpensTheHashClientScreenAndASaleIsPaid) {
  auto& basement = showBasement();
  BHBasementClientsManager::shared().update(true, true);
  app.advance(1.5);
  ASSERT_TRUE(basement.basementClientView);
  EXPECT_FALSE(basement.windowImage->isClosed);
  const BHClient client = basement.basementClientView->client;
  // The sticker of the first visit closes, and the hashienda shows.
  BHProfile::current()->addItem(BHItem::Hashienda);
  while (app.tap(BHAlertView::buttonId(0))) app.advance(1);
  const double side = std::ceil(BHBasementViewController::BasementClientSize * basement.uiFactors.widthScale);
  EXPECT_EQ(basement.basementClientView->frame().size, (plat::Size{side, side}));
  EXPECT_EQ(basement.basementClientView->frame().maxX(), basement.clientsContainer.lock()->bounds().size.width);
  render("basement_client.png");

  basement.basementClientView->clientButton->sendActions(plat::ControlEvent::TouchUpInside);
  app.advance(1);
  auto screen = std::dynamic_pointer_cast<BHHashClientViewController>(main->presented());
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->client, client);
  EXPECT_FALSE(basement.basementClientView) << "the served client leaves the window";
  EXPECT_TRUE(basement.windowImage->isClosed);
  render("basement_hash_client.png");

  BHProfile::user()->addEdible(screen->hashDeal.edible, screen->hashDeal.amount);
  const int64_t cash = BHProfile::user()->totalCash();
  const int64_t price = screen->hashDeal.amount * (screen->hashDeal.edible == BHEdible::hash ? 200 : 300);
  screen->sell();
  EXPECT_EQ(BHProfile::user()->totalCash(), cash + price);
  EXPECT_EQ(edible(screen->hashDeal.edible), 0);
}

TEST_F(BHBasementViewControllerTest, TheBucketPaysAPortionEveryTenSwipesAndNoneAtTheLast) {
  auto& basement = showBasement();
  auto me = BHProfile::user();
  for (BHItem item : {BHItem::BubbleHash, BHItem::BubbleHashPot, BHItem::Icemaker}) me->addItem(item);
  me->setHigh(100);
  auto bucket = device(D::bubblehashpot);
  ASSERT_TRUE(bucket);
  BHEdiblesManager::shared().setState(*bucket, DeviceState::full);
  BHEdiblesManager::shared().startProduction(*bucket);
  app.drain();
  auto view = basement.deviceView(D::bubblehashpot);
  ASSERT_TRUE(view);
  std::vector<int64_t> paid;
  for (int swipe = 1; swipe <= 50; ++swipe) {
    const int64_t before = edible(BHEdible::bubblehash);
    basement.deviceAction(*view);
    if (edible(BHEdible::bubblehash) != before) paid.push_back(swipe * 100 + edible(BHEdible::bubblehash) - before);
  }
  EXPECT_EQ(paid, (std::vector<int64_t>{1001, 2002, 3003, 4004}));
  EXPECT_EQ(bucket->swipes, 0) << "the last swipe emptied the bucket";
  EXPECT_EQ(me->high(), 100) << "the rasta bonus makes the portions free";
}

TEST_F(BHBasementViewControllerTest, CollectingThePressNeedsFourHighAndGivesTenXp) {
  auto& basement = showBasement();
  auto me = BHProfile::user();
  for (BHItem item : {BHItem::Hash, BHItem::HashPress}) me->addItem(item);
  auto press = device(D::hashpress);
  ASSERT_TRUE(press);
  BHEdiblesManager::shared().setState(*press, DeviceState::ready);
  app.drain();
  auto view = basement.deviceView(D::hashpress);
  me->setHigh(3);
  const int64_t xp = me->xp();
  basement.deviceAction(*view);
  EXPECT_EQ(press->state, DeviceState::ready);
  EXPECT_EQ(me->xp(), xp);
  me->setHigh(4);
  basement.deviceAction(*view);
  EXPECT_EQ(me->xp(), xp + 10);
  EXPECT_EQ(edible(BHEdible::hash), 10);
  EXPECT_EQ(press->state, DeviceState::empty);
}

// On a friend's farm each swipe on the sieve tells the friend's copy the swipes counted, up to the ready sieve.
TEST_F(BHBasementViewControllerTest, OnAFriendsFarmEachSwipeTellsTheFriendsCopy) {
  auto farm = BHProfile::create(ProfileValue::Dict{{"kGameId", "friend-1"}}, true);
  farm->setItems({BHItem::Hash, BHItem::HashPress});
  farm->syncDevices();
  BHProfile::setCurrent(farm);
  showBasement();
  ASSERT_TRUE(room);
  ASSERT_FALSE(BHProfile::isUserShown());
  auto sieve = device(D::hash);
  ASSERT_TRUE(sieve);
  BHEdiblesManager::shared().addIngredient(BHIngredient::weed, 40, *sieve);
  BHEdiblesManager::shared().startProduction(*sieve);
  app.drain();
  plat::Journal::shared().clear();
  std::vector<int64_t> told;
  for (int swipe = 1; swipe <= 15; ++swipe) {
    room->didRegisterSwipe(*room->hashSlider);
    told.push_back(BHSerializer::deviceStateCode(*sieve));
  }
  EXPECT_EQ(sieve->state, DeviceState::ready);
  EXPECT_EQ(testing_support::deviceStatesSent(D::hash), told);
  EXPECT_EQ(told.front() + 1, told[1]) << "each swipe is counted in the code";
}

TEST_F(BHBasementViewControllerTest, TheSieveIgnoresTapsUntilThePressIsOwned) {
  auto& basement = showBasement();
  BHProfile::user()->addItem(BHItem::Hash);
  auto sieve = device(D::hash);
  ASSERT_TRUE(sieve);
  const DeviceState before = sieve->state;
  basement.deviceAction(*basement.deviceView(D::hash));
  EXPECT_EQ(sieve->state, before);
  EXPECT_EQ(plat::Journal::shared().count("tutorial", "BasementHashTip"), 1u);
}

TEST_F(BHBasementViewControllerTest, TheHashiendaIsReadyAtExactlyTwoHundredSeconds) {
  auto& basement = showBasement();
  BHProfile::current()->addItem(BHItem::Hashienda);
  for (const auto& [ago, ready] : {std::pair{199.0, false}, std::pair{200.0, true}}) {
    BHProfile::current()->highContainer->hashiendaGetHighDate = plat::now() - ago;
    basement.hashiendaView->state.reset();
    basement.updateRoomItems();
    EXPECT_EQ(basement.hashiendaView->state == HashiendaHighItemState::ready, ready) << ago;
    EXPECT_EQ(basement.hashiendaView->timeView->isHidden(), ready) << ago;
    EXPECT_EQ(basement.hashiendaView->userInteractionEnabled(), ready) << ago;
  }
  const int64_t xp = BHProfile::user()->xp();
  BHProfile::user()->addItem(BHItem::Speakers);
  putOnRecord(BHVinyl::EsmTheme);
  basement.hashiendaTapped();
  EXPECT_EQ(BHProfile::user()->xp(), xp + 12);
  EXPECT_EQ(BHProfile::user()->xpFromVinyls(), 24) << "the theme doubles the record's share";
  EXPECT_EQ(basement.hashiendaView->state, HashiendaHighItemState::harvest);
}

TEST_F(BHBasementViewControllerTest, TheIceMakersAnimationStartsOnlyOnTheFirstLayout) {
  BHProfile::user()->addItem(BHItem::Icemaker);
  auto ice = device(D::icemaker);
  ASSERT_TRUE(ice);
  BHEdiblesManager::shared().setState(*ice, DeviceState::full);
  BHEdiblesManager::shared().startProduction(*ice);
  auto& basement = showBasement();
  auto view = basement.deviceView(D::icemaker);
  ASSERT_TRUE(view->animationImageView) << "a working ice maker shows its animation";
  view->animationImageView->removeFromSuperview();
  view->animationImageView.reset();
  for (int layout = 0; layout < 3; ++layout) {
    basement.view().setNeedsLayout();
    basement.view().layoutIfNeeded();
  }
  EXPECT_FALSE(view->animationImageView);
}

TEST_F(BHBasementViewControllerTest, TheSwipeHintsShowOnceAndLeaveWhenTheDirectionChanges) {
  auto me = BHProfile::user();
  for (BHItem item : {BHItem::BubbleHash, BHItem::BubbleHashPot, BHItem::Icemaker, BHItem::Hash, BHItem::HashPress})
    me->addItem(item);
  auto& basement = showBasement();
  auto& manager = BHEdiblesManager::shared();
  auto bucket = device(D::bubblehashpot);
  manager.setState(*bucket, DeviceState::full);
  manager.startProduction(*bucket);
  app.drain();
  auto bucketHand = basement.handForHashpotsSwipeTutorial;
  ASSERT_TRUE(bucketHand);
  const double h = basement.deviceView(D::bubblehashpot)->bounds().size.height;
  const plat::Rect hand = bucketHand->frame();
  EXPECT_EQ(hand.origin.x, 0);
  EXPECT_DOUBLE_EQ(hand.origin.y, h / 7);
  EXPECT_DOUBLE_EQ(hand.size.height, h / 5.3);
  EXPECT_DOUBLE_EQ(hand.size.width, h / 5.3 * 0.842391304347826);
  EXPECT_TRUE(bucketHand->layer().animation("swipe"));
  EXPECT_TRUE(plat::Defaults::standard().getBool(BHBasementViewController::kPotsSwipeShown));

  auto sieve = device(D::hash);
  manager.setState(*sieve, DeviceState::action);
  basement.updateDevices();
  basement.updateDevices();
  EXPECT_EQ(basement.handForHashpotsSwipeTutorial, bucketHand) << "the sieve's hint leaves the bucket's hand";
  ASSERT_TRUE(basement.handForHashSwipeTutorial);
  EXPECT_EQ(plat::Journal::shared().count("tutorial", "BasementHashSwipeTip"), 1u) << "shown once";
  auto sieveHand = basement.handForHashSwipeTutorial;

  basement.didRegisterSwipeType(SwipeType::left, *basement.bucketSlider);
  EXPECT_FALSE(basement.handForHashSwipeTutorial);
  EXPECT_FALSE(basement.handForHashpotsSwipeTutorial);
  EXPECT_FALSE(sieveHand->superview());
  EXPECT_FALSE(bucketHand->superview());
  EXPECT_FALSE(bucketHand->layer().animation("swipe"));
}

TEST_F(BHBasementViewControllerTest, TheBundleHintsShowOncePerInstallation) {
  auto& basement = showBasement();
  auto me = BHProfile::user();
  for (BHItem item : {BHItem::BubbleHash, BHItem::BubbleHashPot, BHItem::Icemaker, BHItem::Hash, BHItem::HashPress})
    me->addItem(item);
  basement.updateDevices();
  EXPECT_FALSE(basement.bubble1Hand) << "the second bundle took the first one's place";
  EXPECT_TRUE(basement.bubble2Hand);
  EXPECT_EQ(plat::Journal::shared().count("tutorial", "BasementBundle2Full"), 2u);
  EXPECT_TRUE(plat::Defaults::standard().getBool(BHBasementViewController::kBundle1Shown));
  basement.removeBundleHands();
  basement.updateDevices();
  EXPECT_FALSE(basement.bubble2Hand);
  EXPECT_EQ(plat::Journal::shared().count("tutorial", "BasementBundle2Full"), 2u);
}

}  // namespace
}  // namespace app_test
