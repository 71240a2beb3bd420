#pragma once
// One pot slot of the weed room: the pot standing there (if any), what grows in it and how far, its water and
// fertiliser, and the Halloween dressing of the slot. The profile keeps the slots in order (slot i is position
// i of the list) and stores each as the dictionary below.
#include <cstdint>
#include <optional>

#include "catalogue/BHPlantEnums.h"
#include "plants/BHPot.h"
#include "platform/core/Value.h"

class BHWeed : public BHPot<BHWeedType> {
 public:
  // An empty, unbought slot. Each Halloween flag is drawn at random (true one time in two), so the dressing of
  // the room differs from game to game.
  BHWeed();

  // Always gives a pot: a missing or unreadable entry keeps the value of an empty slot (the Halloween flags
  // then stay unset).
  static BHWeed initFromDictionary(const plat::Value::Dict& dictionary);
  // Keys "pot_type", "weed_type", "fertilizer_type" (identifiers), "weed_state" (number), "water",
  // "water_time", "state_time", "use_count", "bought", "next_update", and the Halloween flags
  // "halloween_weed", "halloween_pot", "halloween_chair" when they are set.
  plat::Value::Dict dictionary() const;
  // Makes `dictionary` (one this wrote before, or an empty one) the one above, in place.
  void writeDictionary(plat::Value::Dict& dictionary) const;

  std::optional<bool> isHalloweenWeed;
  std::optional<bool> isHalloweenPot;
  std::optional<bool> isHalloweenChair;

  bool operator==(const BHWeed&) const = default;

 private:
  struct Blank {};
  explicit BHWeed(Blank) {}
};
