#include <gtest/gtest.h>

#include <algorithm>

#include "TaskTestSupport.h"
#include "platform/core/Json.h"
#include "platform/core/Random.h"
#include "tasks/classes/BHSellTasks.h"
#include "tasks/generators/BHClientTaskGenerators.h"
#include "tasks/generators/BHOuterRoomTaskGenerators.h"
#include "tasks/generators/BHProductTaskGenerators.h"
#include "tasks/generators/BHWeedRoomTaskGenerators.h"

using namespace tasks_test;

namespace {

// The selling generator's table is fixed: slice 0 holds the kinds 0, 2, 8, 10, 12 and 14, slice 1 the kinds 1,
// 2, 6, 9, 13 and 14; it has 22 slices.
std::unique_ptr<BHSellClientsTaskGenerator> sellingAt3000() {
  auto generator = std::make_unique<BHSellClientsTaskGenerator>();
  generator->idOffset = 3000;
  return generator;
}

plat::Json taskGeneratorJson(const std::string& text) { return *plat::json::parse(text); }

}  // namespace

class BHTaskGeneratorTest : public TaskTest {};

TEST_F(BHTaskGeneratorTest, IdsNumberTheKindsOfEachSliceInBitOrder) {
  auto generator = sellingAt3000();
  const struct {
    int kind;
    size_t slice;
    int64_t id;
  } cases[] = {{0, 0, 3000}, {2, 0, 3001}, {8, 0, 3002}, {10, 0, 3003}, {12, 0, 3004}, {14, 0, 3005},
               {1, 1, 3006}, {2, 1, 3007}, {6, 1, 3008}, {9, 1, 3009},  {13, 1, 3010}, {14, 1, 3011}};
  for (const auto& c : cases) {
    auto task = generator->makeTask(c.kind, c.slice, player);
    ASSERT_TRUE(task) << c.kind;
    EXPECT_EQ(task->id, c.id) << c.kind;
  }
  EXPECT_FALSE(generator->makeTask(1, 0, player));

  auto rebuilt = generator->task(5, player);
  ASSERT_TRUE(rebuilt);
  EXPECT_EQ(rebuilt->id, 3005);
  auto* clients = dynamic_cast<BHSellClientsTask*>(rebuilt.get());
  ASSERT_TRUE(clients);
  EXPECT_EQ(clients->clientGroup, BHClientGroup::Females);
  EXPECT_FALSE(rebuilt->completed);
}

TEST_F(BHTaskGeneratorTest, ASliceEndsWhenEveryKindOfItIsCompleted) {
  auto generator = sellingAt3000();
  EXPECT_EQ(generator->currentSliceStartId(), 3000);
  for (int64_t id : {3004, 3000, 3005, 3002, 3001}) {
    EXPECT_TRUE(generator->taskCompleted(id));
    EXPECT_EQ(generator->currentSlice(), 0u);
  }
  EXPECT_TRUE(generator->taskCompleted(3003));
  EXPECT_EQ(generator->currentSlice(), 1u);
  EXPECT_EQ(generator->currentSliceStatus(), 0u);
  EXPECT_EQ(generator->currentSliceStartId(), 3006);
  EXPECT_FALSE(generator->taskCompleted(3002));
  EXPECT_FALSE(generator->taskCompleted(3012));

  auto finished = generator->task(2, player);
  ASSERT_TRUE(finished);
  EXPECT_TRUE(finished->completed);
}

TEST_F(BHTaskGeneratorTest, NextTaskOffersOnlyOpenKindsOfTheCurrentSlice) {
  auto generator = sellingAt3000();
  generator->taskCompleted(3000);
  generator->taskCompleted(3001);
  const std::vector<int64_t> open{3002, 3003, 3004, 3005};
  std::set<int64_t> offered;
  for (int draw = 0; draw < 40; ++draw) {
    auto task = generator->nextTask(player);
    ASSERT_TRUE(task);
    offered.insert(task->id);
  }
  EXPECT_EQ(offered, std::set<int64_t>(open.begin(), open.end()));
  EXPECT_EQ(generator->currentSlice(), 0u);

  generator->restore(R"({"s":22})");
  const auto state = generator->state();
  EXPECT_FALSE(generator->nextTask(player));
  EXPECT_FALSE(generator->taskCompleted(3000));
  EXPECT_EQ(generator->state(), state);
}

TEST_F(BHTaskGeneratorTest, RestoreReadsTheLongKeysFirstAndHoldsTheSliceToTheTable) {
  // Slice 0 holds the kinds 0, 2, 8, 10, 12 and 14, slice 2 the kinds 0, 4, 8, 9, 10 and 13, slice 3 the kinds 1, 2,
  // 5, 6, 8, 9, 13 and 14: a status keeps only its slice's kinds.
  const std::string oversize = R"({"s":3,"ss":6)" + std::string(5000, ' ') + "}";
  const struct {
    std::string text;
    size_t slice;
    uint32_t status;
  } cases[] = {{R"({"s":3,"ss":6})", 3, 6},
               {R"({"s":3,"ss":5})", 3, 4},
               {R"({"currentSlice":2,"s":7,"currentSliceStatus":"1","ss":17})", 2, 17},
               {R"({"s":"3","ss":6})", 0, 4},
               {R"({"s":true})", 0, 0},
               {"{}", 0, 0},
               {"[3]", 0, 0},
               {"not json", 0, 0},
               {R"({"s":-1,"ss":6})", 0, 4},
               {R"({"s":1000000000,"ss":6})", 22, 0},
               {oversize, 0, 0}};
  for (const auto& c : cases) {
    auto generator = sellingAt3000();
    generator->restore(R"({"s":5,"ss":1})");
    generator->restore(c.text);
    EXPECT_EQ(generator->currentSlice(), c.slice) << c.text.substr(0, 60);
    EXPECT_EQ(generator->currentSliceStatus(), c.status) << c.text.substr(0, 60);
  }
  auto generator = sellingAt3000();
  generator->restore(R"({"s":3,"ss":6})");
  EXPECT_EQ(taskGeneratorJson(generator->state()), taskGeneratorJson(R"({"s":3,"ss":6})"));
  EXPECT_EQ(generator->currentSliceStartId(), 3000 + generator->sliceIdOffset()[3]);
}

TEST_F(BHTaskGeneratorTest, AShuffledTableKeepsItsOrderAcrossARestart) {
  BHGrowWeedTaskGenerator before;
  const auto table = before.tasksForSlices();
  const auto state = before.state();
  ASSERT_TRUE(taskGeneratorJson(state).contains("sd"));

  plat::Random::install(std::make_shared<plat::Pcg32>(987654321));
  BHGrowWeedTaskGenerator after;
  ASSERT_NE(after.tasksForSlices(), table);
  after.restore(state);
  EXPECT_EQ(after.tasksForSlices(), table);
  EXPECT_EQ(after.sliceIdOffset(), before.sliceIdOffset());

  // An older state without a seed keeps the order drawn now and writes that order's seed from then on.
  BHGrowWeedTaskGenerator older;
  const auto olderTable = older.tasksForSlices();
  older.restore(R"({"s":1,"ss":0})");
  EXPECT_EQ(older.tasksForSlices(), olderTable);
  EXPECT_EQ(taskGeneratorJson(older.state())["sd"], *older.seed());
  EXPECT_FALSE(BHSellClientsTaskGenerator().seed());
}

TEST_F(BHTaskGeneratorTest, ANumberPastTheLastSliceRebuildsNothing) {
  auto generator = sellingAt3000();
  const int64_t total = generator->sliceIdOffset().back();
  ASSERT_TRUE(generator->task(total - 1, player));
  EXPECT_FALSE(generator->task(total, player));
  EXPECT_FALSE(generator->task(-1, player));
}

// Kinds that no factory builds never come up, so a slice holding them ends with its other kinds.
TEST_F(BHTaskGeneratorTest, KindsThatAreNotBuiltNeverStallAGenerator) {
  BHFertilizeTaskGenerator fertilize;
  fertilize.restore(R"({"s":11})");
  for (int kind : {1, 3, 5, 7}) fertilize.taskCompleted(fertilize.makeTask(kind, 11, player)->id);
  EXPECT_EQ(fertilize.currentSlice(), 12u);

  BHGrowAlienWeedTaskGenerator alien;
  alien.restore(R"({"s":10})");
  alien.taskCompleted(alien.makeTask(7, 10, player)->id);
  EXPECT_EQ(alien.currentSlice(), 11u);

  std::vector<std::unique_ptr<BHBaseTaskGenerator>> shuffled;
  shuffled.push_back(std::make_unique<BHGrowWeedTaskGenerator>());
  shuffled.push_back(std::make_unique<BHGrowBackyardWeedTaskGenerator>());
  for (const auto& generator : shuffled) {
    int dealt = 0;
    while (auto task = generator->nextTask(player)) {
      EXPECT_TRUE(generator->taskCompleted(task->id));
      ASSERT_LT(++dealt, 2000);
    }
    EXPECT_EQ(generator->currentSlice(), generator->tasksForSlices().size());
  }
}
