#include <gtest/gtest.h>

#include <functional>

#include "TaskTestSupport.h"
#include "plants/BHAlienWeed.h"
#include "plants/BHBackyardWeed.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHAlienWeedContainer.h"
#include "tasks/classes/BHAccumulateTasks.h"
#include "tasks/classes/BHGrowTasks.h"

using namespace tasks_test;

namespace {

using W = BHWeedType;

BHTaskEvent growTasksHarvest(W strain) { return BHTaskEvent::HarvestWeed{strain, 0}; }
BHTaskEvent water(int64_t spent) { return BHTaskEvent::WaterWeed{W::Bush, 60, spent, spent, 2}; }

struct GrowTasksCase {
  const char* name;
  std::function<std::shared_ptr<BHCountedTask>()> make;
  std::vector<Step> steps;
  int64_t progress;
  bool completed;
};

std::function<std::shared_ptr<BHCountedTask>()> harvesting(std::vector<W> strains, bool inARow, int64_t count) {
  return [=] { return std::make_shared<BHHarvestWeedTask>(1, 5, BHLevel::Tutorial, "k", strains, inARow, count); };
}
std::function<std::shared_ptr<BHCountedTask>()> watering(std::vector<BHWateringBottleType> bottles) {
  return [=] { return std::make_shared<BHWaterByBottleTask>(1, 5, BHLevel::Tutorial, "k", bottles, false, 1); };
}

}  // namespace

class BHGrowTasksTest : public TaskTest {
 protected:
  void setBushes(int bushes) {
    auto& beds = BHProfile::current()->backyardWeedPots();
    for (size_t i = 0; i < beds.size(); ++i) {
      beds[i]->weedState = static_cast<int>(i) < bushes ? BHBackyardWeedState::Bush : BHBackyardWeedState::None;
    }
  }
  void setBoxes(std::vector<int> perPot) {
    auto& pots = BHProfile::user()->alienWeedContainer->alienWeedPots;
    pots.clear();
    for (int boxes : perPot) pots.push_back(std::make_shared<BHAlienWeed>(BHAlienWeed::initWithGarbage(boxes)));
  }
};

TEST_F(BHGrowTasksTest, CountedTasksCountMatchingEvents) {
  using F = BHWeedFertilizerType;
  const auto fertilizing = [] {
    return std::make_shared<BHFertilizeTask>(1, 5, BHLevel::Tutorial, "k", std::vector{W::Sativa},
                                             std::vector{F::Booster}, true, 2);
  };
  const std::vector<GrowTasksCase> cases = {
      {"in a row: another strain starts over",
       harvesting({W::Sativa}, true, 3),
       {{growTasksHarvest(W::Sativa), true},
        {growTasksHarvest(W::Sativa), true},
        {growTasksHarvest(W::Indica), true},
        {growTasksHarvest(W::Sativa), true}},
       1,
       false},
      {"not in a row: another strain is ignored",
       harvesting({W::Sativa}, false, 3),
       {{growTasksHarvest(W::Sativa), true},
        {growTasksHarvest(W::Sativa), true},
        {growTasksHarvest(W::Indica), false},
        {growTasksHarvest(W::Sativa), true}},
       3,
       true},
      {"no strains listed: nothing counts", harvesting({}, false, 1), {{growTasksHarvest(W::Sativa), false}}, 0, false},
      {"fertiliser and strain must both match",
       fertilizing,
       {{BHTaskEvent::FertilizeWeed{F::Hydro, W::Sativa, 0}, false},
        {BHTaskEvent::FertilizeWeed{F::Booster, W::Indica, 0}, false},
        {BHTaskEvent::FertilizeWeed{F::Booster, W::Sativa, 0}, true}},
       1,
       false},
      {"planting is one action whatever the count",
       [] { return std::make_shared<BHPlantWeedTask>(1, 5, BHLevel::Tutorial, "k", std::vector{W::Sativa}, true, 5); },
       {{BHTaskEvent::PlantWeed{W::Indica, 3}, false}, {BHTaskEvent::PlantWeed{W::Sativa, 3}, true}},
       1,
       true},
      {"a big bottle pours 20",
       watering({BHWateringBottleType::Big}),
       {{water(10), false}, {water(40), false}, {water(20), true}},
       1,
       true},
      {"no bottles listed: any watering, alien pots too",
       watering({}),
       {{BHTaskEvent::WaterAlienWeed{BHAlienWeedType::Space, 60, 13, 13, 0}, true}},
       1,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto task = c.make();
    feed(*task, c.steps);
    EXPECT_EQ(task->currentCount, c.progress);
    EXPECT_EQ(task->completed, c.completed);
  }
}

TEST_F(BHGrowTasksTest, BushesAreMeasuredAtEachClientItemPurchase) {
  BHTask::setDescriptionPatternsForTesting({{"task_fixture_bushes", "%2$d of %1$d"}});
  auto task = onBoard(std::make_shared<BHRemoveBackyardBushTask>(1, 50, BHLevel::Tutorial, "task_fixture_bushes", 9));
  const BHTaskEvent purchase = BHTaskEvent::BuyClientItem{BHClient::Bob, 10, 10, BHItem::BushRemove};
  setBushes(2);
  EXPECT_EQ(task->taskDescription(player), "3 of 4");
  EXPECT_FALSE(task->handle(purchase, player));
  EXPECT_EQ(task->currentCount, 3);
  setBushes(1);
  EXPECT_TRUE(task->handle(purchase, player));
  EXPECT_EQ(board->completed, std::vector<int64_t>{1});
}

TEST_F(BHGrowTasksTest, BoxesAreMeasuredAndAMetGoalOutdatesQuietly) {
  const BHTaskEvent purchase = BHTaskEvent::BuyClientItem{BHClient::Bob, 10, 10, BHItem::Barrow};
  const struct {
    std::vector<int> boxes;
    bool done;
    int64_t cleared;
  } cases[] = {{{10, 5}, false, 2}, {{7, 7}, true, 3}, {{20}, false, 0}, {{}, true, 17}};
  for (const auto& c : cases) {
    setBoxes(c.boxes);
    auto measured = onBoard(std::make_shared<BHClearOutBoxesTask>(1, 15, BHLevel::Tutorial, "k", 3));
    EXPECT_EQ(measured->handle(purchase, player), c.done);
    EXPECT_EQ(measured->currentCount, c.cleared);
    auto offered = onBoard(std::make_shared<BHClearOutBoxesTask>(2, 15, BHLevel::Tutorial, "k", 3));
    EXPECT_EQ(offered->isOutdated(player), c.done);
    EXPECT_EQ(offered->completed, c.done);
  }
  // Only the purchases completed tasks; outdating never tells the board.
  EXPECT_EQ(board->completed, (std::vector<int64_t>{1, 1}));
}

TEST_F(BHGrowTasksTest, RoomTasksWaitForTheirRoomsItems) {
  auto alien = std::make_shared<BHPlantAlienWeedTask>(1, 5, BHLevel::Tutorial, "k", std::vector{BHAlienWeedType::Space},
                                                      false, 3);
  BHRemoveBackyardBushTask bushes(2, 50, BHLevel::Tutorial, "k", 4);
  const struct {
    std::set<BHItem> owned;
    bool alienRoom, backyard;
  } cases[] = {{{}, false, false},
               {{BHItem::Key}, true, false},
               {{BHItem::Cutters}, false, false},
               {{BHItem::Cutters, BHItem::Android}, false, true}};
  for (const auto& c : cases) {
    BHProfile::user()->setItems(c.owned);
    EXPECT_EQ(alien->isAvailable(player), c.alienRoom);
    EXPECT_EQ(bushes.isAvailable(player), c.backyard);
  }
}

TEST_F(BHGrowTasksTest, FertilisingOutdatesTenLevelsOnHarvestingNever) {
  BHFertilizeTask fertilize(1, 5, BHLevel::Fertilizers, "k", {W::Bush}, {BHWeedFertilizerType::Booster}, false, 3);
  auto harvestTask = harvesting({W::Bush}, false, 3)();
  const struct {
    BHLevel player;
    bool fertilizeOutdated;
  } cases[] = {
      {BHLevel::Productivity, false}, {BHLevel::Smoothie, false}, {BHLevel::Dae, true}, {BHLevel::Fractal, true}};
  for (const auto& c : cases) {
    BHProfile::user()->setLevel(c.player);
    EXPECT_EQ(fertilize.isOutdated(player), c.fertilizeOutdated) << rawValue(c.player);
    EXPECT_FALSE(harvestTask->isOutdated(player));
  }
}

TEST_F(BHGrowTasksTest, AccumulatingTasksReadTheirOwnStoreOnce) {
  auto cash = onBoard(std::make_shared<BHAccumulateCashTask>(1, 5, BHLevel::Tutorial, "k", 1000));
  auto weed = onBoard(std::make_shared<BHAccumulateWeedTask>(2, 5, BHLevel::Tutorial, "k", 500));
  const struct {
    BHTaskEvent::Accumulate totals;
    bool cashHandled, weedHandled;
  } steps[] = {{{0, 0, 0}, false, false},
               {{999, 0, 0}, false, false},
               {{0, 800, 0}, false, true},
               {{1000, 0, 0}, true, false},
               {{5000, 900, 0}, false, false}};
  for (const auto& step : steps) {
    EXPECT_EQ(cash->handle(step.totals, player), step.cashHandled) << step.totals.cash;
    EXPECT_EQ(weed->handle(step.totals, player), step.weedHandled) << step.totals.weed;
  }
  EXPECT_EQ(board->completed, (std::vector<int64_t>{2, 1}));
}
