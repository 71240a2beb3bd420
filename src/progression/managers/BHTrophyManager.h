#pragma once
// The trophies' single entry for progress: it adds what the game reports, raises a trophy one level when the
// progress reaches the level's threshold (paying the level's experience), and repairs stored levels at load.
// Trophies advance only on the player's own farm; during a friend's visit nothing counts.
#include <cstdint>
#include <string>

#include "catalogue/BHClient.h"
#include "platform/core/Subjects.h"
#include "progression/BHTrophy.h"

class BHTrophyManager {
 public:
  static BHTrophyManager& shared();

  // Main thread. Adds `amount` to the trophy's progress and stores it; progress that reaches the threshold of the
  // level worked on wins that level: its experience is paid (and counted again towards the vinyl counter by the
  // playing record's multiplier), the values are announced and floated, the tasks hear Accumulate, the level is
  // stored with progress 0 (what went past the threshold is dropped) and the id goes out on updateSignal. One
  // level per call at most; a trophy at Gold takes nothing. Returns the level worked on.
  BHTrophyType addProgress(BHTrophy trophy, int64_t amount);
  // A sale to `client` on the player's own profile: LadysMan for the locker room's clients and the two alien
  // women, then Ufologist for the aliens, the zombie and the promoted clients, TrueDealer for everyone else.
  void addProgressForClientEvent(BHClient client);
  // The level the trophy works towards on the shown profile: Bronze with no level (or a number that names
  // none, or None), then Silver, Gold, and None once Gold is reached.
  BHTrophyType nextLevel(BHTrophy trophy) const;

  // Main thread, at load. Stored progress that already reaches the level worked on (saved data that addProgress
  // did not write) is walked up: each threshold it reaches is taken off in turn, the highest level reached is
  // stored with what is left (0 at Gold) and the id goes out on updateSignal. A repair pays no experience: it
  // mends stored data, it is not play.
  void repairLevels();

  // The id of a trophy or achievement that changed.
  plat::PassthroughSubject<std::string> updateSignal;

 private:
  BHTrophyManager() = default;
};
