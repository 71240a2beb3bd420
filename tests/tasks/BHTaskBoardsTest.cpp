#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "profile/BHProfileTaskPlayer.h"
#include "profile/ProfileFixture.h"
#include "profile/containers/BHTasksContainer.h"
#include "tasks/BHCurrentTasks.h"
#include "tasks/BHTaskController.h"
#include "tasks/BHTasksTutorial.h"
#include "tasks/classes/BHBuyTasks.h"

namespace {

std::vector<int64_t> idsOf(const BHTaskList& tasks) {
  std::vector<int64_t> ids;
  for (const auto& task : tasks) ids.push_back(task->id);
  return ids;
}

class TutorialStep final : public BHTasksTutorial {
 public:
  explicit TutorialStep(bool atBlackboard) : atBlackboard_(atBlackboard) {}
  bool pointsAtBlackboard() const override { return atBlackboard_; }

 private:
  bool atBlackboard_;
};

// Counts the writes of each key, so a test sees how often a map was written.
class CountingBackend : public plat::MemoryDefaultsBackend {
 public:
  plat::Result<void> put(std::string_view domain, std::string_view key, const plat::Value& value) override {
    ++writes[std::string(key)];
    return MemoryDefaultsBackend::put(domain, key, value);
  }
  std::map<std::string, int> writes;
};

class TaskBoardsTest : public profile_test::ProfileFixture {
 public:
  void SetUp() override {
    ProfileFixture::SetUp();
    backend = counting;
    plat::Defaults::installBackend(backend);
    fresh();
  }

  // A controller and a board as a new process makes them.
  void fresh() {
    plat::Random::install(std::make_shared<plat::Pcg32>(7));
    BHTasksTutorial::install(std::make_shared<TutorialStep>(false));
    controller_ = std::make_unique<BHTaskController>(std::make_shared<BHProfileTaskPlayer>());
    board = std::make_shared<BHCurrentTasks>(*controller_, BHTaskGroup::Mine);
  }
  BHTaskController& controller() const { return *controller_; }

  static void atLevel(int raw) { BHProfile::user()->setLevel(*fromRaw<BHLevel>(raw)); }
  std::shared_ptr<BHTask> repositoryTask(int64_t id) {
    for (const auto& task : controller().taskRepo[BHTaskGroup::Mine])
      if (task->id == id) return task;
    ADD_FAILURE() << "no repository task " << id;
    return nullptr;
  }
  void complete(std::initializer_list<int64_t> ids) {
    for (int64_t id : ids) repositoryTask(id)->completed = true;
  }
  // The generator indices of a board's generated tasks.
  std::set<size_t> generatorsOf(const BHTaskList& tasks) const {
    std::set<size_t> found;
    for (const auto& task : tasks)
      if (auto index = controller().generatorIndexOf(BHTaskGroup::Mine, task->id)) found.insert(*index);
    return found;
  }
  // Puts every generator past its last slice, so none deals a task.
  void exhaustGenerators() {
    for (const auto& generator : controller().taskGenerators[BHTaskGroup::Mine]) generator->restore(R"({"s":100000})");
  }

  std::shared_ptr<CountingBackend> counting = std::make_shared<CountingBackend>();
  std::unique_ptr<BHTaskController> controller_;
  std::shared_ptr<BHCurrentTasks> board;
};

TEST_F(TaskBoardsTest, TheControllerHoldsTheRepositoryAndTheGeneratorRangesOfThePlayersOwnBoard) {
  const auto& repo = controller().taskRepo[BHTaskGroup::Mine];
  ASSERT_EQ(repo.size(), 100u);
  // Ids are stored keys: unique, below 1000, with the customisations 6 to 9 at 66 to 69 and the backyard
  // plantings at 70 and 71.
  std::set<int64_t> ids;
  for (const auto& task : repo) {
    EXPECT_LT(task->id, 1000);
    EXPECT_TRUE(ids.insert(task->id).second) << task->id;
  }
  EXPECT_EQ(idsOf({repo.begin(), repo.begin() + 8}), (std::vector<int64_t>{1, 2, 3, 46, 547, 548, 549, 550}));
  EXPECT_EQ(idsOf({repo.begin() + 52, repo.begin() + 60}), (std::vector<int64_t>{62, 63, 64, 65, 66, 67, 68, 69}));
  EXPECT_EQ(idsOf({repo.begin() + 70, repo.begin() + 73}), (std::vector<int64_t>{70, 71, 110}));
  EXPECT_EQ(repo.back()->id, 138);
  EXPECT_EQ(repositoryTask(28)->level, BHLevel::Heaven);
  EXPECT_EQ(repositoryTask(35)->level, BHLevel::Heaven);
  EXPECT_EQ(BHBuyShopItemTask::shopLevel("bh2_no_such_item"), BHLevel::Tutorial);

  EXPECT_EQ(controller().startTaskIds[BHTaskGroup::Mine],
            (std::vector<int64_t>{1000, 3000, 23000, 25000, 27000, 29000, 31000, 51000, 71000}));
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(controller().taskGenerators[BHTaskGroup::Mine][i]->id, int(i) + 1);
  EXPECT_TRUE(controller().taskRepo[BHTaskGroup::Friend].empty());
  EXPECT_TRUE(controller().taskGenerators[BHTaskGroup::Friend].empty());
  EXPECT_TRUE(controller().startTaskIds[BHTaskGroup::Friend].empty());
}

TEST_F(TaskBoardsTest, BoardsFollowTheChoosingRules) {
  struct Case {
    const char* name;
    int level;
    std::function<void(TaskBoardsTest&)> before;
    std::function<void(TaskBoardsTest&)> check;
  };
  const Case cases[] = {
      {"a new player gets 1, 2 and 3", 0, [](TaskBoardsTest&) {},
       [](TaskBoardsTest& t) {
         EXPECT_EQ(idsOf(t.board->tasks()), (std::vector<int64_t>{1, 2, 3}));
       }},
      {"once task 1 is done, 2 and 3 stay and a third joins", 0,
       [](TaskBoardsTest& t) {
         t.board->refill();
         t.complete({1});
         t.board->refill();
       },
       [](TaskBoardsTest& t) {
         auto ids = idsOf(t.board->tasks());
         ASSERT_EQ(ids.size(), 3u);
         EXPECT_EQ((std::vector<int64_t>{ids[0], ids[1]}), (std::vector<int64_t>{2, 3}));
         EXPECT_NE(ids[2], 1);
       }},
      {"at the chalkboard step only 46", 1,
       [](TaskBoardsTest&) { BHTasksTutorial::install(std::make_shared<TutorialStep>(true)); },
       [](TaskBoardsTest& t) { EXPECT_EQ(idsOf(t.board->tasks()), (std::vector<int64_t>{46})); }},
      {"at the chalkboard step with 46 done, nothing", 1,
       [](TaskBoardsTest& t) {
         BHTasksTutorial::install(std::make_shared<TutorialStep>(true));
         t.complete({46});
       },
       [](TaskBoardsTest& t) { EXPECT_TRUE(t.board->tasks().empty()); }},
      {"level 1 otherwise: 547, 548, 549", 1, [](TaskBoardsTest&) {},
       [](TaskBoardsTest& t) {
         EXPECT_EQ(idsOf(t.board->tasks()), (std::vector<int64_t>{547, 548, 549}));
       }},
      {"level 1 with 548 done: 550 joins", 1, [](TaskBoardsTest& t) { t.complete({548}); },
       [](TaskBoardsTest& t) {
         EXPECT_EQ(idsOf(t.board->tasks()), (std::vector<int64_t>{547, 549, 550}));
       }},
      {"a full board of open tasks stays as it is", 12, [](TaskBoardsTest& t) { t.board->refill(); },
       [](TaskBoardsTest& t) {
         const auto before = idsOf(t.board->tasks());
         ASSERT_EQ(before.size(), 3u);
         t.board->refill();
         EXPECT_EQ(idsOf(t.board->tasks()), before);
       }},
      {"after a generated task completes, no generator of that board deals", 12,
       [](TaskBoardsTest& t) { t.board->refill(); },
       [](TaskBoardsTest& t) {
         const BHTaskList before = t.board->tasks();
         auto generated = std::find_if(before.begin(), before.end(), [](const auto& task) { return task->id >= 1000; });
         ASSERT_NE(generated, before.end());
         (*generated)->completed = true;
         t.board->taskCompleted(**generated);
         t.board->refill();
         const auto oldGenerators = t.generatorsOf(before);
         BHTaskList added;
         for (const auto& task : t.board->tasks())
           if (std::find(before.begin(), before.end(), task) == before.end()) added.push_back(task);
         ASSERT_FALSE(added.empty());
         for (size_t index : t.generatorsOf(added)) EXPECT_FALSE(oldGenerators.contains(index)) << index;
       }},
      {"a new player's board is not refreshed", 1, [](TaskBoardsTest& t) { t.board->refill(); },
       [](TaskBoardsTest& t) {
         t.complete({547});
         t.board->refresh();
         EXPECT_EQ(idsOf(t.board->tasks()), (std::vector<int64_t>{547, 548, 549}));
         EXPECT_TRUE(t.repositoryTask(547)->completed);
       }},
      {"a refresh with nothing else left draws from the old board's generators", 30,
       [](TaskBoardsTest& t) {
         for (const auto& task : t.controller().taskRepo[BHTaskGroup::Mine]) task->completed = true;
         t.exhaustGenerators();
         t.controller().taskGenerators[BHTaskGroup::Mine][0]->restore("{}");
         t.board->refill();
       },
       [](TaskBoardsTest& t) {
         ASSERT_EQ(t.generatorsOf(t.board->tasks()), (std::set<size_t>{0}));
         t.board->refresh();
         ASSERT_EQ(t.board->tasks().size(), 1u);
         EXPECT_EQ(t.generatorsOf(t.board->tasks()), (std::set<size_t>{0}));
       }},
      {"a stored 547, 548, 549 with 548 done loads as 547, 549, 550", 1,
       [](TaskBoardsTest& t) {
         BHProfile::user()->setCurrentTaskIds(BHTaskGroup::Mine, {547, 548, 549});
         t.complete({548});
       },
       [](TaskBoardsTest& t) {
         t.board->load();
         EXPECT_EQ(idsOf(t.board->tasks()), (std::vector<int64_t>{547, 549, 550}));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    atLevel(c.level);
    c.before(*this);
    if (board->tasks().empty()) board->refill();
    c.check(*this);
  }
}

TEST_F(TaskBoardsTest, TheFriendBoardStaysEmpty) {
  atLevel(12);
  BHCurrentTasks friends(controller(), BHTaskGroup::Friend);
  friends.refill();
  EXPECT_TRUE(friends.tasks().empty());
  friends.refresh();
  EXPECT_TRUE(friends.tasks().empty());
}

TEST_F(TaskBoardsTest, SavedStatesKeepReachedLevelsAndTheGeneratorsCurrentSlices) {
  atLevel(3);
  auto& generator = *controller().taskGenerators[BHTaskGroup::Mine][0];
  generator.restore(R"({"s":2})");
  const int64_t sliceStart = generator.currentSliceStartId();
  ASSERT_GT(sliceStart, 1000);
  auto& player = controller().player();
  player.updateTaskStates({{1000, "old"}, {sliceStart, "current"}, {3000, "another generator's"}});
  repositoryTask(5)->completed = true;   // level Strains (3): kept
  repositoryTask(11)->completed = true;  // level Translator (21): above the player, dropped whatever it did
  player.updateTaskStates({{11, "c"}});
  counting->writes.clear();

  controller().saveStates();

  const auto& states = BHProfile::user()->tasksContainer->taskStates;
  EXPECT_EQ(states.at(5), "c");
  EXPECT_FALSE(states.contains(11));
  EXPECT_FALSE(states.contains(1000));
  EXPECT_EQ(states.at(sliceStart), "current");
  EXPECT_EQ(states.at(3000), "another generator's");
  EXPECT_EQ(BHProfile::user()->tasksContainer->taskGeneratorStates.size(), 9u);
  EXPECT_LE(counting->writes["kTaskStates"], 2);
  EXPECT_EQ(counting->writes["kTaskGeneratorStates"], 1);
}

TEST_F(TaskBoardsTest, RestoredStatesBringBackRepositoryProgressButNotFinishedGeneratedTasks) {
  atLevel(12);
  // Nothing stored: nothing completed, every generator at its start.
  controller().restoreStates();
  for (const auto& task : controller().taskRepo[BHTaskGroup::Mine]) EXPECT_FALSE(task->completed) << task->id;
  for (const auto& generator : controller().taskGenerators[BHTaskGroup::Mine])
    EXPECT_EQ(generator->currentSliceStartId(), generator->idOffset) << generator->id;

  board->refill();
  BHTaskList played = board->tasks();
  for (const auto& task : played) {
    task->completed = true;
    controller().taskUpdated(*task);
  }
  controller().saveStates();

  BHTaskController restarted{std::make_shared<BHProfileTaskPlayer>()};
  restarted.restoreStates();
  for (const auto& task : played) {
    EXPECT_EQ(restarted.taskForId(task->id), nullptr) << task->id;
    if (task->id >= 1000) {
      EXPECT_FALSE(BHProfile::user()->tasksContainer->taskStates.contains(task->id)) << task->id;
    }
  }
}

TEST_F(TaskBoardsTest, BoardIdsAreStoredJoinedByCommas) {
  atLevel(1);
  board->refill();
  board->saveTaskIds();
  BHCurrentTasks friends(controller(), BHTaskGroup::Friend);
  friends.saveTaskIds();
  auto stored = storedValue("kCurrentTasks");
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, ProfileValue(profile_test::Dict{{"0", "547,548,549"}, {"1", ""}}));
}

}  // namespace
