#include <gtest/gtest.h>

#include <functional>

#include "TaskTestSupport.h"
#include "profile/BHProfile.h"
#include "tasks/classes/BHBuyTasks.h"
#include "tasks/classes/BHGrowTasks.h"
#include "tasks/classes/BHSellTasks.h"
#include "tasks/classes/BHSmokeTasks.h"
#include "tasks/generators/BHClientTaskGenerators.h"
#include "tasks/generators/BHOuterRoomTaskGenerators.h"
#include "tasks/generators/BHProductTaskGenerators.h"
#include "tasks/generators/BHWeedRoomTaskGenerators.h"

using namespace tasks_test;

namespace {

using Make = std::function<std::unique_ptr<BHBaseTaskGenerator>()>;

template <class Generator>
Make generator() {
  return [] { return std::make_unique<Generator>(); };
}

// The slice in which a kind comes for the (occurrence + 1)-th time, or none.
std::optional<size_t> sliceOf(const BHBaseTaskGenerator& generator, int kind, int occurrence) {
  const auto& table = generator.tasksForSlices();
  for (size_t slice = 0; slice < table.size(); ++slice) {
    if ((table[slice] >> kind & 1u) && occurrence-- == 0) return slice;
  }
  return std::nullopt;
}

// The goal a task asks for; -1 for a purchase, which has none.
int64_t goalOf(const BHTask& task) {
  if (auto* client = dynamic_cast<const BHClientTask*>(&task)) return client->count;
  if (auto* harvest = dynamic_cast<const BHHarvestWeedTask*>(&task)) return harvest->count;
  if (auto* backyard = dynamic_cast<const BHHarvestBackyardWeedTask*>(&task)) return backyard->count;
  if (auto* plant = dynamic_cast<const BHPlantAlienWeedTask*>(&task)) return plant->count;
  if (auto* fertilize = dynamic_cast<const BHFertilizeTask*>(&task)) return fertilize->count;
  if (auto* make = dynamic_cast<const BHMakeEdibleExtractTask*>(&task)) return make->count;
  if (auto* measured = dynamic_cast<const BHMeasuredTask*>(&task)) return measured->count;
  return -1;
}

}  // namespace

class BHGeneratorFactoriesTest : public TaskTest {};

TEST_F(BHGeneratorFactoriesTest, EachKindGrowsWithItsOccurrence) {
  const BHLevel seeds0 = seedPackLevel(0);
  const struct {
    const char* name;
    Make make;
    int kind, occurrence;
    int64_t goal, xp;
    std::optional<BHLevel> level;
    std::string key;
  } cases[] = {
      {"harvest bush in a row", generator<BHGrowWeedTaskGenerator>(), 2, 0, 15, 55, seeds0,
       "task_harvest_consecutively_description_pattern"},
      {"harvest any, fifth time", generator<BHGrowWeedTaskGenerator>(), 0, 4, 30, 75, std::nullopt,
       "task_harvest_any_description_pattern"},
      {"fertilise all, first", generator<BHFertilizeTaskGenerator>(), 0, 0, 40, 160, BHLevel::Android,
       "task_fertilize_description_pattern"},
      {"fertilise all, fourth", generator<BHFertilizeTaskGenerator>(), 0, 3, 150, 570, BHLevel::Translator,
       "task_fertilize_description_pattern"},
      {"fertilise skunk with nitro", generator<BHFertilizeTaskGenerator>(), 8, 0, 7, 100, std::nullopt,
       "task_fertilize_description_pattern"},
      {"fertilise bush first", generator<BHFertilizeTaskGenerator>(), 1, 0, 7, 35, BHLevel::Fertilizers,
       "task_fertilize_description_pattern"},
      {"alien key", generator<BHGrowAlienWeedTaskGenerator>(), 0, 0, -1, 50, BHLevel::Locker, "task_buy_key"},
      {"alien boxes first", generator<BHGrowAlienWeedTaskGenerator>(), 1, 0, 3, 15, BHLevel::Locker,
       "task_clear_boxes"},
      {"alien boxes again", generator<BHGrowAlienWeedTaskGenerator>(), 1, 1, 17, 85, BHLevel::Locker,
       "task_clear_all_boxes"},
      {"plant any alien, first", generator<BHGrowAlienWeedTaskGenerator>(), 2, 0, 5, 25, BHLevel::Share,
       "task_plant_any_description_pattern"},
      {"plant any alien, fifth", generator<BHGrowAlienWeedTaskGenerator>(), 2, 4, 150, 500, std::nullopt,
       "task_plant_any_description_pattern"},
      {"intergalactic in a row, fourth", generator<BHGrowAlienWeedTaskGenerator>(), 8, 3, 150, 255, std::nullopt,
       "task_plant_consecutively_description_pattern"},
      {"backyard bushes", generator<BHGrowBackyardWeedTaskGenerator>(), 0, 0, 4, 50, BHLevel::Cutters,
       "task_remove_backyard_bush"},
      {"og kush in a row, third", generator<BHGrowBackyardWeedTaskGenerator>(), 3, 2, 15, 125, std::nullopt,
       "task_harvest_consecutively_description_pattern"},
      {"sell to humans", generator<BHSellClientsTaskGenerator>(), 0, 0, 5, 10, BHLevel::Shop,
       "task_sell_times_description_pattern"},
      {"sell to females", generator<BHSellClientsTaskGenerator>(), 2, 0, 5, 10, BHLevel::Shop,
       "task_sell_times_description_pattern"},
      {"units to humans", generator<BHSellClientsTaskGenerator>(), 8, 0, 30, 10, BHLevel::Shop,
       "task_sell_weed_count_description_pattern"},
      {"units to females", generator<BHSellClientsTaskGenerator>(), 10, 0, 30, 15, BHLevel::Shop,
       "task_sell_weed_count_description_pattern"},
      {"human clients", generator<BHSellClientsTaskGenerator>(), 12, 0, 6, 15, BHLevel::Shop,
       "task_sell_weed_clients_description_pattern"},
      {"female clients, half", generator<BHSellClientsTaskGenerator>(), 14, 0, 3, 15, BHLevel::Shop,
       "task_sell_weed_clients_description_pattern"},
      {"humans in a row", generator<BHSellClientsTaskGenerator>(), 4, 0, 5, 15, std::nullopt,
       "task_sell_times_consecutive_description_pattern"},
      {"alien clients, fifth", generator<BHSellClientsTaskGenerator>(), 15, 4, 7, 90, std::nullopt,
       "task_sell_alien_weed_clients_description_pattern"},
      {"joints", generator<BHSmokeClientsTaskGenerator>(), 0, 0, 6, 10, BHLevel::Shop,
       "task_joint_times_description_pattern"},
      {"buy the bong", generator<BHSmokeClientsTaskGenerator>(), 20, 0, -1, 100, BHLevel::Bong, "task_buy_bong"},
      {"mixed with males, second", generator<BHSmokeClientsTaskGenerator>(), 9, 1, 5, 75, std::nullopt,
       "task_mix_smoke_joint_bong_description_pattern"},
      {"bong with male clients", generator<BHSmokeClientsTaskGenerator>(), 18, 0, 3, 35, std::nullopt,
       "task_bong_different_description_pattern"},
      {"rosin to females", generator<BHSellEdibleExtractTaskGenerator>(), 6, 0, 10, 20, BHLevel::press,
       "task_sell_edible_clients_description_pattern"},
      {"chocolate to aliens, sixth", generator<BHSellEdibleExtractTaskGenerator>(), 23, 5, 25, 150, BHLevel::chocoMaker,
       "task_sell_edible_clients_description_pattern"},
      {"rosin past the sale list", generator<BHSellEdibleExtractTaskGenerator>(), 4, 60, 115, 230, BHLevel::press,
       "task_sell_edible_clients_description_pattern"},
      {"blunts, last occurrence", generator<BHSellEdibleExtractTaskGenerator>(), 0, 91, 115, 115, BHLevel::grinder,
       "task_sell_edible_clients_description_pattern"},
      {"make spacecake", generator<BHMakeEdibleExtractTaskGenerator>(), 2, 0, 9, 10, BHLevel::oven,
       "task_make_edible_extract_description_pattern"},
      {"make spacecake, second", generator<BHMakeEdibleExtractTaskGenerator>(), 2, 1, 18, 10, BHLevel::oven,
       "task_make_edible_extract_description_pattern"},
      {"make spacecake, fifth", generator<BHMakeEdibleExtractTaskGenerator>(), 2, 4, 45, 40, BHLevel::oven,
       "task_make_edible_extract_description_pattern"},
      {"jelloshots to aliens, third", generator<BHSellSpaceProductSpaceGenerator>(), 0, 2, 18, 20,
       BHLevel::jellofreezer, "task_sell_edible_clients_description_pattern"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto g = c.make();
    auto slice = sliceOf(*g, c.kind, c.occurrence);
    ASSERT_TRUE(slice);
    auto task = g->makeTask(c.kind, *slice, player);
    ASSERT_TRUE(task);
    EXPECT_EQ(goalOf(*task), c.goal);
    EXPECT_EQ(task->xp, c.xp);
    if (c.level) {
      EXPECT_EQ(task->level, *c.level);
    }
    EXPECT_EQ(task->descriptionPatternKey, c.key);
    EXPECT_FALSE(task->completed);
  }
}

TEST_F(BHGeneratorFactoriesTest, ClientKindsCarryTheirGroupAndRow) {
  const struct {
    Make make;
    int kind;
    BHClientGroup group;
    bool inARow;
  } cases[] = {{generator<BHSellClientsTaskGenerator>(), 4, BHClientGroup::Humans, true},
               {generator<BHSellClientsTaskGenerator>(), 11, BHClientGroup::Aliens, false},
               {generator<BHSmokeClientsTaskGenerator>(), 13, BHClientGroup::Females, true},
               {generator<BHSellEdibleExtractTaskGenerator>(), 6, BHClientGroup::Females, false},
               {generator<BHSellSpaceProductSpaceGenerator>(), 4, BHClientGroup::Aliens, false}};
  for (const auto& c : cases) {
    auto g = c.make();
    auto task = g->makeTask(c.kind, *sliceOf(*g, c.kind, 0), player);
    auto* client = dynamic_cast<BHClientTask*>(task.get());
    ASSERT_TRUE(client) << c.kind;
    EXPECT_EQ(client->clientGroup, c.group) << c.kind;
    EXPECT_EQ(client->consecutiveToGroup, c.inARow) << c.kind;
    EXPECT_EQ(client->onlyToGroup, c.inARow) << c.kind;
  }
  BHSmokeClientsTaskGenerator smoke;
  auto mixed = std::dynamic_pointer_cast<BHMixSmokeTask>(smoke.makeTask(9, *sliceOf(smoke, 9, 0), player));
  ASSERT_TRUE(mixed);
  EXPECT_EQ(mixed->smokeTypes, (std::set{BHClientAction::Joint, BHClientAction::Bong}));
}

TEST_F(BHGeneratorFactoriesTest, SlicesAndLevelsFollowEachGeneratorsTables) {
  BHGrowWeedTaskGenerator harvest;
  auto slice = *sliceOf(harvest, 0, 4);
  EXPECT_EQ(harvest.makeTask(0, slice, player)->level, harvest.levelsForSlices[slice]);
  EXPECT_FALSE(harvest.makeTask(13, *sliceOf(harvest, 13, 0), player));

  BHMakeEdibleExtractTaskGenerator make;
  const auto& table = make.tasksForSlices();
  ASSERT_EQ(table.size(), 414u);
  EXPECT_TRUE(std::all_of(table.begin(), table.begin() + 184, [](uint32_t mask) { return mask < 32; }));
  EXPECT_TRUE(std::all_of(table.begin() + 184, table.end(), [](uint32_t mask) { return mask >= 64; }));

  BHGrowBackyardWeedTaskGenerator backyard;
  const size_t single = *sliceOf(backyard, 4, 0);
  const struct {
    BHLevel player;
    BHBackyardWeedType strain;
  } strains[] = {{BHLevel::Sprinkler, BHBackyardWeedType::OgKush}, {BHLevel::openRV, BHBackyardWeedType::MiauThai}};
  for (const auto& c : strains) {
    BHProfile::user()->setLevel(c.player);
    auto task = std::dynamic_pointer_cast<BHHarvestBackyardWeedTask>(backyard.makeTask(4, single, player));
    ASSERT_TRUE(task);
    EXPECT_EQ(task->weedTypes, std::vector{c.strain});
  }
}
