// The motion of the level-complete screen. The endless motions are handed to the layers (repeating view
// animations and one layer animation); the only timer is the joint's puff every 3 s. Chained steps hold the
// screen weakly and stop once it has gone.
#include <array>
#include <cfloat>
#include <cmath>
#include <numbers>

#include "audio/BHSoundManager.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Random.h"
#include "platform/view/Animation.h"
#include "platform/view/ViewAnimation.h"
#include "progression/BHLevelCompleteViewController.h"

namespace {

using Screen = BHLevelCompleteViewController;

constexpr double kSmokeScrollSeconds = 10;
constexpr plat::Size kLionSmokeSize{340, 1620};
constexpr double kLightTurnSeconds = 7;
constexpr double kPuffSeconds = 3;
constexpr double kPuffIn = 0.29, kPuffOut = 2.23;
constexpr double kFallSeconds = 0.61;
constexpr double kFallDrop = 199;
constexpr double kFallScale = 0.43;
constexpr double kHintBob = 4;
constexpr double kSlideDistance = 1000;
constexpr double kToLionSeconds = 0.5;

// The lion's phrase: each step changes the mouth's alpha in 0.01 s after its delay.
struct MouthStep {
  double delay, alpha;
};
constexpr std::array<MouthStep, 9> kMouthSteps{
    {{0, 0}, {0.2, 1}, {0.2, 0}, {0.2, 1}, {0.2, 0}, {0.4, 1}, {0.4, 0}, {0.4, 1}, {0.4, 0}}};
constexpr double kMouthStepSeconds = 0.01;

void moveFrameY(plat::View& view, double y) {
  plat::Point center = view.center();
  center.y += y - view.frame().origin.y;
  view.setCenter(center);
}

void levelCompleteAnimationsBobHint(plat::View& hint) {
  plat::anim::animate({.duration = 0.5, .repeat = true, .autoreverse = true},
                      [&hint] { hint.setTransform(plat::AffineTransform::translation(kHintBob, -kHintBob)); });
}

std::shared_ptr<Screen> shared(Screen& screen) { return std::static_pointer_cast<Screen>(screen.shared_from_this()); }

}  // namespace

void BHLevelCompleteViewController::scrollSmoke() {
  auto& smoke = *smokeTileView;
  const double imageHeight = smoke.image() ? smoke.image()->size().height : 0;
  plat::anim::animate({.duration = kSmokeScrollSeconds, .curve = plat::Curve::Linear, .repeat = true},
                      [&smoke, imageHeight] {
                        plat::Rect frame = smoke.frame();
                        frame.origin.y = imageHeight - smoke.frame().size.height * 0.5;
                        smoke.setFrame(frame);
                      });
}

void BHLevelCompleteViewController::startBonusEffects() {
  smokeTileView->layoutIfNeeded();
  smokeTileView->setNeedsLayout();
  hintView->setTransform({});
  levelCompleteAnimationsBobHint(*hintView);
  scrollSmoke();
}

void BHLevelCompleteViewController::startLionEffects() {
  if (jointTimer) jointTimer->invalidate();
  auto& sound = BHSoundManager::shared();
  sound.pauseVinyl();
  if (sound.backgroundPlayer) sound.backgroundPlayer->pause();
  sound.pauseJukebox();
  sound.playBonusMusic();

  plat::Layer& light = lightView->layer();
  light.removeAllAnimations();
  light.setTransform({});
  auto turn = std::make_shared<plat::BasicAnimation>("transform.rotation", plat::AnimValue(0.0),
                                                     plat::AnimValue(2 * std::numbers::pi), kLightTurnSeconds);
  turn->curve = plat::Curve::Linear;
  turn->repeatCount = FLT_MAX;
  light.addAnimation(turn, "transform.rotation");

  plat::Rect smoke = smokeTileView->frame();
  smoke.size = kLionSmokeSize;
  smokeTileView->setFrame(smoke);
  scrollSmoke();
}

void BHLevelCompleteViewController::dropJoint() {
  auto self = shared(*this);
  const double screenHeight = view().bounds().size.height;
  auto& joint = *jointView;
  joint.setTransform(plat::AffineTransform::rotation(-std::numbers::pi / 2)
                         .then(plat::AffineTransform::scale(kFallScale, kFallScale)));
  joint.setCenter({0.75 * bonusView->bounds().size.width, joint.center().y});
  joint.setUserInteractionEnabled(false);
  moveFrameY(joint, screenHeight / 7 - joint.frame().size.height);

  plat::anim::animate(
      {.duration = kFallSeconds},
      [this, &joint, screenHeight] {
        joint.setTransform(plat::AffineTransform::translation(0, kFallDrop));
        moveFrameY(joint, screenHeight - joint.frame().size.height);
        jointBottomConstraint->setConstant(1);
        joint.layoutIfNeeded();
      },
      plat::weakly(self, [](Screen& vc, bool) {
        plat::anim::animate(
            {.duration = AnimationDurationForContainers},
            [&vc] {
              vc.jointView->setTransform({});
              vc.jointBottomConstraint->setConstant(0);
              vc.jointView->layoutIfNeeded();
            },
            plat::weakly(shared(vc), [](Screen& screen, bool) {
              screen.jointView->setUserInteractionEnabled(true);
              screen.hintView->setAlpha(0);
              screen.hintView->setHidden(false);
              screen.startJointTimer();
              screen.slideInContainers();
              plat::anim::animate({.duration = 0.25}, [&screen] { screen.hintView->setAlpha(1); });
              levelCompleteAnimationsBobHint(*screen.hintView);
            }));
      }));
}

void BHLevelCompleteViewController::startJointTimer() {
  if (jointTimer) jointTimer->invalidate();
  jointTimer = view().scheduleTimer(kPuffSeconds, true,
                                    plat::weakly(shared(*this), [](Screen& vc, plat::Timer&) { vc.puffJoint(); }));
  puffJoint();
}

void BHLevelCompleteViewController::puffJoint() {
  if (const BHSound* sound = plat::Random::shared().pick(jointSounds)) BHSoundManager::shared().play(*sound);
  auto& puff = *topJointImage;
  puff.setHidden(false);
  puff.setAlpha(0);
  std::weak_ptr<plat::View> weakPuff = topJointImage;
  plat::anim::animate(
      {.duration = kPuffIn}, [&puff] { puff.setAlpha(1); },
      [weakPuff](bool) {
        if (auto view = weakPuff.lock()) {
          plat::anim::animate({.duration = kPuffOut}, [&view] { view->setAlpha(0); });
        }
      });
}

void BHLevelCompleteViewController::slideInContainers() {
  bonusContainerView->setTransform(plat::AffineTransform::translation(0, -kSlideDistance));
  newCustomersMainView->setTransform(plat::AffineTransform::translation(-kSlideDistance, 0));
  newItemsMainView->setTransform(plat::AffineTransform::translation(kSlideDistance, 0));
  heroLevelView->setTransform(plat::AffineTransform::translation(0, kSlideDistance));
  const double d = AnimationDurationForContainers;
  for (const auto& [block, delay] : {std::pair{bonusContainerView, 0.0}, std::pair{newCustomersMainView, d},
                                     std::pair{newItemsMainView, 2 * d}, std::pair{heroLevelView, d}}) {
    plat::View& view = *block;
    plat::anim::animate({.duration = d, .delay = delay}, [&view] {
      view.setAlpha(1);
      view.setTransform({});
    });
  }
}

void BHLevelCompleteViewController::jointToLion() {
  // The joint is taken once: a second flight would start the lion talking twice over.
  jointView->setUserInteractionEnabled(false);
  lionView->setUserInteractionEnabled(false);
  bonusView->setUserInteractionEnabled(false);
  hintView->setHidden(true);
  newCustomersMainView->setHidden(true);
  lionView->setAlpha(0);
  lionView->setHidden(false);
  middleView->setHidden(true);
  bonusContainerView->setHidden(true);

  startLionEffects();

  plat::anim::animate(
      {.duration = kToLionSeconds},
      [this] {
        jointView->setTransform(plat::AffineTransform::scale(0.001, 0.001));
        if (plat::View* parent = jointView->superview()) jointBottomConstraint->setConstant(parent->center().y);
        jointView->setNeedsLayout();
        jointView->layoutIfNeeded();
        lionView->setAlpha(1);
      },
      plat::weakly(shared(*this), [](Screen& vc, bool) {
        vc.lionView->setUserInteractionEnabled(true);
        vc.animateLionMouth();
      }));
}

void BHLevelCompleteViewController::animateLionMouth() {
  if (gone_) return;
  lionMouthView->setHidden(false);
  lionMouthView->setAlpha(1);
  mouthStep(0);
}

void BHLevelCompleteViewController::mouthStep(size_t step) {
  if (gone_) return;
  if (step == kMouthSteps.size()) {
    closeButton->setHidden(false);
    animateLionMouth();
    return;
  }
  plat::View& mouth = *lionMouthView;
  const double alpha = kMouthSteps[step].alpha;
  plat::anim::animate(
      {.duration = kMouthStepSeconds, .delay = kMouthSteps[step].delay}, [&mouth, alpha] { mouth.setAlpha(alpha); },
      plat::weakly(shared(*this), [step](Screen& vc, bool) { vc.mouthStep(step + 1); }));
}
