#include <gtest/gtest.h>

#include <vector>

#include "common/Shared.h"
#include "platform/core/Journal.h"
#include "profile/BHModelEffects.h"
#include "profile/PlayerEventParameters.h"
#include "profile/ProfileFixture.h"
#include "profile/containers/BHTasksContainer.h"
#include "tasks/BHTasksManager.h"
#include "tasks/classes/BHGrowTasks.h"

namespace {

std::vector<int64_t> boardIds() {
  std::vector<int64_t> ids;
  for (const auto& task : BHTasksManager::shared().currentTasks().tasks()) ids.push_back(task->id);
  return ids;
}

const BHTaskEvent kHarvest = BHTaskEvent::HarvestWeed{BHWeedType::Sativa, 50};

class TasksManagerTest : public profile_test::ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    subscriptions.insert(manager().tasksSubject.publisher().sink([this](const bool&) { ++redraws; }));
    subscriptions.insert(manager().taskCompleteSubject.publisher().sink(
        [this](const BHNotificationTaskComplete& done) { announced.push_back(done.tasks); }));
    subscriptions.insert(modelEffects().publisher().sink([this](const BHModelEffect& effect) {
      if (auto* analytics = std::get_if<model_effect::Analytics>(&effect)) {
        if (analytics->name == "missionCompleted") missions.push_back(analytics->parameters);
      }
    }));
  }
  static BHTasksManager& manager() { return BHTasksManager::shared(); }
  void startAt(BHLevel level) {
    BHProfile::user()->setLevel(level);
    manager().loadBoards();
    redraws = 0;
  }

  int redraws = 0;
  std::vector<BHTaskList> announced;
  std::vector<plat::Value::Dict> missions;
  plat::CancellableSet subscriptions;
};

TEST_F(TasksManagerTest, TheFeedRecordsEveryEventAndRedrawsOnlyWhenATaskChanged) {
  startAt(BHLevel::Shop);
  ASSERT_EQ(boardIds(), (std::vector<int64_t>{547, 548, 549}));

  manager().handleEvent(BHTaskEvent::VisitFriend{});
  EXPECT_EQ(redraws, 0);

  manager().handleEvent(kHarvest);
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(boardIds(), (std::vector<int64_t>{547, 548, 549}));
  EXPECT_EQ(BHProfile::user()->tasksContainer->taskStates.at(547), R"({"c":1,"s":"uc"})");
  EXPECT_TRUE(announced.empty());

  const auto entries = plat::Journal::shared().entries("tasks");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "VisitFriend");
  EXPECT_EQ(entries[1].name, "HarvestWeed");
}

TEST_F(TasksManagerTest, ACompletionPaysAnnouncesAndRecordsOnceWhileTheTaskWaitsOnTheBoard) {
  startAt(BHLevel::Shop);
  const int64_t xpBefore = BHProfile::user()->xp();
  for (int i = 0; i < 3; ++i) manager().handleEvent(kHarvest);

  ASSERT_EQ(announced.size(), 1u);
  ASSERT_EQ(announced[0].size(), 3u);
  EXPECT_EQ(announced[0][0]->id, 547);
  EXPECT_TRUE(announced[0][0]->completed);
  EXPECT_EQ(BHProfile::user()->xp(), xpBefore + 5);
  EXPECT_EQ(missions.size(), 1u);
  // The completion's redraw, and the feed's own.
  EXPECT_GE(redraws, 2);

  // Further events reach the board, which keeps the completed task until its pop-up has been shown.
  for (int i = 0; i < 3; ++i) manager().handleEvent(kHarvest);
  manager().handleEvent(BHTaskEvent::SellToClient{BHClient::Bob, 10, 2, 0});
  EXPECT_EQ(boardIds(), (std::vector<int64_t>{547, 548, 549}));
  EXPECT_EQ(announced.size(), 1u);
  EXPECT_EQ(missions.size(), 1u);
  EXPECT_EQ(BHProfile::user()->xp(), xpBefore + 5);
  EXPECT_EQ(BHProfile::user()->tasksContainer->taskStates.at(548), R"({"c":2,"s":"uc"})");
}

TEST_F(TasksManagerTest, AtTheFirstLevelTheBoardRefillsInsideTheCompletion) {
  startAt(BHLevel::Tutorial);
  ASSERT_EQ(boardIds(), (std::vector<int64_t>{1, 2, 3}));
  // What the root screen does at the first level, synchronously, in the middle of the feed.
  subscriptions.insert(manager().taskCompleteSubject.publisher().sink([](const BHNotificationTaskComplete&) {
    manager().currentTasks().refill();
    manager().tasksSubject.send(true);
  }));

  manager().handleEvent(BHTaskEvent::WaterWeed{BHWeedType::Sativa, 50, 10, 10, 0});

  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0][0]->id, 1);
  const auto ids = boardIds();
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ((std::vector<int64_t>{ids[0], ids[1]}), (std::vector<int64_t>{2, 3}));
  EXPECT_NE(ids[2], 1);
  EXPECT_EQ(BHProfile::user()->tasksContainer->taskStates.at(1), R"({"c":1,"s":"c"})");
}

TEST_F(TasksManagerTest, MissionCompletedNamesTheTaskAndThePlayer) {
  startAt(BHLevel::Shop);
  BHTask::setDescriptionPatternsForTesting({{"task_harvest_description_pattern", "Harvest  %2$d   plants"}});
  for (int i = 0; i < 3; ++i) manager().handleEvent(kHarvest);
  ASSERT_EQ(missions.size(), 1u);
  const auto user = BHProfile::user();
  const plat::Value::Dict expected{
      {"thumbXpRewarded", int64_t{5}},
      {"isTutorial", false},
      {"missionName", "Harvest 3 plants"},
      {"missionID", "547"},
      {"userXP", user->xp()},
      {"userScore", user->totalCash()},
      {"userLevel", int64_t{1}},
      {"thumbAdvID", "00000000-0000-0000-0000-000000000000"},
      {"thumbUserDaysInGame", daysInGame(user->firstSessionDate())},
  };
  EXPECT_EQ(missions[0], expected);
}

TEST_F(TasksManagerTest, AReopenedStoreGivesTheSameBoardAndProgress) {
  startAt(BHLevel::Fertilizers);
  const auto before = boardIds();
  ASSERT_EQ(before.size(), 3u);
  manager().handleEvent(kHarvest);
  manager().handleEvent(BHTaskEvent::SellToClient{BHClient::Bob, 10, 2, 0});
  std::vector<std::string> states;
  for (const auto& task : manager().currentTasks().tasks()) states.push_back(task->state());
  manager().saveBoards();

  // A new process over the same store.
  BHProfile::resetShared();
  game::Shared<BHTasksManager>::reset();
  manager().loadBoards();

  EXPECT_EQ(boardIds(), before);
  std::vector<std::string> restored;
  for (const auto& task : manager().currentTasks().tasks()) restored.push_back(task->state());
  EXPECT_EQ(restored, states);
}

// A new game brings empty maps: loading the boards again leaves none of the old game's progress in memory.
TEST_F(TasksManagerTest, ANewGameKeepsNoProgressOfTheOldGame) {
  startAt(BHLevel::Shop);
  auto harvestTask = manager().taskController().taskForId(547);
  ASSERT_NE(harvestTask, nullptr);
  const std::string fresh = harvestTask->state();
  manager().handleEvent(kHarvest);
  ASSERT_NE(harvestTask->state(), fresh);

  BHProfile::reload();
  manager().loadBoards();
  EXPECT_EQ(harvestTask->state(), fresh);
  EXPECT_EQ(boardIds(), (std::vector<int64_t>{1, 2, 3}));
}

TEST_F(TasksManagerTest, EventsOnAFriendsFarmReachTheEmptyFriendBoard) {
  startAt(BHLevel::Shop);
  BHProfile::setCurrent(BHProfile::create(ProfileValue::Dict{}, true));
  manager().handleEvent(kHarvest);
  EXPECT_EQ(redraws, 0);
  EXPECT_FALSE(BHProfile::user()->tasksContainer->taskStates.contains(547));
}

}  // namespace
