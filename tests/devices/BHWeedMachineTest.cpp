// The weed machine: the economics of a load, a run from start to collection, what a reload derives from the
// store, and the friend actions of a visited farm.
#include <gtest/gtest.h>

#include "app/BHAppDelegate.h"
#include "devices/BHWeedMachine.h"
#include "devices/DevicesFixture.h"
#include "platform/services/LocalNotifications.h"
#include "profile/containers/WeedMachineContainer.h"

namespace {

using E = BHEdible;
using Dict = plat::Value::Dict;

class BHWeedMachineTest : public devices_test::DevicesFixture {
 protected:
  static BHWeedMachine& machine() { return BHWeedMachine::shared(); }
  static BHWeedMachineList list(std::initializer_list<std::pair<const char*, int64_t>> entries) {
    BHWeedMachineList out;
    for (const auto& [id, count] : entries) out[id] = {count, 0};
    return out;
  }
  static void stockUp() {
    auto player = BHProfile::user();
    player->setSavedWeed(1'000);
    player->setSavedAlienWeed(1'000);
    for (E edible : {E::blunt, E::hash, E::wax}) player->addEdible(edible, 20);
  }
  static const BHProfile::WeedMachineContainer& saved() { return *BHProfile::current()->weedMachineContainer; }
};

TEST_F(BHWeedMachineTest, LoadEconomics) {
  struct Row {
    BHWeedMachineList list;
    int64_t units, cash;
  };
  const Row rows[] = {
      {list({{"weed", 25}, {"blunt", 3}}), 5, 3'000},
      {list({{"weed", 5}}), 1, 150},
      {list({{"chash", 12}}), 2, 2'400},
      {list({{"wax", 4}, {"chash", 12}}), 6, 10'400},
      {list({{"alien_weed", 30}, {"cbubblehash", 3}}), 4, 2'400},
      {list({{"unknown", 9}}), 0, 0},
  };
  for (const Row& row : rows) {
    const BHWeedMachineLoad load = machine().calculateLoad(row.list, false);
    EXPECT_EQ(load.units, row.units);
    EXPECT_EQ(load.cash, row.cash);
    EXPECT_DOUBLE_EQ(load.readyDate - plat::now(), static_cast<double>(row.units) * 360);
  }
}

TEST_F(BHWeedMachineTest, LoadedRunAndCollected) {
  stockUp();
  auto player = BHProfile::user();
  const int64_t cash = player->totalCash();
  const int64_t weed = player->totalWeed();
  ASSERT_TRUE(machine().start(list({{"weed", 25}, {"blunt", 3}})));
  EXPECT_EQ(player->totalWeed(), weed - 25);
  EXPECT_EQ(stock(E::blunt), 17);
  EXPECT_EQ(machine().state, WeedMachineState::inProgress);
  EXPECT_EQ(saved().weedMachineCash, 3'000);
  EXPECT_EQ(saved().weedMachineState, 1);
  EXPECT_EQ(events("analytics", "weedMachineStart"), 1u);
  EXPECT_TRUE(machine().isTicking());

  advance(1'000);
  EXPECT_DOUBLE_EQ(machine().timeLeft(), 800);
  // The game starts again with the machine running.
  BHWeedMachine::resetShared();
  rebuildProfile();
  EXPECT_EQ(machine().state, WeedMachineState::inProgress);
  EXPECT_DOUBLE_EQ(machine().timeToComplete, 800);
  advance(800);
  EXPECT_EQ(machine().state, WeedMachineState::ready);
  advance(5);
  EXPECT_FALSE(machine().isTicking());
  EXPECT_DOUBLE_EQ(machine().timeLeft(), 0);

  machine().collect();
  EXPECT_EQ(BHProfile::user()->totalCash(), cash + 3'000);
  EXPECT_EQ(machine().state, WeedMachineState::idle);
  EXPECT_EQ(saved().weedMachineCash, 0);
  EXPECT_EQ(saved().weedMachineState, 0);
  EXPECT_EQ(events("analytics", "weedMachineCollect"), 1u);
  EXPECT_TRUE(plat::Journal::shared().entries("friend_action").empty());
}

TEST_F(BHWeedMachineTest, ReloadDerivesTheStateFromDateAndCash) {
  struct Row {
    double readyIn;
    int64_t cash;
    WeedMachineState state;
    bool timers;
  };
  const Row rows[] = {
      {-10, 500, WeedMachineState::ready, false},
      {600, 500, WeedMachineState::inProgress, true},
      {-10, 0, WeedMachineState::idle, false},
      {0, 0, WeedMachineState::idle, false},
  };
  for (const Row& row : rows) {
    auto shown = BHProfile::current();
    shown->setWeedMachineDate(plat::now() + row.readyIn);
    shown->weedMachineContainer->weedMachineCash = row.cash;
    machine().reload();
    machine().reload();  // a second reload re-arms, never doubles, the timers
    EXPECT_EQ(machine().state, row.state) << row.readyIn;
    EXPECT_EQ(machine().isTicking(), row.timers) << row.readyIn;
    EXPECT_EQ(machine().isReadyTimerArmed(), row.timers) << row.readyIn;
    EXPECT_EQ(saved().weedMachineState, static_cast<int64_t>(row.state));
    if (row.state == WeedMachineState::idle) {
      EXPECT_FALSE(machine().cashReadyDate);
    }
  }
}

TEST_F(BHWeedMachineTest, CollectingHalfAMillionEarnsTheAchievement) {
  for (const auto& [cash, earned] : {std::pair{int64_t{499'999}, false}, std::pair{int64_t{500'000}, true}}) {
    auto shown = BHProfile::current();
    shown->setWeedMachineDate(plat::now() - 1);
    shown->weedMachineContainer->weedMachineCash = cash;
    machine().reload();
    machine().collect();
    EXPECT_EQ(BHProfile::user()->achievements().find("gather_10000_weed_machine") != std::string::npos, earned);
  }
}

// A stale list cannot take more than the stock holds.
TEST_F(BHWeedMachineTest, StartTakesAtMostWhatTheStockHolds) {
  auto player = BHProfile::user();
  player->addEdible(E::blunt, 2);
  ASSERT_TRUE(machine().start(list({{"blunt", 5}})));
  EXPECT_EQ(stock(E::blunt), 0);
  EXPECT_EQ(machine().loadedItemsCount, 2);
  EXPECT_EQ(machine().loadedCash, 1'500);
  advance(720);
  machine().collect();
  EXPECT_FALSE(machine().start(list({{"blunt", 5}, {"wax", 1}})));
  EXPECT_EQ(machine().state, WeedMachineState::idle);
  EXPECT_FALSE(machine().isTicking());
}

TEST_F(BHWeedMachineTest, AFriendsMachineSendsFriendActionsAndStaysOnTheFriendsFarm) {
  stockUp();
  auto home = BHProfile::user();
  home->setWeedMachineDate(plat::now() + 3'600);
  home->weedMachineContainer->weedMachineCash = 777;
  machine().reload();

  auto visited = BHProfile::create(Dict{{"kGameId", "friend"}}, true);
  BHProfile::setCurrent(visited);
  ASSERT_TRUE(machine().start(list({{"weed", 20}})));
  EXPECT_EQ(visited->weedMachineContainer->weedMachineCash, 600);
  EXPECT_EQ(home->weedMachineContainer->weedMachineCash, 777);
  auto actions = plat::Journal::shared().entries("friend_action");
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].name, "WeedMachineAction");
  EXPECT_EQ(actions[0].args.at("set_weed_machine_state"), plat::Value(int64_t{1}));
  EXPECT_EQ(actions[0].args.at("game_id"), plat::Value("friend"));
  EXPECT_DOUBLE_EQ(*actions[0].args.at("ready_interval").getIf<double>(), 2 * 359'640.0);

  // Back home, the friend's load is not written into the player's store.
  BHProfile::setCurrent(home);
  advance(5);
  EXPECT_EQ(machine().loadedCash, 777);
  EXPECT_EQ(home->weedMachineContainer->weedMachineCash, 777);
  EXPECT_EQ(home->weedMachineContainer->weedMachineState, 1);
}

// The ready notification comes when the load is due, however long the machine has run already.
TEST_F(BHWeedMachineTest, TheReadyNotificationComesWhenTheLoadIsDue) {
  stockUp();
  const double started = plat::now().sinceEpoch;
  ASSERT_TRUE(machine().start(list({{"blunt", 5}})));
  advance(1'000);
  BHAppDelegate::shared().didEnterBackground();
  std::vector<double> fireDates;
  for (const auto& notification : plat::LocalNotifications::shared().scheduled()) {
    if (notification.userInfo.at("type") == plat::Value("harvest_weed_machine")) {
      fireDates.push_back(notification.fireDate.sinceEpoch);
    }
  }
  EXPECT_EQ(fireDates, std::vector<double>{started + 1'800});
}

}  // namespace
