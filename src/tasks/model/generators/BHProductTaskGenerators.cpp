#include "tasks/generators/BHProductTaskGenerators.h"

#include <algorithm>

#include "tasks/classes/BHBuyTasks.h"
#include "tasks/classes/BHSellTasks.h"

namespace {

using E = BHEdible;

struct Product {
  BHEdible edible;
  BHLevel level;
  int64_t factor;  // units per occurrence, for the make and space-sale kinds
};

// Kinds 4 × i to 4 × i + 3 sell product i, to humans, males, females and aliens.
const Product kSold[] = {{E::blunt, BHLevel::grinder, 1},       {E::rosin, BHLevel::press, 2},
                         {E::spacecake, BHLevel::oven, 3},      {E::wax, BHLevel::waxMaker, 4},
                         {E::tincture, BHLevel::distillery, 5}, {E::chocolate, BHLevel::chocoMaker, 6}};

const Product kMade[] = {
    {E::blunt, BHLevel::grinder, 1},          {E::rosin, BHLevel::press, 5},
    {E::spacecake, BHLevel::oven, 9},         {E::wax, BHLevel::waxMaker, 3},
    {E::tincture, BHLevel::distillery, 4},    {E::crystal, BHLevel::crystallizer, 10},
    {E::jelloshot, BHLevel::jellofreezer, 6}, {E::alienblunt, BHLevel::aliengrinder, 1},
    {E::stardust, BHLevel::crusher, 5},       {E::goo, BHLevel::vacuumizer, 4},
};

const Product kSpaceSold[] = {{E::jelloshot, BHLevel::jellofreezer, 6},
                              {E::alienblunt, BHLevel::aliengrinder, 1},
                              {E::stardust, BHLevel::crusher, 5},
                              {E::goo, BHLevel::vacuumizer, 4},
                              {E::bigbangcocktail, BHLevel::shaker, 3}};

constexpr BHClientGroup kProductGroups[] = {BHClientGroup::Humans, BHClientGroup::Males, BHClientGroup::Females,
                                            BHClientGroup::Aliens};

constexpr const char* kSellKey = "task_sell_edible_clients_description_pattern";

int64_t growingXp(int occurrence) { return 10 * std::max(1, occurrence); }

}  // namespace

// ---- selling edibles and extracts ----

BHSellEdibleExtractTaskGenerator::BHSellEdibleExtractTaskGenerator()
    : BHBaseTaskGenerator(
          7, {{.masks = {0xF, 0xFF, 0xFFF, 0xFF00, 0xFF0000, 0xF00000, 0xFFFFFF}, .copies = 23, .shuffled = true}},
          0xFFFFFF) {}

const std::vector<int64_t>& BHSellEdibleExtractTaskGenerator::saleCounts() {
  static const std::vector<int64_t> counts = [] {
    std::vector<int64_t> list;
    for (int64_t v : {10, 15, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100, 105, 110, 115}) {
      list.insert(list.end(), 2, v);
    }
    return list;
  }();
  return counts;
}

std::shared_ptr<BHTask> BHSellEdibleExtractTaskGenerator::taskForKind(int kind, size_t, int64_t taskId, int occurrence,
                                                                      const BHTaskPlayer&) {
  if (kind < 0 || kind > 23) return nullptr;
  const auto& product = kSold[kind / 4];
  const int64_t count = heldEntry(saleCounts(), occurrence);
  const int64_t xp = kind < 4 ? roundedToFives(static_cast<double>(count)) : product.factor * count;
  return std::make_shared<BHSellEdibleExtractTask>(
      taskId, xp, product.level, kSellKey, BHClientGroupParameters{kProductGroups[kind % 4], false, false, count},
      std::vector<BHEdible>{product.edible});
}

// ---- making ----

BHMakeEdibleExtractTaskGenerator::BHMakeEdibleExtractTaskGenerator()
    : BHBaseTaskGenerator(8,
                          {{.masks = {1, 3, 6, 12, 24, 31, 31, 31}, .copies = 23, .shuffled = true},
                           {.masks = {64, 96, 192, 384, 768, 992, 992, 992, 992, 992}, .copies = 23, .shuffled = true}},
                          0x3FF) {}

std::shared_ptr<BHTask> BHMakeEdibleExtractTaskGenerator::taskForKind(int kind, size_t, int64_t taskId, int occurrence,
                                                                      const BHTaskPlayer&) {
  if (kind < 0 || kind > 9) return nullptr;
  const auto& product = kMade[kind];
  return std::make_shared<BHMakeEdibleExtractTask>(
      taskId, growingXp(occurrence), product.level, "task_make_edible_extract_description_pattern",
      product.factor * (occurrence + 1), std::vector<BHEdible>{product.edible});
}

// ---- selling space products ----

BHSellSpaceProductSpaceGenerator::BHSellSpaceProductSpaceGenerator()
    : BHBaseTaskGenerator(9, {{.masks = {1, 2, 4, 8, 16}, .copies = 23, .shuffled = true}}, 0x1F) {}

std::shared_ptr<BHTask> BHSellSpaceProductSpaceGenerator::taskForKind(int kind, size_t, int64_t taskId, int occurrence,
                                                                      const BHTaskPlayer&) {
  if (kind < 0 || kind > 4) return nullptr;
  const auto& product = kSpaceSold[kind];
  return std::make_shared<BHSellEdibleExtractTask>(
      taskId, growingXp(occurrence), product.level, kSellKey,
      BHClientGroupParameters{BHClientGroup::Aliens, false, false, product.factor * (occurrence + 1)},
      std::vector<BHEdible>{product.edible});
}
