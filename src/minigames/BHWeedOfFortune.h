#pragma once
// The fortune wheel's state: whether it can be spun and how many spins the player holds. It belongs to the
// device, not to a profile: it lives in the standard user-defaults store and is no part of the cloud save. The
// prizes, the spin itself and the wheel's screens join it with the mini-games. Main thread.
#include <cstdint>

// The number is what is stored.
enum class BHWeedOfFortuneState : int64_t {
  freeSpin = 0,   // free or ad spins are available
  locked = 1,     // no spin is available
  megaSpins = 2,  // mega spins are held (counted in avaliableSpins)
};

class BHWeedOfFortune {
 public:
  // Made on first use: locked with no spins, then read from the store.
  static BHWeedOfFortune& shared();
  // Forgets the wheel; the next use reads the store again (tests).
  static void resetShared();

  BHWeedOfFortuneState state = BHWeedOfFortuneState::locked;
  // Free spins while freeSpin, mega spins while megaSpins.
  int64_t avaliableSpins = 0;
  // Spins earned by watching an ad; used before the free ones.
  int64_t adSpins = 0;

  // Reads the three stored values; a missing or strange state reads as locked, missing counts as 0.
  void load();
  // Writes avaliableSpins, adSpins and the state's number, in that order.
  void save() const;

 private:
  BHWeedOfFortune() = default;
};
