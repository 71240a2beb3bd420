#include "shop/BHInventoryShopItems.h"

#include <utility>

#include "catalogue/BHClientConfig.h"
#include "catalogue/BHShopConfig.h"
#include "catalogue/BHVinyl.h"
#include "platform/core/Strings.h"
#include "profile/containers/BHEdiblesContainer.h"
#include "profile/containers/BHShopContainer.h"

namespace {

constexpr BHShopSection kStockSections[] = {
    BHShopSection::Seeds,       BHShopSection::BackyardSeeds,    BHShopSection::BasementSeeds,
    BHShopSection::AlienSeeds,  BHShopSection::AlienFertilizers, BHShopSection::Fertilizers,
    BHShopSection::Ingredients, BHShopSection::Boosters};

std::string localized(std::string_view key) { return plat::Localizer::shared().text(key); }

int64_t stockCount(const BHProfile& profile, const std::string& key) {
  const auto& stock = profile.shopContainer->stock;
  const auto it = stock.find(key);
  return it == stock.end() ? 0 : it->second;
}

// A row of a stock key with the texts of `item`, or without one those of `fallback` (title, description).
BHInventoryShopItem stockRow(const BHProfile& profile, const std::string& key, const BHShopItemRef& item,
                             std::pair<std::string, std::string> fallback = {}) {
  BHInventoryShopItem row{key, stockCount(profile, key)};
  if (item) {
    row.description = item->itemDescription;
    row.title = item->title;
  } else {
    row.title = std::move(fallback.first);
    row.description = std::move(fallback.second);
  }
  row.requieredText = BHInventoryShopItems::requirementText(key);
  return row;
}

// "A", "A and B", "A, B and C": every pair of neighbours joined by ", " but the last, joined by " and ".
std::string joinedTitles(const std::vector<BHItem>& items) {
  std::string text;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
    text += BHClientConfig::shortTitle(items[i]);
  }
  return text;
}

}  // namespace

void BHInventoryShopItems::reloadShopItems() {
  shopItems.clear();
  const auto profile = BHProfile::current();
  const auto currency = [&](std::string name, int64_t count, std::string_view title, std::string_view description) {
    shopItems.push_back({std::move(name), count, description.empty() ? "" : localized(description),
                         title.empty() ? "" : localized(title), std::nullopt});
  };
  currency("icon_cash", profile->totalCash(), "", "");
  currency("icon_weed", profile->totalWeed(), "weed_info_title", "weed_info_description");
  currency("icon_alien_weed", profile->totalAlienWeed(), "alien_weed_info_title", "alien_weed_description");
  currency("icon_coin", profile->coins(), "", "");
  currency("icon_plasma", profile->asteroids(), "asteroids_info_title", "asteroids_info_description");
  for (const char* key : {"watering_small", "watering_big", "watering_xl"})
    shopItems.push_back(stockRow(*profile, key, BHShopConfig::itemWithKey(key)));
  shopItems.push_back({"weed_alienstrain", stockCount(*profile, "weed_alienstrain"),
                       localized("bh2_secret_weed_description"), localized("bh2_secret_weed_title"), std::nullopt});
  for (BHShopSection section : kStockSections) {
    for (const auto& item : BHShopConfig::sectionItems(section))
      shopItems.push_back(stockRow(*profile, item->key, item));
  }
  for (BHVinyl vinyl : allVinyls()) {
    const std::string id(rawValue(vinyl));
    shopItems.push_back(stockRow(*profile, id, BHShopConfig::itemWithKey(id),
                                 {localized("bh2_vinyl_0_title"), localized("bh2_vinyl_0_description")}));
  }
  for (BHEdible edible : kEdibles) shopItems.push_back(edibleRow(edible, *profile));
}

BHInventoryShopItem BHInventoryShopItems::edibleRow(BHEdible edible, const BHProfile& profile) {
  const auto& edibles = profile.ediblesContainer->edibles;
  const auto it = edibles.find(edible);
  return {"icon_" + std::string(key(edible)), it == edibles.end() ? 0 : it->second, infoDescription(edible),
          infoTitle(edible), std::nullopt};
}

std::string BHInventoryShopItems::requirementText(std::string_view key) {
  const auto item = BHShopConfig::itemWithKey(key);
  if (!item) return "";
  const auto& owned = BHProfile::user()->items();
  std::vector<BHItem> missing;
  for (const auto& required : item->requiredItems) {
    const auto needed = fromRaw<BHItem>(required);
    if (needed && *needed != BHItem::None && !owned.contains(*needed)) missing.push_back(*needed);
  }
  // By the item's own section, not by list identity: the shop's refreshes rebuild the boosters' list.
  if (item->section == BHShopSection::Vinyl) return missing.empty() ? "" : joinedTitles(missing) + " required";
  if (item->section == BHShopSection::Boosters) return "RV or Space Bar required";
  return missing.empty() ? "" : itemRequirementText(missing.front());
}

std::string BHInventoryShopItems::itemRequirementText(BHItem item) {
  switch (item) {
    case BHItem::Cutters: return "Backyard location required";
    case BHItem::Key: return "Locker Room location required";
    case BHItem::Rv: return "RV location required";
    case BHItem::Spaceship: return "Space bar location required";
    default: return BHClientConfig::shortTitle(item) + " required";
  }
}
