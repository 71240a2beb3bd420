#include "tasks/generators/BHOuterRoomTaskGenerators.h"

#include "catalogue/BHPlantEnums.h"
#include "tasks/classes/BHBuyTasks.h"
#include "tasks/classes/BHGrowTasks.h"

namespace {

const std::vector<uint32_t> kMasks{1,   2,    4,    2,    8,    16,    40,    336,   164,   320,   1152,
                                   512, 5120, 2560, 4096, 8192, 16388, 10240, 16384, 13612, 19156, 13608};

using AlienKind = BHAlienWeedType;
using B = BHBackyardWeedType;

// Counts by occurrence.
const std::vector<int64_t> kFive{5, 30, 50, 100, 150};
const std::vector<int64_t> kFour{10, 22, 50, 150};
const std::vector<int64_t> kThree{15, 30, 100};
const std::vector<int64_t> kBackyardCounts{5, 10, 15, 20, 30, 40, 50, 70, 100, 140};

struct PlantKind {
  AlienKind strain;
  bool consecutive;
  const std::vector<int64_t>* counts;
  double multiplier;
};

// Kinds 3 to 8; kind 2 plants any alien strain.
const PlantKind kPlantKinds[] = {
    {AlienKind::Space, false, &kFour, 1.0},          {AlienKind::Space, true, &kThree, 1.0},
    {AlienKind::Alien, false, &kFour, 1.25},         {AlienKind::Alien, true, &kThree, 1.25},
    {AlienKind::Intergalactic, false, &kThree, 1.7}, {AlienKind::Intergalactic, true, &kFour, 1.7},
};

struct OuterRoomHarvestKind {
  B strain;
  bool consecutive;
  double multiplier;
};

// Kinds 2 to 5; kind 1 harvests any backyard strain.
const OuterRoomHarvestKind kOuterRoomHarvestKinds[] = {
    {B::OgKush, false, 1.0}, {B::OgKush, true, 1.25}, {B::MiauThai, false, 1.7}, {B::MiauThai, true, 2.1}};

}  // namespace

// ---- alien room ----

BHGrowAlienWeedTaskGenerator::BHGrowAlienWeedTaskGenerator()
    : BHBaseTaskGenerator(5, {{.masks = kMasks}}, 0x1FF),
      levelsForSlices(levelsOfRaw({6, 6, 6, 6, 8, 9, 11, 13, 14, 15, 15, 16, 17, 18, 19, 20, 20, 21, 21, 21, 23, 25})),
      xpSlices{50, 75, 100, 150, 250, 350, 500},
      xpSlicesAll{25, 150, 250, 350, 500} {}

std::shared_ptr<BHTask> BHGrowAlienWeedTaskGenerator::taskForKind(int kind, size_t slice, int64_t taskId,
                                                                  int occurrence, const BHTaskPlayer&) {
  if (kind < 0 || kind > 8) return nullptr;
  if (kind == 0) return std::make_shared<BHBuyClientItemTask>(taskId, 50, BHItem::Key, "task_buy_key");
  if (kind == 1) {
    const BHLevel level = BHBuyClientItemTask::offerLevel(BHItem::Key);
    if (occurrence == 0) return std::make_shared<BHClearOutBoxesTask>(taskId, 15, level, "task_clear_boxes", 3);
    return std::make_shared<BHClearOutBoxesTask>(taskId, 85, level, "task_clear_all_boxes", 17);
  }
  if (kind == 2) {
    return std::make_shared<BHPlantAlienWeedTask>(
        taskId, roundedToFives(heldEntry(xpSlicesAll, occurrence)), levelsForSlices[slice],
        "task_plant_any_description_pattern",
        std::vector<BHAlienWeedType>{AlienKind::Space, AlienKind::Alien, AlienKind::Intergalactic,
                                     AlienKind::AlienSkunk, AlienKind::VipAlien},
        false, heldEntry(kFive, occurrence));
  }
  const auto& row = kPlantKinds[kind - 3];
  return std::make_shared<BHPlantAlienWeedTask>(
      taskId, roundedToFives(heldEntry(xpSlices, occurrence), row.multiplier), levelsForSlices[slice],
      row.consecutive ? "task_plant_consecutively_description_pattern" : "task_plant_description_pattern",
      std::vector<BHAlienWeedType>{row.strain}, row.consecutive, heldEntry(*row.counts, occurrence));
}

// ---- backyard ----

BHGrowBackyardWeedTaskGenerator::BHGrowBackyardWeedTaskGenerator()
    : BHBaseTaskGenerator(6, {{.masks = kMasks, .shuffled = true}}, 0x3F),
      levelsForSlices(
          levelsOfRaw({8, 8, 8, 8, 10, 11, 13, 15, 16, 17, 17, 18, 19, 20, 21, 23, 23, 24, 24, 25, 25, 26})),
      xpSlices{50, 75, 100, 150, 250, 350, 500} {}

std::shared_ptr<BHTask> BHGrowBackyardWeedTaskGenerator::taskForKind(int kind, size_t slice, int64_t taskId,
                                                                     int occurrence, const BHTaskPlayer& player) {
  if (kind < 0 || kind > 5) return nullptr;
  if (kind == 0) {
    return std::make_shared<BHRemoveBackyardBushTask>(taskId, 50, BHBuyClientItemTask::offerLevel(BHItem::Cutters),
                                                      "task_remove_backyard_bush", 4);
  }
  const int64_t count = heldEntry(kBackyardCounts, occurrence);
  const double xp = heldEntry(xpSlices, occurrence);
  if (kind == 1) {
    return std::make_shared<BHHarvestBackyardWeedTask>(
        taskId, roundedToFives(xp), levelsForSlices[slice], "task_harvest_any_outdoor_description_pattern",
        std::vector<BHBackyardWeedType>{B::OgKush, B::MiauThai, B::PassionFashion, B::RazerBlade, B::PurpleGrunge},
        false, count);
  }
  const auto& row = kOuterRoomHarvestKinds[kind - 2];
  // Until the player passes the sprinkler level, the single MiauThai harvest asks for OgKush instead.
  const B strain = kind == 4 && rawValue(player.level()) <= rawValue(BHLevel::Sprinkler) ? B::OgKush : row.strain;
  return std::make_shared<BHHarvestBackyardWeedTask>(
      taskId, roundedToFives(xp, row.multiplier), levelsForSlices[slice],
      row.consecutive ? "task_harvest_consecutively_description_pattern" : "task_harvest_description_pattern",
      std::vector<BHBackyardWeedType>{strain}, row.consecutive, count);
}
