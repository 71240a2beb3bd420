#include "catalogue/BHEdible.h"

#include <array>

#include "catalogue/BHLevel.h"
#include "catalogue/DeviceType.h"
#include "common/Helpers.h"
#include "platform/core/Strings.h"

namespace {

using K = BHProductionKind::Kind;
using E = BHEdible;
using L = BHLevel;
using D = DeviceType;

constexpr BHProductionKind timed(double seconds) { return {K::time, seconds, 0, 0, 0}; }
constexpr BHProductionKind tapped(int64_t taps) { return {K::taps, 0, taps, 0, 0}; }
constexpr BHProductionKind timedAndTapped(double seconds, int64_t taps) {
  return {K::timeAndTaps, seconds, taps, 0, 0};
}
constexpr BHProductionKind swiped(int64_t swipes, int64_t stages) { return {K::swipes, 0, 0, swipes, stages}; }

struct EdibleRow {
  BHEdible value;
  std::string_view raw;
  std::string_view key;
  BHProductionKind kind;
  BHLevel level;
  DeviceType device;
  int64_t amount;
  int64_t weedMachineCash;
};

constexpr std::array<EdibleRow, 18> kEdibleRows{{
    {E::blunt, "blunt", "blunt", tapped(10), L::grinder, D::grinder, 1, 750},
    {E::spacecake, "spacecake", "spacecake", timed(600), L::oven, D::oven, 9, 1500},
    {E::rosin, "rosin", "rosin", timed(300), L::press, D::press, 5, 1200},
    {E::chocolate, "chocolate", "chocolate", timed(450), L::chocoMaker, D::chocolator, 6, 2200},
    {E::tincture, "tincture", "tincture", timed(900), L::distillery, D::distiller, 4, 1200},
    {E::wax, "wax", "wax", timedAndTapped(400, 10), L::waxMaker, D::waxkit, 3, 2000},
    {E::crystal, "crystal", "crystal", timedAndTapped(600, 10), L::crystallizer, D::spacecrystallizer, 10, 1000},
    {E::alienblunt, "alienblunt", "alienblunt", tapped(10), L::aliengrinder, D::aliengrinder, 1, 3000},
    {E::stardust, "stardust", "stardust", timed(120), L::crusher, D::crusher, 5, 1600},
    {E::jelloshot, "jelloshot", "jelloshot", timed(120), L::jellofreezer, D::jellofreezer, 6, 800},
    {E::goo, "goo", "goo", timed(120), L::vacuumizer, D::vacuumizer, 4, 1200},
    {E::bigbangcocktail, "bigbangcocktail", "bigbangcocktail", timed(120), L::shaker, D::shaker, 3, 2000},
    {E::goldblunt, "goldjoint", "goldblunt", tapped(10), L::Shop, D::goldgrinder, 1, 750},
    {E::ice, "ice", "ice", timed(90), L::Tutorial, D::icemaker, 30, 100},
    {E::preHash, "preHash", "preHash", swiped(15, 3), L::Tutorial, D::hash, 0, 0},
    {E::preBubbleHash, "preBubbleHash", "preBubbleHash", timed(120), L::Tutorial, D::bubblehash, 0, 0},
    {E::hash, "chash", "hash", timed(60), L::Tutorial, D::hashpress, 10, 200},
    {E::bubblehash, "cbubblehash", "bubblehash", swiped(50, 5), L::Tutorial, D::bubblehashpot, 15, 300},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kEdibleRows));

constexpr const EdibleRow& edibleRow(BHEdible edible) { return kEdibleRows[static_cast<size_t>(edible)]; }

std::string edibleText(const std::string& key) { return plat::Localizer::shared().text(key); }

std::string upperCased(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace

std::string_view rawValue(BHEdible edible) { return edibleRow(edible).raw; }

template <>
std::optional<BHEdible> fromRaw<BHEdible>(std::string_view raw) {
  return catalogue_detail::findByRaw(kEdibleRows, raw);
}

template <>
const std::vector<BHEdible>& allCases<BHEdible>() {
  static const std::vector<BHEdible> all = catalogue_detail::valuesOf(kEdibleRows);
  return all;
}

std::string_view key(BHEdible edible) { return edibleRow(edible).key; }
BHProductionKind productionKind(BHEdible edible) { return edibleRow(edible).kind; }
BHLevel requiredLevel(BHEdible edible) { return edibleRow(edible).level; }
DeviceType producingDevice(BHEdible edible) { return edibleRow(edible).device; }
int64_t amount(BHEdible edible) { return edibleRow(edible).amount; }
int64_t weedMachineCash(BHEdible edible) { return edibleRow(edible).weedMachineCash; }

std::vector<BHRecipeElement> recipe(DeviceType device, BHEdible edible) {
  using G = BHIngredient;
  switch (edible) {
    case E::blunt: return {{G::bluntwrap, 1}, {G::weed, 5}};
    case E::spacecake: return {{G::alienweed, 100}, {G::bakingmix, 1}};
    case E::rosin: return {{G::parchment, 1}, {G::weed, 120}};
    case E::chocolate: return {{G::weed, 220}, {G::alienweed, 30}, {G::cocoapowder, 1}, {G::milk, 1}};
    case E::tincture: return {{G::weed, 150}, {G::water, 1}, {G::water, 1}, {G::water, 1}};
    case E::wax: return {{G::weed, 140}, {G::alienweed, 30}, {G::gas, 1}};
    case E::crystal:
      if (device == D::spacecrystallizer) return {{G::weed, 50}, {G::alienweed, 50}, {G::alienfertilizer, 1}};
      return {{G::weed, 50}, {G::alienweed, 50}, {G::water, 1}, {G::gas, 1}, {G::alienfertilizer, 1}};
    case E::alienblunt: return {{G::bluntwrap, 1}, {G::alienweed, 5}, {G::rosin, 1}};
    case E::stardust: return {{G::wax, 1}, {G::crystal, 1}};
    case E::jelloshot: return {{G::water, 1}, {G::tincture, 1}};
    case E::goo: return {{G::spacecake, 1}, {G::water, 1}};
    case E::bigbangcocktail: return {{G::crystal, 1}, {G::chocolate, 1}, {G::water, 1}};
    case E::goldblunt: return {{G::goldenpaper, 1}, {G::weed, 10}};
    case E::ice: return {{G::water, 1}, {G::water, 1}, {G::water, 1}};
    case E::preHash: return {{G::weed, 40}};
    case E::preBubbleHash: return {{G::weed, 80}, {G::ice, 20}};
    case E::hash: return {{G::weed, 40}};
    case E::bubblehash: return {};
  }
  return {};
}

std::string productTitle(BHEdible edible) { return edibleText("product_" + std::string(key(edible))); }

std::string localizedName(int64_t count, BHEdible edible) {
  switch (edible) {
    case E::blunt:
      if (count == 1) return "Blunt";
      break;
    case E::rosin:
    case E::chocolate:
    case E::tincture:
    case E::crystal:
    case E::alienblunt:
    case E::bigbangcocktail: return edibleText("product_" + std::string(rawValue(edible)) + "s");
    default: break;
  }
  return productTitle(edible);
}

std::string outOfProductTitle(BHEdible edible) {
  // Upper-cased once filled: upper-casing the pattern would break its placeholder.
  return upperCased(fillingPlaceholders(edibleText("out_of_product_title"), {localizedName(0, edible)}));
}

std::string outOfProductMessage(BHEdible edible) {
  return fillingPlaceholders(edibleText("out_of_product_message"),
                             {localizedName(0, edible), edibleText(std::string(name(producingDevice(edible))))});
}

std::string infoKey(BHEdible edible) {
  switch (edible) {
    case E::goldblunt: return "goldblunt_info";
    case E::ice: return "item_ice_maker";
    case E::hash: return "hash_set";
    case E::bubblehash: return "bubble_hash_set";
    default: return edibleText(std::string(rawValue(edible)) + "_info");
  }
}

std::string infoTitle(BHEdible edible) { return edibleText(std::string(key(edible)) + "_info_title"); }
std::string infoDescription(BHEdible edible) { return edibleText(std::string(key(edible)) + "_info_description"); }
