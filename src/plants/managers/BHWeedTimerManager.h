#pragma once
// The plant tick: one repeating timer that brings the pots of all four rooms up to the clock, the weed room's,
// the basement's, the backyard's and the alien pots, in that order. The timer runs in the common run-loop
// modes, so plants keep growing while the player scrolls. Main thread only.
#include <cstdint>
#include <memory>

#include "platform/core/RunLoop.h"

class BHProfile;

class BHWeedTimerManager {
 public:
  static constexpr double TickInterval = 0.15;

  static BHWeedTimerManager& shared();
  // Tests: stops the timer and forgets the manager.
  static void resetShared();
  ~BHWeedTimerManager();  // stops the timer

  // The running tick; invalidating it and setting it to none stops all growth until the next start().
  std::shared_ptr<plat::Timer> timer;

  // When no timer runs: schedules the tick, updates the four rooms at once and once more half a tick later.
  // Does nothing while the timer runs.
  void start();

  // One update of the four rooms.
  static void update();

 private:
  BHWeedTimerManager() = default;

  // The four rooms' updates as of `now`; returns until when all their pots rest.
  static double updateRooms(double now);
  // What the timer does: the four rooms' update, skipped while all the pots the last one left rest: the same shown
  // profile, no pots loaded or saved since (plant_growth::potsRevision), and none due to change by itself yet.
  void tick();

  // What the last update of the tick found: the shown profile, the count of pot changes before it, when it ran and
  // until when every pot rests.
  struct Rest {
    const BHProfile* shown = nullptr;
    uint64_t revision = 0;
    double from = 0;
    double until = 0;
  };
  Rest rest_;
};
