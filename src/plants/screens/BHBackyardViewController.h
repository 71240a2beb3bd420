#pragma once
// The backyard's plants screen: five beds, overgrown by wild bushes at first. A growing bed is watered with
// the sprinkler, which the room runs (waterRequested); weeds over a bed are pulled with the deweeder.
#include <memory>
#include <vector>

#include "plants/BHBackyardWeed.h"
#include "plants/BHPlantsViewController.h"

class BHBackyardViewController : public BHPlantsViewController {
 public:
  // The beds shown: the shown profile's, taken again whenever the manager announces a change.
  std::vector<std::shared_ptr<BHBackyardWeed>> weedPots;

  bool showSprinklerHint() const { return showSprinklerHint_; }
  // The room shows the hint over the beds that wait for water until the player first uses the sprinkler.
  void setShowSprinklerHint(bool show);

  void viewDidLoad() override;

 protected:
  BHRoom room() const override { return BHRoom::Backyard; }
  int potCount() override;
  BHPotCellModel potModel(int index) override;
  void potTapped(int index, BHPotCell& cell) override;
  void reloadAll() override;

 private:
  bool showSprinklerHint_ = false;
};
