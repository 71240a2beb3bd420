#pragma once
// The friend actions: while the player helps on a visited friend's farm, every help is applied to the shown
// profile by the feature that made it and also reported to the backend as one friend action (FriendAction), a JSON
// object that names the action, the friend's game id and its values. This manager builds the actions and sends
// every one through one envelope; callers send only while a friend's farm is shown, and the local change stands
// whatever the backend answers. A refusal because the friend is playing just now is offered to the player
// (friendOnlineSubject, which app shows), whose only way on is home (goBackHome).
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backend/BHNetwork.h"
#include "catalogue/BHIngredient.h"
#include "catalogue/BHPlantEnums.h"
#include "catalogue/BHSegue.h"
#include "catalogue/BHVinyl.h"
#include "catalogue/DeviceType.h"
#include "devices/BHDevice.h"
#include "devices/BHRack.h"
#include "platform/core/Date.h"
#include "platform/core/Subjects.h"
#include "platform/core/Url.h"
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
  // The device's state as its code ("set_device_state").
  void setDeviceStateAction(const std::string& friendGameId, const BHDevice& device);
  // A rack's side and state ("rack").
  void rackAction(const std::string& friendGameId, const BHRack& rack);
  // A booster put into, and an ingredient dropped into, the friend's device of that type. These two bodies name no
  // friend: the backend takes the friend last visited.
  void addBooster(BHBoosterType booster, DeviceType deviceType);
  void addRecieptElement(BHIngredient ingredient, int64_t count, DeviceType deviceType);
  // An action whose every value is text: {actionKey: value, "game_id": friendGameId}.
  void sendTextFriendAction(const std::string& friendGameId, const std::string& value, std::string_view actionKey,
                            std::string_view actionName);

  // The envelope of every friend action, also for those features build themselves (watering, the safe, the high
  // items, the weed machine): the body goes to the backend under the player's own game id; a failure reaches
  // failureAction with `failureName`. Journal channel "friend_action": the failure name and the body. The actions
  // travel one at a time, in the order they were made: answered out of order, a device's "full" landing after its
  // "action" would leave the friend's copy with the older state.
  void sendFriendAction(const plat::Value::Dict& body, std::string_view failureName);

  // Called when a friend action fails, read when the failure comes. The default offers the way home when the
  // backend refused because the friend is online.
  using FailureAction =
      std::function<void(const BHNetwork::FailureInfo& reply, std::shared_ptr<plat::HttpTask>, const std::string&)>;
  FailureAction failureAction;
  static void defaultFailureAction(const BHNetwork::FailureInfo& reply);
  // A refused action's friend is playing just now: app shows the alert whose button goes home. Lives as long as
  // the process.
  static plat::PassthroughSubject<plat::Void>& friendOnlineSubject();

  // Home from a friend's farm: by spaceship when the player's own room or the shown one is the spacebar, else by
  // car. App clears the shop's target and performs the segue on the root screen (goHomeSubject).
  static BHSegue homeSegue();
  void goBackHome();
  static plat::PassthroughSubject<BHSegue>& goHomeSubject();

  // The path of every invite link; only the host is a setting ("links.invite.host").
  static constexpr std::string_view kInvitePath = "/budhaven2";
  // The link that invites others to be the player's friend: https://<links.invite.host>/budhaven2?sid=<id>, the id
  // percent-encoded, which is the form the app shell accepts when the link comes back. nullopt without an id or
  // without a configured host.
  static std::optional<plat::Url> inviteLink(const std::string& socialId);

  // Set when the visited friend's farm needs the Android warning; the car trip shows its warning view then.
  bool needToShowAndroidWarning = false;

  // Per friend's social id, the day from which a new visit earns experience again. Starts empty at every launch;
  // the stored dates live in one dictionary of the standard defaults ("kFriendVisitDates"), so an id from the
  // backend never becomes a store key of its own.
  std::map<std::string, plat::Date, std::less<>> friendsList;
  static constexpr char kVisitDatesKey[] = "kFriendVisitDates";
  // Takes the stored date of that friend into friendsList; no stored date, or a value that is not a date,
  // leaves the list as it is.
  void loadFriendDate(const std::string& friendId);
  void saveFriendsList() const;
  // Every stored date goes, also those of earlier launches, and friendsList empties.
  void clearFriendsList();
  // Home again: stops the vinyl, plays the own current room's track (the locker room's by the portal of the
  // profile still shown), then shows the player's own profile.
  void returnToOwnProfile();

 private:
  BHFriendsManager();
  struct PendingAction {
    uint64_t number;
    std::optional<std::string> body;
    std::string failureName;
  };
  std::deque<PendingAction> pendingActions_;
  uint64_t actionsMade_ = 0;
  void sendFirstPendingAction();
  // The action of that number got its answer: the next one leaves.
  void actionAnswered(uint64_t number);
  void sendNumberedAction(const std::string& friendGameId, std::string_view actionKey, int64_t potIndex,
                          std::string_view valueKey, int64_t value, std::string_view failureName);
  // Sends nothing for a type without a number (None).
  template <class E>
  void sendTypeAction(const std::string& friendGameId, std::string_view actionKey, int64_t potIndex,
                      std::string_view valueKey, E type, std::string_view failureName);
};
