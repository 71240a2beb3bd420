#include "devices/DeviceType.h"

#include <array>

namespace {

struct DeviceRow {
  DeviceType value;
  std::string_view name;
};

using D = DeviceType;
constexpr std::array<DeviceRow, 19> kDevices{{
    {D::grinder, "grinder"},
    {D::press, "press"},
    {D::oven, "oven"},
    {D::waxkit, "wax_maker"},
    {D::distiller, "distillery"},
    {D::chocolator, "choco_maker"},
    {D::crystallizer, "crystallizer"},
    {D::aliengrinder, "alien_grinder"},
    {D::vacuumizer, "vacuumizer"},
    {D::jellofreezer, "jello_freezer"},
    {D::crusher, "crusher"},
    {D::shaker, "shaker"},
    {D::spacecrystallizer, "crystallizer"},
    {D::goldgrinder, "gold_grinder"},
    {D::bubblehash, "bubble_hash"},
    {D::icemaker, "ice_maker"},
    {D::bubblehashpot, "bubble_hash_pot"},
    {D::hash, "hash"},
    {D::hashpress, "hash_press"},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kDevices));

}  // namespace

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

std::string_view name(DeviceType type) { return kDevices[static_cast<size_t>(type)].name; }
