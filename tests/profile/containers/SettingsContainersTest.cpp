#include <gtest/gtest.h>

#include "devices/BHRackManager.h"
#include "profile/ProfileFixture.h"
#include "profile/containers/BHRacksContainer.h"
#include "profile/containers/BHSettingsContainer.h"
#include "profile/containers/WeedMachineContainer.h"

namespace {

using namespace profile_test;

class SettingsContainersTest : public ProfileFixture {
 protected:
  static std::shared_ptr<BHRack> rack(RackType type, int64_t miners) {
    auto made = std::make_shared<BHRack>(type);
    made->minersCount = miners;
    return made;
  }
  static std::vector<RackType> types(const BHProfile& profile) {
    std::vector<RackType> out;
    for (const auto& r : profile.racksContainer->racks) out.push_back(r->type);
    return out;
  }
};

TEST_F(SettingsContainersTest, VibrationCyclesThroughItsThreeSettings) {
  auto profile = BHProfile::create();
  for (std::string_view expected : {"no_door", "all", "off", "no_door"}) {
    profile->cycleVibroInteractionType();
    EXPECT_EQ(rawValue(profile->settingsContainer->vibroInteractionType), expected);
    EXPECT_EQ(*storedValue("kVibroEnabled"), ProfileValue(expected));
  }
}

TEST_F(SettingsContainersTest, ANewProfileGetsItsFirstRackAndTheNextComesWhenTheLastIsFull) {
  auto fresh = BHProfile::create();
  EXPECT_EQ(types(*fresh), std::vector<RackType>{RackType::right});
  EXPECT_EQ(*storedValue("kRacks"), ProfileValue(Array{BHRack(RackType::right).dictionary()}));

  struct Case {
    std::vector<std::pair<RackType, int64_t>> racks;
    std::vector<RackType> after;
  };
  const Case cases[] = {
      {{{RackType::right, 3}}, {RackType::right, RackType::center}},
      {{{RackType::right, 3}, {RackType::center, 3}}, {RackType::right, RackType::center, RackType::left}},
      {{{RackType::right, 3}, {RackType::center, 2}}, {RackType::right, RackType::center}},
      {{{RackType::right, 3}, {RackType::center, 3}, {RackType::left, 3}},
       {RackType::right, RackType::center, RackType::left}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    fresh->racksContainer->racks.clear();
    for (auto [type, miners] : c.racks) fresh->racksContainer->racks.push_back(rack(type, miners));
    fresh->addRackIfLastFull();
    EXPECT_EQ(types(*fresh), c.after) << c.racks.size();
    if (c.after.size() > c.racks.size()) {
      EXPECT_EQ(fresh->racksContainer->racks.back()->minersCount, 0);
    }
  }
}

TEST_F(SettingsContainersTest, StoredRacksLoadAndStartTheTickWhichTurnsThemReady) {
  const plat::Date start = plat::now() + -(BHRack::kProductionSeconds - 2);
  auto producing = rack(RackType::right, 3);
  producing->state = RackState::produce;
  producing->isProducing = true;
  producing->startDate = start;
  store("kRacks", Array{producing->dictionary(), Dict{{"rack_type", "top"}}, rack(RackType::center, 1)->dictionary()});

  // The tick works on the shown profile.
  auto profile = BHProfile::user();
  auto loaded = profile->racksContainer->racks;
  ASSERT_EQ(types(*profile), (std::vector<RackType>{RackType::right, RackType::center}))
      << "a rack of no known type is left out";
  EXPECT_EQ(loaded[0]->startDate, start);
  EXPECT_EQ(loaded[0]->endDate, start + BHRack::kProductionSeconds);
  EXPECT_EQ(loaded[0]->state, RackState::produce);

  advance(1.0);
  EXPECT_EQ(loaded[0]->state, RackState::produce) << "one second of production is still missing";
  advance(1.0);
  EXPECT_EQ(loaded[0]->state, RackState::ready);
  EXPECT_EQ(storedValue("kRacks")->getIf<Array>()->front().getIf<Dict>()->find("rack_state")->second, ProfileValue(2));
}

TEST_F(SettingsContainersTest, WithoutStoredRacksNoTickRuns) {
  auto profile = BHProfile::create();
  Recorder<bool> ticks(BHRackManager::shared().rackUpdated);
  advance(5);
  EXPECT_TRUE(ticks.values.empty());
}

TEST_F(SettingsContainersTest, ARackSavedInTheFutureOrWithoutItsStartStartsNow) {
  auto future = BHRack::fromDictionary(
      Dict{{"rack_type", "left"}, {"is_producing", true}, {"production_start_date", plat::now().sinceEpoch + 600}});
  EXPECT_EQ(future->startDate, plat::now());
  EXPECT_EQ(future->endDate, plat::now() + BHRack::kProductionSeconds);
  auto noStart = BHRack::fromDictionary(Dict{{"rack_type", "left"}, {"is_producing", true}, {"rack_state", 7}});
  EXPECT_EQ(noStart->startDate, plat::now());
  EXPECT_EQ(noStart->state, RackState::empty);
  EXPECT_FALSE(BHRack(RackType::left).dictionary().contains("production_start_date"));
}

TEST_F(SettingsContainersTest, TheWeedMachineDateChangesOnlyWithADate) {
  store("weedMachineDate", 1'700'000'000.0);
  auto profile = BHProfile::create();
  profile->setWeedMachineDate(std::nullopt);
  EXPECT_EQ(profile->weedMachineContainer->weedMachineDate, plat::Date{1'700'000'000});
  EXPECT_EQ(*storedValue("weedMachineDate"), ProfileValue(1'700'000'000.0));

  profile->setWeedMachineDate(plat::Date{1'800'000'000});
  EXPECT_EQ(profile->weedMachineContainer->weedMachineDate, plat::Date{1'800'000'000});
  EXPECT_EQ(*storedValue("weedMachineDate"), ProfileValue(1'800'000'000.0));
}

}  // namespace
