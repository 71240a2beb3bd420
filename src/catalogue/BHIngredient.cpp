#include "catalogue/BHIngredient.h"

#include <array>

#include "common/SavedDictionary.h"
#include "platform/core/Strings.h"

namespace {

struct IngredientRow {
  BHIngredient value;
  std::string_view raw;
  int frames;
};

using G = BHIngredient;
constexpr std::array<IngredientRow, 18> kIngredientRows{{
    {G::weed, "weed", 5},
    {G::alienweed, "alienweed", 5},
    {G::water, "water", 3},
    {G::bluntwrap, "bluntwrap", 4},
    {G::parchment, "parchment", 4},
    {G::bakingmix, "bakingmix", 5},
    {G::gas, "gas", 5},
    {G::cocoapowder, "cocoapowder", 5},
    {G::milk, "milk", 6},
    {G::tincture, "tincture", 5},
    {G::alienfertilizer, "alienfertilizer", 5},
    {G::rosin, "rosin", 7},
    {G::crystal, "crystal", 5},
    {G::chocolate, "chocolate", 5},
    {G::spacecake, "spacecake", 5},
    {G::wax, "wax", 5},
    {G::goldenpaper, "goldenpaper", 4},
    {G::ice, "ice", 5},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kIngredientRows));

}  // namespace

std::string_view rawValue(BHIngredient ingredient) { return kIngredientRows[static_cast<size_t>(ingredient)].raw; }

template <>
std::optional<BHIngredient> fromRaw<BHIngredient>(std::string_view raw) {
  return catalogue_detail::findByRaw(kIngredientRows, raw);
}

template <>
const std::vector<BHIngredient>& allCases<BHIngredient>() {
  static const std::vector<BHIngredient> all = catalogue_detail::valuesOf(kIngredientRows);
  return all;
}

std::string stockKey(BHIngredient ingredient) {
  switch (ingredient) {
    case G::water: return "watering_xl";
    case G::alienfertilizer: return "alien_fertilizer_alien";
    case G::ice: return "ingredient_ice";
    default: return (isEdibleIngredient(ingredient) ? "icon_" : "ingredient_") + std::string(rawValue(ingredient));
  }
}

bool isEdibleIngredient(BHIngredient ingredient) {
  switch (ingredient) {
    case G::tincture:
    case G::rosin:
    case G::crystal:
    case G::chocolate:
    case G::spacecake:
    case G::wax:
    case G::ice: return true;
    default: return false;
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

const std::vector<BHIngredient>& recipeIngredients() {
  static const std::vector<BHIngredient> list = [] {
    std::vector<BHIngredient> all;
    for (BHIngredient ingredient : allCases<BHIngredient>()) {
      if (ingredient != G::spacecake && ingredient != G::wax) all.push_back(ingredient);
    }
    return all;
  }();
  return list;
}

const std::vector<BHIngredient>& inventoryOrder() {
  static const std::vector<BHIngredient> list{
      G::crystal,     G::weed, G::water,    G::alienweed,       G::bakingmix, G::parchment, G::bluntwrap,   G::gas,
      G::cocoapowder, G::milk, G::tincture, G::alienfertilizer, G::rosin,     G::chocolate, G::goldenpaper, G::ice,
  };
  return list;
}

bool goesInWithoutDrop(BHIngredient ingredient) {
  return ingredient == G::gas || (isEdibleIngredient(ingredient) && ingredient != G::ice);
}

std::string localizedName(BHIngredient ingredient) {
  return plat::Localizer::shared().text("ingredient_" + std::string(rawValue(ingredient)));
}

std::string missingMessage(BHIngredient ingredient) {
  return plat::Localizer::shared().text(isEdibleIngredient(ingredient) ? "no_edible_ingredient_message"
                                                                       : "no_prod_ingredient_message");
}

std::vector<std::string> imageNames(BHIngredient ingredient) {
  std::string prefix;
  switch (ingredient) {
    case G::water: prefix = "watering_xl_anim_"; break;
    case G::alienfertilizer: prefix = "alien_fertilize_anim_"; break;
    case G::ice:
    case G::rosin: prefix = "ingredient_" + std::string(rawValue(ingredient)); break;
    default: prefix = (isEdibleIngredient(ingredient) ? "icon_" : "ingredient_") + std::string(rawValue(ingredient));
  }
  std::vector<std::string> names;
  for (int frame = 0; frame < kIngredientRows[static_cast<size_t>(ingredient)].frames; ++frame) {
    names.push_back(prefix + std::to_string(frame));
  }
  return names;
}

std::vector<std::string> dropAnimationImageNames(BHIngredient ingredient) {
  if (ingredient != G::bluntwrap) return imageNames(ingredient);
  std::vector<std::string> names;
  for (int frame = 0; frame < 4; ++frame) names.push_back("ingredient_bluntwrap_alien" + std::to_string(frame));
  return names;
}

std::optional<BHRecipeElement> BHRecipeElement::fromDictionary(const plat::Value::Dict& dictionary) {
  using saved_dictionary::entry;
  auto ingredient = fromRaw<BHIngredient>(entry<std::string>(dictionary, "ingredient").value_or(""));
  auto count = entry<int64_t>(dictionary, "count");
  if (!ingredient || !count) return std::nullopt;
  return BHRecipeElement{*ingredient, *count};
}

plat::Value::Dict BHRecipeElement::dictionary() const {
  return {{"ingredient", std::string(rawValue(ingredient))}, {"count", count}};
}
