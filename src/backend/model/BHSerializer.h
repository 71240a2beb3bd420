#pragma once
// The cloud save's translation of the player's state, so far its device and rack codes: a production device or a
// miner rack travels as one small integer instead of its saved dictionary (in the save's entry list and in friend
// actions). The codes are a wire contract shared with every other copy of the game, kept bit for bit with its
// known losses: a ready hash device or grinder with swipes or taps left reads back as another state, and so do a
// filled shaker and an oven holding both its ingredients.
#include <cstdint>
#include <memory>
#include <optional>

#include "catalogue/BHIngredient.h"
#include "catalogue/DeviceType.h"
#include "devices/BHDevice.h"
#include "devices/BHRack.h"

class BHSerializer {
 public:
  // The codes of the full, action and ready states of a device type, before its taps or swipes are added.
  struct BaseCodes {
    int64_t full = 0, action = 0, ready = 0;
    bool operator==(const BaseCodes&) const = default;
  };
  static BaseCodes deviceBaseCode(DeviceType type);

  // 0 when empty; the ingredients' flags when filled; the base code of the state, with taps or swipes where the
  // type counts them, when full, in action or ready.
  static int64_t deviceStateCode(const BHDevice& device);
  // The state's number: 0 empty, 1 producing, 2 ready.
  static int64_t rackStateCode(const BHRack& rack);

  // A new device of the type set up from its code (none or 0: empty) and its cooking start in seconds since 1970
  // (none: 1970).
  static std::shared_ptr<BHDevice> deviceFromServer(DeviceType type, std::optional<int64_t> code,
                                                    std::optional<double> startSeconds);
  // A new rack of the side set up from its code (none: empty, ads flag unset), its start in seconds since 1970
  // (none: 1970) and whether its ad was shown.
  static std::shared_ptr<BHRack> rackFromServer(RackType side, std::optional<int64_t> code,
                                                std::optional<double> startSeconds, bool adsShown);

  // Appends the elements of the type's product recipe that use the ingredient.
  static void addIngredientElements(BHDevice& device, BHIngredient ingredient);
};
