#pragma once
// One production device in a room: its picture as a full-size button, the ingredient layers, the production
// progress, the asteroid bar and need-asteroids message of the alien devices, a pulsing glow when the product
// is ready, and the action animation while it works. It keeps no game state: the room reads the device model
// and calls these operations, typically once a second, so an update that changes nothing must cost next to
// nothing (equal pictures, layer lists and texts are not set again). The view's tag is its DeviceType's number.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/BHPlantEnums.h"
#include "catalogue/DeviceType.h"
#include "devices/BHDeviceProductionProgressView.h"
#include "devices/BHDeviceSwipableView.h"
#include "plants/BHWaterView.h"
#include "platform/core/RunLoop.h"
#include "platform/view/Controls.h"
#include "platform/view/ImageView.h"
#include "tutorial/BHTutorialEvent.h"
#include "ui/BHDiskRotatedView.h"
#include "ui/BHOutlineLabel.h"

class BHDeviceView : public plat::View, public BHDeviceViewSpoonDelegate {
 public:
  BHDeviceView();
  explicit BHDeviceView(const plat::Rect& frame);
  ~BHDeviceView() override;

  // Outlets the room sets; the progress view and the swipe control are subviews of this view.
  std::weak_ptr<BHDeviceProductionProgressView> deviceProgressView;
  std::weak_ptr<BHDeviceSwipableView> deviceSwipableView;
  // Kept for the owning screen; the view never calls it.
  std::weak_ptr<BHDeviceSwipableViewDelegate> delegate;

  std::shared_ptr<plat::Button> button;
  std::shared_ptr<plat::ImageView> animationImageView;
  std::shared_ptr<plat::ImageView> detailAnimationView;
  std::shared_ptr<BHDiskRotatedView> diskView;
  std::vector<std::shared_ptr<plat::ImageView>> layerImageViews;
  std::shared_ptr<BHOutlineLabel> noRoidsLabel;
  std::shared_ptr<BHWaterView> asteroidsProgressView;
  std::shared_ptr<plat::ImageView> spoonImageView;
  std::shared_ptr<plat::ImageView> rotationGlassIV;
  std::shared_ptr<plat::ImageView> rotationContentIV;
  std::shared_ptr<plat::Timer> timerForRotation;

  float asteroidsProgress = 0;
  bool isProducingTime = false;
  std::optional<DeviceType> type;
  bool isPause = false;
  bool hoseAnimated = false;
  bool showNeedRoidsMessage = false;
  bool harvestReady = false;

  // A progress view and a swipe control placed in this view (the rooms' layout), set as the outlets.
  std::shared_ptr<BHDeviceProductionProgressView> addProgressView();
  std::shared_ptr<BHDeviceSwipableView> addSwipableView();

  const std::string& imageName() const { return imageName_; }
  void setImage(const std::string& name);
  const std::vector<std::string>& layerImageNames() const { return layerImageNames_; }
  // Replaces the layer images when the list differs from the shown one.
  void setLayerImages(const std::vector<std::string>& names);

  void updateReadyGlow();
  void showTimeProgress(DeviceType deviceType, std::optional<BHBoosterType> booster, double timeLeft,
                        double productionTime, float asteroidProgress);
  void showTapsProgress(int64_t taps, int64_t tapsToProduce);
  void showTimeAndTapsProgress(int64_t taps, int64_t tapsToProduce, DeviceType deviceType,
                               std::optional<BHBoosterType> booster, double timeLeft, double productionTime,
                               float asteroidProgress);
  void showSwipesProgress(int64_t swipes, int64_t swipesToProduce, int64_t swipesCount, int64_t swipesToComplete);
  void hideProgress();
  void startActionAnimation(DeviceType deviceType);
  void stopAnimations();
  void pauseAnimation(DeviceType deviceType);
  void resumeAnimation(DeviceType deviceType);
  void showDetailAnimation(const std::string& frameSet, double duration);
  void addBubbleHashGlass();
  void removeRotationViews();
  void animateAction(double duration, std::function<void()> completion);

  // The spoon (bubble-hash pot) or scraper (hash device) that follows the swipe control's value.
  void showSpoon() override;
  void spoonValueChanged(float value) override;
  void hideSpoon() override;

  void layoutSubviews() override;

  // The bar tint of a booster: x2 cyan, x3 green, the ad's dark red.
  static plat::Color boosterColor(BHBoosterType booster);
  // The spoon's origin for a slider value, in this view's frame size.
  plat::Point spoonOrigin(float value) const;

 private:
  void setup();
  void removeActionAnimations();
  void applyBooster(BHDeviceProductionProgressView& progress, std::optional<BHBoosterType> booster);
  void updateNeedRoidsMessage(double timeLeft, float asteroidProgress);
  // The asteroid part of a timed update: the message, the tutorial nudge while it shows, and the animation
  // frozen while the device waits for an asteroid or released once one burns.
  void followAsteroid(DeviceType deviceType, double timeLeft, float asteroidProgress,
                      std::optional<BHTutorialEvent::Kind> whileWaiting);
  void showPulsingImage(const std::string& name, double period);
  void showSplitImages();
  void showCrusherDisk();
  void restack();

  std::string imageName_;
  std::vector<std::string> layerImageNames_;
  double glassAngle_ = 0;
};
