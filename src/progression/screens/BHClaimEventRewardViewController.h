#pragma once
// The claim pop-up of a challenge medal just won ("ClaimRewardEventSegue"): the prize's picture on turning
// rays and what was won. The prize was granted when the result was recorded; OK only closes.
#include <memory>

#include "platform/view/ImageView.h"
#include "platform/view/Label.h"
#include "platform/view/ViewController.h"

class BHClaimEventRewardViewController : public plat::ViewController {
 public:
  static constexpr char kIdentifier[] = "BHClaimEventRewardViewController";
  // One turn of the rays.
  static constexpr double kRaysPeriod = 5;

  std::weak_ptr<plat::ImageView> raysImageView;
  std::weak_ptr<plat::ImageView> priseImageView;
  std::weak_ptr<plat::Label> descriptionLabel;

  void loadView() override;
  // The player's last reached medal: its text and picture (neither when there is none).
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void onOkTap();
};
