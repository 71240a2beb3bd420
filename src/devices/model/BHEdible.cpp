#include "devices/BHEdible.h"

#include <array>

namespace {

struct Row {
  BHEdible value;
  std::string_view raw;
  std::string_view key;
};

using E = BHEdible;
constexpr std::array<Row, 18> kRows{{
    {E::blunt, "blunt", "blunt"},
    {E::spacecake, "spacecake", "spacecake"},
    {E::rosin, "rosin", "rosin"},
    {E::chocolate, "chocolate", "chocolate"},
    {E::tincture, "tincture", "tincture"},
    {E::wax, "wax", "wax"},
    {E::crystal, "crystal", "crystal"},
    {E::alienblunt, "alienblunt", "alienblunt"},
    {E::stardust, "stardust", "stardust"},
    {E::jelloshot, "jelloshot", "jelloshot"},
    {E::goo, "goo", "goo"},
    {E::bigbangcocktail, "bigbangcocktail", "bigbangcocktail"},
    {E::goldblunt, "goldjoint", "goldblunt"},
    {E::ice, "ice", "ice"},
    {E::preHash, "preHash", "preHash"},
    {E::preBubbleHash, "preBubbleHash", "preBubbleHash"},
    {E::hash, "chash", "hash"},
    {E::bubblehash, "cbubblehash", "bubblehash"},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kRows));

}  // namespace

std::string_view rawValue(BHEdible edible) { return kRows[static_cast<size_t>(edible)].raw; }

template <>
std::optional<BHEdible> fromRaw<BHEdible>(std::string_view raw) {
  return catalogue_detail::findByRaw(kRows, raw);
}

template <>
const std::vector<BHEdible>& allCases<BHEdible>() {
  static const std::vector<BHEdible> all = catalogue_detail::valuesOf(kRows);
  return all;
}

std::string_view key(BHEdible edible) { return kRows[static_cast<size_t>(edible)].key; }
