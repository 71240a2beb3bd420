// Miner racks: the saved form, a day's production, the ad boost, miners and the start reminder.
#include <gtest/gtest.h>

#include "devices/BHRackManager.h"
#include "profile/ProfileFixture.h"
#include "profile/containers/BHRacksContainer.h"

namespace {

using Dict = plat::Value::Dict;

class BHRackTest : public profile_test::ProfileFixture {
 protected:
  static BHRackManager& manager() { return BHRackManager::shared(); }
  static std::shared_ptr<BHRack> right() { return manager().rack(RackType::right); }
  static double now() { return plat::now().sinceEpoch; }
  static size_t reminders() { return journal("tutorial", "RackStartNeded").size(); }
};

TEST_F(BHRackTest, TheLoaderClampsAndFallsBack) {
  struct Row {
    Dict saved;
    RackState state;
    std::optional<double> start;
  };
  const double t = now();
  const Row rows[] = {
      {{{"rack_type", "left"}, {"production_start_date", t + 600}, {"is_producing", true}}, RackState::empty, t},
      {{{"rack_type", "left"}, {"is_producing", true}, {"rack_state", int64_t{1}}}, RackState::produce, t},
      {{{"rack_type", "left"}, {"rack_state", int64_t{2}}, {"production_start_date", t - 5}}, RackState::ready, t - 5},
      {{{"rack_type", "left"}, {"rack_state", int64_t{7}}, {"miners_count", 2.0}}, RackState::empty, std::nullopt},
  };
  for (const Row& row : rows) {
    auto rack = BHRack::fromDictionary(row.saved);
    ASSERT_TRUE(rack);
    EXPECT_EQ(rack->state, row.state);
    EXPECT_EQ(rack->minersCount, 0);
    EXPECT_EQ(rack->startDate ? std::optional(rack->startDate->sinceEpoch) : std::nullopt, row.start);
    if (row.start) {
      EXPECT_DOUBLE_EQ(*rack->endDate - *rack->startDate, 86'364);
    }
    EXPECT_EQ(BHRack::fromDictionary(rack->dictionary())->dictionary(), rack->dictionary());
  }
  EXPECT_FALSE(BHRack::fromDictionary({{"rack_type", "middle"}}));
  const std::vector<std::shared_ptr<BHRack>> racks{std::make_shared<BHRack>(RackType::center),
                                                   std::make_shared<BHRack>(RackType::left),
                                                   std::make_shared<BHRack>(RackType::left)};
  EXPECT_EQ(firstIndexOfRackType(BHRack(RackType::left), racks), 1u);
  EXPECT_FALSE(firstIndexOfRackType(BHRack(RackType::right), racks));
  EXPECT_EQ(BHRack::stateKey(RackType::right), "rack_right_state");
  EXPECT_EQ(BHRack::timeStartKey(RackType::center), "rack_center_time_start");
  EXPECT_EQ(BHRack::adsWasShownKey(RackType::left), "left_ads_was_shown");
}

TEST_F(BHRackTest, ARackRunsForADay) {
  manager().setMiners(RackType::right, 2);
  EXPECT_EQ(BHProfile::user()->miners(), 2);
  manager().startProduction(RackType::right);
  EXPECT_EQ(right()->state, RackState::produce);
  EXPECT_TRUE(manager().isUpdateTimerRunning());
  advance(40'000);
  // The game starts again mid-run.
  BHProfile::resetShared();
  BHProfile::user();
  drain();
  advance(86'363 - 40'000);
  EXPECT_EQ(right()->state, RackState::produce);
  advance(1);
  EXPECT_EQ(right()->state, RackState::ready);
  EXPECT_TRUE(right()->isProducing);
  right()->reset();
  advance(1);
  EXPECT_FALSE(manager().isUpdateTimerRunning());
  EXPECT_EQ(right()->minersCount, 2);
}

TEST_F(BHRackTest, NoMinersNoStart) {
  manager().startProduction(RackType::right);
  manager().startProduction(RackType::left);  // not owned
  EXPECT_EQ(right()->state, RackState::empty);
  EXPECT_FALSE(manager().isUpdateTimerRunning());
  EXPECT_EQ(manager().minersCount(RackType::left), 0);
}

TEST_F(BHRackTest, TheAdBoostHalvesADayOnce) {
  manager().setMiners(RackType::right, 1);
  EXPECT_FALSE(right()->canShowAd());  // not started
  manager().startProduction(RackType::right);
  advance(1);
  EXPECT_TRUE(right()->canShowAd());
  right()->applyAdBoost();
  EXPECT_FALSE(right()->canShowAd());
  advance(43'200 - 1 - 1);
  EXPECT_EQ(right()->state, RackState::produce);
  advance(1);
  EXPECT_EQ(right()->state, RackState::ready);

  BHRack idle(RackType::center);
  idle.applyAdBoost();
  EXPECT_TRUE(idle.adWasShown);
  EXPECT_FALSE(idle.startDate);
}

TEST_F(BHRackTest, SettingMinersWhileAFriendIsShownDoesNothing) {
  BHProfile::setCurrent(BHProfile::create(Dict{{"kGameId", "friend"}}, true));
  manager().setMiners(RackType::right, 3);
  EXPECT_EQ(BHProfile::user()->racksContainer->racks.front()->minersCount, 0);
}

TEST_F(BHRackTest, TheReminderNudgesTheFirstIdleRackEveryFortySeconds) {
  auto player = BHProfile::user();
  player->racksContainer->racks.front()->minersCount = 3;
  player->addRackIfLastFull();
  player->racksContainer->racks.back()->minersCount = 1;
  manager().armReminders();
  ASSERT_EQ(manager().remindForRacks().size(), 1u);
  EXPECT_TRUE(manager().remindForRacks().contains(RackType::right));
  advance(40);
  EXPECT_EQ(reminders(), 0u);
  advance(1);
  EXPECT_EQ(reminders(), 1u);
  // The rack changes while it waits; its reminder is still found by its type.
  right()->minersCount = 2;
  advance(41);
  EXPECT_EQ(reminders(), 2u);
  manager().startProduction(RackType::right);
  manager().startProduction(RackType::center);
  advance(100);
  EXPECT_EQ(reminders(), 2u);
}

}  // namespace
