#include "tasks/generators/BHWeedRoomTaskGenerators.h"

#include <string>

#include "catalogue/BHPlantEnums.h"
#include "tasks/classes/BHBuyTasks.h"
#include "tasks/classes/BHGrowTasks.h"

namespace {

using W = BHWeedType;

// Each value four times.
template <class T>
std::vector<T> fourTimes(std::initializer_list<T> values) {
  std::vector<T> result;
  for (T value : values) result.insert(result.end(), 4, value);
  return result;
}

std::vector<BHLevel> harvestLevels() {
  std::vector<BHLevel> levels;
  for (int n :
       {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 20, 21, 21, 23, 23, 24, 24, 26, 26}) {
    levels.insert(levels.end(), 4, fromRaw<BHLevel>(n + 4).value_or(BHLevel::Tutorial));
  }
  return levels;
}

struct WeedRoomHarvestKind {
  W strain;
  bool consecutive;
  double multiplier;
  int seedPack;
};

// Kinds 1 to 12; kind 0 takes every strain.
const WeedRoomHarvestKind kWeedRoomHarvestKinds[] = {
    {W::Bush, false, 1.0, 0},       {W::Bush, true, 1.2, 0},       {W::Sativa, false, 1.5, 1},
    {W::Sativa, true, 1.6, 1},      {W::Indica, false, 1.9, 2},    {W::Indica, true, 2.1, 2},
    {W::WhiteWidow, false, 2.5, 3}, {W::WhiteWidow, true, 2.7, 3}, {W::PurpleHaze, false, 2.9, 4},
    {W::PurpleHaze, true, 3.1, 4},  {W::Skunk, false, 3.2, 5},     {W::Skunk, true, 3.5, 5},
};

struct FertilizeKind {
  W strain;
  BHWeedFertilizerType fertilizer;
  double multiplier;
};

// Kinds 1 to 8; kind 0 takes every strain with the booster.
const FertilizeKind kFertilizeKinds[] = {
    {W::Bush, BHWeedFertilizerType::Booster, 1.0},       {W::Sativa, BHWeedFertilizerType::Booster, 1.3},
    {W::Indica, BHWeedFertilizerType::Booster, 1.4},     {W::WhiteWidow, BHWeedFertilizerType::Booster, 1.7},
    {W::PurpleHaze, BHWeedFertilizerType::Booster, 1.8}, {W::WhiteWidow, BHWeedFertilizerType::Hydro, 1.9},
    {W::Skunk, BHWeedFertilizerType::Hydro, 2.4},        {W::Skunk, BHWeedFertilizerType::Nitro, 2.8},
};

}  // namespace

BHLevel seedPackLevel(int n) { return BHBuyShopItemTask::shopLevel("bh2_seeds_" + std::to_string(n)); }

const std::vector<BHWeedType>& weedRoomStrains() {
  static const std::vector<BHWeedType> strains{
      W::Bush, W::Sativa,  W::Indica,    W::WhiteWidow,    W::PurpleHaze,    W::Skunk, W::AlienStrain,
      W::AK47, W::Amnesia, W::MangoKush, W::VipIndigoFire, W::VipMidasTouch, W::XMas};
  return strains;
}

// ---- harvesting ----

BHGrowWeedTaskGenerator::BHGrowWeedTaskGenerator()
    : BHBaseTaskGenerator(
          1,
          {{.masks = {2,    2,    9,    36,    91,    82,    172,   153,   258,   820,   1993,  1030,  864,   3204,
                      8027, 6244, 8081, 14916, 31913, 32688, 31597, 29842, 31012, 29257, 25746, 26916, 25161, 17554},
            .copies = 4,
            .shuffled = true}},
          0x1FFF),
      levelsForSlices(harvestLevels()),
      xpSlices(fourTimes<double>({45, 75, 120, 150, 270, 315, 390, 540, 780, 1080})) {}

const std::vector<int64_t>& BHGrowWeedTaskGenerator::harvestCounts() {
  static const std::vector<int64_t> counts = fourTimes<int64_t>({15, 30, 45, 60, 90, 120, 150, 210, 300, 420});
  return counts;
}

std::shared_ptr<BHTask> BHGrowWeedTaskGenerator::taskForKind(int kind, size_t slice, int64_t taskId, int occurrence,
                                                             const BHTaskPlayer&) {
  if (kind < 0 || kind > 12) return nullptr;
  const int64_t count = heldEntry(harvestCounts(), occurrence);
  const double xp = heldEntry(xpSlices, occurrence);
  if (kind == 0) {
    return std::make_shared<BHHarvestWeedTask>(taskId, roundedToFives(xp), levelsForSlices[slice],
                                               "task_harvest_any_description_pattern", weedRoomStrains(), false, count);
  }
  const auto& row = kWeedRoomHarvestKinds[kind - 1];
  return std::make_shared<BHHarvestWeedTask>(
      taskId, roundedToFives(xp, row.multiplier), seedPackLevel(row.seedPack),
      row.consecutive ? "task_harvest_consecutively_description_pattern" : "task_harvest_description_pattern",
      std::vector<BHWeedType>{row.strain}, row.consecutive, count);
}

// ---- fertilising ----

BHFertilizeTaskGenerator::BHFertilizeTaskGenerator()
    : BHBaseTaskGenerator(4, {{.masks = {2,   12,  46,    26,    48,    20,    1,     224,   192,   192,
                                         340, 682, 21845, 28160, 32520, 32034, 14976, 32512, 32767, 32767}}},
                          0x1FF),
      levelsForSlices(levelsOfRaw({9, 10, 11, 12, 13, 14, 15, 16, 16, 17, 18, 19, 20, 21, 21, 21, 21, 21, 21, 21})),
      xpSlices{35, 65, 100, 160, 215, 380, 570},
      countsSimple{7, 15, 25, 40, 55, 100, 150},
      countsAll{40, 55, 100, 150} {}

std::shared_ptr<BHTask> BHFertilizeTaskGenerator::taskForKind(int kind, size_t slice, int64_t taskId, int occurrence,
                                                              const BHTaskPlayer&) {
  if (kind < 0 || kind > 8) return nullptr;
  const char* key = "task_fertilize_description_pattern";
  if (kind == 0) {
    // Feeding every strain starts at the fourth experience value.
    return std::make_shared<BHFertilizeTask>(
        taskId, roundedToFives(heldEntry(xpSlices, occurrence + 3)), levelsForSlices[slice], key, weedRoomStrains(),
        std::vector<BHWeedFertilizerType>{BHWeedFertilizerType::Booster}, false, heldEntry(countsAll, occurrence));
  }
  const auto& row = kFertilizeKinds[kind - 1];
  return std::make_shared<BHFertilizeTask>(taskId, roundedToFives(heldEntry(xpSlices, occurrence), row.multiplier),
                                           levelsForSlices[slice], key, std::vector<BHWeedType>{row.strain},
                                           std::vector<BHWeedFertilizerType>{row.fertilizer}, false,
                                           heldEntry(countsSimple, occurrence));
}
