#pragma once
// The locker room's plants screen: the alien pots, cluttered with garbage boxes at first. A clean pot takes an
// alien strain; watering fills a pot whatever the bottle; a burnt plant is thrown away with a tap.
#include "plants/BHPlantsViewController.h"

class BHAlienWeedViewController : public BHPlantsViewController {
 public:
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

 protected:
  BHRoom room() const override { return BHRoom::Locker; }
  int potCount() override;
  BHPotCellModel potModel(int index) override;
  void potTapped(int index, BHPotCell& cell) override;
};
