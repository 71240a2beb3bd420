// Shop sections, building a shop item from its configuration dictionary, and reading "shop_items".
#include "catalogue/BHShopItem.h"

#include <gtest/gtest.h>

#include <functional>

#include "catalogue/BHShopConfig.h"
#include "catalogue/CatalogueTableTest.h"
#include "platform/core/Log.h"

namespace {

using Dict = plat::Value::Dict;
using Array = plat::Value::Array;
using S = BHShopSection;

TEST(BHShopSection, TwentyFourSectionsWithTheirKeys) {
  catalogue_test::expectRawTable(catalogue_test::StringTable<BHShopSection>{
      {"watering", S::Watering},
      {"seeds", S::Seeds},
      {"backyard_seeds", S::BackyardSeeds},
      {"basement_seeds", S::BasementSeeds},
      {"pots", S::Pots},
      {"alien", S::Alien},
      {"alien_seeds", S::AlienSeeds},
      {"alien_fertilizers", S::AlienFertilizers},
      {"vinyl", S::Vinyl},
      {"fertilizers", S::Fertilizers},
      {"boosters", S::Boosters},
      {"ingredients", S::Ingredients},
      {"jukebox", S::Jukebox},
      {"customizes", S::Customizes},
      {"wallpapers_customizes", S::WallpapersCustomizes},
      {"stands_customizes", S::StandsCustomizes},
      {"speakers_customizes", S::SpeakersCustomizes},
      {"locker_customizes", S::LockerCustomizes},
      {"backyard_customizes", S::BackyardCustomizes},
      {"spacebar_customizes", S::SpacebarCustomizes},
      {"common_customizes", S::CommonCustomizes},
      {"basketball_customizes", S::BasketballCustomizes},
      {"basement_customizes", S::BasementCustomizes},
      {"skaters_customizes", S::SkatersCustomizes},
  });
  catalogue_test::expectNoCase<BHShopSection>({"", "bundles", "Watering", "seeds ", "customize"});
}

class BHShopItemTest : public catalogue_test::CatalogueStringsTest {
 protected:
  void SetUp() override {
    CatalogueStringsTest::SetUp();
    useConfigStrings(R"("bh2_seeds_4_title" = "Purple Haze Seed";
"bh2_seeds_4_description" = "Colourful.";)");
  }
};

TEST_F(BHShopItemTest, EveryKeyOfTheDictionarySetsItsField) {
  Dict dictionary{{"key", "weed_purplehaze"},
                  {"count", 3},
                  {"price", 350},
                  {"level", 9},
                  {"required_items", Array{"cutters", "no_such_item"}},
                  {"iapId", "bh2_seeds_4"},
                  {"iosOnly", true},
                  {"coinPrice", 7},
                  {"bestScore", 120},
                  {"isADItem", true},
                  {"colour", "purple"}};  // not a key of the format: ignored
  plat::LogCapture log;
  BHShopItemRef item = BHShopItem::fromDictionary(dictionary, S::Seeds);

  EXPECT_EQ(item->title, "Purple Haze Seed");
  EXPECT_EQ(item->itemDescription, "Colourful.");
  EXPECT_EQ(item->key, "weed_purplehaze");
  EXPECT_EQ(item->count, 3);
  EXPECT_EQ(item->price, 350);
  EXPECT_EQ(item->level, 9);
  EXPECT_EQ(item->requiredItems, (std::vector<std::string>{"cutters", "no_such_item"}));
  EXPECT_EQ(item->iapId, "bh2_seeds_4");
  EXPECT_EQ(item->section, S::Seeds);
  EXPECT_TRUE(item->iosOnly);
  EXPECT_EQ(item->coinPrice, 7);
  EXPECT_EQ(item->bestScore, 120);
  EXPECT_TRUE(item->isADItem);
  EXPECT_TRUE(log.lines().empty());

  // Each build is a new item: items are told apart by identity, never by their values.
  EXPECT_NE(BHShopItem::fromDictionary(dictionary, S::Seeds), item);
}

TEST_F(BHShopItemTest, AnItemWithOnlyAKeyTakesEveryDefault) {
  BHShopItemRef item = BHShopItem::fromDictionary(Dict{{"key", "weed_bush"}}, S::Boosters);
  EXPECT_EQ(item->key, "weed_bush");
  EXPECT_EQ(item->count, 0);
  EXPECT_EQ(item->price, 0);
  EXPECT_EQ(item->level, 0);
  EXPECT_TRUE(item->requiredItems.empty());
  EXPECT_EQ(item->iapId, "");
  EXPECT_EQ(item->title, "_title");  // the table has no such key, so the key itself shows
  EXPECT_EQ(item->itemDescription, "_description");
  EXPECT_EQ(item->section, S::Boosters);
  EXPECT_FALSE(item->iosOnly);
  EXPECT_EQ(item->coinPrice, 0);
  EXPECT_EQ(item->bestScore, 0);
  EXPECT_FALSE(item->isADItem);
}

TEST_F(BHShopItemTest, LevelIsALevelsRawValueOrZero) {
  struct Case {
    plat::Value level;
    int expected;
  };
  const std::vector<Case> cases{
      {59, 59}, {60, 0}, {99, 0}, {100, 100}, {109, 109}, {110, 0}, {-1, 0}, {"5", 0},  // text is no number
      {5.0, 5},  // a whole Real bridges to its integer
      {5.5, 0},
  };
  for (const auto& c : cases) {
    plat::LogCapture quiet;
    EXPECT_EQ(BHShopItem::fromDictionary(Dict{{"level", c.level}}, S::Seeds)->level, c.expected)
        << c.level.debugDescription();
  }
}

TEST_F(BHShopItemTest, AMistypedValueTakesItsDefaultAndIsLogged) {
  struct Case {
    const char* what;
    Dict dictionary;
    std::function<bool(const BHShopItem&)> isDefault;
    const char* logged;  // names the key
  };
  const std::vector<Case> cases{
      {"count as text", {{"count", "5"}}, [](auto& i) { return i.count == 0; }, "\"count\""},
      {"price as a list", {{"price", Array{1}}}, [](auto& i) { return i.price == 0; }, "\"price\""},
      {"key as a number", {{"key", 4}}, [](auto& i) { return i.key.empty(); }, "\"key\""},
      {"a text among the requirements",
       {{"required_items", Array{"cutters", 3}}},
       [](auto& i) { return i.requiredItems.empty(); },
       "\"required_items\""},
      {"requirements as one text",
       {{"required_items", "cutters"}},
       [](auto& i) { return i.requiredItems.empty(); },
       "\"required_items\""},
      {"advert flag as text", {{"isADItem", "yes"}}, [](auto& i) { return !i.isADItem; }, "\"isADItem\""},
      {"a level that names none", {{"level", 60}}, [](auto& i) { return i.level == 0; }, "\"level\""},
  };
  for (const auto& c : cases) {
    plat::LogCapture log;
    BHShopItemRef item = BHShopItem::fromDictionary(c.dictionary, S::Watering);
    EXPECT_TRUE(c.isDefault(*item)) << c.what;
    EXPECT_TRUE(log.contains(c.logged)) << c.what;
    EXPECT_TRUE(log.contains("shop:")) << c.what;
  }
}

TEST_F(BHShopItemTest, ImageNameCarriesTheCountFromTwoOn) {
  struct Case {
    int count;
    const char* image;
  };
  for (const auto& c : std::vector<Case>{{0, "shop_item_watering_small"},
                                         {1, "shop_item_watering_small"},
                                         {2, "shop_item_watering_small_2"},
                                         {5, "shop_item_watering_small_5"},
                                         {200, "shop_item_watering_small_200"}}) {
    Dict dictionary{{"key", "watering_small"}, {"count", c.count}};
    EXPECT_EQ(BHShopItem::fromDictionary(dictionary, S::Watering)->imageName(), c.image) << c.count;
  }
}

// ---- reading "shop_items" -------------------------------------------------------------------------------

TEST(BHShopConfig, ShopItemsIsEmptyWithoutAUsableTopLevelDictionary) {
  struct Case {
    const char* what;
    Dict config;
    bool logged;
  };
  const std::vector<Case> cases{
      {"no key", Dict{{"tasks", Dict{}}}, false},
      {"a list", Dict{{"shop_items", Array{Dict{{"key", "weed_bush"}}}}}, true},
      {"a text", Dict{{"shop_items", "watering"}}, true},
  };
  for (const auto& c : cases) {
    plat::LogCapture log;
    EXPECT_TRUE(BHShopConfig::readShopItems(c.config).empty()) << c.what;
    EXPECT_EQ(log.contains("shop:"), c.logged) << c.what;
  }
}

TEST(BHShopConfig, SectionsKeepTheirItemsInOrder) {
  Dict first{{"key", "watering_small"}, {"count", 10}};
  Dict second{{"key", "watering_big"}, {"count", 10}};
  Dict config{{"shop_items", Dict{{"watering", Array{first, second}}, {"vinyl", Array{}}}}};
  plat::LogCapture log;
  auto read = BHShopConfig::readShopItems(config);
  EXPECT_EQ(read, (BHShopConfig::ShopItemsConfig{{"watering", {first, second}}, {"vinyl", {}}}));
  EXPECT_TRUE(log.lines().empty());
}

TEST(BHShopConfig, ABrokenEntryCostsOnlyItselfAndIsLogged) {
  Dict good{{"key", "weed_bush"}, {"iapId", "bh2_seeds_0"}};
  Dict config{
      {"shop_items",
       Dict{{"seeds", Array{good, "weed_sativa", 7, good}}, {"pots", "weed_pot_clay"}, {"watering", Array{good}}}}};
  plat::LogCapture log;
  auto read = BHShopConfig::readShopItems(config);

  EXPECT_EQ(read.at("seeds"), (BHShopConfig::ItemDictionaries{good, good}));
  EXPECT_EQ(read.at("watering"), BHShopConfig::ItemDictionaries{good});
  EXPECT_FALSE(read.contains("pots"));
  EXPECT_TRUE(log.contains("\"seeds\" entry 1 is not a dictionary"));
  EXPECT_TRUE(log.contains("\"seeds\" entry 2 is not a dictionary"));
  EXPECT_TRUE(log.contains("\"pots\" is not a list"));
}

TEST(BHShopConfig, AKeyThatNamesNoSectionIsKeptButNeverASection) {
  Dict bundle{{"key", "bundle_4"}};
  Dict config{{"shop_items", Dict{{"bundles", Array{bundle}}}}};
  plat::LogCapture log;
  auto read = BHShopConfig::readShopItems(config);
  EXPECT_EQ(read.at("bundles"), BHShopConfig::ItemDictionaries{bundle});
  EXPECT_TRUE(log.contains("\"bundles\", which names no shop section"));
  for (BHShopSection section : allCases<BHShopSection>()) EXPECT_FALSE(read.contains(rawValue(section)));
}

}  // namespace
