#pragma once
// The cloud save, so far what the application's life cycle needs: the autosave timer and the save entry. The
// request itself (serialising the profile, the reply with gifts, friend requests and visits) joins it with the
// backend issue; until then each save and reload is recorded as a request to the outside (journal channel
// "backend": "save" with the nonce, "reload"). Main thread.
#include <memory>

#include "platform/core/RunLoop.h"

class BHSaveLoadManager {
 public:
  static constexpr double kAutosaveInterval = 30;

  static BHSaveLoadManager& shared();
  static void resetShared();
  ~BHSaveLoadManager();  // stops the timer

  // Only while the shown profile is the player's own: the nonce goes up by one ("kNonce") and the save request
  // is sent. A friend's farm is never saved.
  void save();
  // The reload request, then the repeating 30-second save timer (replacing one that runs).
  void startAutosave();

  std::shared_ptr<plat::Timer> timer;
  // Friends visited the farm since the player last opened the visits log: set when a reply carries a visit
  // count, cleared by the weed room's guest alarm.
  bool hasNewGuests = false;

 private:
  BHSaveLoadManager() = default;
};
