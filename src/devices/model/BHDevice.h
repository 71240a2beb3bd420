#pragma once
// One production device the player owns, as the profile stores it. Device objects are shared between the
// profile's list, the devices manager and the device screens, which change them in place and then have the
// profile save the list. The state changes and what they cost belong to the devices manager; this is the
// device's own arithmetic: its timing (with the asteroids that power the alien devices), its taps and swipes,
// and the pictures its state shows.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/BHIngredient.h"
#include "catalogue/BHPlantEnums.h"
#include "catalogue/DeviceType.h"
#include "platform/core/Date.h"
#include "platform/core/Value.h"

// The direction of the last swipe: "left", "center", "right".
enum class SwipeType : uint8_t { left, center, right };
std::string_view rawValue(SwipeType type);
template <>
std::optional<SwipeType> fromRaw<SwipeType>(std::string_view raw);

class BHDevice {
 public:
  // A new idle device: empty recipe, zero counters, no dates.
  explicit BHDevice(DeviceType deviceType) : type(deviceType) {}

  // The device a saved dictionary describes; nullptr (with a log line) when "device_type" names no device,
  // since nothing can be rebuilt without it. Other entries of the wrong kind fall back to a new device's values,
  // and recipe elements that cannot be rebuilt are left out; a saved start later than now starts now, and a
  // producing device saved without a start starts now.
  static std::shared_ptr<BHDevice> fromDictionary(const plat::Value::Dict& dictionary);
  // The saved dictionary, readable by fromDictionary. Dates and recipe elements only when there are any.
  plat::Value::Dict dictionary() const;

  // Cloud-save entry keys of a device type: "device_" + key + "_state", "device_" + key +
  // "_cooking_time_start" and name + "_booster". The space crystallizer has keys of its own
  // ("device_space_crystallizer_state", ...), so a player owning both crystallizers keeps both.
  static std::string stateKey(DeviceType type);
  static std::string cookingStartKey(DeviceType type);
  static std::string boosterKey(DeviceType type);

  // The production time of the type shortened by the booster: a third with x3, half with x2 or the ad.
  double productionDurations() const;
  // Seconds of production left; negative once over. An asteroid device's clock runs only while an asteroid
  // burns (a quarter of the production time each), and the idle time between asteroids is added back.
  double timeLeft() const;
  // The part of the burning asteroid still to burn, 1 when just added, 0 when burnt out or none.
  float asteroidProgress() const;

  // Back to not producing: no dates, no idle time, no taps or swipes; the state picture step stays.
  void resetProduction();
  // Production starts now (the first asteroid too on an asteroid device); taps and swipes from 0.
  void beginProduction();
  // A new asteroid burns from now; the time since the last one burnt out is booked as idle time.
  void addAsteroid();
  // One swipe on the bubble-hash pot (up to 50) or the hash device (up to 15); other devices count none.
  void addSwipe();
  // Whether the state picture has another step to show.
  bool hasNextStateImage() const;
  // The pictures the device view draws: the last is the device, the ones before it its layers; an empty name
  // draws nothing.
  std::vector<std::string> imageNames() const;
  // The picture of one ingredient's layer, or empty when the ingredient does not show.
  std::string layerImageName(BHIngredient ingredient) const;

  // Whether an added recipe element is of that ingredient.
  bool contains(BHIngredient ingredient) const;

  bool operator==(const BHDevice& other) const { return type == other.type; }

  DeviceType type;
  DeviceState state = DeviceState::empty;
  std::vector<BHRecipeElement> addedRecipeElements;
  bool isProducing = false;
  int64_t taps = 0;
  // The hash device counts up to 15 swipes, the bubble-hash pot up to 50; swipesCount (the stages done) is
  // derived, not saved.
  int64_t swipes = 0;
  int64_t swipesCount = 0;
  SwipeType swipeType = SwipeType::center;
  std::optional<BHBoosterType> booster;
  std::optional<plat::Date> addAsteroidsDate;
  double downtime = 0;
  std::optional<plat::Date> productionStartDate;
  int64_t stateImageIndex = 0;
  // The frame of the empty bubble-hash pot's picture.
  int64_t actionImageStateIndex = 0;

 private:
  void deriveSwipesCount();
};
