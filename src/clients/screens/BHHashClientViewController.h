#pragma once
// The basement's client screen: the client asks for hash or bubble hash. Smoking a joint or a gold joint with
// the client first raises the amount once; the sale takes the hash from the player's own stock and pays cash
// and experience.
#include <memory>
#include <vector>

#include "clients/BHClientViewController.h"

class BHHashClientViewController : public BHClientViewController {
 public:
  std::shared_ptr<BHButton> jointButton, goldJointButton;

  // Whether smoking `action` earns the offer's discount: its respect change is the largest of the joint's,
  // the bong's, the vaporizer's and 0 (a missing change counts 0).
  static bool earnsDiscount(BHClient client, BHClientAction action);

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void willDismiss() override;

  std::pair<std::string, plat::Color> dealProductText(int64_t amount, BHEdible edible) override;
  std::pair<std::string, plat::Color> noDealProductText() override;
  void clientItemBought() override;
  void sellEdible() override;

  void jointAction();
  void goldJointAction();

 private:
  // The first joint of either kind adds one to what the client takes.
  void raiseAmountOnce();
};
