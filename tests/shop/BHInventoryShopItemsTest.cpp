// The inventory's holdings list: its rows in order with counts from the shown profile, and the requirement texts
// that say what an item still needs from what the player owns.
#include "shop/BHInventoryShopItems.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "catalogue/BHClientConfig.h"
#include "catalogue/BHShopConfig.h"
#include "catalogue/BHVinyl.h"
#include "platform/core/Strings.h"
#include "profile/ProfileFixture.h"
#include "profile/containers/BHEdiblesContainer.h"
#include "profile/containers/BHShopContainer.h"

namespace {

using profile_test::Array;
using profile_test::Dict;
using Items = std::set<BHItem>;

Dict shopItem(std::string key, std::vector<std::string> required = {}) {
  Array needs;
  for (auto& need : required) needs.emplace_back(std::move(need));
  return Dict{{"key", key}, {"iapId", key}, {"required_items", needs}};
}

class InventoryShopItemsTest : public profile_test::ProfileFixture {
 protected:
  // A small catalogue: records needing one to three items, boosters, seeds needing the cutters and a key.
  void useSmallCatalogue() {
    BHShopConfig::resetForTesting(BHShopConfig::ShopItemsConfig{
        {"watering", {shopItem("watering_small")}},
        {"seeds",
         {shopItem("weed_a", {"cutters", "alien_weed_key"}), shopItem("weed_b"), shopItem("weed_c", {"oven"})}},
        {"boosters", {shopItem("booster_free"), shopItem("booster_a")}},
        {"vinyl",
         {shopItem(std::string(rawValue(BHVinyl::Relax)), {"turntable", "speakers", "rv"}),
          shopItem(std::string(rawValue(BHVinyl::TopOff)), {"no_such_item", "turntable"})}},
    });
  }
  static std::vector<std::string> names(const std::vector<BHInventoryShopItem>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row.name);
    return out;
  }
  static const BHInventoryShopItem& row(const BHInventoryShopItems& list, std::string_view name) {
    for (const auto& r : list.shopItems) {
      if (r.name == name) return r;
    }
    static const BHInventoryShopItem none{"(none)"};
    ADD_FAILURE() << "no row " << name;
    return none;
  }
};

TEST_F(InventoryShopItemsTest, RowsFollowTheFixedOrderWithEverySectionRecordAndProduct) {
  auto player = BHProfile::user();
  player->setFreeCash(15);
  player->setSavedCash(5);
  BHInventoryShopItems list;
  list.reloadShopItems();

  std::vector<std::string> expected{"icon_cash",    "icon_weed",   "icon_alien_weed",
                                    "icon_coin",    "icon_plasma", "watering_small",
                                    "watering_big", "watering_xl", "weed_alienstrain"};
  for (BHShopSection section : {BHShopSection::Seeds, BHShopSection::BackyardSeeds, BHShopSection::BasementSeeds,
                                BHShopSection::AlienSeeds, BHShopSection::AlienFertilizers, BHShopSection::Fertilizers,
                                BHShopSection::Ingredients, BHShopSection::Boosters}) {
    const auto items = BHShopConfig::sectionItems(section);
    EXPECT_FALSE(items.empty()) << rawValue(section);
    for (const auto& item : items) expected.push_back(item->key);
  }
  for (BHVinyl vinyl : allVinyls()) expected.push_back(std::string(rawValue(vinyl)));
  for (BHEdible edible : BHInventoryShopItems::kEdibles) expected.push_back("icon_" + std::string(key(edible)));
  EXPECT_EQ(names(list.shopItems), expected);
  EXPECT_EQ(list.shopItems.front(), (BHInventoryShopItem{"icon_cash", 20, "", "", std::nullopt}));
  EXPECT_EQ(allVinyls().size(), 26u);

  // Rebuilt from scratch each time: nothing doubles.
  list.reloadShopItems();
  EXPECT_EQ(list.shopItems.size(), expected.size());
}

TEST_F(InventoryShopItemsTest, CountsComeFromTheShownProfileAndOwnedItemsFromThePlayers) {
  useSmallCatalogue();
  auto player = BHProfile::user();
  player->addStock("weed_b", 4);
  player->setItems({BHItem::Cutters, BHItem::Key});
  BHInventoryShopItems list;
  list.reloadShopItems();
  EXPECT_EQ(row(list, "weed_b").count, 4);
  EXPECT_EQ(row(list, "weed_a").requieredText, "") << "the player owns both";

  // A friend's farm: its counts, but the requirements still read from what the player owns.
  auto pal = BHProfile::create(Dict{{"kGameId", "friend-1"}, {"kName", "Pal"}}, true);
  pal->setCoins(3);
  pal->setAsteroids(9);
  pal->addStock("weed_a", 2);
  pal->ediblesContainer->edibles[BHEdible::hash] = 6;
  BHProfile::setCurrent(pal);
  list.reloadShopItems();
  EXPECT_EQ(row(list, "weed_a").count, 2);
  EXPECT_EQ(row(list, "weed_b").count, 0) << "a row without stock stays, at 0";
  EXPECT_EQ(row(list, "weed_a").requieredText, "");
  EXPECT_EQ(row(list, "icon_coin").count, 3);
  EXPECT_EQ(row(list, "icon_plasma").count, 9);
  EXPECT_EQ(row(list, "icon_hash").count, 6) << "a product goes by its key, not its raw value";
}

TEST_F(InventoryShopItemsTest, TextsComeFromTheCatalogueOrTheirFallbacks) {
  useSmallCatalogue();
  BHInventoryShopItems list;
  list.reloadShopItems();
  auto& texts = plat::Localizer::shared();
  EXPECT_EQ(row(list, "icon_weed").title, texts.text("weed_info_title"));
  EXPECT_EQ(row(list, "icon_weed").requieredText, std::nullopt);
  EXPECT_EQ(row(list, "weed_alienstrain").description, texts.text("bh2_secret_weed_description"));
  EXPECT_EQ(row(list, "weed_alienstrain").requieredText, std::nullopt);
  // A bottle the catalogue does not sell: no texts at all.
  EXPECT_EQ(row(list, "watering_big"), (BHInventoryShopItem{"watering_big", 0, "", "", ""}));
  // A record the catalogue does not sell takes the classics' texts.
  const auto& record = row(list, rawValue(BHVinyl::EsmTheme));
  EXPECT_EQ(record.title, texts.text("bh2_vinyl_0_title"));
  EXPECT_EQ(record.description, texts.text("bh2_vinyl_0_description"));
  EXPECT_EQ(record.requieredText, "");

  BHProfile::user()->ediblesContainer->edibles[BHEdible::goldblunt] = 3;
  const auto edible = BHInventoryShopItems::edibleRow(BHEdible::goldblunt, *BHProfile::user());
  EXPECT_EQ(edible, (BHInventoryShopItem{"icon_goldblunt", 3, infoDescription(BHEdible::goldblunt),
                                         infoTitle(BHEdible::goldblunt), std::nullopt}));
}

TEST_F(InventoryShopItemsTest, RequirementTextsSayWhatThePlayerStillLacks) {
  useSmallCatalogue();
  const std::string relax(rawValue(BHVinyl::Relax)), topOff(rawValue(BHVinyl::TopOff));
  struct Case {
    std::string key;
    Items owned;
    std::string text;
  };
  for (const Case& c : {
           Case{relax, {}, "Turntable, Speakers and RV required"},
           Case{relax, {BHItem::Speakers}, "Turntable and RV required"},
           Case{relax, {BHItem::Speakers, BHItem::Rv}, "Turntable required"},
           Case{relax, {BHItem::Turntable, BHItem::Speakers, BHItem::Rv}, ""},
           // An unknown key in the list is skipped.
           Case{topOff, {}, "Turntable required"},
           // A booster always needs the rooms that use it, whatever the player owns.
           Case{"booster_a", {}, "RV or Space Bar required"},
           Case{"booster_a", {BHItem::Rv, BHItem::Spaceship}, "RV or Space Bar required"},
           // Anything else: the sentence of the first missing item only.
           Case{"weed_a", {}, "Backyard location required"},
           Case{"weed_a", {BHItem::Cutters}, "Locker Room location required"},
           Case{"weed_a", {BHItem::Cutters, BHItem::Key}, ""},
           Case{"weed_b", {}, ""},
           Case{"weed_c", {}, "Oven required"},
           Case{"no_such_key", {}, ""},
       }) {
    BHProfile::user()->setItems(c.owned);
    EXPECT_EQ(BHInventoryShopItems::requirementText(c.key), c.text) << c.key << " owning " << c.owned.size();
  }
}

TEST_F(InventoryShopItemsTest, BoostersKeepTheirTextAfterTheShopRebuildsTheirList) {
  useSmallCatalogue();
  // The search lists are made once, from the lists as they stand; the shop's refresh then makes new objects.
  const auto searched = BHShopConfig::itemWithKey("booster_a");
  BHShopConfig::boosterItems({});
  for (const auto& item : BHShopConfig::sectionItems(BHShopSection::Boosters)) ASSERT_NE(item, searched);
  EXPECT_EQ(BHInventoryShopItems::requirementText("booster_a"), "RV or Space Bar required");
  BHInventoryShopItems list;
  list.reloadShopItems();
  EXPECT_EQ(row(list, "booster_a").requieredText, "RV or Space Bar required");
}

TEST_F(InventoryShopItemsTest, ItemSentencesNameTheirRoomsOrTheirShortTitles) {
  struct Case {
    BHItem item;
    std::string text;
  };
  for (const Case& c :
       {Case{BHItem::Cutters, "Backyard location required"}, Case{BHItem::Key, "Locker Room location required"},
        Case{BHItem::Rv, "RV location required"}, Case{BHItem::Spaceship, "Space bar location required"},
        Case{BHItem::Oven, BHClientConfig::item(BHItem::Oven)->shortTitle + " required"}}) {
    EXPECT_EQ(BHInventoryShopItems::itemRequirementText(c.item), c.text) << rawValue(c.item);
  }
  // An item without texts in Clients.plist goes by its key.
  for (BHItem item : allCases<BHItem>()) {
    if (item == BHItem::None || BHClientConfig::item(item)) continue;
    EXPECT_EQ(BHClientConfig::shortTitle(item), rawValue(item));
  }
}

// Every item a shop item of the shipped catalogue requires has its short title.
TEST_F(InventoryShopItemsTest, EveryRequiredItemOfTheCatalogueHasAShortTitle) {
  for (const auto& list : BHShopConfig::allItemLists()) {
    for (const auto& item : list) {
      for (const auto& key : item->requiredItems) {
        const auto required = fromRaw<BHItem>(key);
        ASSERT_TRUE(required) << item->key << " requires " << key;
        const auto* texts = BHClientConfig::item(*required);
        EXPECT_TRUE(texts && !texts->shortTitle.empty()) << key;
      }
    }
  }
}

}  // namespace
