#include "tasks/classes/BHBuyTasks.h"

#include <algorithm>
#include <map>
#include <set>

#include "catalogue/BHClientConfig.h"
#include "catalogue/BHClientDeals.h"
#include "catalogue/BHCustomize.h"
#include "catalogue/BHPlantEnums.h"
#include "catalogue/BHShopConfig.h"
#include "common/Helpers.h"
#include "devices/BHRack.h"
#include "plants/BHAlienWeed.h"
#include "plants/BHBackyardWeed.h"
#include "plants/BHWeed.h"
#include "platform/core/Strings.h"
#include "tasks/classes/BHGrowTasks.h"
#include "tasks/classes/BHSellTasks.h"

using Event = BHTaskEvent;

namespace {

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The better customisations of the same line that make a task for this one pointless.
const std::vector<BHCustomize>& betterCustomizes(BHCustomize customize) {
  using C = BHCustomize;
  static const std::map<C, std::vector<C>> table{
      {C::Sofa, {C::Couch, C::LeatherCouch}},
      {C::Couch, {C::LeatherCouch}},
      {C::FTSWall, {C::RastaWall, C::HighTechWall, C::smokingClub}},
      {C::RastaWall, {C::HighTechWall, C::smokingClub}},
      {C::HighTechWall, {C::smokingClub}},
  };
  static const std::vector<C> none;
  auto it = table.find(customize);
  return it == table.end() ? none : it->second;
}

}  // namespace

// ---- shop items ----

BHBuyShopItemTask::BHBuyShopItemTask(int64_t taskId, int64_t taskXp, BHLevel taskLevel, std::string patternKey,
                                     std::string iapId)
    : BHCountedTask(taskId, taskXp, taskLevel, std::move(patternKey)), itemIapId(std::move(iapId)) {}

std::string BHBuyShopItemTask::taskDescription(const BHTaskPlayer&) const {
  auto item = BHShopConfig::itemWithIapId(itemIapId);
  return fillingPlaceholders(localizedDescription(), {item ? item->title : std::string(), 1, currentCount});
}

bool BHBuyShopItemTask::apply(const BHTaskEvent& event, const BHTaskPlayer&) {
  const auto* bought = event.as<Event::BuyShopItem>();
  if (!bought || bought->shopItemIapId != itemIapId) return false;
  ++currentCount;
  complete();
  return true;
}

bool BHBuyShopItemTask::isOutdated(const BHTaskPlayer& player) {
  auto item = BHShopConfig::itemWithIapId(itemIapId);
  const std::string key = item ? item->key : std::string();
  bool pointless = false;
  if (auto customize = fromRaw<BHCustomize>(key)) {
    const auto best = player.topOwnedCustomizes();
    const auto& better = betterCustomizes(*customize);
    pointless = best.contains(*customize) ||
                std::any_of(better.begin(), better.end(), [&](BHCustomize each) { return best.contains(each); });
  } else if (!key.empty() && fromRaw<BHWeedPotType>(key)) {
    const auto& pots = player.weedPots();
    pointless =
        std::none_of(pots.begin(), pots.end(), [](const auto& pot) { return pot->potType == BHWeedPotType::None; });
  }
  if (pointless) {
    completed = true;
    return true;
  }
  return BHTask::isOutdated(player);
}

bool BHBuyShopItemTask::isAvailable(const BHTaskPlayer& player) const {
  if (itemIapId.starts_with("bh2_alien_") || contains(itemIapId, "customize_6")) return player.owns(BHItem::Key);
  if (contains(itemIapId, "vinyl")) return player.owns(BHItem::Speakers) && player.owns(BHItem::Turntable);
  if (contains(itemIapId, "customize_4") || contains(itemIapId, "customize_5") || contains(itemIapId, "customize_7")) {
    return player.isCustomizeOwned(BHCustomize::NewFloor);
  }
  if (itemIapId == "bh2_seeds_6") return player.owns(BHItem::Cutters);
  return true;
}

// ---- client items ----

BHLevel BHBuyShopItemTask::shopLevel(std::string_view iapId) {
  auto item = BHShopConfig::itemWithIapId(iapId);
  return item ? fromRaw<BHLevel>(item->level).value_or(BHLevel::Tutorial) : BHLevel::Tutorial;
}

BHLevel BHBuyClientItemTask::offerLevel(BHItem item) {
  for (const auto& [client, offer] : itemOffers()) {
    if (offer.item == item) return offer.level;
  }
  return BHLevel::Tutorial;
}

BHBuyClientItemTask::BHBuyClientItemTask(int64_t taskId, int64_t taskXp, BHItem boughtItem, std::string patternKey)
    : BHBuyClientItemTask(taskId, taskXp, offerLevel(boughtItem), std::move(patternKey), boughtItem, std::nullopt) {}

BHBuyClientItemTask::BHBuyClientItemTask(int64_t taskId, int64_t taskXp, BHLevel taskLevel, std::string patternKey,
                                         BHItem boughtItem, std::optional<BHClient> namedClient)
    : BHTask(taskId, taskXp, taskLevel, std::move(patternKey)), item(boughtItem), client(namedClient) {}

std::string BHBuyClientItemTask::taskDescription(const BHTaskPlayer&) const {
  const auto* texts = BHClientConfig::item(item);
  if (client && texts) {
    auto names = displayNames(*client);
    return fillingPlaceholders(localizedDescription(),
                               {texts->title, names.empty() ? std::string() : std::string(names.front())});
  }
  return plat::Localizer::shared().text(descriptionPatternKey);
}

bool BHBuyClientItemTask::apply(const BHTaskEvent& event, const BHTaskPlayer&) {
  const auto* bought = event.as<Event::BuyClientItem>();
  if (!bought || bought->item != item) return false;
  complete();
  return true;
}

bool BHBuyClientItemTask::isOutdated(const BHTaskPlayer& player) {
  if (item == BHItem::Books || item == BHItem::Pills) return false;
  bool pointless = player.owns(item);
  if (!pointless && item == BHItem::BushRemove) {
    pointless = BHRemoveBackyardBushTask::bushes(player) == 0;
  } else if (!pointless && item == BHItem::Barrow) {
    const auto& pots = player.shownAlienWeedPots();
    pointless = std::all_of(pots.begin(), pots.end(), [](const auto& pot) { return pot->garbageBoxes.empty(); });
  } else if (!pointless && item == BHItem::Miner) {
    int64_t miners = 0;
    for (const auto& rack : player.racks()) miners += rack->minersCount;
    pointless = miners >= 9;
  }
  if (pointless) completed = true;
  return pointless;
}

// ---- records ----

BHPlayVinylTask::BHPlayVinylTask(int64_t taskId, int64_t taskXp, BHLevel taskLevel, std::string patternKey,
                                 std::vector<BHVinyl> records)
    : BHCountedTask(taskId, taskXp, taskLevel, std::move(patternKey)), vinyls(std::move(records)) {}

std::string BHPlayVinylTask::taskDescription(const BHTaskPlayer&) const {
  return fillingPlaceholders(localizedDescription(), {singleShopTitle(vinyls), 1, currentCount});
}

bool BHPlayVinylTask::apply(const BHTaskEvent& event, const BHTaskPlayer&) {
  const auto* start = event.as<Event::VinylStart>();
  if (!start || (!vinyls.empty() && !listed(vinyls, start->vinyl))) return false;
  ++currentCount;
  complete();
  return true;
}

bool BHPlayVinylTask::isAvailable(const BHTaskPlayer& player) const {
  return player.owns(BHItem::Speakers) && player.owns(BHItem::Turntable);
}

// ---- production ----

BHMakeEdibleExtractTask::BHMakeEdibleExtractTask(int64_t taskId, int64_t taskXp, BHLevel taskLevel,
                                                 std::string patternKey, int64_t goalCount,
                                                 std::vector<BHEdible> products)
    : BHCountedTask(taskId, taskXp, taskLevel, std::move(patternKey)), count(goalCount), edible(std::move(products)) {}

std::string BHMakeEdibleExtractTask::taskDescription(const BHTaskPlayer&) const {
  const std::string product = edible.empty() ? std::string() : localizedName(count, edible.front());
  return fillingPlaceholders(localizedDescription(), {count, product, currentCount, count});
}

bool BHMakeEdibleExtractTask::apply(const BHTaskEvent& event, const BHTaskPlayer&) {
  const auto* made = event.as<Event::MakeEdibleExtract>();
  if (!made) return false;
  if (!made->edible.empty() && !edible.empty() && made->edible.begin()->first == edible.front()) {
    currentCount += amount(edible.front());
  }
  if (currentCount < count) return false;
  complete();
  return true;
}
