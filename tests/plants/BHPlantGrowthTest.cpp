#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "plants/BHPlantGrowth.h"
#include "plants/PlantsFixture.h"
#include "profile/containers/BHBackyardWeedContainer.h"

namespace {

using plants_test::PlantsFixture;

class BHPlantGrowthTest : public PlantsFixture {
 protected:
  void SetUp() override {
    PlantsFixture::SetUp();
    for (const char* key : {"weed_sativa", "weed_hash_skunk", "weed_og_kush", "alien_weed_space", "fertilizer_nitro",
                            "fertilizer_booster"}) {
      stock(key, 5);
    }
  }
};

// One plant of a room, driven through its manager.
struct Room {
  std::string name;
  std::function<void()> plant;    // plants the room's test strain
  std::function<int64_t()> pour;  // one watering; the units that went in
  std::function<int()> state;
  std::function<int64_t()> water;
  std::function<std::optional<double>()> predict;  // the ready-time prediction as of now
};

Room weedRoom() {
  auto pot = [] { return BHProfile::current()->weedPots()[1]; };
  return {"weed room",
          [pot] {
            pot()->bought = true;
            pot()->potType = BHWeedPotType::Clay;
            ASSERT_TRUE(BHWeedManager::shared().plant(pot(), BHWeedType::Sativa));
          },
          [pot] { return BHWeedManager::shared().water(pot(), BHWateringBottleType::XL); },
          [pot] { return stateNumber(*pot()); },
          [pot] { return pot()->water; },
          [pot] { return plant_growth::predictedReadyTime(*pot(), plat::now().sinceEpoch); }};
}

Room basement() {
  auto pot = [] { return BHProfile::current()->basementWeedPots()[0]; };
  return {"basement",
          [pot] {
            pot()->bought = true;
            pot()->potType = BHWeedPotType::Plastic;
            ASSERT_TRUE(BHBasementWeedManager::shared().plant(pot(), BHBasementWeedType::HashSkunk));
          },
          [pot] { return BHBasementWeedManager::shared().water(pot(), BHWateringBottleType::Big); },
          [pot] { return stateNumber(*pot()); },
          [pot] { return pot()->water; },
          [pot] { return plant_growth::predictedReadyTime(*pot(), plat::now().sinceEpoch); }};
}

Room backyard() {
  auto pot = [] { return BHProfile::current()->backyardWeedPots()[0]; };
  return {"backyard",
          [pot] {
            BHBackyardWeedManager::shared().clearBushes(false);
            ASSERT_TRUE(BHBackyardWeedManager::shared().plant(pot(), BHBackyardWeedType::OgKush));
          },
          [pot] { return BHBackyardWeedManager::shared().water(pot(), 2); },
          [pot] { return stateNumber(*pot()); },
          [pot] { return pot()->water; },
          [pot] { return plant_growth::predictedReadyTime(*pot(), plat::now().sinceEpoch); }};
}

Room lockerRoom() {
  auto pot = [] { return BHProfile::current()->alienWeedContainer->alienWeedPots.back(); };
  return {"locker room",
          [pot] { ASSERT_TRUE(BHAlienWeedManager::shared().plant(pot(), BHAlienWeedType::Space)); },
          [pot] { return BHAlienWeedManager::shared().water(pot(), BHWateringBottleType::Small); },
          [pot] { return stateNumber(*pot()); },
          [pot] { return pot()->water; },
          [pot] { return plant_growth::predictedReadyTime(*pot(), plat::now().sinceEpoch); }};
}

int64_t fill(const Room& room) {
  int64_t total = 0;
  while (int64_t poured = room.pour()) total += poured;
  return total;
}

// A full pot feeds exactly four stages, so a plant needs two fillings from its first state to its last. After
// each filling the prediction must say what the plant tick then does, to the tick.
TEST_F(BHPlantGrowthTest, EveryRoomReachesItsLastStateAtThePredictedInstant) {
  for (const Room& room : {weedRoom(), basement(), backyard(), lockerRoom()}) {
    SCOPED_TRACE(room.name);
    BHWeedTimerManager::shared().start();
    room.plant();
    ASSERT_EQ(room.state(), 0);

    EXPECT_GT(fill(room), 0);
    advance(BHWeedTimerManager::TickInterval);
    EXPECT_EQ(room.predict(), std::nullopt) << "the water runs out before the end";
    for (int i = 0; i < 10000 && room.water() > 0; ++i) advance(1);
    EXPECT_EQ(room.state(), 4) << "stopped where the water ran out";
    advance(600);
    EXPECT_EQ(room.state(), 4) << "a dry plant waits";

    fill(room);
    BHWeedTimerManager::update();
    auto ready = room.predict();
    ASSERT_TRUE(ready.has_value());
    advance(*ready - now() - 0.01);
    EXPECT_EQ(room.state(), 7) << "not ready before the predicted instant";
    advance(BHWeedTimerManager::TickInterval + 0.02);
    EXPECT_EQ(room.state(), kFinalGrowthState) << "ready at the first tick after it";

    BHWeedTimerManager::resetShared();
  }
}

TEST_F(BHPlantGrowthTest, TheNewPlayersBushIsReadyTwentySecondsAfterItsPotIsFilled) {
  BHWeedTimerManager::shared().start();
  auto bush = profile()->weedPots()[0];
  auto& manager = BHWeedManager::shared();
  int64_t poured = 0;
  while (int64_t more = manager.water(bush, BHWateringBottleType::Small)) poured += more;
  EXPECT_EQ(poured, 54) << "a clay pot at Weed4 holds 4 x 4 + 38";
  advance(BHWeedTimerManager::TickInterval);
  // Bush: 30 s a stage, the alien fertiliser divides by 6: four stages of 5 s.
  EXPECT_NEAR(bush->timeToComplete, 20 - BHWeedTimerManager::TickInterval, 1e-6);
  advance(19.8);
  EXPECT_EQ(bush->weedState, BHWeedState::Weed7);
  advance(0.2);
  EXPECT_EQ(bush->weedState, BHWeedState::Weed8);
  EXPECT_EQ(bush->water, 0);
}

TEST_F(BHPlantGrowthTest, FertilisingKeepsTheGrowthMadeAndSpeedsUpTheRest) {
  auto backyardBed = backyard();
  backyardBed.plant();
  fill(backyardBed);
  auto bed = profile()->backyardWeedPots()[0];
  advance(200);  // 150 s a stage: a third into the second stage
  BHBackyardWeedManager::shared().update();
  ASSERT_EQ(bed->weedState, BHBackyardWeedState::Grow1);
  const double before = bed->timeToComplete;
  const int64_t waterBefore = bed->water;

  ASSERT_TRUE(BHBackyardWeedManager::shared().fertilize(bed, BHWeedFertilizerType::Nitro));
  EXPECT_EQ(bed->weedState, BHBackyardWeedState::Grow1);
  EXPECT_LE(bed->water, waterBefore);
  EXPECT_NEAR(bed->timeToComplete, before / 4, 1e-6) << "Nitro makes every stage four times as fast";
  EXPECT_FALSE(BHBackyardWeedManager::shared().fertilize(bed, BHWeedFertilizerType::Booster))
      << "one fertiliser per plant";
}

TEST_F(BHPlantGrowthTest, ADryPlantResumesWhereItStoppedWhenWateredAgain) {
  auto room = weedRoom();
  room.plant();
  auto pot = profile()->weedPots()[1];
  ASSERT_EQ(BHWeedManager::shared().water(pot, BHWateringBottleType::Small), 10);
  // Sativa: 37.5 s a stage; 10 units feed the 8 of Weed0 and 2 of the 9 of Weed1.
  advance(1000);
  BHWeedManager::shared().update();
  EXPECT_EQ(pot->weedState, BHWeedState::Weed1);
  EXPECT_EQ(pot->water, 0);
  const double remaining = pot->timeToComplete;
  EXPECT_NEAR(remaining, 7 * 37.5 - 2 * 37.5 / 9, 1e-6);

  advance(5000);
  BHWeedManager::shared().update();
  EXPECT_NEAR(pot->timeToComplete, remaining, 1e-6) << "time spent dry does not count";
  BHWeedManager::shared().water(pot, BHWateringBottleType::Small);
  advance(7 * 37.5 / 9 - 0.01);
  BHWeedManager::shared().update();
  EXPECT_EQ(pot->weedState, BHWeedState::Weed1);
  advance(0.02);
  BHWeedManager::shared().update();
  EXPECT_EQ(pot->weedState, BHWeedState::Weed2) << "the stage ends after its last seven units";
}

TEST_F(BHPlantGrowthTest, GrowthSurvivesARestart) {
  auto bush = profile()->weedPots()[0];
  while (BHWeedManager::shared().water(bush, BHWateringBottleType::XL) > 0) {
  }
  advance(7);

  // The game closes and comes back 6 s later: the saved pot grows on from its saved numbers.
  BHProfile::resetShared();
  BHWeedTimerManager::resetShared();
  BHWeedManager::resetShared();
  advance(6);
  BHWeedManager::shared().update();
  auto reloaded = BHProfile::current()->weedPots()[0];
  ASSERT_NE(reloaded, bush);
  EXPECT_EQ(reloaded->weedState, BHWeedState::Weed6) << "13 s of 5-second stages from Weed4";
  EXPECT_NEAR(reloaded->timeToComplete, 7, 1e-6);
}

TEST_F(BHPlantGrowthTest, ATickWithNothingDueWritesNothing) {
  auto room = weedRoom();
  room.plant();
  fill(room);
  BHWeedTimerManager::update();
  const auto before = stored();
  int sent = 0;
  auto subscription = BHWeedManager::shared().changedSubject.publisher().sink([&](const auto&) { ++sent; });
  advance(1);  // well inside the first 37.5-second stage
  BHWeedTimerManager::update();
  EXPECT_EQ(stored(), before);
  EXPECT_EQ(sent, 0);

  advance(37.5);
  BHWeedTimerManager::update();
  EXPECT_EQ(sent, 1) << "the stage change is saved and announced";
  EXPECT_NE(stored().at("kWeedPots"), before.at("kWeedPots"));
  EXPECT_EQ(stored().at("kBackyardWeedPots"), before.at("kBackyardWeedPots")) << "other rooms are not written";
}

// Ticks a pot and a copy advanced in full side by side through its growth at uneven instants, with `changes` made
// in place to both now and then: the tick must leave the pot as advance does every time.
template <class Pot>
void expectTickAsAdvance(Pot pot, const std::vector<std::function<void(Pot&)>>& changes) {
  Pot advanced = pot;
  double t = pot.waterTime;
  size_t changed = 0;
  for (int step = 0; step < 3000; ++step) {
    t += 0.15 * (step % 7 + 1);
    if (step % 300 == 150 && changed < changes.size()) {
      changes[changed](pot);
      changes[changed++](advanced);
    }
    ASSERT_EQ(plant_growth::tick(pot, t), plant_growth::advance(advanced, t)) << "at step " << step;
    ASSERT_TRUE(pot == advanced) << "at step " << step;
    ASSERT_EQ(pot.timeToComplete, advanced.timeToComplete) << "at step " << step;
  }
  EXPECT_EQ(changed, changes.size());
  EXPECT_EQ(stateNumber(pot), kFinalGrowthState);
}

TEST_F(BHPlantGrowthTest, TheTickLeavesEveryPotAsAFullAdvanceDoes) {
  const double t = now();
  BHWeed pot = *profile()->weedPots()[1];
  pot.potType = BHWeedPotType::Clay;
  pot.weedType = BHWeedType::Sativa;
  pot.weedState = BHWeedState::Weed0;
  pot.water = 30;
  pot.waterTime = pot.stateTime = t;
  expectTickAsAdvance<BHWeed>(
      pot, {[](BHWeed& p) { p.fertilizerType = BHWeedFertilizerType::Nitro; }, [](BHWeed& p) { p.water += 40; },
            [](BHWeed& p) { p.potType = BHWeedPotType::Subirrigation; }, [](BHWeed& p) { p.water += 200; }});

  BHBackyardWeed bed;
  bed.weedType = BHBackyardWeedType::OgKush;
  bed.weedState = BHBackyardWeedState::Grow0;
  bed.uWeedState = BHBackyardUWeedState::State2;
  bed.water = 20;
  bed.waterTime = bed.stateTime = t;
  expectTickAsAdvance<BHBackyardWeed>(bed, {[](BHBackyardWeed& b) { b.water += 40; },
                                            [](BHBackyardWeed& b) { b.fertilizerType = BHWeedFertilizerType::Nitro; },
                                            [](BHBackyardWeed& b) { b.uWeedState = BHBackyardUWeedState::None; },
                                            [](BHBackyardWeed& b) { b.water += 200; }});
}

// The prediction reads the stored numbers only; these cases never take part.
TEST_F(BHPlantGrowthTest, PotsWithoutWaterStrainOrGrowthLeftAreNeverPredicted) {
  const double t = now();
  BHWeed pot = *profile()->weedPots()[0];  // a bush at Weed4
  pot.water = 0;
  EXPECT_EQ(plant_growth::predictedReadyTime(pot, t), std::nullopt) << "no water";
  pot.water = 40;
  pot.weedState = BHWeedState::Weed8;
  EXPECT_EQ(plant_growth::predictedReadyTime(pot, t), std::nullopt) << "already at its end";
  pot.weedState = BHWeedState::Weed4;
  pot.weedType = BHWeedType::None;
  EXPECT_EQ(plant_growth::predictedReadyTime(pot, t), std::nullopt) << "no strain";

  BHBackyardWeed bed;
  bed.weedType = BHBackyardWeedType::OgKush;
  bed.water = 40;
  EXPECT_EQ(plant_growth::predictedReadyTime(bed, t), std::nullopt) << "a bush";

  BHAlienWeed burnt;
  burnt.weedType = BHAlienWeedType::Space;
  burnt.weedState = BHAlienWeedState::Burnt;
  burnt.water = 200;
  burnt.waterTime = burnt.stateTime = t;
  burnt.timeToComplete = 10 * 37.5;
  EXPECT_EQ(plant_growth::predictedReadyTime(burnt, t), std::nullopt) << "a burnt pot with water never gets ready";
  EXPECT_FALSE(plant_growth::advance(burnt, t + 1000)) << "it does not grow";
}

TEST_F(BHPlantGrowthTest, CarriedGrowthIsCappedByThePotKind) {
  struct Case {
    BHWeedPotType pot;
    int state;
    int cap;
  };
  for (const Case& c : {Case{BHWeedPotType::Alien, 3, 46}, Case{BHWeedPotType::Subirrigation, 3, 100},
                        Case{BHWeedPotType::Clay, 3, 50}, Case{BHWeedPotType::Plastic, 0, 38}}) {
    BHWeed pot = *profile()->weedPots()[1];
    pot.potType = c.pot;
    setStateNumber(pot, c.state);
    pot.weedType = BHWeedType::Sativa;
    EXPECT_EQ(growthRule(pot).carryCap, c.cap) << rawValue(c.pot);
    EXPECT_EQ(waterCapacity(pot), c.cap);
    // Growth stored from long before the last watering counts only up to the cap.
    const double unit = growthRule(pot).stageTime / growthRule(pot).unitsPerStage;
    pot.waterTime = now();
    pot.stateTime = pot.waterTime - 1000 * unit;
    EXPECT_EQ(plant_growth::carriedUnits(pot, growthRule(pot)), c.cap);
  }
}

}  // namespace
