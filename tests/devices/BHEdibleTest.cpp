// Products and ingredients as catalogue data: identifiers, stock keys, recipes, measures, texts and the stock the
// shown profile holds.
#include <gtest/gtest.h>

#include "catalogue/BHEdible.h"
#include "catalogue/BHIngredient.h"
#include "catalogue/CatalogueTableTest.h"
#include "catalogue/DeviceType.h"
#include "profile/ProfileFixture.h"
#include "profile/containers/BHEdiblesContainer.h"

namespace {

using catalogue_test::expectNoCase;
using catalogue_test::expectRawTable;
using catalogue_test::StringTable;
using E = BHEdible;
using G = BHIngredient;

TEST(BHEdible, EighteenIdentifiers) {
  expectRawTable(StringTable<E>{
      {"blunt", E::blunt},
      {"spacecake", E::spacecake},
      {"rosin", E::rosin},
      {"chocolate", E::chocolate},
      {"tincture", E::tincture},
      {"wax", E::wax},
      {"crystal", E::crystal},
      {"alienblunt", E::alienblunt},
      {"stardust", E::stardust},
      {"jelloshot", E::jelloshot},
      {"goo", E::goo},
      {"bigbangcocktail", E::bigbangcocktail},
      {"goldjoint", E::goldblunt},
      {"ice", E::ice},
      {"preHash", E::preHash},
      {"preBubbleHash", E::preBubbleHash},
      {"chash", E::hash},
      {"cbubblehash", E::bubblehash},
  });
  // The case names are keys of texts and pictures, not identifiers.
  expectNoCase<E>({"goldblunt", "hash", "bubblehash", "prehash", "Blunt", ""});
  EXPECT_EQ(key(E::goldblunt), "goldblunt");
  EXPECT_EQ(key(E::hash), "hash");
  EXPECT_EQ(key(E::bubblehash), "bubblehash");
  EXPECT_EQ(key(E::preBubbleHash), "preBubbleHash");
}

TEST(BHIngredient, IdentifiersAndStockKeys) {
  struct Row {
    std::string_view raw;
    G ingredient;
    std::string_view stockKey;
  };
  const Row rows[] = {
      {"weed", G::weed, "ingredient_weed"},
      {"alienweed", G::alienweed, "ingredient_alienweed"},
      {"water", G::water, "watering_xl"},
      {"bluntwrap", G::bluntwrap, "ingredient_bluntwrap"},
      {"parchment", G::parchment, "ingredient_parchment"},
      {"bakingmix", G::bakingmix, "ingredient_bakingmix"},
      {"gas", G::gas, "ingredient_gas"},
      {"cocoapowder", G::cocoapowder, "ingredient_cocoapowder"},
      {"milk", G::milk, "ingredient_milk"},
      {"tincture", G::tincture, "icon_tincture"},
      {"alienfertilizer", G::alienfertilizer, "alien_fertilizer_alien"},
      {"rosin", G::rosin, "icon_rosin"},
      {"crystal", G::crystal, "icon_crystal"},
      {"chocolate", G::chocolate, "icon_chocolate"},
      {"spacecake", G::spacecake, "icon_spacecake"},
      {"wax", G::wax, "icon_wax"},
      {"goldenpaper", G::goldenpaper, "ingredient_goldenpaper"},
      {"ice", G::ice, "ingredient_ice"},
  };
  StringTable<G> table;
  for (const Row& row : rows) {
    table.emplace_back(row.raw, row.ingredient);
    EXPECT_EQ(stockKey(row.ingredient), row.stockKey) << row.raw;
  }
  expectRawTable(table);
  expectNoCase<G>({"Weed", "ingredient_gas", "alien_fertilizer", ""});
}

TEST(BHIngredient, SavedIngredientsRunFromBluntwrapToIce) {
  const std::vector<G>& all = allCases<G>();
  EXPECT_EQ(savedIngredients(), std::vector<G>(all.begin() + 3, all.end()));
}

TEST(BHEdible, RecipesDependOnTheDevice) {
  using Device = DeviceType;
  using Recipe = std::vector<BHRecipeElement>;
  EXPECT_EQ(recipe(Device::spacecrystallizer, E::crystal),
            (Recipe{{G::weed, 50}, {G::alienweed, 50}, {G::alienfertilizer, 1}}));
  EXPECT_EQ(recipe(Device::crystallizer, E::crystal),
            (Recipe{{G::weed, 50}, {G::alienweed, 50}, {G::water, 1}, {G::gas, 1}, {G::alienfertilizer, 1}}));
  EXPECT_EQ(recipe(Device::distiller, E::tincture),
            (Recipe{{G::weed, 150}, {G::water, 1}, {G::water, 1}, {G::water, 1}}));
  EXPECT_TRUE(recipe(Device::bubblehashpot, E::bubblehash).empty());
  // Every product but crystal is made by exactly the device that names it as its product.
  for (E edible : allCases<E>()) {
    if (edible != E::crystal) {
      EXPECT_EQ(product(producingDevice(edible)), edible) << rawValue(edible);
    }
  }
  EXPECT_EQ(producingDevice(E::crystal), Device::spacecrystallizer);
}

TEST(BHEdible, HarvestUnitsAndWeedMachineCash) {
  struct Row {
    E edible;
    int64_t units, cash;
  };
  const Row rows[] = {
      {E::blunt, 1, 750},     {E::spacecake, 9, 1500},  {E::rosin, 5, 1200},    {E::chocolate, 6, 2200},
      {E::tincture, 4, 1200}, {E::wax, 3, 2000},        {E::crystal, 10, 1000}, {E::alienblunt, 1, 3000},
      {E::stardust, 5, 1600}, {E::jelloshot, 6, 800},   {E::goo, 4, 1200},      {E::bigbangcocktail, 3, 2000},
      {E::goldblunt, 1, 750}, {E::ice, 30, 100},        {E::preHash, 0, 0},     {E::preBubbleHash, 0, 0},
      {E::hash, 10, 200},     {E::bubblehash, 15, 300},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(amount(row.edible), row.units) << rawValue(row.edible);
    EXPECT_EQ(weedMachineCash(row.edible), row.cash) << rawValue(row.edible);
  }
}

class BHEdibleTextTest : public profile_test::ProfileFixture {};

TEST_F(BHEdibleTextTest, NamesAndMessages) {
  EXPECT_EQ(localizedName(1, E::blunt), "Blunt");
  EXPECT_EQ(localizedName(2, E::blunt), productTitle(E::blunt));
  // The plural keys go by the raw value, whatever the count.
  EXPECT_EQ(localizedName(1, E::rosin), plat::Localizer::shared().text("product_rosins"));
  EXPECT_EQ(localizedName(3, E::goldblunt), plat::Localizer::shared().text("product_goldblunt"));
  EXPECT_EQ(outOfProductTitle(E::jelloshot), "OUT OF JELLO SHOTS");
  EXPECT_EQ(outOfProductMessage(E::goo), "You have no Goo left. Make more in the Vacuumizer.");
  EXPECT_EQ(infoKey(E::ice), "item_ice_maker");
  EXPECT_EQ(infoKey(E::goldblunt), "goldblunt_info");
  EXPECT_EQ(infoKey(E::wax), "wax_info");
  EXPECT_FALSE(plat::Journal::shared().has("string", "missing"));
}

TEST_F(BHEdibleTextTest, AvailableCountReadsTheRightStock) {
  auto shown = BHProfile::current();
  shown->addEdible(E::ice, 7);
  shown->addStock("ingredient_ice", 99);
  shown->addStock("watering_xl", 4);
  shown->addValues({.weed = 30});
  EXPECT_EQ(shown->availableCount(G::ice), 7);  // the product, not a shop item
  EXPECT_EQ(shown->availableCount(G::water), 4);
  EXPECT_EQ(shown->availableCount(G::weed), shown->totalWeed());
  EXPECT_EQ(shown->availableCount(G::wax), 0);
}

}  // namespace
