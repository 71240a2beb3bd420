#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Clock.h"
#include "profile/ProfileFixture.h"
#include "profile/containers/BHAlienWeedContainer.h"
#include "profile/containers/BHBackyardWeedContainer.h"
#include "profile/containers/BHBasementWeedContainer.h"
#include "profile/containers/BHWeedContainer.h"
#include "support/StoreChecks.h"

namespace {

using namespace profile_test;

class PotContainersTest : public ProfileFixture {
 protected:
  // The dictionaries stored under a key.
  std::vector<Dict> storedPots(std::string_view key) const {
    std::vector<Dict> pots;
    auto value = storedValue(key);
    if (!value || !value->getIf<Array>()) return pots;
    for (const auto& pot : *value->getIf<Array>()) pots.push_back(*pot.getIf<Dict>());
    return pots;
  }

  template <class Pot>
  struct FieldChange {
    const char* field;
    std::function<void(Pot&)> change;
  };

  // Saves after each change, made to one pot after another while every pot's unstored time to completion moves
  // on, and then after the list was written by something else: each time the stored list is the one a save of
  // every pot builds.
  template <class Pot>
  void expectEachChangeStored(std::string_view key, const std::vector<std::shared_ptr<Pot>>& pots,
                              const std::function<void()>& save, const std::vector<FieldChange<Pot>>& changes) {
    auto expectRebuilt = [&](const std::string& after) {
      Array rebuilt;
      for (const auto& pot : pots) rebuilt.emplace_back(pot->dictionary());
      EXPECT_EQ(storedValue(key), ProfileValue(rebuilt)) << key << " after " << after;
    };
    for (size_t n = 0; n < changes.size(); ++n) {
      for (const auto& pot : pots) pot->timeToComplete += 1.5;
      changes[n].change(*pots[n % pots.size()]);
      save();
      expectRebuilt(changes[n].field);
    }
    Array foreign(pots.size(), ProfileValue(Dict{{"foreign", true}}));
    store(key, foreign);
    save();
    expectRebuilt("a write of the list by something else");
  }
};

TEST_F(PotContainersTest, ANewPlayerStartsWithAGrownBushAndElevenEmptySlots) {
  auto profile = BHProfile::create();
  EXPECT_TRUE(profile->weedContainer->weedPots.empty()) << "no pots are made while loading";
  EXPECT_FALSE(storedValue("kWeedPots"));

  const auto& pots = profile->weedPots();
  ASSERT_EQ(pots.size(), 12u);
  const BHWeed& first = *pots[0];
  EXPECT_EQ(first.potType, BHWeedPotType::Clay);
  EXPECT_EQ(first.weedType, BHWeedType::Bush);
  EXPECT_EQ(first.fertilizerType, BHWeedFertilizerType::Alien);
  EXPECT_EQ(first.weedState, BHWeedState::Weed4);
  EXPECT_EQ(first.useCount, 1);
  EXPECT_TRUE(first.bought);
  EXPECT_EQ(first.stateTime, plat::now().sinceEpoch);
  EXPECT_TRUE(first.isHalloweenWeed && first.isHalloweenPot && first.isHalloweenChair);
  for (size_t i = 1; i < pots.size(); ++i) {
    EXPECT_EQ(pots[i]->potType, BHWeedPotType::None) << i;
    EXPECT_EQ(pots[i]->weedState, BHWeedState::None) << i;
    EXPECT_FALSE(pots[i]->bought) << i;
  }

  auto saved = storedPots("kWeedPots");
  ASSERT_EQ(saved.size(), 12u);
  for (size_t i = 0; i < pots.size(); ++i) EXPECT_EQ(saved[i], pots[i]->dictionary()) << i;
  EXPECT_EQ(&profile->weedPots(), &pots) << "a second call makes nothing new";
}

TEST_F(PotContainersTest, TheBasementAndTheBackyardStartEmptyAndOvergrown) {
  auto profile = BHProfile::create();
  const auto& basement = profile->basementWeedPots();
  ASSERT_EQ(basement.size(), 20u);
  for (const auto& pot : basement) EXPECT_EQ(*pot, BHBasementWeed{});
  EXPECT_EQ(storedPots("kBasementWeedPots").size(), 20u);

  const auto& backyard = profile->backyardWeedPots();
  ASSERT_EQ(backyard.size(), 5u);
  for (const auto& bed : backyard) EXPECT_EQ(bed->weedState, BHBackyardWeedState::Bush);
  EXPECT_EQ(storedPots("kBackyardWeedPots").size(), 5u);
}

TEST_F(PotContainersTest, ANewPlayersAlienPotsAreClutteredAndStoredWhileLoading) {
  auto profile = BHProfile::create();
  const auto& pots = profile->alienWeedContainer->alienWeedPots;
  ASSERT_EQ(pots.size(), 7u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(pots[i]->garbageBoxes.size(), 3u) << i;
  EXPECT_EQ(pots[5]->garbageBoxes.size(), 2u);
  EXPECT_TRUE(pots[6]->garbageBoxes.empty());
  EXPECT_EQ(pots[6]->potType, BHAlienPotType::Alien);
  EXPECT_EQ(pots[6]->weedState, BHAlienWeedState::None);

  auto saved = storedPots("kAlienWeedPots");
  ASSERT_EQ(saved.size(), 7u);
  EXPECT_EQ(saved[6].at("alien_pot_type"), ProfileValue("alien_pot_alien"));
  EXPECT_EQ(BHProfile::create()->alienWeedContainer->alienWeedPots.size(), 7u) << "stored, so not made again";
}

TEST_F(PotContainersTest, AStoredListKeepsItsLengthAndOrder) {
  store("kWeedPots", Array{Dict{{"pot_type", "weed_pot_plastic"}}, Dict{}, Dict{{"weed_type", "weed_skunk"}}});
  auto profile = BHProfile::create();
  profile->saveWeedPots();
  const auto& pots = profile->weedPots();
  ASSERT_EQ(pots.size(), 3u) << "a short list is never padded";
  EXPECT_EQ(pots[0]->potType, BHWeedPotType::Plastic);
  EXPECT_EQ(pots[2]->weedType, BHWeedType::Skunk);
  EXPECT_EQ(storedPots("kWeedPots").size(), 3u);
}

TEST_F(PotContainersTest, AnUnreadableSlotLeavesTheOthersInTheirPlaces) {
  store("kBasementWeedPots", Array{Dict{{"basement_bought", true}}, "garbage", Dict{{"basement_use_count", 4}}});
  auto profile = BHProfile::create();
  const auto& pots = profile->basementWeedPots();
  ASSERT_EQ(pots.size(), 3u);
  EXPECT_TRUE(pots[0]->bought);
  EXPECT_EQ(*pots[1], BHBasementWeed{});
  EXPECT_EQ(pots[2]->useCount, 4);
}

TEST_F(PotContainersTest, AListOfAnotherKindCountsAsNoPots) {
  store("kBackyardWeedPots", "five beds");
  EXPECT_EQ(BHProfile::create()->backyardWeedPots().size(), 5u);
}

TEST_F(PotContainersTest, PotsChangedInPlaceAreSavedWhole) {
  auto profile = BHProfile::create();
  auto& pots = profile->backyardWeedPots();
  pots[3]->weedState = BHBackyardWeedState::Grow2;
  pots[3]->weedType = BHBackyardWeedType::OgKush;
  profile->saveBackyardWeedPots();

  auto next = BHProfile::create();
  const auto& reloaded = next->backyardWeedPots();
  ASSERT_EQ(reloaded.size(), 5u);
  EXPECT_EQ(*reloaded[3], *pots[3]);
}

TEST_F(PotContainersTest, EveryStoredFieldOfAChangedPotIsSaved) {
  auto profile = BHProfile::create();
  expectEachChangeStored<BHWeed>(
      "kWeedPots", profile->weedPots(), [&] { profile->saveWeedPots(); },
      {
          {"pot_type", [](BHWeed& p) { p.potType = BHWeedPotType::Plastic; }},
          {"weed_type", [](BHWeed& p) { p.weedType = BHWeedType::Skunk; }},
          {"fertilizer_type", [](BHWeed& p) { p.fertilizerType = BHWeedFertilizerType::Nitro; }},
          {"weed_state", [](BHWeed& p) { p.weedState = BHWeedState::Weed2; }},
          {"water", [](BHWeed& p) { p.water = 4321; }},
          {"water_time", [](BHWeed& p) { p.waterTime = 1'700'000'001.5; }},
          {"state_time", [](BHWeed& p) { p.stateTime = 1'700'000'002.5; }},
          {"use_count", [](BHWeed& p) { p.useCount = 3; }},
          {"bought", [](BHWeed& p) { p.bought = !p.bought; }},
          {"next_update", [](BHWeed& p) { p.nextUpdate = 1'700'000'003.5; }},
          {"halloween_weed", [](BHWeed& p) { p.isHalloweenWeed = !p.isHalloweenWeed.value_or(false); }},
          {"halloween_pot", [](BHWeed& p) { p.isHalloweenPot.reset(); }},
          {"halloween_chair", [](BHWeed& p) { p.isHalloweenChair = !p.isHalloweenChair.value_or(true); }},
      });
  expectEachChangeStored<BHBasementWeed>(
      "kBasementWeedPots", profile->basementWeedPots(), [&] { profile->saveBasementWeedPots(); },
      {
          {"basement_pot_type", [](BHBasementWeed& p) { p.potType = BHWeedPotType::Clay; }},
          {"basement_weed_type", [](BHBasementWeed& p) { p.weedType = BHBasementWeedType::VipHashvault; }},
          {"basement_fertilizer_type", [](BHBasementWeed& p) { p.fertilizerType = BHWeedFertilizerType::Hydro; }},
          {"basement_weed_state", [](BHBasementWeed& p) { p.weedState = BHWeedState::Weed1; }},
          {"basement_water", [](BHBasementWeed& p) { p.water = 77; }},
          {"basement_water_time", [](BHBasementWeed& p) { p.waterTime = 1'700'000'004.25; }},
          {"basement_state_time", [](BHBasementWeed& p) { p.stateTime = 1'700'000'005.25; }},
          {"basement_use_count", [](BHBasementWeed& p) { p.useCount = 2; }},
          {"basement_bought", [](BHBasementWeed& p) { p.bought = true; }},
          {"basement_next_update", [](BHBasementWeed& p) { p.nextUpdate = 1'700'000'006.25; }},
      });
  expectEachChangeStored<BHBackyardWeed>(
      "kBackyardWeedPots", profile->backyardWeedPots(), [&] { profile->saveBackyardWeedPots(); },
      {
          {"b_weed_type", [](BHBackyardWeed& p) { p.weedType = BHBackyardWeedType::MiauThai; }},
          {"b_fertilizer_type", [](BHBackyardWeed& p) { p.fertilizerType = BHWeedFertilizerType::Booster; }},
          {"b_state", [](BHBackyardWeed& p) { p.weedState = BHBackyardWeedState::Grow1; }},
          {"ub_state", [](BHBackyardWeed& p) { p.uWeedState = BHBackyardUWeedState::State2; }},
          {"b_water", [](BHBackyardWeed& p) { p.water = 15; }},
          {"b_water_time", [](BHBackyardWeed& p) { p.waterTime = 1'700'000'007.75; }},
          {"b_state_time", [](BHBackyardWeed& p) { p.stateTime = 1'700'000'008.75; }},
          {"ub_state_time", [](BHBackyardWeed& p) { p.uStateTime = 1'700'000'009.75; }},
          {"b_next_update", [](BHBackyardWeed& p) { p.nextUpdate = 1'700'000'010.75; }},
      });
  expectEachChangeStored<BHAlienWeed>(
      "kAlienWeedPots", profile->alienWeedContainer->alienWeedPots, [&] { profile->saveAlienWeedPots(); },
      {
          {"garbage_boxes", [](BHAlienWeed& p) { p.garbageBoxes.push_back("box_2"); }},
          {"alien_pot_type", [](BHAlienWeed& p) { p.potType = BHAlienPotType::Alien; }},
          {"alien_weed_type", [](BHAlienWeed& p) { p.weedType = BHAlienWeedType::Intergalactic; }},
          {"alien_weed_state", [](BHAlienWeed& p) { p.weedState = BHAlienWeedState::Grow2; }},
          {"alien_fertilizer_type", [](BHAlienWeed& p) { p.fertilizerType = BHAlienFertilizerType::AD; }},
          {"water", [](BHAlienWeed& p) { p.water = 9; }},
          {"water_time", [](BHAlienWeed& p) { p.waterTime = 1'700'000'011.5; }},
          {"state_time", [](BHAlienWeed& p) { p.stateTime = 1'700'000'012.5; }},
          {"next_update", [](BHAlienWeed& p) { p.nextUpdate = 1'700'000'013.5; }},
      });
}

TEST_F(PotContainersTest, ASavedListFollowsPotsAddedAndTakenAway) {
  auto profile = BHProfile::create();
  auto& pots = profile->basementWeedPots();
  profile->addBasementPot();
  pots[3]->water = 5;
  pots.erase(pots.begin() + 1, pots.begin() + 4);
  pots.back()->useCount = 6;
  profile->saveBasementWeedPots();
  const auto saved = storedPots("kBasementWeedPots");
  ASSERT_EQ(saved.size(), pots.size());
  for (size_t i = 0; i < pots.size(); ++i) EXPECT_EQ(saved[i], pots[i]->dictionary()) << i;
}

// Over the SQLite store, whose saves of a room's pots encode only the pots changed in their places: after each
// kind of change the file holds every pot as a save of every pot builds it.
TEST_F(PotContainersTest, TheStoreFileHoldsEveryPotAfterEachKindOfChange) {
  const auto file = dataDir.path() / "pots.sqlite";
  plat::Defaults::installBackend(std::make_shared<plat::SqliteDefaultsBackend>(file));
  auto profile = BHProfile::create();
  auto& pots = profile->basementWeedPots();
  auto save = [&] { profile->saveBasementWeedPots(); };
  struct Change {
    const char* what;
    std::function<void()> act;
  };
  const Change changes[] = {
      {"one pot's water", [&] { pots[2]->water = 40; }},
      {"the same pot's stage", [&] { pots[2]->weedState = BHWeedState::Weed3; }},
      {"two pots, one of them a text longer",
       [&] {
         pots[0]->weedType = BHBasementWeedType::VipHashvault;
         pots[19]->useCount = 70000;
       }},
      {"nothing", [] {}},
      {"a pot bought", [&] { profile->addBasementPot(); }},
      {"a pot taken away", [&] { pots.erase(pots.begin() + 4); }},
      {"a write of the list by something else",
       [&] {
         store("kBasementWeedPots", Array{Dict{{"foreign", true}}});
       }},
      {"a pot changed after that", [&] { pots[7]->bought = true; }},
  };
  for (const Change& change : changes) {
    change.act();
    save();
    Array expected;
    for (const auto& pot : pots) expected.emplace_back(pot->dictionary());
    EXPECT_EQ(testing_support::storedValueIn(file, "kBasementWeedPots"), ProfileValue(expected)) << change.what;
  }
}

TEST_F(PotContainersTest, ABoughtBasementPotGoesAfterTheLast) {
  auto profile = BHProfile::create();
  profile->basementWeedPots();
  clock().advance(30);
  profile->addBasementPot();
  auto next = BHProfile::create();
  const auto& pots = next->basementWeedPots();
  ASSERT_EQ(pots.size(), 21u);
  EXPECT_TRUE(pots[20]->bought);
  EXPECT_EQ(pots[20]->useCount, 1);
  EXPECT_EQ(pots[20]->potType, BHWeedPotType::None);
  EXPECT_EQ(pots[20]->stateTime, plat::now().sinceEpoch);
}

TEST_F(PotContainersTest, HarvestedStrainsKeepEachKnownStrainOnce) {
  store("kHarvestedWeed", Array{"weed_sativa", "weed_oregano", "", 7});
  store("kBasementHarvestedWeed", Array{"weed_hashvault_vip", "weed_hashvault_vip"});
  auto profile = BHProfile::create();
  EXPECT_EQ(profile->weedContainer->harvestedWeed, std::set<BHWeedType>{BHWeedType::Sativa});
  EXPECT_EQ(profile->basementWeedContainer->harvestedWeed,
            std::set<BHBasementWeedType>{BHBasementWeedType::VipHashvault});

  const uint64_t writes = plat::Defaults::standard().writeCount();
  profile->addHarvestedWeed(BHWeedType::Sativa);
  EXPECT_GT(plat::Defaults::standard().writeCount(), writes) << "rewritten even when nothing is new";
  profile->addBasementHarvestedWeed(BHBasementWeedType::HashSkunk);

  auto next = BHProfile::create();
  EXPECT_EQ(next->weedContainer->harvestedWeed, std::set<BHWeedType>{BHWeedType::Sativa});
  EXPECT_EQ(next->basementWeedContainer->harvestedWeed,
            (std::set<BHBasementWeedType>{BHBasementWeedType::HashSkunk, BHBasementWeedType::VipHashvault}));
}

TEST_F(PotContainersTest, ThePortalStateIsReadByItsNumber) {
  const std::pair<std::optional<int>, BHPortalState> cases[] = {
      {3, BHPortalState::Opened},  {1, BHPortalState::Visible},           {9, BHPortalState::Closed},
      {-1, BHPortalState::Closed}, {std::nullopt, BHPortalState::Closed},
  };
  for (const auto& [stored, state] : cases) {
    plat::Defaults::standard().setObject("kPortalState", stored ? std::optional<ProfileValue>(*stored) : std::nullopt);
    EXPECT_EQ(BHProfile::create()->portalState(), state) << stored.value_or(-99);
  }
}

TEST_F(PotContainersTest, WateringDatesReadBackAsTheSameInstant) {
  auto profile = BHProfile::create();
  EXPECT_EQ(profile->weedContainer->weedLastWatered, plat::Date{0}) << "never watered";
  profile->saveWeedLastWatered(plat::Date{1'700'000'123.25});
  profile->saveBasementWeedLastWatered(plat::Date{1'700'000'200});
  profile->saveBackyardWeedLastWatered(plat::Date{1'700'000'300});

  auto next = BHProfile::create();
  EXPECT_EQ(next->weedContainer->weedLastWatered, plat::Date{1'700'000'123.25});
  EXPECT_EQ(next->basementWeedContainer->weedLastWatered, plat::Date{1'700'000'200});
  EXPECT_EQ(next->backyardWeedContainer->backyardWeedLastWatered, plat::Date{1'700'000'300});
}

}  // namespace
