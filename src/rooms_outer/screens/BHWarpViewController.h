#pragma once
// The trip through space after the player bought a warp from a client: for seven seconds space zooms in, a
// galaxy turns, Ted flies off and the experience symbol grows while "please wait" blinks; then the screen
// closes itself and, once it has gone, the player earns the warp's experience for their level. The screen has
// no controls; the trip and its reward happen once per screen.
#include <memory>

#include "platform/core/RunLoop.h"
#include "platform/view/ImageView.h"
#include "platform/view/ViewController.h"
#include "ui/BHOutlineLabel.h"

class BHWarpViewController : public plat::ViewController {
 public:
  static constexpr double kTripSeconds = 7.0;
  static constexpr double kBlinkSeconds = 0.45;
  static constexpr double kGalaxyTurnSeconds = 2.5;

  std::shared_ptr<plat::ImageView> spaceImageView;
  std::shared_ptr<plat::ImageView> galaxyImageView;
  std::shared_ptr<plat::ImageView> tedImageView;
  std::shared_ptr<plat::ImageView> xpImageView;
  std::shared_ptr<BHOutlineLabel> pleaseWaitLabel;
  // The blink; none before the screen shows and after it leaves.
  std::shared_ptr<plat::Timer> timer;

  void loadView() override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

 private:
  void startWarpAnimations();
  void finishWarp();
  bool started_ = false;
};
