#pragma once
// The friend actions: while the player helps on a visited friend's farm, every help is applied to the shown
// profile by the feature that made it and also reported to the backend as one friend action, a JSON object that
// names the action, the friend's game id and its values. This manager builds the plant actions and sends every
// action through one envelope. Callers send only while a friend's farm is shown.
//
// Until the network layer exists, the envelope records each action it would send in the journal (channel
// "friend_action", the failure name of the action, the body as its arguments).
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "catalogue/BHPlantEnums.h"
#include "catalogue/BHVinyl.h"
#include "platform/core/Date.h"
#include "platform/core/Value.h"

class BHFriendsManager {
 public:
  static BHFriendsManager& shared();

  // Seeding with None or fertilising with None sends nothing. `potIndex` is the pot's place in the shown
  // profile's list of that room (0 when it is not there); `volume` the amount harvested.
  void seedWeedAction(const std::string& friendGameId, int64_t potIndex, BHWeedType type);
  void fertilizeWeedAction(const std::string& friendGameId, int64_t potIndex, BHWeedFertilizerType type);
  void cutWeedAction(const std::string& friendGameId, int64_t potIndex, int64_t volume);
  void seedAlienWeedAction(const std::string& friendGameId, int64_t potIndex, BHAlienWeedType type);
  void fertilizeAlienWeedAction(const std::string& friendGameId, int64_t potIndex, BHAlienFertilizerType type);
  void cutAlienWeedAction(const std::string& friendGameId, int64_t potIndex, int64_t volume);
  void seedBackyardWeedAction(const std::string& friendGameId, int64_t potIndex, BHBackyardWeedType type);
  void cutBackyardWeedAction(const std::string& friendGameId, int64_t potIndex, int64_t volume);
  // The player played one of the friend's records; nothing for a record without a number.
  void playVinylAction(const std::string& friendGameId, BHVinyl vinyl);

  // The envelope of every friend action, also for the actions features build themselves (the watering
  // actions): `failureName` names the action to the failure handling.
  void sendFriendAction(plat::Value::Dict body, std::string_view failureName);

  // Set when the visited friend's farm needs the Android warning; the car trip shows its warning view then.
  bool needToShowAndroidWarning = false;

  // Per friend id, the day from which a new visit earns experience again. Starts empty at every launch and is
  // the only index of the dates stored in the standard defaults.
  std::map<std::string, plat::Date, std::less<>> friendsList;
  // Takes the stored date of that friend into friendsList; no stored date, or a value that is not a date,
  // leaves the list as it is.
  void loadFriendDate(const std::string& friendId);
  void saveFriendsList() const;
  // Removes the stored date of every friend in friendsList, then empties it. Dates of friends not in the list
  // stay stored.
  void clearFriendsList();
  // Home again: stops the vinyl, plays the own current room's track (the locker room's by the portal of the
  // profile still shown), then shows the player's own profile.
  void returnToOwnProfile();
  // Friend ids come from the backend, so each date is stored under its own prefix: an id can never name one of
  // the profile's keys in the same store.
  static std::string friendDateKey(std::string_view friendId);

 private:
  BHFriendsManager() = default;
  void sendNumberedAction(const std::string& friendGameId, std::string_view actionKey, int64_t potIndex,
                          std::string_view valueKey, int64_t value, std::string_view failureName);
  // Sends nothing for a type without a number (None).
  template <class E>
  void sendTypeAction(const std::string& friendGameId, std::string_view actionKey, int64_t potIndex,
                      std::string_view valueKey, E type, std::string_view failureName);
};
