#pragma once
// The trophies' single entry for progress. Winning levels and their experience rewards join with the trophies'
// screen; until then progress only accumulates on the shown profile.
#include <cstdint>
#include <string>

#include "catalogue/BHClient.h"
#include "platform/core/Subjects.h"
#include "progression/BHTrophy.h"

class BHTrophyManager {
 public:
  static BHTrophyManager& shared();

  // Main thread. Adds `amount` to the trophy's progress on the shown profile and stores it.
  void addProgress(BHTrophy trophy, int64_t amount);
  // A sale to `client` on the player's own profile: LadysMan for the locker room's clients and the two alien
  // women, then Ufologist for the aliens, the zombie and the promoted clients, TrueDealer for everyone else.
  void addProgressForClientEvent(BHClient client);
  // The level the trophy works towards on the shown profile: Bronze with no level (or a number that names
  // none, or None), then Silver, Gold, and None once Gold is reached.
  BHTrophyType nextLevel(BHTrophy trophy) const;

  // Main thread, at load. Each trophy with a level still to win whose stored progress (the player's own)
  // already covers it is brought up: progress covering every level's threshold gives Gold and starts over from
  // 0; progress covering the next level's threshold gives Silver and keeps what lies past Silver's threshold.
  // The level and progress are stored on the shown profile and the trophy's id goes out on updateSignal.
  void recheckTrophyLevels();

  // The id of a trophy or achievement that changed.
  plat::PassthroughSubject<std::string> updateSignal;

 private:
  BHTrophyManager() = default;
};
