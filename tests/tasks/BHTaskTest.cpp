#include <gtest/gtest.h>

#include <functional>

#include "TaskTestSupport.h"
#include "profile/BHProfile.h"
#include "tasks/classes/BHAccumulateTasks.h"
#include "tasks/classes/BHBuyTasks.h"
#include "tasks/classes/BHGrowTasks.h"
#include "tasks/classes/BHSellTasks.h"
#include "tasks/classes/BHSmokeTasks.h"

using namespace tasks_test;

class BHTaskTest : public TaskTest {};

TEST_F(BHTaskTest, TheBaseStateIsCompletedOnlyForItsTwoCompletedTexts) {
  const struct {
    const char* text;
    bool completed;
  } cases[] = {{"c", true}, {"completed", true}, {"uc", false},           {"{}", false},
               {"", false}, {"C", false},        {"{\"s\":\"c\"}", false}};
  for (const auto& c : cases) {
    BHTask task(1, 10, BHLevel::Tutorial, "key");
    task.completed = !c.completed;
    task.restore(c.text);
    EXPECT_EQ(task.completed, c.completed) << c.text;
    EXPECT_EQ(task.state(), c.completed ? "c" : "uc") << c.text;
  }
}

TEST_F(BHTaskTest, ABaseTaskIsOfferedUpToTwentyLevelsAboveItsOwn) {
  const struct {
    BHLevel task, player;
    bool outdated;
  } cases[] = {{BHLevel::Tutorial, BHLevel::Tutorial, false},  {BHLevel::Tutorial, BHLevel::Dae, false},
               {BHLevel::Tutorial, BHLevel::Translator, true}, {BHLevel::Cop, BHLevel::statue, true},
               {BHLevel::skatersGame, BHLevel::Hero, true},    {BHLevel::Hero, BHLevel::Fractal, false}};
  for (const auto& c : cases) {
    BHProfile::user()->setLevel(c.player);
    BHTask task(1, 10, c.task, "key");
    EXPECT_EQ(task.isOutdated(player), c.outdated) << rawValue(c.task) << " at " << rawValue(c.player);
  }
}

TEST_F(BHTaskTest, ATaskWhoseBoardIsGoneStillCompletes) {
  BHHarvestFridgeTask task(7, 10, BHLevel::Tutorial, "fridge");
  {
    auto gone = std::make_shared<RecordingBoard>();
    task.delegate = gone;
  }
  EXPECT_TRUE(task.handle(BHTaskEvent::GetEnergyFromFridge{}, player));
  EXPECT_TRUE(task.completed);
}

// A finished task stays on the board until it is refilled; more of the same events must not complete it (and
// pay it) again.
TEST_F(BHTaskTest, ACompletedTaskFedAgainReportsNothing) {
  const BHClient m = male();
  const BHClientGroupParameters humans{BHClientGroup::Humans, false, false, 1};
  const struct {
    const char* name;
    std::function<std::shared_ptr<BHTask>()> make;
    std::vector<BHTaskEvent> completing;
  } cases[] = {
      {"sell times",
       [&] { return std::make_shared<BHSellTimesTask>(1, 5, BHLevel::Tutorial, "k", humans); },
       {sale(m)}},
      {"sell count",
       [&] { return std::make_shared<BHSellCountTask>(1, 5, BHLevel::Tutorial, "k", humans); },
       {sale(m)}},
      {"sell clients",
       [&] { return std::make_shared<BHSellClientsTask>(1, 5, BHLevel::Tutorial, "k", humans); },
       {sale(m)}},
      {"send away",
       [&] { return std::make_shared<BHPissOffTask>(1, 5, BHLevel::Tutorial, "k", humans); },
       {sendAway(m)}},
      {"joint",
       [&] { return std::make_shared<BHJointTask>(1, 5, BHLevel::Tutorial, "k", humans); },
       {open(m), joint(m), sale(m)}},
      {"mixed smoke",
       [&] {
         return std::make_shared<BHMixSmokeTask>(1, 5, BHLevel::Tutorial, "k", humans, std::set<BHClientAction>{});
       },
       {open(m), sale(m)}},
      {"harvest",
       [] {
         return std::make_shared<BHHarvestWeedTask>(1, 5, BHLevel::Tutorial, "k", std::vector{BHWeedType::Bush}, false,
                                                    1);
       },
       {BHTaskEvent::HarvestWeed{BHWeedType::Bush, 0}}},
      {"fertilise",
       [] {
         return std::make_shared<BHFertilizeTask>(1, 5, BHLevel::Tutorial, "k", std::vector{BHWeedType::Bush},
                                                  std::vector{BHWeedFertilizerType::Booster}, false, 1);
       },
       {BHTaskEvent::FertilizeWeed{BHWeedFertilizerType::Booster, BHWeedType::Bush, 0}}},
      {"water",
       [] {
         return std::make_shared<BHWaterByBottleTask>(1, 5, BHLevel::Tutorial, "k", std::vector<BHWateringBottleType>{},
                                                      false, 1);
       },
       {BHTaskEvent::WaterWeed{BHWeedType::Bush, 50, 10, 10, 0}}},
      {"fridge",
       [] { return std::make_shared<BHHarvestFridgeTask>(1, 5, BHLevel::Tutorial, "k"); },
       {BHTaskEvent::GetEnergyFromFridge{}}},
      {"shop item",
       [] { return std::make_shared<BHBuyShopItemTask>(1, 5, BHLevel::Tutorial, "k", "bh2_pots_1"); },
       {BHTaskEvent::BuyShopItem{"bh2_pots_1"}}},
      {"client item",
       [] { return std::make_shared<BHBuyClientItemTask>(1, 5, BHItem::Speakers, "k"); },
       {BHTaskEvent::BuyClientItem{BHClient::Bob, 10, 10, BHItem::Speakers}}},
      {"vinyl",
       [] { return std::make_shared<BHPlayVinylTask>(1, 5, BHLevel::Tutorial, "k", std::vector<BHVinyl>{}); },
       {BHTaskEvent::VinylStart{BHVinyl::SmokeAnother}}},
      {"cash",
       [] { return std::make_shared<BHAccumulateCashTask>(1, 5, BHLevel::Tutorial, "k", 100); },
       {BHTaskEvent::Accumulate{100, 0, 0}}},
  };
  for (const auto& c : cases) {
    auto task = onBoard(c.make());
    board->completed.clear();
    for (const auto& event : c.completing) task->handle(event, player);
    ASSERT_TRUE(task->completed) << c.name;
    for (const auto& event : c.completing) EXPECT_FALSE(task->handle(event, player)) << c.name;
    EXPECT_EQ(board->completed, std::vector<int64_t>{1}) << c.name;
  }
}

TEST_F(BHTaskTest, TheDescriptionIsTheStringsTableTextElseTheConfiguredPattern) {
  BHTask::setDescriptionPatternsForTesting({{"task_fixture_pattern", "Harvest %2$d of %1$s"}});
  EXPECT_EQ(BHTask(1, 5, BHLevel::Tutorial, "task_fixture_pattern").taskDescription(player), "Harvest %2$d of %1$s");
  EXPECT_EQ(BHTask(1, 5, BHLevel::Tutorial, "task_without_any_text").taskDescription(player), "task_without_any_text");
}
