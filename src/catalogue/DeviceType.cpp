#include "catalogue/DeviceType.h"

#include <array>

namespace {

struct DeviceRow {
  DeviceType value;
  std::string_view key;
  std::string_view name;
  BHEdible product;
  bool needsAsteroids;
};

using D = DeviceType;
using E = BHEdible;
constexpr std::array<DeviceRow, 19> kDevices{{
    {D::grinder, "grinder", "grinder", E::blunt, false},
    {D::press, "press", "press", E::rosin, false},
    {D::oven, "oven", "oven", E::spacecake, false},
    {D::waxkit, "waxkit", "wax_maker", E::wax, false},
    {D::distiller, "distiller", "distillery", E::tincture, false},
    {D::chocolator, "choco", "choco_maker", E::chocolate, false},
    {D::crystallizer, "crystallizer", "crystallizer", E::crystal, false},
    {D::aliengrinder, "alien_grinder", "alien_grinder", E::alienblunt, false},
    {D::vacuumizer, "vacuumizer", "vacuumizer", E::goo, true},
    {D::jellofreezer, "jello_freezer", "jello_freezer", E::jelloshot, true},
    {D::crusher, "crusher", "crusher", E::stardust, true},
    {D::shaker, "shaker", "shaker", E::bigbangcocktail, true},
    {D::spacecrystallizer, "crystallizer", "crystallizer", E::crystal, true},
    {D::goldgrinder, "gold_grinder", "gold_grinder", E::goldblunt, false},
    {D::bubblehash, "bubble_hash", "bubble_hash", E::preBubbleHash, false},
    {D::icemaker, "ice_maker", "ice_maker", E::ice, false},
    {D::bubblehashpot, "bubble_hash_pot", "bubble_hash_pot", E::bubblehash, false},
    {D::hash, "hash", "hash", E::preHash, false},
    {D::hashpress, "hash_press", "hash_press", E::hash, false},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kDevices));

constexpr const DeviceRow& deviceTypeRow(DeviceType type) { return kDevices[static_cast<size_t>(type)]; }

constexpr std::array<std::string_view, 5> kStateWords{"empty", "filled", "full", "action", "ready"};

}  // namespace

template <>
std::optional<DeviceState> fromRaw<DeviceState>(int64_t raw) {
  if (raw < 0 || raw >= static_cast<int64_t>(kStateWords.size())) return std::nullopt;
  return static_cast<DeviceState>(raw);
}

std::string_view word(DeviceState state) { return kStateWords[static_cast<size_t>(state)]; }

int rawValue(DeviceType type) { return static_cast<int>(type); }

template <>
std::optional<DeviceType> fromRaw<DeviceType>(int64_t raw) {
  if (raw < 0 || raw >= static_cast<int64_t>(kDevices.size())) return std::nullopt;
  return static_cast<DeviceType>(raw);
}

template <>
const std::vector<DeviceType>& allCases<DeviceType>() {
  static const auto cases = catalogue_detail::valuesOf(kDevices);
  return cases;
}

std::string_view key(DeviceType type) { return deviceTypeRow(type).key; }
std::string_view name(DeviceType type) { return deviceTypeRow(type).name; }
BHEdible product(DeviceType type) { return deviceTypeRow(type).product; }
bool needsAsteroids(DeviceType type) { return deviceTypeRow(type).needsAsteroids; }

// The measures of a device are those of its product, so one table serves the devices and the products.
double productionTime(DeviceType type) { return productionKind(product(type)).seconds; }
int64_t tapsToProduce(DeviceType type) { return productionKind(product(type)).taps; }
SwipeTarget swipeTarget(DeviceType type) {
  const BHProductionKind kind = productionKind(product(type));
  return {kind.swipes, kind.stages};
}
