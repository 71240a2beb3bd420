#pragma once
// Where the next opening of the shop goes: a section (a BHShopSection raw value) and an item. A screen that opens
// a screen from the root sets it, or clears it so no stale target shows later; the root screen clears it when it
// hands it to the shop. Main thread only.
#include <optional>
#include <string>

#include "catalogue/BHShopSection.h"

struct BHShopTarget {
  std::optional<std::string> section;
  std::optional<std::string> item;

  // The one target of the game; none after game::testing::reset().
  static BHShopTarget& shared();
};

// The shop screen as a presenter below the shop in the screens' order sees it: such a screen picks the section the
// shop opens at when it prepares the segue, without knowing the shop's class.
class BHShopOpening {
 public:
  virtual ~BHShopOpening() = default;
  virtual void openAtSection(BHShopSection section) = 0;
};
