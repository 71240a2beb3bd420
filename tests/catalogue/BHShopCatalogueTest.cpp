// The shop catalogue that ships in resources/Config.plist: complete, readable, consistent with the rest of the
// catalogue and with the product identifiers that tasks, deep links and mini-games look items up by.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue/BHConfig.h"
#include "catalogue/BHCustomize.h"
#include "catalogue/BHIngredient.h"
#include "catalogue/BHItem.h"
#include "catalogue/BHLevel.h"
#include "catalogue/BHPlantEnums.h"
#include "catalogue/BHShopConfig.h"
#include "catalogue/BHShopItem.h"
#include "catalogue/BHVinyl.h"
#include "catalogue/JukeboxSound.h"
#include "platform/core/Bundle.h"
#include "platform/core/Log.h"
#include "platform/core/Strings.h"
#include "support/GameTest.h"

namespace {

using S = BHShopSection;
using Items = std::vector<BHShopItemRef>;

// A case other than the empty-identifier one.
template <class E>
bool names(const std::string& key) {
  auto value = fromRaw<E>(key);
  return value && !rawValue(*value).empty();
}

// The ingredients the player buys rather than makes; the rest are products of the game's own devices.
const std::vector<BHIngredient> kBoughtIngredients{
    BHIngredient::bluntwrap,   BHIngredient::parchment, BHIngredient::bakingmix,  BHIngredient::gas,
    BHIngredient::cocoapowder, BHIngredient::milk,      BHIngredient::goldenpaper};

const std::set<BHVinyl> kFirstGameRecords{BHVinyl::BH1NeverFeeling, BHVinyl::BH1Reggae, BHVinyl::BH1Punk,
                                          BHVinyl::BH1Dubstep, BHVinyl::BH1Alien};

// Which customization categories each customization section shows.
const std::map<BHShopSection, std::set<BHCustomizeCType>> kCustomizeSections{
    {S::Customizes, {BHCustomizeCType::couch}},
    {S::WallpapersCustomizes, {BHCustomizeCType::gymWall}},
    {S::StandsCustomizes, {BHCustomizeCType::gymChair}},
    {S::SpeakersCustomizes, {BHCustomizeCType::speakers}},
    {S::LockerCustomizes, {BHCustomizeCType::paint}},
    {S::BackyardCustomizes, {BHCustomizeCType::rv}},
    {S::SpacebarCustomizes,
     {BHCustomizeCType::spacebarWall, BHCustomizeCType::spacebarCounter, BHCustomizeCType::spaceship}},
    {S::CommonCustomizes, {BHCustomizeCType::car}},
    {S::BasketballCustomizes, {BHCustomizeCType::ball}},
    {S::BasementCustomizes, {BHCustomizeCType::basementChair}},
    {S::SkatersCustomizes, {BHCustomizeCType::skate}},
};

// Whether an item key is something its section can sell.
bool keyFitsSection(BHShopSection section, const std::string& key) {
  if (auto categories = kCustomizeSections.find(section); categories != kCustomizeSections.end()) {
    auto customize = fromRaw<BHCustomize>(key);
    return names<BHCustomize>(key) && categories->second.contains(type(*customize));
  }
  switch (section) {
    case S::Watering: return names<BHWateringBottleType>(key);
    case S::Seeds: return names<BHWeedType>(key);
    case S::BackyardSeeds: return names<BHBackyardWeedType>(key);
    case S::BasementSeeds: return names<BHBasementWeedType>(key);
    case S::AlienSeeds: return names<BHAlienWeedType>(key);
    case S::Pots: return names<BHWeedPotType>(key);
    case S::Alien: return names<BHAlienPotType>(key);
    case S::Fertilizers: return names<BHWeedFertilizerType>(key);
    case S::AlienFertilizers: return names<BHAlienFertilizerType>(key);
    case S::Boosters: return names<BHBoosterType>(key);
    case S::Vinyl: return names<BHVinyl>(key);
    case S::Jukebox: return names<JukeboxSound>(key);
    case S::Ingredients:
      return std::ranges::any_of(kBoughtIngredients, [&](BHIngredient i) { return stockKey(i) == key; });
    default: return false;
  }
}

class BHShopCatalogue : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    plat::LogCapture log;
    shipped = BHShopConfig::readShopItems(BHConfig::loadConfig());
    for (BHShopSection section : allCases<BHShopSection>()) {
      auto& list = items[section];
      if (auto it = shipped.find(rawValue(section)); it != shipped.end()) {
        for (const auto& dictionary : it->second) list.push_back(BHShopItem::fromDictionary(dictionary, section));
      }
    }
    readingLog = log.lines();
  }

  std::vector<BHShopItemRef> all() const {
    std::vector<BHShopItemRef> out;
    for (const auto& [section, list] : items) out.insert(out.end(), list.begin(), list.end());
    return out;
  }
  BHShopItemRef withIapId(std::string_view iapId) const {
    for (const auto& item : all()) {
      if (item->iapId == iapId) return item;
    }
    return nullptr;
  }
  // The lowest level at which each key is on sale, over every section.
  std::map<std::string, int> lowestLevelByKey() const {
    std::map<std::string, int> out;
    for (const auto& item : all()) {
      auto [it, fresh] = out.emplace(item->key, item->level);
      if (!fresh) it->second = std::min(it->second, item->level);
    }
    return out;
  }

  BHShopConfig::ShopItemsConfig shipped;
  std::map<BHShopSection, Items> items;
  std::vector<plat::LogCapture::Line> readingLog;
};

TEST_F(BHShopCatalogue, EverySectionIsThereAndReadsWithoutComplaint) {
  EXPECT_EQ(shipped.size(), 24u);
  for (BHShopSection section : allCases<BHShopSection>()) {
    EXPECT_TRUE(shipped.contains(rawValue(section))) << rawValue(section);
    EXPECT_FALSE(items[section].empty()) << rawValue(section);
  }
  for (const auto& line : readingLog) ADD_FAILURE() << line.message;
  // The cached reader serves the same catalogue.
  EXPECT_EQ(BHShopConfig::shopItemsConfig(), shipped);
}

TEST_F(BHShopCatalogue, RawLevelsAreRealLevels) {
  for (const auto& [sectionKey, dictionaries] : shipped) {
    for (const auto& dictionary : dictionaries) {
      auto level = dictionary.find("level");
      ASSERT_NE(level, dictionary.end()) << sectionKey;
      auto number = level->second.bridged<int64_t>();
      EXPECT_TRUE(number && fromRaw<BHLevel>(*number)) << sectionKey << " " << level->second.debugDescription();
    }
  }
}

TEST_F(BHShopCatalogue, EveryKeyAndRequirementNamesWhatItsSectionSells) {
  for (const auto& [section, list] : items) {
    for (const auto& item : list) {
      SCOPED_TRACE(item->iapId);
      EXPECT_TRUE(keyFitsSection(section, item->key)) << rawValue(section) << " cannot sell " << item->key;
      for (const auto& required : item->requiredItems) EXPECT_TRUE(names<BHItem>(required)) << required;
    }
  }
}

TEST_F(BHShopCatalogue, ProductIdentifiersAreUniqueAndEveryTextIsWritten) {
  auto file = plat::Bundle::main().path("config", "strings", "strings");
  ASSERT_TRUE(file);
  auto table = plat::StringsTable::load(*file);
  ASSERT_TRUE(table) << table.error().message;

  std::set<std::string> seen;
  for (const auto& item : all()) {
    EXPECT_FALSE(item->iapId.empty()) << item->key;
    EXPECT_TRUE(seen.insert(item->iapId).second) << "used twice: " << item->iapId;
    EXPECT_TRUE(table->lookup(item->iapId + "_title")) << item->iapId;
    EXPECT_TRUE(table->lookup(item->iapId + "_description")) << item->iapId;
  }
  // Headers over the second and later sections of the Seeds, Pots, Alien and Customizes tabs.
  for (auto [tab, sections] :
       std::vector<std::pair<std::string, int>>{{"seeds", 2}, {"pots", 2}, {"alien", 2}, {"customizes", 10}}) {
    for (int n = 1; n <= sections; ++n) {
      std::string key = tab + "_section_" + std::to_string(n) + "_title";
      EXPECT_TRUE(table->lookup(key)) << key;
    }
  }
}

TEST_F(BHShopCatalogue, AdvertOffersStandFirstWhereTheShopRemovesThem) {
  struct Case {
    BHShopSection section;
    const char* key;
  };
  for (const auto& c : std::vector<Case>{
           {S::Fertilizers, "fertilizer_ad"}, {S::AlienFertilizers, "fertilizer_ad"}, {S::Boosters, "booster_ad"}}) {
    const Items& list = items[c.section];
    ASSERT_FALSE(list.empty()) << rawValue(c.section);
    EXPECT_TRUE(list.front()->isADItem) << rawValue(c.section);
    EXPECT_EQ(list.front()->key, c.key);
    EXPECT_EQ(list.front()->coinPrice, 0);
  }
  // The price 999999 tells the two fertilizer offers apart.
  EXPECT_EQ(items[S::Fertilizers].front()->price, 999999);
  EXPECT_NE(items[S::AlienFertilizers].front()->price, 999999);

  int offers = 0;
  for (const auto& item : all()) offers += item->isADItem ? 1 : 0;
  EXPECT_EQ(offers, 3);
}

TEST_F(BHShopCatalogue, PositionsTheShopScrollsToHoldTheirItems) {
  ASSERT_GE(items[S::Watering].size(), 5u);
  EXPECT_EQ(items[S::Watering][4]->key, "watering_xl");
  const Items& ingredients = items[S::Ingredients];
  ASSERT_GE(ingredients.size(), 6u);
  EXPECT_EQ(ingredients[3]->key, "ingredient_gas");
  EXPECT_EQ(ingredients[4]->key, "ingredient_cocoapowder");
  EXPECT_EQ(ingredients[5]->key, "ingredient_milk");
}

TEST_F(BHShopCatalogue, ProductIdentifiersOtherCodeLooksUp) {
  struct Row {
    const char* iapId;
    BHShopSection section;
    const char* key;
  };
  const std::vector<Row> rows{
      {"bh2_seeds_0", S::Seeds, "weed_bush"},
      {"bh2_seeds_1", S::Seeds, "weed_sativa"},
      {"bh2_seeds_2", S::Seeds, "weed_indica"},
      {"bh2_seeds_3", S::Seeds, "weed_whitewidow"},
      {"bh2_seeds_4", S::Seeds, "weed_purplehaze"},
      {"bh2_seeds_5", S::Seeds, "weed_skunk"},
      {"bh2_seeds_6", S::BackyardSeeds, "weed_og_kush"},
      {"bh2_seeds_7", S::BackyardSeeds, "weed_miau_thai"},
      {"bh2_seeds_18", S::Seeds, "weed_xmas"},
      {"bh2_pots_0", S::Pots, "weed_pot_plastic"},
      {"bh2_pots_1", S::Pots, "weed_pot_shatterproof"},
      {"bh2_pots_2", S::Pots, "weed_pot_subirrigation"},
      {"bh2_watering_1", S::Watering, "watering_small"},
      {"bh2_watering_4", S::Watering, "watering_xl"},
      {"bh2_fertilizer_0", S::Fertilizers, "fertilizer_booster"},
      {"bh2_fertilizer_1", S::Fertilizers, "fertilizer_hydro"},
      {"bh2_fertilizer_2", S::Fertilizers, "fertilizer_nitro"},
      {"bh2_alien_weed_0", S::AlienSeeds, "alien_weed_space"},
      {"bh2_alien_weed_1", S::AlienSeeds, "alien_weed_alien"},
      {"bh2_alien_weed_2", S::AlienSeeds, "alien_weed_intergalactic"},
      {"bh2_ingredient_bluntwrap", S::Ingredients, "ingredient_bluntwrap"},
      {"bh2_ingredient_milk", S::Ingredients, "ingredient_milk"},
      {"bh2_vinyl_0", S::Vinyl, "vinyl_bh1pack"},
      {"bh2_customize_0", S::Customizes, "sofa"},
      {"bh2_customize_6", S::LockerCustomizes, "graffiti"},
  };
  for (const auto& row : rows) {
    BHShopItemRef item = withIapId(row.iapId);
    ASSERT_TRUE(item) << row.iapId;
    EXPECT_EQ(item->section, row.section) << row.iapId;
    EXPECT_EQ(item->key, row.key) << row.iapId;
  }

  // The three balls of the basketball game's best-score alerts.
  for (auto [iapId, score] : std::vector<std::pair<const char*, int>>{
           {"bh2_customize_14", 100}, {"bh2_customize_15", 300}, {"bh2_customize_16", 420}}) {
    ASSERT_TRUE(withIapId(iapId)) << iapId;
    EXPECT_EQ(withIapId(iapId)->bestScore, score) << iapId;
  }

  // A pinned item as the shop shows it.
  BHShopItemRef bottles = withIapId("bh2_watering_4");
  EXPECT_EQ(bottles->imageName(), "shop_item_watering_xl_10");
  EXPECT_EQ(bottles->title, "10 XL Bottles");
}

TEST_F(BHShopCatalogue, ProductIdentifiersFollowTheSaveNumbersOfCustomizationsAndRecords) {
  const auto& customizeOrder = allItems<BHCustomize>();
  for (const auto& item : all()) {
    if (auto customize = fromRaw<BHCustomize>(item->key); customize && *customize != BHCustomize::None) {
      auto position = std::ranges::find(customizeOrder, *customize) - customizeOrder.begin();
      EXPECT_EQ(item->iapId, "bh2_customize_" + std::to_string(position)) << item->key;
    } else if (auto vinyl = fromRaw<BHVinyl>(item->key); vinyl && *vinyl != BHVinyl::None) {
      EXPECT_EQ(item->iapId, "bh2_vinyl_" + std::to_string(numericId(*vinyl).value_or(0))) << item->key;
    }
  }
}

// The cash purchase tells pots from fertilizers and boosters in the Pots tab, and alien pots in the Alien tab,
// by the start of the product identifier.
TEST_F(BHShopCatalogue, PurchaseRoutesByProductIdentifierPrefix) {
  for (const auto& item : items[S::Pots]) EXPECT_TRUE(item->iapId.starts_with("bh2_pot")) << item->iapId;
  for (BHShopSection section : {S::Fertilizers, S::Boosters}) {
    for (const auto& item : items[section]) EXPECT_FALSE(item->iapId.starts_with("bh2_pot")) << item->iapId;
  }
  for (const auto& item : items[S::Alien]) EXPECT_TRUE(item->iapId.starts_with("bh2_alien_pot")) << item->iapId;
  for (BHShopSection section : {S::AlienSeeds, S::AlienFertilizers}) {
    for (const auto& item : items[section]) {
      EXPECT_FALSE(item->iapId.starts_with("bh2_alien_pot")) << item->iapId;
    }
  }
  // Pots need no room: any requirement in the Pots tab would read "RV or Space Bar required".
  for (const auto& item : items[S::Pots]) EXPECT_TRUE(item->requiredItems.empty()) << item->iapId;
}

// Everything the game can hand out has a way to be bought, except the secret strain (found, never sold) and
// the conehead avatars (won in the friends challenge).
TEST_F(BHShopCatalogue, EverythingTheGameSellsIsOnSale) {
  auto sold = lowestLevelByKey();
  std::vector<std::string> expected;
  auto add = [&](std::string_view key) { expected.emplace_back(key); };
  for (auto t : allTypes<BHWeedType>()) {
    if (t != BHWeedType::AlienStrain) add(rawValue(t));
  }
  for (auto t : allTypes<BHBackyardWeedType>()) add(rawValue(t));
  for (auto t : allTypes<BHBasementWeedType>()) add(rawValue(t));
  for (auto t : allTypes<BHAlienWeedType>()) add(rawValue(t));
  for (auto t : allCases<BHWeedPotType>())
    if (t != BHWeedPotType::None) add(rawValue(t));
  add(rawValue(BHAlienPotType::Alien));
  for (auto t : allTypes<BHWeedFertilizerType>()) add(rawValue(t));
  for (auto t : allTypes<BHAlienFertilizerType>()) add(rawValue(t));
  for (auto t : allCases<BHBoosterType>()) add(rawValue(t));
  for (auto t : allCases<BHWateringBottleType>()) add(rawValue(t));
  for (auto t : allCases<JukeboxSound>()) add(rawValue(t));
  for (auto i : kBoughtIngredients) add(stockKey(i));
  add(rawValue(BHVinyl::BH1Pack));
  for (auto v : allVinyls())
    if (!kFirstGameRecords.contains(v)) add(rawValue(v));
  for (auto c : allItems<BHCustomize>())
    if (type(c) != BHCustomizeCType::avatar) add(rawValue(c));

  for (const auto& key : expected) EXPECT_TRUE(sold.contains(key)) << key << " is not on sale";
}

// A level's reward never hands out something the shop only sells later: whatever a level grants is on sale
// from that level at the latest (the five first-game records through their pack).
TEST_F(BHShopCatalogue, LevelRewardsAreOnSaleByTheirLevel) {
  auto sold = lowestLevelByKey();
  auto expectOnSaleBy = [&](const std::string& key, BHLevel level) {
    auto it = sold.find(key);
    if (it == sold.end()) {
      ADD_FAILURE() << key << " (a reward of level " << rawValue(level) << ") is not on sale";
    } else {
      EXPECT_LE(it->second, rawValue(level)) << key;
    }
  };
  for (BHLevel level : allCases<BHLevel>()) {
    auto reward = rewards(level);
    if (!reward) continue;
    for (const auto& [key, count] : reward->items.value_or(std::map<std::string, int>{})) {
      // Amounts of weed and alien weed, and the secret strain, are not shop goods.
      if (key == "ingredient_weed" || key == "ingredient_alienweed" || key == "weed_alienstrain") continue;
      expectOnSaleBy(key, level);
    }
    for (const auto& [vinyl, count] : reward->vinyls.value_or(std::map<BHVinyl, int>{})) {
      expectOnSaleBy(std::string(rawValue(kFirstGameRecords.contains(vinyl) ? BHVinyl::BH1Pack : vinyl)), level);
    }
  }
}

TEST_F(BHShopCatalogue, AnItemIsSoldOneWayOnly) {
  for (const auto& item : all()) {
    SCOPED_TRACE(item->iapId);
    EXPECT_GE(item->count, 1);
    EXPECT_GE(item->price, 0);
    EXPECT_GE(item->coinPrice, 0);
    if (item->coinPrice > 0) {
      EXPECT_EQ(item->price, 0);  // a coin item shows only its coin button
    }
    if (item->isADItem) {
      EXPECT_EQ(item->coinPrice, 0);
    }
  }
}

}  // namespace
