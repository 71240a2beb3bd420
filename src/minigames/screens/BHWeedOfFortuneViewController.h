#pragma once
// The weed-of-fortune screen: the wheel with the prizes of BHWeedOfFortune::shared(), one of three panels by the
// wheel's state (a free spin; locked, counting down to the next daily spin at 16:20; mega spins with the count
// left), the spin button, a ring of lights running round the wheel and the win lights.
// A spin is the spin button or a fling of the wheel by hand while canSpin() holds. When the wheel reports the
// wedge it stopped on, the win lights start; 0.7 s later the bonus pop-up shows and pays that wedge's prize, the
// spin is consumed, "fortuneSpin" is recorded, and 0.3 s after that the win ends with new prizes on the wheel.
// No second spin starts while the wheel turns or a win is shown. It closes only by its back button, which brings
// the rooms back. Presented with "WeedOfFortuneSegue"; made afresh for each presentation. Main thread.
#include <memory>
#include <string>
#include <vector>

#include "minigames/BHBonusItem.h"
#include "minigames/WhirligigControl.h"
#include "platform/core/Date.h"
#include "platform/view/Controls.h"
#include "platform/view/ImageView.h"
#include "platform/view/Label.h"
#include "platform/view/ViewController.h"

class BHOutlineLabel;

namespace plat {
class Timer;
}

class BHWeedOfFortuneViewController : public plat::ViewController,
                                      public WhirligigControlDataSource,
                                      public WhirligigControlDelegate {
 public:
  static constexpr char kIdentifier[] = "BHWeedOfFortuneViewController";
  static constexpr double kRefreshSeconds = 0.1;
  // The wheel is rebuilt this long after the screen is about to appear, once its layout is final.
  static constexpr double kRebuildDelay = 0.1;
  // From the wheel's report to the pop-up, and from the pop-up to the end of the win.
  static constexpr double kPrizeDelay = 0.7;
  static constexpr double kWinEndDelay = 0.3;
  // The frames of a light, and one pass over them while a win light blinks.
  static constexpr char kBlinkPrefix[] = "weed_of_fortune_blink_";
  static constexpr double kWinBlinkSeconds = 0.2;
  static constexpr double kWinLightMaxDelay = 0.3;
  static constexpr int kRingLights = 18;
  static constexpr int kWinLights = 8;
  // The daily spin arrives at this wall-clock time.
  static constexpr int kDailySpinHour = 16;
  static constexpr int kDailySpinMinute = 20;

  // Hours, minutes and seconds from `now` to the next 16:20 local time (now itself when it is 16:20:00): elapsed
  // time, so minutes and seconds stay below 60 on any day; on the day the clocks go back the hours reach 24.
  struct Countdown {
    int hours = 0, minutes = 0, seconds = 0;
    bool operator==(const Countdown&) const = default;
  };
  static Countdown countdown(plat::Date now);
  // A count as the countdown shows it: in decimal without leading zeros, "00" for 0.
  static std::string countdownText(int value);
  // The mega counter: the count followed by "spin_left" for one, else "spins_left".
  static std::string spinsLeftText(int64_t spins);

  // Outlets, held by the view tree.
  std::weak_ptr<plat::ImageView> megaTitleImageView;
  std::weak_ptr<WhirligigControl> rotateControl;
  std::weak_ptr<plat::Button> spinButton;
  std::weak_ptr<plat::View> freeSpinView, lockedView, megaSpinView;
  std::weak_ptr<BHOutlineLabel> megaSpinsCounterLabel;
  std::vector<std::shared_ptr<plat::ImageView>> blinkWinImageViews;
  std::vector<std::shared_ptr<plat::ImageView>> blinkImageViews;
  std::weak_ptr<plat::Label> hoursLabel, minutesLabel, secondsLabel;
  std::weak_ptr<BHOutlineLabel> toWinTempLabel;

  int circleAnimationIndex = 0;
  int circleRevertedAnimationIndex = 0;
  // The 0.1-second refresh, from appearing to disappearing.
  std::shared_ptr<plat::Timer> timer;
  bool wheelIsSpining = false;
  bool winAnimationInProgress = false;
  // The prizes the wheel shows, wedge by wedge, as they were when it was last built: a win pays the wedge under
  // the pointer even if a grant has drawn new prizes since.
  std::vector<BHBonusItem> shownBonuses;

  ~BHWeedOfFortuneViewController() override;

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // No spin while locked, without a free or ad spin, while the wheel turns or a win is shown.
  bool canSpin() const;
  // Applies the wheel's state to the panels, the button, the counter and the countdown, then steps the ring.
  void updateUI();
  // Rebuilds the wheel with the model's prizes unless it turns or a win is shown; then updateUI.
  void refreshWheel();

  void spinAction();
  void backAction();
  // The wheel's report of the wedge it stopped on.
  void whirligigDidChangeValue();

  size_t numberOfWedges() override;
  std::shared_ptr<WhirligigWedge> wedgeAtIndex(size_t index) override;
  // Also takes the wheel and the button out of reach at once while it turns.
  void setWheelIsSpining(bool spinning) override;

 private:
  void timerTick();
  // Turns the wheel's and the button's reach and the button's picture to canSpin().
  void updateControls();
  void blinkStep();
  void startWinLights();
  // The win is over: lights off, flags cleared, the wheel rebuilt with the new prizes.
  void endWin();
  void rebuildWheel();

  // Points of the screen per point of the phone-sized design.
  double scale_ = 1;
};
