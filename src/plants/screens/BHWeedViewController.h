#pragma once
// The weed room's plants screen: its twelve pot slots. Tapping a pot without a plant offers the seeds the
// player has, a growing plant takes the selected bottle (a full pot offers the fertilisers instead), a ready
// plant is harvested, and a cracked pot offers to be taken out.
#include <optional>

#include "plants/BHPotsViewController.h"
#include "plants/BHWeedManager.h"

class BHWeedViewController : public BHPotsViewController<BHWeedManager> {
 public:
  // The last horizontal offset of the plants (the gift-push scroll sets it too).
  double scrollOffset = 0;

  void didScroll(plat::ScrollView& scrollView) override;

 protected:
  BHRoom room() const override { return BHRoom::Weed; }
  BHPotCellModel potModel(int index) override;
  void potTapped(int index, BHPotCell& cell) override;

 private:
  // The pot whose tap the lesson's bubble asks for: the first such a tap serves. None while a picker is open, whose
  // choice the lesson waits for.
  std::optional<int> lessonPot() const;
};
