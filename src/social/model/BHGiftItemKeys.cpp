#include "social/BHGiftItemKeys.h"

#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/BHEdible.h"
#include "catalogue/BHIngredient.h"
#include "catalogue/BHPlantEnums.h"
#include "catalogue/BHVinyl.h"

namespace {

// (item key, wire key), one row per key that has a wire form. The positions in the fertiliser and alien strain
// lists are part of the wire, so those lists keep their order.
const std::vector<std::pair<std::string, std::string>>& rows() {
  static const auto table = [] {
    std::vector<std::pair<std::string, std::string>> made;
    auto same = [&made](std::string_view key) { made.emplace_back(key, key); };
    for (auto type : allTypes<BHWeedType>()) made.emplace_back(rawValue(type), seedsId(type));
    for (auto type : allTypes<BHBackyardWeedType>()) made.emplace_back(rawValue(type), seedsId(type));
    for (auto type : allTypes<BHBasementWeedType>()) made.emplace_back(rawValue(type), seedsId(type));
    const auto& fertilizers = allTypes<BHWeedFertilizerType>();
    for (size_t i = 0; i < fertilizers.size(); ++i) {
      made.emplace_back(rawValue(fertilizers[i]), "fertilizer_" + std::to_string(i));
    }
    const auto& alienStrains = allTypes<BHAlienWeedType>();
    for (size_t i = 0; i < alienStrains.size(); ++i) {
      made.emplace_back(rawValue(alienStrains[i]), "alien_seeds_" + std::to_string(i));
    }
    for (auto bottle : allCases<BHWateringBottleType>()) made.emplace_back(rawValue(bottle), friendWaterType(bottle));
    for (auto vinyl : allVinyls()) {
      if (auto number = numericId(vinyl)) made.emplace_back(rawValue(vinyl), "vinyl_" + std::to_string(*number));
    }
    for (auto ingredient : savedIngredients()) same("ingredient_" + std::string(rawValue(ingredient)));
    for (auto edible : allCases<BHEdible>()) {
      if (edible != BHEdible::preHash && edible != BHEdible::preBubbleHash) same(rawValue(edible));
    }
    for (auto booster : {"booster_x2", "booster_x3", "booster_ad", "cash", "weed", "alien_weed"}) same(booster);
    return made;
  }();
  return table;
}

GiftItems translated(const GiftItems& items, bool toWire) {
  GiftItems out;
  for (const auto& [item, wire] : rows()) {
    if (auto found = items.find(toWire ? item : wire); found != items.end()) out[toWire ? wire : item] = found->second;
  }
  return out;
}

}  // namespace

GiftItems giftItemsToWire(const GiftItems& items) { return translated(items, true); }

GiftItems giftItemsFromWire(const GiftItems& wire) { return translated(wire, false); }
