#include "tasks/BHTasksManager.h"

#include <array>
#include <type_traits>

#include "common/Shared.h"
#include "platform/core/Journal.h"

namespace {

constexpr std::array<std::string_view, std::variant_size_v<BHTaskEvent::Value>> kNames{
    "VinylStart",          "VinylEnd",
    "ClientKnock",         "ClientAway",
    "OpenClient",          "RollJointWithClient",
    "HitBongWithClient",   "VaporizeWithClient",
    "SellToClient",        "PissOffClient",
    "BuyClientItem",       "PlantWeed",
    "PlantAlienWeed",      "PlantBackyardWeed",
    "HarvestWeed",         "HarvestAlienWeed",
    "HarvestBackyardWeed", "FertilizeWeed",
    "FertilizeAlienWeed",  "RemovePot",
    "WaterWeed",           "WaterAlienWeed",
    "VisitFriend",         "Accumulate",
    "BuyShopItem",         "SellEdibleExtractToClient",
    "MakeEdibleExtract",   "GetEnergyFromFridge",
};

// The integer amounts a raiser computed, which is what tests of raisers check.
plat::Value::Dict amounts(const BHTaskEvent& event) {
  plat::Value::Dict args;
  if (auto* a = event.as<BHTaskEvent::Accumulate>()) {
    args = {{"cash", a->cash}, {"weed", a->weed}, {"alienWeed", a->alienWeed}};
  } else if (auto* w = event.as<BHTaskEvent::WaterWeed>()) {
    args = {{"potFillingPercent", w->potFillingPercent},
            {"usedWater", w->usedWater},
            {"spentWater", w->spentWater},
            {"potPosition", w->potPosition}};
  } else if (auto* aw = event.as<BHTaskEvent::WaterAlienWeed>()) {
    args = {{"potFillingPercent", aw->potFillingPercent},
            {"usedWater", aw->usedWater},
            {"spentWater", aw->spentWater},
            {"potPosition", aw->potPosition}};
  } else if (auto* b = event.as<BHTaskEvent::BuyShopItem>()) {
    args = {{"shopItemIapId", b->shopItemIapId}};
  }
  return args;
}

}  // namespace

std::string_view name(const BHTaskEvent& event) { return kNames[event.value.index()]; }

BHTasksManager& BHTasksManager::shared() {
  return game::Shared<BHTasksManager>::get([] { return new BHTasksManager(); });
}

void BHTasksManager::handleEvent(const BHTaskEvent& event) {
  plat::Journal::shared().record("tasks", std::string(name(event)), amounts(event));
}
