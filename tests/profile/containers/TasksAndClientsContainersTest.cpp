#include <gtest/gtest.h>

#include "minigames/BHWeedOfFortune.h"
#include "profile/ProfileFixture.h"
#include "profile/containers/BHBestClientContainer.h"
#include "profile/containers/BHClientsContainer.h"
#include "profile/containers/BHTasksContainer.h"

namespace {

using namespace profile_test;

class TasksAndClientsContainersTest : public ProfileFixture {};

TEST_F(TasksAndClientsContainersTest, TaskBoardsRoundTripAndAnEmptyBoardStaysEmpty) {
  auto profile = BHProfile::create();
  profile->setCurrentTaskIds(BHTaskGroup::Mine, {1, 2, 3});
  profile->setCurrentTaskIds(BHTaskGroup::Friend, {});
  EXPECT_EQ(*storedValue("kCurrentTasks"), ProfileValue(Dict{{"0", "1,2,3"}, {"1", ""}}));

  auto reloaded = BHProfile::create();
  EXPECT_EQ(reloaded->currentTaskIds(BHTaskGroup::Mine), (std::vector<int64_t>{1, 2, 3}));
  EXPECT_TRUE(reloaded->currentTaskIds(BHTaskGroup::Friend).empty()) << "not one task -1";
  EXPECT_TRUE(reloaded->tasksContainer->currentTasks.contains(BHTaskGroup::Friend));

  reloaded->setTaskState(1003, "progress:2");
  reloaded->setTaskGeneratorState(-4, "gen");
  EXPECT_EQ(*storedValue("kTaskStates"), ProfileValue(Dict{{"1003", "progress:2"}}));
  EXPECT_EQ(*storedValue("kTaskGeneratorStates"), ProfileValue(Dict{{"-4", "gen"}}));
  EXPECT_EQ(BHProfile::create()->tasksContainer->taskGeneratorStates, (std::map<int64_t, std::string>{{-4, "gen"}}));
}

TEST_F(TasksAndClientsContainersTest, FinishedTutorialStepsAreKeptAndUnknownOnesReadAsNone) {
  store("kCompletedTutorialTasks", Array{"level_1", "no_such_step"});
  auto profile = BHProfile::create();
  EXPECT_EQ(profile->tasksContainer->completedTutorialTasks,
            (std::set<BHTutorialTaskType>{BHTutorialTaskType::None, BHTutorialTaskType::Level1}));

  profile->completeTutorialTask(BHTutorialTaskType::Level3);
  EXPECT_TRUE(BHProfile::create()->tasksContainer->completedTutorialTasks.contains(BHTutorialTaskType::Level3));

  profile->clearCompletedTutorialTasks();
  EXPECT_EQ(*storedValue("kCompletedTutorialTasks"), ProfileValue(Array{})) << "an empty list, not a removed key";
  EXPECT_TRUE(profile->tasksContainer->completedTutorialTasks.empty());
}

TEST_F(TasksAndClientsContainersTest, FinishingTheSecondLevelsStepOffersOneFreeSpinOnce) {
  struct Case {
    int64_t spins;
    int level;
    BHWeedOfFortuneState state;
    bool offered;
  };
  const Case cases[] = {
      {0, 2, BHWeedOfFortuneState::locked, true},
      {1, 2, BHWeedOfFortuneState::freeSpin, false},
      {0, 3, BHWeedOfFortuneState::locked, false},
      {0, 2, BHWeedOfFortuneState::megaSpins, false},
  };
  for (const auto& c : cases) {
    BHProfile::resetShared();
    store("kLevel", c.level);
    auto& wheel = BHWeedOfFortune::shared();
    wheel.avaliableSpins = c.spins;
    wheel.state = c.state;
    BHProfile::user()->completeTutorialTask(BHTutorialTaskType::Level2);
    EXPECT_TRUE(BHProfile::user()->tasksContainer->completedTutorialTasks.contains(BHTutorialTaskType::Level2));
    EXPECT_EQ(wheel.avaliableSpins, c.offered ? 1 : c.spins) << c.level;
    EXPECT_EQ(wheel.state, c.offered ? BHWeedOfFortuneState::freeSpin : c.state) << c.level;
  }
}

TEST_F(TasksAndClientsContainersTest, TheBestClientBroughtTheMostCashOverTheLoggedSales) {
  auto profile = BHProfile::create();
  Recorder<bool> announced(BHProfile::bestClientSubject());
  profile->saveBestClient("bob", 100);
  profile->saveBestClient("granny", 250);
  profile->saveBestClient("bob", 200);
  profile->saveBestClient("lucy", 9999);
  profile->bestClientContainer->clientsArray.back() = "lucy:x";  // an unusable entry is skipped
  profile->saveBestClient("mike:1", 5000);                       // so is one with a second ":"
  EXPECT_FALSE(storedValue("kBestCustomersArray")) << "nothing is written before the update";

  profile->updateBestClient();
  EXPECT_EQ(profile->bestClientContainer->bestClientName, "bob");
  EXPECT_EQ(*storedValue("kBestClientName"), ProfileValue("bob"));
  EXPECT_EQ(*storedValue("kBestCustomersArray"), ProfileValue("bob:100,granny:250,bob:200,lucy:x,mike:1:5000"));
  EXPECT_EQ(announced.values, std::vector<bool>{true});
}

TEST_F(TasksAndClientsContainersTest, TheSaleLogKeepsTheLast420Sales) {
  auto profile = BHProfile::create();
  for (int sale = 1; sale <= 422; ++sale) profile->saveBestClient("bob", sale);
  const auto& log = profile->bestClientContainer->clientsArray;
  EXPECT_EQ(log.size(), 420u);
  EXPECT_EQ(log.front(), "bob:3");
  EXPECT_EQ(log.back(), "bob:422");
}

TEST_F(TasksAndClientsContainersTest, ClientQueuesServedSetsAndTheVisitClockAreWrittenThrough) {
  auto profile = BHProfile::create();
  auto& clients = *profile->clientsContainer;
  clients.setWeedClient(BHClient::Bob, 0);
  clients.setWeedClient(BHClient::Lucy, 2);
  clients.setWeedClient(std::nullopt, 0);
  clients.setSpacebarClient(BHClient::Lumen8, 1);
  EXPECT_EQ(*storedValue("kWeedClients"), ProfileValue(Dict{{"2", "lucy"}}));
  EXPECT_EQ(*storedValue("KSpacebarClients"), ProfileValue(Dict{{"1", "lumen_8"}}));

  clients.addServedClient(BHClient::Bob);
  store("kServedClients", Array{"marker"});
  clients.addServedClient(BHClient::Bob);
  EXPECT_EQ(*storedValue("kServedClients"), ProfileValue(Array{"marker"})) << "a client served before writes nothing";
  clients.removeServedClients({BHClient::Zombie});
  EXPECT_EQ(*storedValue("kServedClients"), ProfileValue(Array{"bob"})) << "a removal always writes";
  clients.addRVServedClient(BHClient::Zombie);
  EXPECT_EQ(*storedValue("rvServedClients"), ProfileValue(Array{"zombie"}));

  for (BHClient visitor : {BHClient::Bob, BHClient::Bob, BHClient::Lucy}) {
    const int64_t next = clients.clientVisitsOf(BHClient::None) + 1;
    clients.setClientVisits(next, visitor);
    clients.setClientVisits(next, BHClient::None);
  }
  EXPECT_EQ(clients.clientVisits,
            (std::map<BHClient, int64_t>{{BHClient::None, 3}, {BHClient::Bob, 2}, {BHClient::Lucy, 3}}));
  EXPECT_EQ(clients.totalClientVisits(), 3);
  EXPECT_EQ(clients.clientVisitsOf(BHClient::Mike), 0);
  EXPECT_EQ(BHProfile::create()->clientsContainer->clientVisits, clients.clientVisits);
}

TEST_F(TasksAndClientsContainersTest, AFriendsContainersChangeOnlyItsOwnMemory) {
  auto visited = BHProfile::create(Dict{}, true);
  visited->clientsContainer->addServedClient(BHClient::Bob);
  visited->setCurrentTaskIds(BHTaskGroup::Friend, {5});
  EXPECT_FALSE(storedValue("kServedClients"));
  EXPECT_FALSE(storedValue("kCurrentTasks"));
  EXPECT_EQ(visited->currentTaskIds(BHTaskGroup::Friend), std::vector<int64_t>{5});
}

}  // namespace
