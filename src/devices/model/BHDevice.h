#pragma once
// One production device the player owns, as the profile stores it. Device objects are shared between the
// profile's list, the devices manager and the device screens, which change them in place and then have the
// profile save the list. The production rules (durations, taps, swipes, the chain of the basement) belong to
// the devices manager.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "catalogue/BHPlantEnums.h"
#include "devices/BHIngredient.h"
#include "devices/DeviceType.h"
#include "platform/core/Date.h"
#include "platform/core/Value.h"

// Stored as its number.
enum class DeviceState : uint8_t { empty = 0, filled, full, action, ready };

struct BHRecipeElement {
  BHIngredient ingredient = BHIngredient::weed;
  int64_t count = 0;
  bool operator==(const BHRecipeElement&) const = default;
};

class BHDevice {
 public:
  // A new idle device: empty recipe, zero counters, no dates.
  explicit BHDevice(DeviceType deviceType) : type(deviceType) {}

  // The device a saved dictionary describes; nullptr when "device_type" names no device, since nothing can be
  // rebuilt without it. Other entries of the wrong kind fall back to a new device's values; a saved start
  // later than now starts now, and a producing device saved without a start starts now.
  static std::shared_ptr<BHDevice> fromDictionary(const plat::Value::Dict& dictionary);
  // The saved dictionary, readable by fromDictionary. Dates and recipe elements only when there are any.
  plat::Value::Dict dictionary() const;

  DeviceType type;
  DeviceState state = DeviceState::empty;
  std::vector<BHRecipeElement> addedRecipeElements;
  bool isProducing = false;
  int64_t taps = 0;
  int64_t stateImageIndex = 0;
  double downtime = 0;
  std::optional<BHBoosterType> booster;
  // The hash device counts up to 15 swipes, the bubble-hash pot up to 50; swipesCount is derived, not saved.
  int64_t swipes = 0;
  int64_t swipesCount = 0;
  std::optional<plat::Date> productionStartDate;
  std::optional<plat::Date> addAsteroidsDate;
};
