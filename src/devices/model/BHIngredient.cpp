#include "devices/BHIngredient.h"

#include <array>

namespace {

struct Row {
  BHIngredient value;
  std::string_view raw;
};

using G = BHIngredient;
constexpr std::array<Row, 18> kRows{{
    {G::weed, "weed"},
    {G::alienweed, "alienweed"},
    {G::water, "water"},
    {G::bluntwrap, "bluntwrap"},
    {G::parchment, "parchment"},
    {G::bakingmix, "bakingmix"},
    {G::gas, "gas"},
    {G::cocoapowder, "cocoapowder"},
    {G::milk, "milk"},
    {G::tincture, "tincture"},
    {G::alienfertilizer, "alienfertilizer"},
    {G::rosin, "rosin"},
    {G::crystal, "crystal"},
    {G::chocolate, "chocolate"},
    {G::spacecake, "spacecake"},
    {G::wax, "wax"},
    {G::goldenpaper, "goldenpaper"},
    {G::ice, "ice"},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kRows));

}  // namespace

std::string_view rawValue(BHIngredient ingredient) { return kRows[static_cast<size_t>(ingredient)].raw; }

template <>
std::optional<BHIngredient> fromRaw<BHIngredient>(std::string_view raw) {
  return catalogue_detail::findByRaw(kRows, raw);
}

template <>
const std::vector<BHIngredient>& allCases<BHIngredient>() {
  static const std::vector<BHIngredient> all = catalogue_detail::valuesOf(kRows);
  return all;
}

std::string stockKey(BHIngredient ingredient) {
  switch (ingredient) {
    case G::water: return "watering_xl";
    case G::alienfertilizer: return "alien_fertilizer_alien";
    case G::tincture:
    case G::rosin:
    case G::crystal:
    case G::chocolate:
    case G::spacecake:
    case G::wax: return "icon_" + std::string(rawValue(ingredient));
    default: return "ingredient_" + std::string(rawValue(ingredient));
  }
}

const std::vector<BHIngredient>& savedIngredients() {
  static const std::vector<BHIngredient> list{
      G::bluntwrap, G::parchment,       G::bakingmix, G::gas,     G::cocoapowder, G::milk,
      G::tincture,  G::alienfertilizer, G::rosin,     G::crystal, G::chocolate,   G::spacecake,
      G::wax,       G::goldenpaper,     G::ice,
  };
  return list;
}
