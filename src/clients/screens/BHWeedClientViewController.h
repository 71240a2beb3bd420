#pragma once
// The weed room's client screen: smoke a joint, the bong, the vaporizer or a gold joint with the client, and
// sell it weed for cash.
#include <memory>
#include <vector>

#include "clients/BHClientViewController.h"

class BHWeedClientViewController : public BHClientViewController {
 public:
  std::shared_ptr<BHButton> jointButton, bongButton, vapeButton, goldJointButton;

  void loadView() override;
  void viewDidLoad() override;
  void updateTutorialVisibility() override;
  // The player holds the weed the client asks for (a client who sells an item takes another way).
  bool canMakeDeal() const override;
  void willDismiss() override;

  std::pair<std::string, plat::Color> dealProductText(int64_t amount, BHEdible edible) override;
  std::pair<std::string, plat::Color> noDealProductText() override;
  void clientItemBought() override;
  void sellProduct() override;

  void smoke(BHClientAction action);
  void smokeGoldJoint();
  // Shows the four product buttons by who the client is, what the player owns and what was already smoked.
  void updateProductButtons();

 private:
  // The lesson on respect makes Jane's meter throb once the screen has settled.
  void pulseRespectLater();
  void topUpForLesson();
};
