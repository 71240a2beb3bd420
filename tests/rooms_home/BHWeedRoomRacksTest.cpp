// The weed room's racks (which show, their empty miner slots, the production display) and its timers and
// chameleon under the manual clock.
#include <gtest/gtest.h>

#include "app/NewGameAtLevel.h"
#include "clients/BHClientItemViewController.h"
#include "devices/BHRack.h"
#include "devices/BHRackManager.h"
#include "hud/BHDashboardViewController.h"
#include "liveops/BHAdsManager.h"
#include "minigames/BHChameleonManager.h"
#include "platform/core/Journal.h"
#include "profile/ProfileValueReading.h"
#include "profile/containers/BHRacksContainer.h"
#include "rooms_home/WeedRoomFixture.h"
#include "support/StubTutorialTask.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHAlertView.h"

namespace app_test {
namespace {

class WeedRoomRacksTest : public WeedRoomTest {
 protected:
  // The player's racks, right to left, with their miners.
  static std::vector<std::shared_ptr<BHRack>> giveRacks(std::vector<int64_t> miners) {
    auto& racks = BHProfile::user()->racksContainer->racks;
    racks.clear();
    for (size_t i = 0; i < miners.size(); ++i) {
      auto rack = std::make_shared<BHRack>(allCases<RackType>()[i]);
      rack->minersCount = miners[i];
      racks.push_back(rack);
    }
    return racks;
  }
  BHRackView& rackView(RackType type) {
    for (const auto& view : weedRoom().racksViews)
      if (view->restorationId() == rawValue(type)) return *view;
    ADD_FAILURE() << "no rack view " << rawValue(type);
    return *weedRoom().racksViews.front();
  }
};

TEST_F(WeedRoomRacksTest, RacksShowByMinersLevelAndTheFullRackBeforeThem) {
  auto& room = weedRoom();
  struct Case {
    BHLevel level;
    std::vector<int64_t> miners;
    std::vector<bool> shown;  // right, center, left
  };
  for (const Case& c :
       {Case{BHLevel::High, {0, 0, 0}, {false, false, false}}, Case{BHLevel::Strains, {0, 0, 0}, {true, false, false}},
        Case{BHLevel::High, {3, 0, 0}, {true, true, false}}, Case{BHLevel::High, {2, 0, 0}, {true, false, false}},
        Case{BHLevel::High, {3, 3, 1}, {true, true, true}}}) {
    BHProfile::user()->setLevel(c.level);
    giveRacks(c.miners);
    room.refreshRacks();
    for (size_t i = 0; i < 3; ++i)
      EXPECT_EQ(!rackView(allCases<RackType>()[i]).isHidden(), c.shown[i])
          << rawValue(c.level) << " rack " << i << " miners " << c.miners[0];
  }

  // The empty slots of a shown rack are tap targets that offer a miner, on the player's own farm only.
  BHProfile::user()->setLevel(BHLevel::Strains);
  giveRacks({1, 0, 0});
  room.refreshRacks();
  auto& right = rackView(RackType::right);
  ASSERT_FALSE(right.emptyMiners.empty());
  for (const auto& slot : right.miners) {
    const bool empty = std::find(right.emptyMiners.begin(), right.emptyMiners.end(), slot) != right.emptyMiners.end();
    EXPECT_EQ(room.tappableItems.count(slot.get()), empty ? 1u : 0u);
  }
  room.tappableItems.at(right.emptyMiners.front().get())->action();
  app.advance(0.5);
  EXPECT_TRUE(soundAsked(name(BHSound::Magic4)));
  EXPECT_TRUE(plat::Journal::shared().has("tutorial", "TapOnRack"));
  auto* card = top<BHClientItemViewController>();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->item, (BHItemOffer{BHItem::Miner, BHLevel::Shop, 1000}));
}

// The rack lesson of the third level asks the player to buy the first miner: a game started at that level holds
// its price, and buys it from the empty slot.
TEST_F(WeedRoomRacksTest, AGameStartedAtTheRackLessonBuysItsFirstMiner) {
  startNewGameAtLevel(rawValue(BHLevel::Strains));
  auto& room = weedRoom();
  room.refreshRacks();
  auto& rack = rackView(RackType::right);
  ASSERT_FALSE(rack.emptyMiners.empty());
  room.tappableItems.at(rack.emptyMiners.front().get())->action();
  app.advance(0.5);
  auto* offer = top<BHClientItemViewController>();
  ASSERT_NE(offer, nullptr);
  const int64_t cash = BHProfile::user()->totalCash();
  offer->buyWithCash();
  app.advance(2);
  EXPECT_EQ(BHRackManager::shared().minersCount(RackType::right), 1);
  EXPECT_EQ(cash - BHProfile::user()->totalCash(), 1000);
  EXPECT_EQ(top<BHClientItemViewController>(), nullptr);
}

// The empty slot takes a finger on the screen, not only its registered action: the lesson on racks asks for
// that tap.
TEST_F(WeedRoomRacksTest, AFingerOnAnEmptySlotOffersAMiner) {
  auto& room = weedRoom();
  BHProfile::user()->setLevel(BHLevel::Strains);
  giveRacks({1, 0, 0});
  room.refreshRacks();
  room.tutorialBubbleChanged();
  auto& slot = *rackView(RackType::right).emptyMiners.at(0);
  // The wall brought round so that the rack stands in the middle of the screen.
  auto& wall = *room.backgroundScrollViews.front();
  const double middle = slot.convert(slot.bounds(), &wall).center().x - wall.frame().size.width / 2;
  wall.setContentOffset({std::clamp(middle, 0.0, wall.contentSize().width - wall.frame().size.width), 0});
  app.advance(1);
  plat::Journal::shared().clear();
  // Each rack has slots of the same names: the finger goes where this one shows.
  app.tap(slot.convert(slot.bounds(), nullptr).center());
  app.advance(0.5);
  EXPECT_TRUE(plat::Journal::shared().has("tutorial", "TapOnRack"));
  EXPECT_NE(top<BHClientItemViewController>(), nullptr);
}

TEST_F(WeedRoomRacksTest, AProducingRackCountsDownToTheEndOfItsDay) {
  auto& room = weedRoom();
  BHProfile::user()->setLevel(BHLevel::Strains);
  auto rack = giveRacks({2}).front();
  struct Case {
    std::optional<double> ago;
    RackState state;
    RackState after;
    std::optional<double> left;  // none: the finished look
  };
  for (const Case& c : {Case{86363, RackState::produce, RackState::produce, 1},
                        Case{std::nullopt, RackState::produce, RackState::produce, BHRack::kProductionSeconds},
                        Case{86364, RackState::produce, RackState::ready, std::nullopt},
                        Case{10, RackState::ready, RackState::ready, std::nullopt}}) {
    rack->state = c.state;
    rack->isProducing = c.state == RackState::produce;
    rack->startDate = c.ago ? std::optional<plat::Date>(plat::now() - *c.ago) : std::nullopt;
    room.refreshRacks();
    auto& view = rackView(RackType::right);
    EXPECT_EQ(rack->state, c.after) << c.ago.value_or(-1);
    if (c.left) {
      EXPECT_DOUBLE_EQ(view.progressView->timeLeft, *c.left);
      EXPECT_FALSE(view.progressView->isHidden());
    } else {
      EXPECT_EQ(view.rackImageView->image()->name(), "rec_complete");
      EXPECT_FALSE(rack->startDate) << "a finished production is reset";
    }
  }
  giveRacks({3, 3, 2});
  for (const auto& producing : BHProfile::user()->racksContainer->racks) {
    producing->state = RackState::produce;
    producing->isProducing = true;
    producing->startDate = plat::now() - 3600;
  }
  room.refreshRacks();
  auto& wall = *room.backgroundScrollViews.front();
  wall.setContentOffset({room.racksContainers[1]->frame().center().x - wall.frame().size.width / 2, 0});
  render("weed_room_racks_producing");
}

TEST_F(WeedRoomRacksTest, TheGridTimerLivesWithItsRoomAndTheChameleonTakesTurns) {
  auto room = std::make_shared<BHWeedRoomViewController>();
  room->startRoomTimers();
  const auto timer = room->backboardTimer();
  ASSERT_NE(timer, nullptr);
  app.advance(12);
  EXPECT_TRUE(timer->isValid());
  room.reset();
  EXPECT_FALSE(timer->isValid()) << "the room's grid stops with the room";

  auto& shown = weedRoom();
  auto& chameleon = BHChameleonManager::shared();
  const auto place = [&](double after) {
    app.advance(after);
    shown.placeChameleon();
    return chameleon.lastPositionInGym;
  };
  using P = ChameleonPositionInGym;
  chameleon.lastPositionInGym = P::floor;
  chameleon.updatePositionInGym(std::nullopt);
  EXPECT_EQ(place(0), P::floor) << "the first load only records its moment";
  EXPECT_EQ(place(30), P::floor) << "within 40 s it stays";
  EXPECT_EQ(place(41), P::floor) << "without a sofa it always comes back to the floor";
  EXPECT_EQ(place(41), P::floor) << "after a move the next load only records its moment";

  BHProfile::user()->addNewCustomize(BHCustomize::Couch);
  ASSERT_NE(BHProfile::user()->currentCustomize(BHCustomizeCType::couch), BHCustomize::None);
  EXPECT_EQ(place(41), P::sofa) << "with a sofa it takes turns";
  EXPECT_EQ(place(41), P::sofa);
  EXPECT_EQ(place(41), P::floor);
}

TEST_F(WeedRoomRacksTest, ARackStartedIsCollectedADayLaterWithItsCoins) {
  auto& room = weedRoom();
  auto player = BHProfile::user();
  player->setLevel(BHLevel::Strains);
  player->setHigh(0);
  auto rack = giveRacks({3}).front();
  room.refreshRacks();
  plat::View& container = *room.racksContainers[2];
  ASSERT_EQ(rackView(RackType::right).superview(), &container);
  room.tappableItems.at(&container)->action();
  app.advance(0.3);
  EXPECT_FALSE(rack->isProducing) << "a start needs high";
  if (auto* alert = app.find(BHAlertView::kAlertId)) alert->removeFromSuperview();

  player->setHigh(1);
  room.tappableItems.at(&container)->action();
  EXPECT_TRUE(rack->isProducing);
  EXPECT_EQ(rack->state, RackState::produce);
  EXPECT_EQ(player->high(), 1) << "the rasta bonus leaves high alone";
  EXPECT_TRUE(soundAsked(name(BHSound::RackStartProduction)));

  app.advance(BHRack::kProductionSeconds + 1);
  app.drain();
  room.refreshRacks();
  EXPECT_EQ(rack->state, RackState::ready);
  const int64_t coins = player->coins();
  EXPECT_FALSE(plat::Journal::shared().has("tutorial", "TapOnRack3"));
  room.tappableItems.at(&container)->action();
  EXPECT_EQ(player->coins(), coins + 3);
  EXPECT_TRUE(plat::Journal::shared().has("tutorial", "TapOnRack3")) << "the first collect ends the rack lesson";
  EXPECT_EQ(rack->state, RackState::empty);
  EXPECT_NE(app.find("dashboard.flying"), nullptr);
  app.advance(3);
  EXPECT_EQ(rackView(RackType::right).rackImageView->image()->name(), "rec");
}

TEST_F(WeedRoomRacksTest, TheCoinCounterCountsEachLandingCoinOverTheMillion) {
  auto& room = weedRoom();
  auto dashboard = std::dynamic_pointer_cast<BHDashboardViewController>(room.delegate.lock());
  ASSERT_TRUE(dashboard);
  auto player = BHProfile::user();
  player->setLevel(BHLevel::Strains);
  player->setHigh(1);
  auto rack = giveRacks({3}).front();
  room.refreshRacks();
  plat::View& container = *room.racksContainers[2];
  room.tappableItems.at(&container)->action();
  app.advance(BHRack::kProductionSeconds + 1);
  room.refreshRacks();
  ASSERT_EQ(rack->state, RackState::ready);
  player->setCoins(999998);
  dashboard->refreshFromProfile();
  std::vector<std::string> shown{dashboard->coinLabel->text()};
  room.tappableItems.at(&container)->action();
  EXPECT_EQ(player->coins(), 1000001) << "the three coins are paid at once";
  for (int step = 0; step < 60; ++step) {
    app.advance(0.05);
    if (dashboard->coinLabel->text() != shown.back()) shown.push_back(dashboard->coinLabel->text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"999998", "999999", "1.00M"}));
}

// A producing rack offers an ad in its corner: watched, it takes half a day off the production, the saved game
// keeps that, and the offer is gone. Its close cross turns the offer down without an ad.
TEST_F(WeedRoomRacksTest, TheRacksAdTakesHalfADayOffItsProductionOnceAndItsCrossTurnsItDown) {
  auto& room = weedRoom();
  auto& ads = BHAdsManager::shared();
  app.drain();  // the ad service starts and loads its ad
  app.drain();
  auto player = BHProfile::user();
  player->setLevel(BHLevel::Strains);
  player->setHigh(50);
  auto rack = giveRacks({2}).front();
  room.refreshRacks();
  auto& view = rackView(RackType::right);
  auto& wall = *room.backgroundScrollViews.front();
  const double middle = room.racksContainers[2]->frame().center().x - wall.frame().size.width / 2;
  wall.setContentOffset({std::clamp(middle, 0.0, wall.contentSize().width - wall.frame().size.width), 0});
  app.advance(1);
  const auto tapOn = [&](const plat::View& target) { app.tap(target.convert(target.bounds(), nullptr).center()); };
  const auto startRack = [&] {
    rack->state = RackState::empty;
    rack->reset();
    tapOn(*room.racksContainers[2]);
    app.advance(60);
  };
  const auto saved = [] {
    return profile_values::dictionaryList(BHProfile::user()->storage().objectForKey("kRacks")).value().at(0);
  };

  startRack();
  ASSERT_TRUE(rack->isProducing);
  ASSERT_FALSE(view.adsButtonView->isHidden()) << "a producing rack offers its ad";
  render("weed_room_rack_ad");
  const double start = rack->startDate->sinceEpoch;
  tapOn(*view.adsButton);
  app.drain();
  ASSERT_TRUE(ads.adPlaying()) << "the ad plays";
  app.advance(5);
  ASSERT_TRUE(app.tap("ad.close"));
  app.drain();
  app.advance(BHAdsManager::kFinishDelay);
  EXPECT_TRUE(rack->adWasShown);
  EXPECT_DOUBLE_EQ(rack->startDate->sinceEpoch, start - BHRack::kAdBoostSeconds);
  EXPECT_EQ(saved().at("ad_was_shown"), plat::Value(true));
  EXPECT_EQ(saved().at("production_start_date"), plat::Value(start - BHRack::kAdBoostSeconds));
  EXPECT_TRUE(view.adsButtonView->isHidden()) << "the offer is spent";
  // The minute before the ad and the ad's own seconds have passed too.
  EXPECT_NEAR(view.progressView->timeLeft, BHRack::kProductionSeconds - BHRack::kAdBoostSeconds - 60, 10);
  tapOn(*view.adsButton);
  app.drain();
  EXPECT_FALSE(ads.adPlaying()) << "no second ad where the offer was";
  app.advance(BHRack::kProductionSeconds - BHRack::kAdBoostSeconds - 60);
  room.refreshRacks();
  EXPECT_EQ(rack->state, RackState::ready) << "half a day sooner";

  startRack();
  ASSERT_FALSE(view.adsButtonView->isHidden()) << "a new production offers the ad again";
  const double again = rack->startDate->sinceEpoch;
  tapOn(*view.closeAdsButton);
  app.drain();
  EXPECT_FALSE(ads.adPlaying());
  EXPECT_TRUE(rack->adWasShown);
  EXPECT_DOUBLE_EQ(rack->startDate->sinceEpoch, again) << "turned down, nothing is taken off";
  EXPECT_TRUE(view.adsButtonView->isHidden());
}

TEST_F(WeedRoomRacksTest, TheSpeakersFlyTheRootOfHalfTheirExperience) {
  for (auto [xp, icons] : std::vector<std::pair<int64_t, int64_t>>{{0, 1}, {1, 1}, {2, 1}, {8, 2}, {50, 5}, {200, 10}})
    EXPECT_EQ(BHWeedRoomViewController::speakerIcons(xp), icons) << xp;
}

TEST_F(WeedRoomRacksTest, TheSpeakersFlyTheirOwnExperienceIcon) {
  auto& room = weedRoom();
  auto dashboard = std::dynamic_pointer_cast<BHDashboardViewController>(room.delegate.lock());
  ASSERT_TRUE(dashboard);
  auto player = BHProfile::user();
  player->setLevel(BHLevel::Strains);
  player->setXpFromVinyls(8);
  room.tappableItems.at(room.speakerViews.front().get())->action();
  std::vector<std::string> flying;
  for (const plat::ViewPtr& v : dashboard->view().subviews())
    if (auto copy = std::dynamic_pointer_cast<plat::ImageView>(v);
        copy && copy->accessibilityId() == "dashboard.flying")
      flying.push_back(copy->image() ? copy->image()->name() : "(none)");
  EXPECT_EQ(flying, std::vector<std::string>(2, "icon_xp_white_vip_speakers")) << "the root of half of 8";
  EXPECT_EQ(player->xpFromVinyls(), 0);
}

TEST_F(WeedRoomRacksTest, HintHandsFollowTheTutorialsBubbles) {
  auto& room = weedRoom();
  auto player = BHProfile::user();
  player->setLevel(BHLevel::Strains);
  giveRacks({0});
  room.refreshRacks();
  auto& tutorial = BHTutorialManager::shared();
  const auto bubble = [&](std::shared_ptr<BHTutorialTask> task) {
    tutorial.activeTask = std::move(task);
    tutorial.showBubbleEvents.send(nullptr);
    app.drain();
  };
  using T = BHTutorialTaskType;
  using X = BHTutorialText;
  bubble(testing_support::StubTutorialTask::make(T::Level3));
  EXPECT_TRUE(room.leftMinerHand->isShown()) << "no miner yet: the hand points at an empty slot";
  EXPECT_FALSE(room.leftRackHand->isShown());

  giveRacks({1});
  player->setMiners(1);
  room.refreshRacks();
  bubble(testing_support::StubTutorialTask::make(T::Level3, {X::TapOnRack2}));
  EXPECT_TRUE(room.leftRackHand->isShown());
  EXPECT_EQ(room.leftRackHand->superview(), rackView(RackType::right).standingMiner())
      << "on the miner bought, whose rack starts at a tap, not on the empty slot beside it";

  bubble(testing_support::StubTutorialTask::make(T::Level1, {X::TapChalkboard}));
  EXPECT_TRUE(room.rightHand->isShown());
  EXPECT_FALSE(room.leftRackHand->isShown());
  bubble(testing_support::StubTutorialTask::make(T::Level1, {X::TapChalkboard, X::BuyPot}));
  EXPECT_FALSE(room.rightHand->isShown());

  bubble(testing_support::StubTutorialTask::make(T::PlayVinyl, {X::TapVinylShelf}));
  EXPECT_TRUE(room.leftHand->isShown());
  bubble(nullptr);
  EXPECT_FALSE(room.leftHand->isShown());
  EXPECT_FALSE(room.rightHand->isShown());
}

TEST_F(WeedRoomRacksTest, AHoopLitByItsTapGoesDarkAtTheNextBubble) {
  auto& hoop = *weedRoom().basketballBackboardView;
  hoop.toggleHighlight();
  ASSERT_TRUE(hoop.highlighted());
  BHTutorialManager::shared().showBubbleEvents.send(nullptr);
  app.drain();
  EXPECT_FALSE(hoop.highlighted());
}

TEST_F(WeedRoomRacksTest, GarlandsFollowTheSeason) {
  auto& room = weedRoom();
  auto decor = [&](const std::string& id) -> plat::ImageView& {
    for (const auto& view : room.holidayDecorViews)
      if (view->restorationId() == id) return *view;
    ADD_FAILURE() << id;
    return *room.holidayDecorViews.front();
  };
  app.clock().set(localDate(2027, 12, 15));
  room.updateHolidayDecorations();
  EXPECT_TRUE(decor("e").isHidden());
  ASSERT_FALSE(decor("a").isHidden());
  ASSERT_EQ(decor("a").animationImages().size(), 2u);
  EXPECT_EQ(decor("a").animationImages()[0]->name(), "christmas_decor_a");
  EXPECT_EQ(decor("a").animationImages()[1]->name(), "christmas_decor_a_0");

  app.clock().set(localDate(2027, 4, 20));
  room.updateHolidayDecorations();
  for (const char* id : {"a", "e"}) {
    EXPECT_FALSE(decor(id).isHidden()) << id;
    EXPECT_EQ(decor(id).image()->name(), "420_decor_" + std::string(id));
  }

  app.clock().set(localDate(2027, 7, 1));
  room.updateHolidayDecorations();
  for (const auto& view : room.holidayDecorViews) EXPECT_TRUE(view->isHidden());
}

}  // namespace
}  // namespace app_test
