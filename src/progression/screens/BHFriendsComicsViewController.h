#pragma once
// The short animated scene of the player's car driving along a road, shown full-screen while the game travels
// to a friend's farm or back home. It covers the wait for the friend's data: 3 seconds after it is made it
// calls the completion its presenter gave it (when the presenter enabled that), and returning to the
// application runs the completion at once. The layers are pictures placed by fractions of the screen height.
// Main thread only.
#include <functional>
#include <memory>
#include <optional>

#include "platform/view/Controls.h"
#include "platform/view/ImageView.h"
#include "ui/BHOutlineLabel.h"
#include "ui/BHTripViewController.h"

class BHFriendsComicsViewController : public BHTripViewController {
 public:
  // Heights and tops are fractions of the layout height; left-centre values multiples of the layer's width.
  static constexpr double backMiddleViewTopPercent = 0.228;
  static constexpr double backMiddleViewHeightPercent = 0.242524;
  static constexpr double treesViewHeightPercent = 0.099164;
  static constexpr double motionCarViewTopPercent = 0.45;
  static constexpr double motionCarViewHeightPercent = 0.08949;
  static constexpr double shadowViewLeftCenterPercent = 0.55;
  static constexpr double shadowViewTopPercent = 0.62;
  static constexpr double shadowViewHeightPercent = 0.05343;
  static constexpr double wheel1ViewLeftCenterPercent = 2.8;
  static constexpr double wheel1ViewTopPercent = 0.57;
  static constexpr double wheel1ViewHeightPercent = 0.080915;
  static constexpr double wheel2ViewLeftCenterPercent = -1.0;
  static constexpr double wheel2ViewTopPercent = 0.605;
  static constexpr double wheel2ViewHeightPercent = 0.064424;
  static constexpr double carViewLeftCenterPercent = 0.5;
  static constexpr double carViewTopPercent = 0.3825;
  static constexpr double carViewHeightPercent = 0.262753;
  static constexpr double canabisViewLeftCenterPercent = -1.5;
  static constexpr double canabisViewTopPercent = 0.1;  // of the car's height
  static constexpr double canabisViewHeightPercent = 0.042436;
  static constexpr double kMinimumSeconds = 3.0;

  // What the presenter sets before presenting.
  bool cancelButtonHidden = false;

  // The screen's parts (the background, the cancel button, the label and the warning view); null: absent.
  std::shared_ptr<plat::ImageView> backView;
  std::shared_ptr<plat::Button> cancelButton;
  std::shared_ptr<BHOutlineLabel> friendVisitedLabel;
  std::shared_ptr<plat::View> androidWarningView;

  // The moving layers, made with the screen.
  std::shared_ptr<plat::ImageView> backMiddleView, treesView, canabisView, motionCarView, carView, shadowView,
      wheel1View, wheel2View;

  BHFriendsComicsViewController();

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void layoutLayers();
  void startMotion();
  void cancelButtonAction();
};
