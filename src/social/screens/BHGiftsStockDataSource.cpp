#include "social/BHGiftsStockDataSource.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "catalogue/BHEdible.h"
#include "catalogue/BHShopConfig.h"
#include "platform/core/Saturating.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHEdiblesContainer.h"
#include "profile/containers/BHShopContainer.h"
#include "social/BHGift.h"
#include "ui/BHGiftItemCell.h"

namespace {

constexpr int64_t kOtherItemsOrder = 3;

// Shop stock that is no present: the ad rewards, and the record pack that unpacks into its records.
bool giftableShopKey(std::string_view key) {
  static const std::set<std::string_view> kept{"vinyl_bh1pack", "fertilizer_ad", "booster_ad"};
  return !kept.contains(key);
}

plat::CellPtr giftObjectCell(plat::CollectionView& collection, plat::IndexPath indexPath,
                             const std::vector<BHGiftObject>& objects) {
  if (indexPath.item < 0 || indexPath.item >= static_cast<int>(objects.size()))
    return std::make_shared<plat::CollectionViewCell>();
  const auto& object = objects[static_cast<size_t>(indexPath.item)];
  return collectionViewCellForItemBridge(collection, indexPath, object.itemId, object.count);
}

}  // namespace

int64_t giftSortOrder(const std::string& itemId) {
  if (itemId == "cash") return 0;
  if (itemId == "weed") return 1;
  if (itemId == "alien_weed") return 2;
  return kOtherItemsOrder;
}

void sortGiftObjects(std::vector<BHGiftObject>& objects) {
  std::stable_sort(objects.begin(), objects.end(), [](const BHGiftObject& a, const BHGiftObject& b) {
    if (a.sortOrder != b.sortOrder) return a.sortOrder < b.sortOrder;
    return a.sortOrder >= kOtherItemsOrder && a.itemId < b.itemId;
  });
}

// ---- the box ---------------------------------------------------------------------------------------------------

void BHGiftsStockDataSource::BHGiftDataSource::add(const std::string& itemId, int64_t amount, int64_t sortOrder) {
  const auto it = items.find(itemId);
  const int64_t now = plat::saturatingSum(it == items.end() ? 0 : it->second.count, amount);
  if (now > BHGift::maxCount(itemId)) return;
  if (now <= 0) {
    items.erase(itemId);
  } else {
    items[itemId] = {.count = now, .sortOrder = sortOrder};
  }
  objects.clear();
  for (const auto& [key, entry] : items) objects.push_back({key, entry.count, entry.sortOrder});
  sortGiftObjects(objects);
}

plat::CellPtr BHGiftsStockDataSource::BHGiftDataSource::cell(plat::CollectionView& collection,
                                                             plat::IndexPath indexPath) {
  return giftObjectCell(collection, indexPath, objects);
}

// ---- the stock -------------------------------------------------------------------------------------------------

BHGiftsStockDataSource::BHGiftsStockDataSource(bool ios)
    : forIos(ios), giftDataSource(std::make_shared<BHGiftDataSource>()) {
  reloadObjects();
}

std::map<std::string, BHGiftsStockDataSource::StockItem> BHGiftsStockDataSource::makeItems() const {
  const auto player = BHProfile::user();
  std::map<std::string, StockItem> table;
  if (const int64_t cash = player->totalCash(); cash >= 1) table["cash"] = {cash, 500, 0};
  if (const int64_t weed = player->totalWeed(); weed >= 1) table["weed"] = {weed, 10, 1};
  if (const int64_t alien = player->totalAlienWeed(); alien >= 1 && forIos) table["alien_weed"] = {alien, 10, 2};
  for (const auto& [key, count] : player->shopContainer->stock) {
    if (!giftableShopKey(key) || count < 1) continue;
    const auto item = BHShopConfig::itemWithKey(key);
    if (!item || (item->iosOnly && !forIos)) continue;
    table[key] = {count, 1, kOtherItemsOrder};
  }
  for (const auto& [edible, count] : player->ediblesContainer->edibles) {
    if (count >= 1) table[std::string(rawValue(edible))] = {count, 1, kOtherItemsOrder};
  }
  return table;
}

const std::map<std::string, BHGiftsStockDataSource::StockItem>& BHGiftsStockDataSource::items() {
  if (!items_) items_ = makeItems();
  return *items_;
}

void BHGiftsStockDataSource::reloadObjects() {
  objects.clear();
  for (const auto& [key, item] : items()) {
    const auto boxed = giftDataSource->items.find(key);
    const int64_t left = item.count - (boxed == giftDataSource->items.end() ? 0 : boxed->second.count);
    if (left > 0) objects.push_back({key, left, item.sortOrder});
  }
  sortGiftObjects(objects);
}

void BHGiftsStockDataSource::moveItem(plat::IndexPath indexPath, const plat::CollectionDataSource& source) {
  int64_t direction = 0;
  const std::vector<BHGiftObject>* list = nullptr;
  if (&source == this) {
    direction = 1;
    list = &objects;
  } else if (&source == giftDataSource.get()) {
    direction = -1;
    list = &giftDataSource->objects;
  } else {
    return;
  }
  if (indexPath.item < 0 || indexPath.item >= static_cast<int>(list->size())) return;
  const BHGiftObject tapped = (*list)[static_cast<size_t>(indexPath.item)];
  const auto stock = items().find(tapped.itemId);
  if (stock == items().end()) return;
  const int64_t amount = std::min(tapped.count, direction * stock->second.addCount);
  giftDataSource->add(tapped.itemId, amount, tapped.sortOrder);
  reloadObjects();
}

plat::CellPtr BHGiftsStockDataSource::cell(plat::CollectionView& collection, plat::IndexPath indexPath) {
  return giftObjectCell(collection, indexPath, objects);
}
