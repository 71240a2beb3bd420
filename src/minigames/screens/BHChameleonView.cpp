#include "minigames/BHChameleonView.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/ViewHelpers.h"
#include "catalogue/BHConfig.h"
#include "common/Helpers.h"
#include "platform/draw/Image.h"
#include "ui/BHOutlineLabel.h"
#include "ui/PlacedSubview.h"

namespace {

using Type = ChameleonAnimationType;

struct IdleAnimation {
  Type value;
  std::string_view raw;
  std::vector<std::string> frames;
  double duration;
  std::string_view still;
  // The extra wait before the next animation starts.
  double pause;
};

std::vector<std::string> numbered(std::string_view prefix, int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back(std::string(prefix) + std::to_string(i));
  return names;
}

const std::array<IdleAnimation, 5>& idleAnimations() {
  static const std::array<IdleAnimation, 5> table{{
      {Type::idle_1, "idle_1", numbered("chameleon_idle_eye_", 4), 0.8, "chameleon_idle_default_1", 3},
      {Type::idle_2, "idle_2", numbered("chameleon_idle_fly_", 5), 0.5, "chameleon_idle_default_1", 3},
      {Type::idle_3, "idle_3", numbered("chameleon_idle_move_", 4), 0.4, "chameleon_idle_move_4", 0},
      {Type::idle_4, "idle_4", numbered("chameleon_idle_shake_", 5), 0.4, "chameleon_idle_shake_5", 0},
      {Type::idle_5, "idle_5", numbered("chameleon_idle_move_back_", 4), 0.4, "chameleon_idle_default_1", 0},
  }};
  return table;
}

const IdleAnimation& animation(Type type) { return idleAnimations()[static_cast<size_t>(type)]; }

constexpr double kFadeDuration = 1;
// The colour frames of the ready chameleon run 2 to 5, then again from 2; frame 1 shows only at the start.
constexpr int kFirstLoopFrame = 2;
constexpr int kLastFrame = 5;

}  // namespace

std::string_view rawValue(ChameleonAnimationType type) { return animation(type).raw; }

template <>
std::optional<ChameleonAnimationType> fromRaw<ChameleonAnimationType>(std::string_view raw) {
  return catalogue_detail::findByRaw(idleAnimations(), raw);
}

template <>
const std::vector<ChameleonAnimationType>& allCases<ChameleonAnimationType>() {
  static const auto cases = catalogue_detail::valuesOf(idleAnimations());
  return cases;
}

std::shared_ptr<BHChameleonView> BHChameleonView::fromNib(const plat::Rect& frame) {
  auto view = std::make_shared<BHChameleonView>(frame);
  view->setAccessibilityId("chameleon");
  const double width = frame.size.width;
  // Room for the 17-point texts once scaled to the widest phones.
  constexpr double kLabelHeight = 26;
  auto box =
      placedSubview<plat::View>(*view, {{width * 0.2, -kLabelHeight}, {width * 0.6, kLabelHeight}}, "chameleon.time");
  auto time = placedSubview<BHOutlineLabel>(*box, {{0, 0}, {width * 0.6, kLabelHeight}}, "chameleon.time.label");
  auto high = placedSubview<BHOutlineLabel>(*view, {{0, -kLabelHeight}, {width / 2, kLabelHeight}}, "chameleon.high");
  auto xp =
      placedSubview<BHOutlineLabel>(*view, {{width / 2, -kLabelHeight}, {width / 2, kLabelHeight}}, "chameleon.xp");
  for (const auto& label : {time, high, xp}) {
    label->setFont(font(BHFont::DinProBold, 17));
    label->setAlignment(plat::TextAlignment::Center);
    label->setTextColor(plat::Color::white());
  }
  view->timeView = box;
  view->timeLable = time;
  view->highLabel = high;
  view->xpLabel = xp;
  view->awakeFromNib();
  return view;
}

void BHChameleonView::awakeFromNib() {
  for (const auto& weak : {timeLable, highLabel, xpLabel}) {
    if (auto label = weak.lock()) {
      label->setFont(label->font().withSize(std::round(BHUIConfig::widthScale() * label->font().pointSize())));
    }
  }
  chameleonShadowImageView = addImageView("chameleon_shadow", "chameleon.shadow");
}

void BHChameleonView::layoutSubviews() {
  plat::View::layoutSubviews();
  for (const auto& imageView : {chameleonIdleImageView, chameleonScaleImageView, chameleonBodyImageView,
                                chameleonAboveBodyImageView, chameleonShadowImageView, chameleonAboveScaleImageView}) {
    if (imageView) imageView->setFrame(bounds());
  }
}

std::shared_ptr<plat::ImageView> BHChameleonView::addImageView(const std::string& imageName, std::string id) {
  auto imageView = std::make_shared<plat::ImageView>(bounds());
  imageView->setAccessibilityId(std::move(id));
  imageView->setImage(plat::Image::namedOrPlaceholder(imageName, bounds().size));
  imageView->setClipsToBounds(true);
  imageView->setAutoresizing(plat::autoresize::FlexibleWidth | plat::autoresize::FlexibleHeight);
  imageView->setNeedsLayout();
  imageView->setUserInteractionEnabled(true);
  // The pictures stay below the time box and the labels: they go on top of the pictures only.
  const auto& children = subviews();
  const auto isPicture = [&](const plat::ViewPtr& child) {
    return child == chameleonIdleImageView || child == chameleonBodyImageView || child == chameleonAboveBodyImageView ||
           child == chameleonShadowImageView || child == chameleonAboveScaleImageView ||
           child == chameleonScaleImageView;
  };
  insertSubview(imageView, static_cast<size_t>(std::count_if(children.begin(), children.end(), isPicture)));
  return imageView;
}

void BHChameleonView::setupImages(bool ready) {
  if (ready) {
    if (chameleonBodyImageView) return;
    if (chameleonIdleImageView) chameleonIdleImageView->removeFromSuperview();
    chameleonIdleImageView.reset();
    if (chameleonScaleImageView) chameleonScaleImageView->removeFromSuperview();
    chameleonAboveBodyImageView = addImageView("chameleon_body_2", "chameleon.body.lower");
    chameleonBodyImageView = addImageView("chameleon_body_1", "chameleon.body.upper");
    chameleonAboveScaleImageView = addImageView("chameleon_scale_2", "chameleon.scale.lower");
    chameleonScaleImageView = addImageView("chameleon_scale_1", "chameleon.scale.upper");
    return;
  }
  if (chameleonIdleImageView) return;
  chameleonIdleImageView = addImageView("chameleon_idle", "chameleon.idle");
  for (auto* layer : {&chameleonBodyImageView, &chameleonScaleImageView, &chameleonAboveBodyImageView,
                      &chameleonAboveScaleImageView}) {
    if (*layer) (*layer)->removeFromSuperview();
    layer->reset();
  }
}

void BHChameleonView::startAnimation() {
  if (isHidden()) return;
  if (state == ChameleonState::ready) {
    if (isRedyAnimated) return;
    isRedyAnimated = true;
    isIdleAnimated = false;
    auto self = std::static_pointer_cast<BHChameleonView>(shared_from_this());
    if (chameleonBodyImageView) crossFadeStep(self, Layers::body, kFirstLoopFrame);
    if (chameleonScaleImageView) crossFadeStep(self, Layers::scale, kFirstLoopFrame);
    return;
  }
  if (isIdleAnimated) return;
  isIdleAnimated = true;
  isRedyAnimated = false;
  playIdleAnimation(Type::idle_1);
}

// One cross-fade: the upper layer fades out onto the lower one, takes the lower one's frame and fades back in;
// then the lower layer moves on to the next frame.
void BHChameleonView::crossFadeStep(std::weak_ptr<BHChameleonView> weakSelf, Layers layers, int frame) {
  using Layer = std::shared_ptr<plat::ImageView> BHChameleonView::*;
  const bool body = layers == Layers::body;
  const Layer upperLayer = body ? &BHChameleonView::chameleonBodyImageView : &BHChameleonView::chameleonScaleImageView;
  const Layer lowerLayer =
      body ? &BHChameleonView::chameleonAboveBodyImageView : &BHChameleonView::chameleonAboveScaleImageView;
  const std::string prefix = body ? "chameleon_body_" : "chameleon_scale_";

  auto self = weakSelf.lock();
  if (!self || !((*self).*upperLayer)) return;
  // The fade belongs to the upper layer's own animations: its completion holds that layer weakly.
  std::weak_ptr<plat::ImageView> weakUpper = (*self).*upperLayer;
  animateEaseInBlock(*((*self).*upperLayer), kFadeDuration, 0, [=](bool) {
    auto upper = weakUpper.lock();
    if (!upper) return;
    upper->setImage(plat::Image::namedOrPlaceholder(prefix + std::to_string(frame), upper->bounds().size));
    auto alive = weakSelf.lock();
    if (!alive || !((*alive).*upperLayer) || !((*alive).*lowerLayer)) return;
    animateEaseIn(*upper, kFadeDuration, 0, [=](bool) {
      auto view = weakSelf.lock();
      if (!view) return;
      int next = frame + 1;
      if (auto lower = (*view).*lowerLayer)
        lower->setImage(plat::Image::namedOrPlaceholder(prefix + std::to_string(next), lower->bounds().size));
      if (next >= kLastFrame) next = kFirstLoopFrame;
      if (!view->isIdleAnimated && (*view).*upperLayer) crossFadeStep(weakSelf, layers, next);
    });
  });
}

void BHChameleonView::playIdleAnimation(ChameleonAnimationType type) {
  if (isRedyAnimated) return;
  const auto index = static_cast<size_t>(type);
  const auto& played = animation(type);

  std::vector<plat::ImagePtr> frames;
  for (const auto& name : played.frames) {
    auto image = plat::Image::named(name);
    if (image && std::find(frames.begin(), frames.end(), image) == frames.end()) frames.push_back(std::move(image));
  }
  if (chameleonIdleImageView) {
    chameleonIdleImageView->setAnimationImages(std::move(frames));
    chameleonIdleImageView->setAnimationDuration(played.duration);
    chameleonIdleImageView->setAnimationRepeatCount(1);
    chameleonIdleImageView->startAnimating();
  }
  std::weak_ptr<BHChameleonView> weak = std::static_pointer_cast<BHChameleonView>(shared_from_this());
  runAfterDelay(
      [weak, type] {
        if (auto self = weak.lock()) self->showIdleStill(type);
      },
      played.duration - 0.1);
  runAfterDelay(
      [weak, index] {
        if (auto self = weak.lock()) self->playNextIdleAnimation(index);
      },
      played.duration + played.pause);
}

void BHChameleonView::showIdleStill(ChameleonAnimationType type) {
  if (!chameleonIdleImageView) return;
  chameleonIdleImageView->stopAnimating();
  if (auto still = plat::Image::named(std::string(animation(type).still))) chameleonIdleImageView->setImage(still);
}

void BHChameleonView::playNextIdleAnimation(size_t index) {
  if (isRedyAnimated) return;
  const auto& cases = allCases<ChameleonAnimationType>();
  playIdleAnimation(cases[(index + 1) % cases.size()]);
}
