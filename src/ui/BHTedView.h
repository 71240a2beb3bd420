#pragma once
// Ted, the game's mascot, as a round portrait in a corner of the dashboard: a textured disc ringed by the
// high meter, his face with neck and the chosen hat, random blinks and expressions, and a press reaction that
// opens the hat change screen once the player may choose hats. The portrait's parts are outlets (the view
// draws nothing itself); every step skips an outlet that is not connected.
//
// The random animations form a single chain of one-shot timers: while `animating`, exactly one timer of the
// chain is pending (the next animation, or the next step of the running one, which ends by arming the next
// animation). The timers hold the view weakly.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/RunLoop.h"
#include "platform/view/Controls.h"
#include "platform/view/ImageView.h"
#include "platform/view/Label.h"
#include "platform/view/View.h"

enum class BHTedMood : int { Sad = 0, Normal = 1, Ok = 2, Happy = 3, High = 4, VIP = 5 };
// 0 to 5; anything else is no mood.
std::optional<BHTedMood> tedMoodFromRaw(int raw);

class BHTedView : public plat::View {
 public:
  // Outlets of the portrait, connected by whoever builds it (fromNib does).
  std::weak_ptr<plat::Button> actionButton;
  std::weak_ptr<plat::ImageView> shadowView;
  std::weak_ptr<plat::ImageView> backgroundView;
  std::weak_ptr<plat::View> highBackgroundView;
  std::weak_ptr<plat::View> highView;
  std::weak_ptr<plat::View> containerView;
  std::weak_ptr<plat::ImageView> faceView;
  std::weak_ptr<plat::ImageView> neckView;
  std::weak_ptr<plat::ImageView> leftEyeView;
  std::weak_ptr<plat::ImageView> rightEyeView;
  std::weak_ptr<plat::ImageView> blinkingView;
  std::weak_ptr<plat::ImageView> lipsView;
  std::weak_ptr<plat::ImageView> vipHatView;

  BHTedMood mood = BHTedMood::Normal;
  // What the meter shows, 0 to 100; the player's own high when the view is made.
  int64_t high;
  bool animating = false;
  std::shared_ptr<plat::Timer> animationTimer;
  std::shared_ptr<plat::Timer> faceImageTimer;
  std::shared_ptr<plat::Timer> lipsImageTimer;

  BHTedView();
  explicit BHTedView(const plat::Rect& frame);

  // The portrait built with every part connected, and the button's press and release wired to touchDown and
  // touchUp.
  static std::shared_ptr<BHTedView> fromNib(const plat::Rect& frame);

  void layoutSubviews() override;
  // Texture, meter colours, neck and hat.
  void updateAppearance();
  // The super-power texture while the mode runs, the plain one otherwise.
  void setSuperpowerMode(bool on);
  // Ted is always a VIP now: the first call restarts the cycle on his resting face; every call redraws the
  // meter.
  void updateMood();
  void updateHighMeter();
  // Starts the cycle from the resting face; nothing while it runs.
  void updateFace();
  // Invalidates every pending timer; the cycle is idle afterwards.
  void stopAnimations();

  void touchDown();
  void touchUp();

 private:
  enum class Step { Face, Lips };
  void scheduleNextAnimation();
  void playRandomAnimation();
  void blink();
  void playMoodAnimation();
  void playExpression(int frame, double restSpread);
  void playLipsAnimation();
  // After `delay`, the face (or lips) shows `image`, then `next` runs; replaces that kind's pending step.
  void scheduleImageStep(std::string image, double delay, Step kind, std::function<void(BHTedView&)> next);
  std::shared_ptr<plat::Timer> after(double delay, std::function<void(BHTedView&)> step);
  // The container's scale that fits the face parts to the portrait's width.
  double containerScale() const;
};

// The dashboard's small companion of Ted: the seconds left while the super-power mode runs.
class BHTedTimerModeView : public plat::View {
 public:
  using plat::View::View;

  std::weak_ptr<plat::ImageView> imageView;
  std::weak_ptr<plat::Label> timeLabel;
  std::string labelText = "60";

  // Keeps the text; the label reads it followed by " sec".
  void setText(std::string text);
};
