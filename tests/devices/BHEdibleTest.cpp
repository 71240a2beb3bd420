// Products and ingredients as catalogue data: identifiers and the stock keys of ingredients.
#include <gtest/gtest.h>

#include "catalogue/CatalogueTableTest.h"
#include "devices/BHEdible.h"
#include "devices/BHIngredient.h"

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

}  // namespace
