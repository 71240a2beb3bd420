#pragma once
// The fortune wheel: whether it can be spun, how many spins the player holds and the nine prizes on it. The
// state and counts belong to the device, not to a profile: they live in the standard user-defaults store and
// are no part of the cloud save. The prizes are drawn anew after every spin and every grant and never stored.
// Spins are granted from outside (daily bonus, tutorial, ad reward): the granter writes the fields, then calls
// makeBonuses and save. Main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "catalogue/BHShopItem.h"
#include "minigames/BHBonusItem.h"

namespace plat {
class ViewController;
}

// The number is what is stored.
enum class BHWeedOfFortuneState : int64_t {
  freeSpin = 0,   // free or ad spins are available
  locked = 1,     // no spin is available
  megaSpins = 2,  // mega spins are held (counted in avaliableSpins)
};

class BHWeedOfFortune {
 public:
  // Made on first use: locked with no spins, then read from the store and given its prizes.
  static BHWeedOfFortune& shared();
  // Forgets the wheel; the next use reads the store again (tests).
  static void resetShared();

  BHWeedOfFortuneState state = BHWeedOfFortuneState::locked;
  // Free spins while freeSpin, mega spins while megaSpins.
  int64_t avaliableSpins = 0;
  // Spins earned by watching an ad; used before the free ones.
  int64_t adSpins = 0;
  // Wedge i of the wheel is prize i: nine after a build from a complete shop configuration (fewer when the
  // configuration lacks prizes).
  std::vector<BHBonusItem> bonuses;

  // Reads the three stored values; a missing or strange state reads as locked, missing counts as 0.
  void load();
  // Writes avaliableSpins, adSpins and the state's number, in that order.
  void save() const;

  // Consumes one spin (an ad spin first), locks the wheel when none is left, rebuilds the prizes and saves. It
  // does not check that a spin was held: the wheel's screen spins only when one is.
  void spin();
  // Replaces the prizes: the normal list while freeSpin, the mega list otherwise, each with a mystery wedge
  // that copies one prize other than water, all shuffled.
  void makeBonuses();
  // The free spin of the second level's tutorial step: taken only while the wheel holds no spin and no mega
  // spins, then saved.
  void offerFreeSpin();

  // One prize per shop item, in order: its key with its count, its title and its shop picture.
  static std::vector<BHBonusItem> bonusItems(const std::vector<BHShopItemRef>& items);
  // Takes a uniformly chosen prize out of `list`; none when it is empty.
  static std::optional<BHBonusItem> popRandomPrize(std::vector<BHBonusItem>& list);

 private:
  BHWeedOfFortune() = default;
};
