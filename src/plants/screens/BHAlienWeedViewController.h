#pragma once
// The locker room's plants screen: the alien pots, cluttered with garbage boxes at first. A clean pot takes an
// alien strain; watering fills a pot whatever the bottle; a burnt plant is thrown away with a tap.
#include "plants/BHAlienWeedManager.h"
#include "plants/BHPotsViewController.h"

class BHAlienWeedViewController : public BHPotsViewController<BHAlienWeedManager> {
 protected:
  BHRoom room() const override { return BHRoom::Locker; }
  BHPotCellModel potModel(int index) override;
  void potTapped(int index, BHPotCell& cell) override;
};
