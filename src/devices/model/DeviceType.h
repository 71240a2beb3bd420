#pragma once
// The nineteen production devices. The number is what a saved device stores and what a device view carries as
// its tag; the name is the key of the item that brings the device.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/CatalogueEnum.h"

enum class DeviceType : uint8_t {
  grinder = 0,
  press,
  oven,
  waxkit,
  distiller,
  chocolator,
  crystallizer,
  aliengrinder,
  vacuumizer,
  jellofreezer,
  crusher,
  shaker,
  spacecrystallizer,
  goldgrinder,
  bubblehash,
  icemaker,
  bubblehashpot,
  hash,
  hashpress,
};

int rawValue(DeviceType type);
// 0 to 18; anything else is no device.
template <>
std::optional<DeviceType> fromRaw<DeviceType>(int64_t raw);
template <>
const std::vector<DeviceType>& allCases<DeviceType>();

// The item key of the device: "grinder", "press", "oven", "wax_maker", ... The crystallizer and the space
// crystallizer share "crystallizer": one item brings both.
std::string_view name(DeviceType type);
