#pragma once
// The basement's plants screen: twenty slots lit one by one. Tapping an unlit slot asks the room to offer the
// next lamp; a lit slot without a pot does nothing here (pots come from the shop); otherwise as in the weed
// room, a cracked pot too.
#include "plants/BHBasementWeedManager.h"
#include "plants/BHPotsViewController.h"

class BHBasementWeedViewController : public BHPotsViewController<BHBasementWeedManager> {
 protected:
  BHRoom room() const override { return BHRoom::Basement; }
  BHShopSection seedsSection() const override { return BHShopSection::BasementSeeds; }
  BHPotCellModel potModel(int index) override;
  void potTapped(int index, BHPotCell& cell) override;
};
