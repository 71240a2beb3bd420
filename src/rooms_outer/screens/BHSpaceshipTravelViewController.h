#pragma once
// The full-screen interlude while the player's spaceship flies between rooms: space zooms towards the window,
// stones fly at the viewer, the steering wheel rocks and the console lamps blink, to the travel sound. It
// changes nothing itself: 7 seconds after the storyboard made it (not after it appeared) it hands the end of
// the trip to the completion its presenter gave it, which changes the room and dismisses the screen. Coming
// back to the application ends the trip at once. Every loop holds the screen weakly and ends with it. Main
// thread only.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "catalogue/CatalogueEnum.h"
#include "platform/view/ImageView.h"
#include "ui/BHTripViewController.h"

// The console lamps, in the order of the screen's lamp views; each blinks through the frames named
// "console_" + raw value + "_anim_".
enum class ConsoleType : uint8_t { center, left, right, middle, red_lamp, coffee, red_lamp_left };

std::string_view rawValue(ConsoleType type);
template <>
const std::vector<ConsoleType>& allCases<ConsoleType>();

class BHSpaceshipTravelViewController : public BHTripViewController {
 public:
  static constexpr double kTripSeconds = 7.0;
  static constexpr double kStartScale = 2.5;
  static constexpr double kScaleStep = 0.9;
  static constexpr double kZoomSeconds = 12.5;
  static constexpr double kStoneFlightSeconds = 13.5;
  static constexpr double kStoneScale = 110;
  static constexpr double kWheelAngle = 0.1;
  static constexpr double kWheelSeconds = 1.0;

  // The scene, made with the screen's view.
  std::shared_ptr<plat::ImageView> backgroundImageView;
  std::shared_ptr<plat::ImageView> spaceWheelImageView;
  std::vector<std::shared_ptr<plat::ImageView>> leftStonesImageView;
  std::vector<std::shared_ptr<plat::ImageView>> rightStonesImageView;
  std::vector<std::shared_ptr<plat::ImageView>> consoleImages;  // one per ConsoleType, in its order
  std::shared_ptr<plat::View> androidWarningView;

  // Where the background's current zoom is heading; each zoom that ends adds a step.
  double scale = kStartScale;

  BHSpaceshipTravelViewController() : BHTripViewController(kTripSeconds) {}

  void loadView() override;
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

 protected:
  // The trip ends once: a second trigger finds no completion.
  void runCompletion() override;

 private:
  void flyStone(const std::shared_ptr<plat::ImageView>& stone, bool left);
  void rockWheel(double angle);
  void zoomBackground();
};
