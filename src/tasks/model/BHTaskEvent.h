#pragma once
// What the player just did, told to the tasks. Every gameplay subsystem builds one value once the action has
// taken effect in the profile and hands it to BHTasksManager::handleEvent; each task reads the cases it counts.
// Events are transient: never stored, sent or compared. Counts are the player's values after the action.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "catalogue/BHClient.h"
#include "catalogue/BHEdible.h"
#include "catalogue/BHItem.h"
#include "catalogue/BHPlantEnums.h"
#include "catalogue/BHVinyl.h"

struct BHTaskEvent {
  struct VinylStart {
    BHVinyl vinyl;
  };
  struct VinylEnd {
    BHVinyl vinyl;
  };
  struct ClientKnock {
    BHClient client;
  };
  struct ClientAway {
    BHClient client;
    int64_t respectBefore = 0, respectAfter = 0;
  };
  struct OpenClient {
    BHClient client;
  };
  struct RollJointWithClient {
    BHClient client;
    int64_t weedCountAfter = 0;
  };
  struct HitBongWithClient {
    BHClient client;
    int64_t weedCountAfter = 0;
  };
  struct VaporizeWithClient {
    BHClient client;
    int64_t weedCountAfter = 0;
  };
  struct SellToClient {
    BHClient client;
    int64_t dealCost = 0, dealCount = 0, itemsCountAfter = 0;
  };
  struct PissOffClient {
    BHClient client;
    int64_t respectBefore = 0, respectAfter = 0;
  };
  struct BuyClientItem {
    BHClient client;
    int64_t originalCost = 0, cost = 0;
    BHItem item;
  };
  struct PlantWeed {
    BHWeedType weedType;
    int64_t weedOfTypeRestCount = 0;
  };
  struct PlantAlienWeed {
    BHAlienWeedType weedType;
    int64_t alienWeedOfTypeRestCount = 0;
  };
  struct PlantBackyardWeed {
    BHBackyardWeedType weedType;
    int64_t backyardWeedOfTypeRestCount = 0;
  };
  struct HarvestWeed {
    BHWeedType weedType;
    int64_t highAfter = 0;
  };
  struct HarvestAlienWeed {
    BHAlienWeedType weedType;
    int64_t highAfter = 0;
  };
  struct HarvestBackyardWeed {
    BHBackyardWeedType weedType;
    int64_t highAfter = 0;
  };
  struct FertilizeWeed {
    BHWeedFertilizerType fertilizerType;
    BHWeedType weedType;
    int64_t fertilizerOfTypeRestCount = 0;
  };
  struct FertilizeAlienWeed {
    BHAlienFertilizerType fertilizerType;
    BHAlienWeedType weedType;
    int64_t fertilizerOfTypeRestCount = 0;
  };
  struct RemovePot {
    BHWeedPotType potType;
  };
  struct WaterWeed {
    BHWeedType weedType;
    int64_t potFillingPercent = 0, usedWater = 0, spentWater = 0, potPosition = 0;
  };
  struct WaterAlienWeed {
    BHAlienWeedType weedType;
    int64_t potFillingPercent = 0, usedWater = 0, spentWater = 0, potPosition = 0;
  };
  struct VisitFriend {};
  // Each store's total (free plus saved) when it grew, else 0; all 0 asks the holding tasks to look again.
  struct Accumulate {
    int64_t cash = 0, weed = 0, alienWeed = 0;
  };
  struct BuyShopItem {
    std::string shopItemIapId;
  };
  struct SellEdibleExtractToClient {
    BHClient client;
    int64_t dealCost = 0, dealCount = 0, itemsCountAfter = 0;
    BHEdible edible;
  };
  struct MakeEdibleExtract {
    std::map<BHEdible, int64_t> edible;
  };
  struct GetEnergyFromFridge {};

  using Value =
      std::variant<VinylStart, VinylEnd, ClientKnock, ClientAway, OpenClient, RollJointWithClient, HitBongWithClient,
                   VaporizeWithClient, SellToClient, PissOffClient, BuyClientItem, PlantWeed, PlantAlienWeed,
                   PlantBackyardWeed, HarvestWeed, HarvestAlienWeed, HarvestBackyardWeed, FertilizeWeed,
                   FertilizeAlienWeed, RemovePot, WaterWeed, WaterAlienWeed, VisitFriend, Accumulate, BuyShopItem,
                   SellEdibleExtractToClient, MakeEdibleExtract, GetEnergyFromFridge>;

  template <typename Case>
  requires std::is_constructible_v<Value, Case> BHTaskEvent(Case event) : value(std::move(event)) {}

  // The case's payload, or nullptr for another case.
  template <typename Case>
  const Case* as() const {
    return std::get_if<Case>(&value);
  }

  Value value;
};

// The case name ("WaterWeed", ...).
std::string_view name(const BHTaskEvent& event);
