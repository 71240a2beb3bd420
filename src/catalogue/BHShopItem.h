#pragma once
// One thing the shop sells, built from an item dictionary of the "shop_items" entry of Config.plist. The
// section lists and the look-ups over them are BHShopConfig (catalogue/BHShopConfig.h).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/BHShopSection.h"
#include "platform/core/Value.h"

class BHShopItem;
// Shop items are shared and compared by identity: two builds of one dictionary are two different items.
using BHShopItemRef = std::shared_ptr<const BHShopItem>;

class BHShopItem {
 public:
  // One item dictionary of "shop_items" and the section whose list it belongs to. A key that is absent or of
  // another type takes its default (logged when present but mistyped); "level" that names no BHLevel becomes
  // 0. Title and description are looked up now in the strings table "config" under iapId + "_title" and
  // iapId + "_description" (the key itself when the table lacks it). Every call makes a new object.
  static BHShopItemRef fromDictionary(const plat::Value::Dict& dictionary, BHShopSection section);

  // "shop_item_" + key, then "_" + count when count is 2 or more: "shop_item_watering_small_5".
  std::string imageName() const;

  // Set once, when the item is built, and never changed.
  const std::string title;
  const std::string itemDescription;
  const std::string key;                         // stock key, strain, pot, vinyl, track or customization id
  const int64_t count;                           // units the item gives
  const int64_t price;                           // in cash
  const int level;                               // raw value of the BHLevel from which it can be bought
  const std::vector<std::string> requiredItems;  // BHItem keys the player must own; unknown keys kept as is
  const std::string iapId;                       // product identifier: text keys, new-item marks, look-ups
  const BHShopSection section;
  const bool iosOnly;       // giftable only to a friend who plays on iOS
  const int64_t coinPrice;  // in coins; 0 when not sold for coins
  const int64_t bestScore;  // basketball best score needed; 0 for none
  const bool isADItem;      // obtained by watching a rewarded ad

  BHShopItem(const BHShopItem&) = delete;
  BHShopItem& operator=(const BHShopItem&) = delete;

 private:
  struct Fields {
    std::string title, itemDescription, key;
    int64_t count = 0, price = 0;
    int level = 0;
    std::vector<std::string> requiredItems;
    std::string iapId;
    BHShopSection section = BHShopSection::Watering;
    bool iosOnly = false;
    int64_t coinPrice = 0, bestScore = 0;
    bool isADItem = false;
  };
  explicit BHShopItem(Fields fields);
};
