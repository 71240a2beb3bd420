#include "audio/BHNewSpeakerView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/BHSoundManager.h"
#include "platform/view/Animation.h"
#include "profile/BHProfile.h"
#include "ui/BHOutlineLabel.h"

namespace {

constexpr double kGrowSeconds = 0.078;
constexpr double kOvershootSeconds = 0.013;
// Every beat replaces the previous one, which has ended by then, so a long record does not pile animations
// up on the cones.
constexpr const char* kBeatKey = "beat";
constexpr const char* kSpeakerGlowKey = "opacityAnimation";

std::shared_ptr<plat::Animation> heldToEnd(std::shared_ptr<plat::Animation> animation) {
  animation->removedOnCompletion = false;
  animation->fillMode = plat::FillMode::Forwards;
  return animation;
}

}  // namespace

BHNewSpeakerView::BHNewSpeakerView() { updateGlow(); }

BHNewSpeakerView::BHNewSpeakerView(const plat::Rect& frame) : plat::View(frame) { updateGlow(); }

BHNewSpeakerView::~BHNewSpeakerView() {
  if (timer) timer->invalidate();
}

void BHNewSpeakerView::setHidden(bool hidden) {
  plat::View::setHidden(hidden);
  updateGlow();
}

void BHNewSpeakerView::resetAnimations() {
  if (!speakers) return;
  for (const auto& cone : *speakers) {
    cone->layer().setOpacity(0);
    cone->layer().removeAllAnimations();
    cone->setTransform(plat::AffineTransform{});
  }
}

void BHNewSpeakerView::startTimer() {
  pastScaleValue = 1.0f;
  beat();
  stopAnimations();
  if (timer) timer->invalidate();
  std::weak_ptr<plat::View> weakSelf = weak_from_this();
  timer = scheduleTimer(
      TimeForAnimation, true,
      [weakSelf](plat::Timer&) {
        if (auto self = weakSelf.lock()) static_cast<BHNewSpeakerView&>(*self).beat();
      },
      plat::Mode::Common);  // the beat goes on while a list scrolls
}

void BHNewSpeakerView::stopAnimations() {
  if (timer) timer->invalidate();
  resetAnimations();
}

void BHNewSpeakerView::beat() {
  if (!speakers) return;
  const float level = BHSoundManager::shared().vinylPowerLevel();
  const float x = std::min(level / 5.0f, 0.1f);
  for (const auto& cone : *speakers) pulseLayer(cone->layer(), 1.0f + x, 1.0f - 3.0f * x);
}

void BHNewSpeakerView::pulseLayer(plat::Layer& layer, float scale, float opacity) {
  const float past = pastScaleValue;
  layer.setOpacity(opacity);
  const float target = past == scale ? scale - 0.01f : scale;  // every beat moves

  auto grow = std::make_shared<plat::BasicAnimation>("transform.scale", static_cast<double>(past),
                                                     static_cast<double>(target), kGrowSeconds);
  const double overshoot = target + 2.0 * (target - past);
  auto bounce = std::make_shared<plat::BasicAnimation>("transform.scale", static_cast<double>(target), overshoot,
                                                       kOvershootSeconds);
  bounce->beginTime = kGrowSeconds;
  bounce->autoreverses = true;
  bounce->repeatCount = 2;

  auto group = std::make_shared<plat::AnimationGroup>();
  group->animations = {heldToEnd(grow), heldToEnd(bounce)};
  group->duration = TimeForAnimation;
  layer.addAnimation(heldToEnd(group), kBeatKey);
  pastScaleValue = target;
}

void BHNewSpeakerView::updateGlow() {
  const bool own = BHProfile::isUserShown();
  if (own && BHProfile::user()->xpFromVinyls() >= maxXP) {
    if (isHidden()) {
      hideGlow();
      return;
    }
    updateXpLabel();
    if (auto glow = glowImageView.lock(); glow && glow->isHidden()) {
      glow->setHidden(false);
      startOpacityAnimation();
    }
  } else {
    hideGlow();
  }
}

void BHNewSpeakerView::updateXpLabel() {
  auto label = xpLabel.lock();
  if (!label) return;
  if (!BHProfile::isUserShown() || isHidden()) {
    label->setHidden(true);
    return;
  }
  const int64_t xp = BHProfile::user()->xpFromVinyls();
  label->setHidden(xp == 0);
  label->setText(std::to_string(xp) + " XP");
}

void BHNewSpeakerView::startOpacityAnimation() {
  auto glow = glowImageView.lock();
  if (!glow || glow->layer().animation(kSpeakerGlowKey)) return;
  auto pulse = std::make_shared<plat::BasicAnimation>("opacity", 0.0, 1.0, 1.0);
  pulse->autoreverses = true;
  pulse->repeatCount = HUGE_VALF;
  glow->layer().addAnimation(heldToEnd(pulse), kSpeakerGlowKey);
}

void BHNewSpeakerView::hideGlow() {
  updateXpLabel();
  if (auto glow = glowImageView.lock()) {
    glow->setHidden(true);
    glow->layer().removeAllAnimations();
  }
}

void BHNewSpeakerView::layoutSubviews() {
  plat::View::layoutSubviews();
  if (wasMirrored || !isGlowMirrored) return;
  wasMirrored = true;
  if (auto glow = glowImageView.lock()) glow->setTransform(plat::AffineTransform::scale(-1, 1));
}
