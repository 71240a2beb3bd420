#pragma once
// The cloud save's translation of the player's state. The whole profile travels as one flat list of typed
// entries, each a key with its value as text and the value's type ("Boolean", "String", "Integer", or "Long" for
// milliseconds since 1970); positions in fixed catalogue lists stand for identifiers, so those lists keep their
// order. The reader turns such a list back into the profile's stored keys, and refuses a copy older than the
// player's own.
//
// A production device or a miner rack travels as one small integer instead of its saved dictionary (in the entry
// list and in friend actions). The codes are a wire contract shared with every other copy of the game, kept bit
// for bit with its known losses: a ready hash device or grinder with swipes or taps left reads back as another
// state, and so do a filled shaker and an oven holding both its ingredients.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/BHIngredient.h"
#include "catalogue/DeviceType.h"
#include "devices/BHDevice.h"
#include "devices/BHRack.h"
#include "platform/core/Value.h"

class BHProfile;
enum class BHClient : uint8_t;

class BHSerializer {
 public:
  struct Entry {
    std::string key, value;
    std::string_view type;
    bool operator==(const Entry&) const = default;
  };
  using Entries = std::vector<Entry>;

  // The profile's entry list (the profile is read, never changed, but for the default pots its lists make).
  static Entries serialize(BHProfile& profile);
  // The list as compact JSON: an array of {key: value, "t": type} objects.
  static std::string jsonText(const Entries& entries);
  static Entry boolEntry(bool value, std::string key);
  static Entry numberEntry(int64_t value, std::string key, std::string_view type);
  static Entry stringEntry(std::string text, std::string key);
  // The entry keys of the clients' visit counters, and whose counter each carries (None: the running total).
  static const std::vector<std::pair<std::string, BHClient>>& visitCounterKeys();

  // The storage keys and values of a server copy (an array of entry objects whose values may be texts or JSON
  // numbers) seeded with the player's identity; empty when the copy is older than the player's current level and
  // experience.
  static plat::Value::Dict deserialize(const plat::Value::Array& entries, const std::string& facebookUserId,
                                       const std::string& name, const std::string& gameId, int64_t currentLevel,
                                       int64_t currentXp, bool fromFacebook);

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

 private:
  static void writeDevice(Entries& entries, const BHDevice& device);
  static void writeRack(Entries& entries, const BHRack& rack);
};
