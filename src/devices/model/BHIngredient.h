#pragma once
// What goes into a production device. The raw value is the case name. Seven ingredients are themselves
// products and share their raw value with an edible: tincture, rosin, crystal, chocolate, spacecake, wax, ice.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/CatalogueEnum.h"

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
