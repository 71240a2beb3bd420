#pragma once
// The basement's plants screen: twenty slots lit one by one. Tapping an unlit slot asks the room to offer the
// next lamp; a lit slot without a pot does nothing here (pots come from the shop); otherwise as in the weed
// room.
#include "plants/BHPlantsViewController.h"

class BHBasementWeedViewController : public BHPlantsViewController {
 public:
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

 protected:
  BHRoom room() const override { return BHRoom::Basement; }
  int potCount() override;
  BHPotCellModel potModel(int index) override;
  void potTapped(int index, BHPotCell& cell) override;
};
