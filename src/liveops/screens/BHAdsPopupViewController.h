#pragma once
// The full-screen promotional pop-up over the rooms, showing one campaign. Accepting it records the choice and,
// once the pop-up is gone and released, runs the campaign's action (rate-us asks the system for a review).
#include <memory>

#include "liveops/BHAdsPopupType.h"
#include "platform/view/Controls.h"
#include "platform/view/ImageView.h"
#include "platform/view/Label.h"
#include "platform/view/ViewController.h"

class BHAdsPopupViewController : public plat::ViewController {
 public:
  ~BHAdsPopupViewController() override;

  std::shared_ptr<plat::Label> titleLabel;
  std::shared_ptr<plat::Label> buttonLabel;
  std::shared_ptr<plat::ImageView> rateUsImageView;
  // Set by the presenter: send BHNotificationShowRoom once the pop-up has been dismissed.
  bool needToNotify = true;
  // Set by the presenter before the pop-up loads.
  BHAdsPopupType popupType = BHAdsPopupType::rateUs;
  bool actionWasTapped = false;

  void loadView() override;
  void viewDidLoad() override;

  void onCloseTap();
  void onActionTap();

 private:
  void configure();
  void dismissPopup();
  void actionTapped();
  void recordPopUpButton();
};
