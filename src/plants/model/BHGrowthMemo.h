#pragma once
// What the plant tick last worked out for a pot, kept with the pot so that a tick with nothing due costs a few
// comparisons instead of the growth rule again: the pot's growth numbers as they were then, the next instant the
// numbers change by themselves, and the two figures its time to complete follows from. Never stored; a copy of a
// pot carries its memo, which stays right for the copy's numbers.
#include <cstdint>

struct BHGrowthMemo {
  // The numbers the memo was worked out from: what the growth rule reads (strain, fertiliser, state and pot or
  // weeds, packed), the water and its two instants. A pot whose numbers differ is worked out afresh.
  uint64_t rule = 0;
  int64_t water = 0;
  double waterTime = 0;
  double stateTime = 0;
  bool valid = false;
  // The next change the numbers make by themselves: the nextUpdate advance left (0 when none comes).
  double due = 0;
  // Seconds of growth the plant still needed as of waterTime, and the seconds of growth its water lasts.
  double remainingAtWaterTime = 0;
  double watered = 0;

  // A memo is no part of what a pot is: pots compare equal whatever their memos hold.
  bool operator==(const BHGrowthMemo&) const { return true; }
};
