#pragma once
// The nineteen production devices. The number is what a saved device stores and what a device view carries as
// its tag; the key is the stem of the device's picture names; the name is the key of the item that brings the
// device, of its booster entry and of its display text.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/BHEdible.h"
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

// Stored as its number.
enum class DeviceState : uint8_t { empty = 0, filled, full, action, ready };
// 0 to 4; anything else is no state.
template <>
std::optional<DeviceState> fromRaw<DeviceState>(int64_t raw);
// "empty", "filled", "full", "action", "ready": the word of the state in picture names.
std::string_view word(DeviceState state);

int rawValue(DeviceType type);
// 0 to 18; anything else is no device.
template <>
std::optional<DeviceType> fromRaw<DeviceType>(int64_t raw);
// Every device once; the order means nothing.
template <>
const std::vector<DeviceType>& allCases<DeviceType>();

// "grinder", "waxkit", "choco", "alien_grinder", ... The two crystallizers share "crystallizer".
std::string_view key(DeviceType type);
// The item key of the device: "grinder", "press", "oven", "wax_maker", ... The crystallizer and the space
// crystallizer share "crystallizer": one item brings both.
std::string_view name(DeviceType type);
// What the device makes; both crystallizers make crystal.
BHEdible product(DeviceType type);
// The crusher, jelly freezer, vacuumizer, shaker and space crystallizer produce only while an asteroid burns.
bool needsAsteroids(DeviceType type);
// Seconds of production before any booster; 0 on the devices that finish by taps or swipes.
double productionTime(DeviceType type);
// Taps that finish a production: 10 on the grinders, the wax kit and the crystallizers, else 0.
int64_t tapsToProduce(DeviceType type);
struct SwipeTarget {
  int64_t swipes = 0;
  int64_t stages = 0;
  bool operator==(const SwipeTarget&) const = default;
};
// (50, 5) on the bubble-hash pot, (15, 3) on the hash device, (0, 0) elsewhere.
SwipeTarget swipeTarget(DeviceType type);
