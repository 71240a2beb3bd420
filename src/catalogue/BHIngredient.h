#pragma once
// What goes into a production device. The raw value is the case name. Seven ingredients are themselves
// products and share their raw value with an edible: tincture, rosin, crystal, chocolate, spacecake, wax, ice.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/CatalogueEnum.h"
#include "platform/core/Value.h"

enum class BHIngredient : uint8_t {
  weed,
  alienweed,
  water,
  bluntwrap,
  parchment,
  bakingmix,
  gas,
  cocoapowder,
  milk,
  tincture,
  alienfertilizer,
  rosin,
  crystal,
  chocolate,
  spacecake,
  wax,
  goldenpaper,
  ice,
};

std::string_view rawValue(BHIngredient ingredient);
template <>
std::optional<BHIngredient> fromRaw<BHIngredient>(std::string_view raw);
template <>
const std::vector<BHIngredient>& allCases<BHIngredient>();

// The shop stock key the ingredient is counted under: "watering_xl" for water, "alien_fertilizer_alien" for
// alienfertilizer, "icon_" + raw for tincture, rosin, crystal, chocolate, spacecake and wax, else
// "ingredient_" + raw (ice included).
std::string stockKey(BHIngredient ingredient);

// bluntwrap to ice in case order (fifteen ingredients); the cloud-save loader walks this list.
const std::vector<BHIngredient>& savedIngredients();

// Every recipe ingredient (all but spacecake and wax); the order means nothing.
const std::vector<BHIngredient>& recipeIngredients();
// crystal, weed, water, alienweed, ...: the order of the inventory screen.
const std::vector<BHIngredient>& inventoryOrder();

// The products among the ingredients: tincture, rosin, crystal, chocolate, spacecake, wax and ice.
bool isEdibleIngredient(BHIngredient ingredient);
// What a device takes at once, with no drop to watch: gas and the products but ice.
bool goesInWithoutDrop(BHIngredient ingredient);
// "ingredient_" + raw in the strings table "config".
std::string localizedName(BHIngredient ingredient);
// What the player lacks, in the strings table "config": one text for products, one for shop stock.
std::string missingMessage(BHIngredient ingredient);
// The names of the ingredient's animation frames, from 0.
std::vector<std::string> imageNames(BHIngredient ingredient);
// The frames of the drop into a spacebar or RV device: the alien blunt wrap has its own, the others their
// animation frames.
std::vector<std::string> dropAnimationImageNames(BHIngredient ingredient);

// Some of an ingredient that goes into a device.
struct BHRecipeElement {
  BHIngredient ingredient = BHIngredient::weed;
  int64_t count = 0;
  bool operator==(const BHRecipeElement&) const = default;

  // {"ingredient": raw, "count": n}; none when the ingredient is unknown or a value has the wrong kind.
  static std::optional<BHRecipeElement> fromDictionary(const plat::Value::Dict& dictionary);
  plat::Value::Dict dictionary() const;
};
