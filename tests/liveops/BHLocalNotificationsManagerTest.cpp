#include "liveops/BHLocalNotificationsManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "plants/BHPlantGrowth.h"
#include "plants/PlantsFixture.h"
#include "platform/core/Strings.h"
#include "platform/services/LocalNotifications.h"
#include "profile/containers/BHRacksContainer.h"

namespace {

using Notifications = BHLocalNotificationsManager;
using Harvest = BHHarvestNotificationType;

class BHLocalNotificationsManagerTest : public plants_test::PlantsFixture {
 protected:
  // The scheduled notifications of that "type": their fire times.
  static std::vector<double> fireTimes(Harvest type) {
    std::vector<double> times;
    for (const auto& notification : plat::LocalNotifications::shared().scheduled()) {
      if (notification.userInfo.at("type") == plat::Value(std::string(rawValue(type)))) {
        times.push_back(notification.fireDate.sinceEpoch);
      }
    }
    return times;
  }
  // A pot as a saved game holds it: its water counted from now, with `carried` units grown in its state.
  template <class Pot>
  static void placeGrowth(Pot& pot, int64_t water, double carried = 0) {
    pot.water = water;
    pot.waterTime = now();
    const BHGrowthRule rule = growthRule(pot);
    pot.stateTime = pot.waterTime - carried * rule.stageTime / rule.unitsPerStage;
  }
  static std::shared_ptr<BHWeed> weedPot(BHWeedType strain, BHWeedState state, int64_t water,
                                         BHWeedPotType kind = BHWeedPotType::Clay, double carried = 0) {
    auto pot = std::make_shared<BHWeed>();
    pot->bought = true;
    pot->potType = kind;
    pot->weedType = strain;
    pot->weedState = state;
    placeGrowth(*pot, water, carried);
    return pot;
  }
  static void setWeedPots(std::vector<std::shared_ptr<BHWeed>> pots) {
    BHProfile::user()->weedPots() = std::move(pots);
    BHProfile::user()->saveWeedPots();
  }
  // Runs the plant tick until `instant`: the state each pot has then.
  template <class Pot>
  std::vector<int> statesAt(double instant, const std::vector<std::shared_ptr<Pot>>& pots) {
    BHWeedTimerManager::shared().start();
    advance(instant - now());
    std::vector<int> states;
    for (const auto& pot : pots) states.push_back(stateNumber(*pot));
    return states;
  }
};

// Sativa grows 37.5 s a stage; a stage of state s takes s + 8 units of water.
TEST_F(BHLocalNotificationsManagerTest, TheWeedRoomIsNotifiedOnceWhenTheLastPotWithWaterEnoughIsReady) {
  const double start = now();
  auto soon = weedPot(BHWeedType::Sativa, BHWeedState::Weed6, 30);   // needs 14 + 15
  auto later = weedPot(BHWeedType::Sativa, BHWeedState::Weed5, 45);  // needs 13 + 14 + 15
  auto dry = weedPot(BHWeedType::Sativa, BHWeedState::Weed5, 20);    // runs dry in Weed6
  setWeedPots({soon, later, dry});

  Notifications::schedulePlantsReady();
  const auto times = fireTimes(Harvest::indoor);
  ASSERT_EQ(times.size(), 1u);
  EXPECT_NEAR(times[0], start + 3 * 37.5, 1e-6);
  const auto notification = plat::LocalNotifications::shared().scheduled().front();
  EXPECT_EQ(notification.title, plat::Localizer::shared().text("notify_plant_is_ready_title"));
  EXPECT_EQ(notification.body, plat::Localizer::shared().text("notify_plant_is_ready_content"));
  EXPECT_EQ(notification.userInfo, (plat::Value::Dict{{"type", "harvest_indoor"}}));

  const std::vector<std::shared_ptr<BHWeed>> pots{soon, later, dry};
  EXPECT_EQ(statesAt(times[0] - 0.01, pots), (std::vector<int>{8, 7, 6})) << "not ready before";
  EXPECT_EQ(statesAt(times[0] + BHWeedTimerManager::TickInterval, pots), (std::vector<int>{8, 8, 6}));
}

// A saved pot may carry growth from before its last watering, up to its kind's cap: the bigger the cap, the
// further it has grown and the less water it still needs. Each prediction is what the plant tick then does.
TEST_F(BHLocalNotificationsManagerTest, ThePotsCarryCapDecidesWhetherItsWaterLasts) {
  struct Case {
    BHWeedPotType kind;
    int64_t water;
    bool ready;
  };
  // From Weed0 with a thousand units carried: a Subirrigation pot (76) reaches Weed6 and needs 16 more units,
  // a clay pot (38) Weed4 and 54 more, an Alien pot (46) Weed4 with 8 units grown, and 46 more.
  for (const Case& c : {Case{BHWeedPotType::Subirrigation, 16, true}, Case{BHWeedPotType::Subirrigation, 15, false},
                        Case{BHWeedPotType::Clay, 54, true}, Case{BHWeedPotType::Clay, 53, false},
                        Case{BHWeedPotType::Alien, 46, true}, Case{BHWeedPotType::Alien, 45, false}}) {
    SCOPED_TRACE(std::string(rawValue(c.kind)) + " with " + std::to_string(c.water));
    plat::LocalNotifications::shared().cancelAll();
    auto pot = weedPot(BHWeedType::Sativa, BHWeedState::Weed0, c.water, c.kind, 1000);
    setWeedPots({pot});
    Notifications::schedulePlantsReady();
    const auto times = fireTimes(Harvest::indoor);
    ASSERT_EQ(times.size(), c.ready ? 1u : 0u);
    if (c.ready) {
      EXPECT_EQ(statesAt(times[0] - 0.01, std::vector{pot}), std::vector<int>{7});
      EXPECT_EQ(statesAt(times[0] + BHWeedTimerManager::TickInterval, std::vector{pot}), std::vector<int>{8});
    }
    BHWeedTimerManager::resetShared();
  }
}

TEST_F(BHLocalNotificationsManagerTest, BackyardSlowDownAndAlienFertiliserSetTheirReadyTimes) {
  const double start = now();
  // OgKush: 150 s a stage, twice as long under State2 weeds; 14 + 15 units from Grow6.
  auto& beds = BHProfile::user()->backyardWeedPots();
  beds[0]->weedType = BHBackyardWeedType::OgKush;
  beds[0]->weedState = BHBackyardWeedState::Grow6;
  beds[0]->uWeedState = BHBackyardUWeedState::State2;
  placeGrowth(*beds[0], 29);
  // Beds that never count: grown, dry, or still under bushes.
  beds[1]->weedType = BHBackyardWeedType::OgKush;
  beds[1]->weedState = BHBackyardWeedState::Grown;
  placeGrowth(*beds[1], 40);
  beds[2]->weedType = BHBackyardWeedType::OgKush;
  beds[2]->weedState = BHBackyardWeedState::Grow6;
  placeGrowth(*beds[2], 0);
  beds[3]->weedType = BHBackyardWeedType::OgKush;
  placeGrowth(*beds[3], 40);
  ASSERT_EQ(beds[3]->weedState, BHBackyardWeedState::Bush);

  // Space: 37.5 s a stage, halved by the alien fertiliser; 15 units a stage.
  auto& alienPots = BHProfile::user()->alienWeedContainer->alienWeedPots;
  ASSERT_FALSE(alienPots.empty());
  auto alien = alienPots.back();
  alien->weedType = BHAlienWeedType::Space;
  alien->fertilizerType = BHAlienFertilizerType::Alien;
  alien->weedState = BHAlienWeedState::Grow6;
  placeGrowth(*alien, 30);

  Notifications::scheduleOutdoorPlantsReady();
  Notifications::scheduleAlienPlantsReady();
  const auto outdoor = fireTimes(Harvest::outdoor);
  ASSERT_EQ(outdoor.size(), 1u);
  EXPECT_NEAR(outdoor[0], start + 2 * 300, 1e-6);
  const auto alienTimes = fireTimes(Harvest::alien);
  ASSERT_EQ(alienTimes.size(), 1u);
  EXPECT_NEAR(alienTimes[0], start + 2 * 18.75, 1e-6);
  EXPECT_TRUE(fireTimes(Harvest::indoor).empty());
}

TEST_F(BHLocalNotificationsManagerTest, PotsWithoutStrainWaterOrGrowthLeftGiveNoNotification) {
  setWeedPots({weedPot(BHWeedType::Sativa, BHWeedState::Weed8, 40), weedPot(BHWeedType::Sativa, BHWeedState::Weed5, 0),
               weedPot(BHWeedType::None, BHWeedState::Weed5, 40), weedPot(BHWeedType::Sativa, BHWeedState::None, 40)});
  Notifications::schedulePlantsReady();
  EXPECT_TRUE(plat::LocalNotifications::shared().scheduled().empty());
}

TEST_F(BHLocalNotificationsManagerTest, RacksGiveTheLatestEndOfAProducingRack) {
  const double start = now();
  auto rack = [](RackType type, bool producing, std::optional<double> started) {
    auto made = std::make_shared<BHRack>(type);
    made->isProducing = producing;
    if (started) made->startDate = plat::Date{*started};
    return made;
  };
  struct Case {
    std::string name;
    std::vector<std::shared_ptr<BHRack>> racks;
    std::vector<double> dates;
  };
  const std::vector<Case> cases{
      {"producing without a start", {rack(RackType::left, true, std::nullopt)}, {start + 86'364}},
      {"not producing", {rack(RackType::left, false, start - 100)}, {}},
      {"several",
       {rack(RackType::left, true, start - 500), rack(RackType::center, true, start - 100)},
       {start - 500 + 86'364, start - 100 + 86'364}},
      {"two of a type: the first counts",
       {rack(RackType::right, false, start), rack(RackType::right, true, start)},
       {}},
  };
  for (const auto& c : cases) {
    std::vector<double> dates;
    Notifications::collectRackReadyDates(c.racks, dates);
    EXPECT_EQ(dates, c.dates) << c.name;
  }

  BHProfile::user()->racksContainer->racks = cases[2].racks;
  Notifications::scheduleCoinsReady();
  EXPECT_EQ(fireTimes(Harvest::coins), std::vector<double>{start - 100 + 86'364});
  plat::LocalNotifications::shared().cancelAll();
  BHProfile::user()->racksContainer->racks = cases[1].racks;
  Notifications::scheduleCoinsReady();
  EXPECT_TRUE(fireTimes(Harvest::coins).empty());
}

TEST_F(BHLocalNotificationsManagerTest, TheWeedMachineDrawsOneOfItsThreeBodies) {
  std::set<std::string> bodies;
  for (int i = 0; i < 40; ++i) {
    Notifications::scheduleNotification(Harvest::weedMachine, now() + 60);
    bodies.insert(plat::LocalNotifications::shared().scheduled().front().body);
  }
  const auto& texts = plat::Localizer::shared();
  EXPECT_EQ(bodies, (std::set<std::string>{texts.text("notify_weed_machine_ready_content1"),
                                           texts.text("notify_weed_machine_ready_content2"),
                                           texts.text("notify_weed_machine_ready_content3")}));
  EXPECT_EQ(plat::LocalNotifications::shared().scheduled().size(), 1u) << "one of a kind";
}

TEST_F(BHLocalNotificationsManagerTest, CancellingAKindLeavesEveryOtherNotification) {
  auto& center = plat::LocalNotifications::shared();
  for (Harvest type : allCases<Harvest>()) Notifications::scheduleNotification(type, now() + 60);
  const plat::Date later{now() + 60};
  center.schedule(plat::LocalNotification{.id = "energy", .userInfo = {{"high", int64_t{50}}}, .fireDate = later});
  center.schedule(plat::LocalNotification{.id = "odd", .userInfo = {{"type", int64_t{1}}}, .fireDate = later});
  Notifications::cancelNotifications(Harvest::indoor);
  Notifications::cancelNotifications(Harvest::coins);
  std::set<std::string> left;
  for (const auto& notification : center.scheduled()) left.insert(notification.id);
  EXPECT_EQ(left, (std::set<std::string>{"harvest_alien", "harvest_outdoor", "harvest_weed_machine", "energy", "odd"}));
}

TEST_F(BHLocalNotificationsManagerTest, AnOpenedNotificationMovesThePlayerToItsRoom) {
  struct Case {
    std::string type;
    std::optional<BHRoom> room;
    bool scrolled;
  };
  profile_test::Recorder<RoomChangedEventModel> changes(BHProfile::roomChangedSubject());
  for (const Case& c :
       {Case{"harvest_indoor", BHRoom::Weed, true}, Case{"harvest_alien", BHRoom::Locker, false},
        Case{"harvest_outdoor", BHRoom::Backyard, false}, Case{"harvest_weed_machine", BHRoom::Backyard, true},
        Case{"harvest_coins", BHRoom::Weed, true}, Case{"harvest_nothing", std::nullopt, false}}) {
    changes.values.clear();
    BHProfile::user()->setCurrentRoom(BHRoom::Spacebar, false, std::nullopt);
    changes.values.clear();
    Notifications::openRoomForType(c.type);
    EXPECT_EQ(BHProfile::user()->currentRoom(), c.room.value_or(BHRoom::Spacebar)) << c.type;
    if (!c.room) {
      EXPECT_TRUE(changes.values.empty()) << c.type;
      continue;
    }
    EXPECT_EQ(changes.values, (std::vector<RoomChangedEventModel>{{true, c.scrolled, std::nullopt}})) << c.type;
  }
}

// The player leaves the game while a friend's farm is shown: the notifications speak of the player's own farm.
TEST_F(BHLocalNotificationsManagerTest, DuringAVisitThePlayersOwnPotsAndRacksArePredicted) {
  const double start = now();
  setWeedPots({weedPot(BHWeedType::Sativa, BHWeedState::Weed7, 15)});
  BHProfile::user()->racksContainer->racks = {std::make_shared<BHRack>(RackType::left)};
  BHProfile::user()->racksContainer->racks[0]->isProducing = true;
  auto friendProfile = BHProfile::create(profile_test::Dict{{"kGameId", "friend"}}, true);
  BHProfile::setCurrent(friendProfile);
  friendProfile->weedPots() = {weedPot(BHWeedType::Sativa, BHWeedState::Weed6, 40)};

  Notifications::schedulePlantsReady();
  Notifications::scheduleCoinsReady();
  EXPECT_EQ(fireTimes(Harvest::indoor), std::vector<double>{start + 37.5});
  EXPECT_EQ(fireTimes(Harvest::coins), std::vector<double>{start + 86'364});

  Notifications::openRoomForType("harvest_alien");
  EXPECT_EQ(BHProfile::user()->currentRoom(), BHRoom::Locker);
  EXPECT_NE(friendProfile->currentRoom(), BHRoom::Locker);
  BHProfile::setCurrent(BHProfile::user());
}

}  // namespace
