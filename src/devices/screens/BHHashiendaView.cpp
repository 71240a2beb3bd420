#include "devices/BHHashiendaView.h"

#include <cmath>

#include "app/ViewHelpers.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "common/Helpers.h"
#include "platform/draw/Image.h"
#include "platform/view/ViewAnimation.h"
#include "profile/BHProfile.h"

namespace {

constexpr char kBorderPulseKey[] = "borderPulse";

std::shared_ptr<plat::ImageView> hashiendaPictureView(const char* id, const char* image) {
  auto view = std::make_shared<plat::ImageView>();
  view->setAccessibilityId(id);
  view->setContentMode(plat::ContentMode::AspectFit);
  if (image) view->setImage(plat::Image::named(image));
  return view;
}

std::shared_ptr<plat::Label> rewardLabel(const char* id) {
  auto label = std::make_shared<plat::Label>();
  label->setAccessibilityId(id);
  label->setFont(BHConfig::blackFont12());
  label->setTextColor(plat::Color::white());
  label->setAlignment(plat::TextAlignment::Center);
  return label;
}

// A fade of the view's opacity, ease-in; the completion only while the hashienda lives.
void hashiendaFade(plat::View& view, double to, double duration, double delay, std::function<void()> then = {}) {
  plat::anim::animate(
      {.duration = duration, .delay = delay, .curve = plat::Curve::EaseIn}, [&] { view.setAlpha(to); },
      [then = std::move(then)](bool) {
        if (then) then();
      });
}

}  // namespace

BHHashiendaView::BHHashiendaView() { setup(); }

BHHashiendaView::BHHashiendaView(const plat::Rect& frame) : plat::View(frame) { setup(); }

std::weak_ptr<BHHashiendaView> BHHashiendaView::weakSelf() {
  return std::static_pointer_cast<BHHashiendaView>(shared_from_this());
}

void BHHashiendaView::setup() {
  backImageView = hashiendaPictureView("hashienda.back", "hashienda_back");
  imageView = hashiendaPictureView("hashienda.picture", "hashienda_4");
  frontImageView = hashiendaPictureView("hashienda.glow", "hashienda_glow");
  borderImageView = hashiendaPictureView("hashienda.border", "hashienda_border");
  borderImageView->setHidden(true);
  sparkLeftImageView = hashiendaPictureView("hashienda.sparkLeft", nullptr);
  sparkRightImageView = hashiendaPictureView("hashienda.sparkRight", nullptr);
  highLabel = rewardLabel("hashienda.high");
  xpLabel = rewardLabel("hashienda.xp");
  timeView = std::make_shared<plat::View>();
  timeView->setAccessibilityId("hashienda.timeView");
  timeView->setBackgroundColor(plat::Color::black(0.55));
  timeView->layer().setCornerRadius(6);
  timeLabel = rewardLabel("hashienda.time");
  timeView->addSubview(timeLabel);
  for (const auto& view :
       std::vector<plat::ViewPtr>{backImageView, imageView, frontImageView, borderImageView, sparkLeftImageView,
                                  sparkRightImageView, highLabel, xpLabel, timeView})
    addSubview(view);
  // Angles in radians, as the interface designer passed them to the rotation call.
  sparkLeftImageView->setTransform(plat::AffineTransform::rotation(180));
  sparkRightImageView->setTransform(plat::AffineTransform::rotation(120));
  sparkLeftImageView->setHidden(true);
  sparkRightImageView->setHidden(true);
}

void BHHashiendaView::layoutSubviews() {
  plat::View::layoutSubviews();
  const double w = bounds().size.width, h = bounds().size.height;
  for (const auto& view : {backImageView, imageView, frontImageView, borderImageView}) view->setFrame(bounds());
  for (const auto& [spark, x] : {std::pair{sparkLeftImageView, 0.05}, std::pair{sparkRightImageView, 0.6}}) {
    const auto transform = spark->transform();
    spark->setTransform(plat::AffineTransform::identity());
    spark->setFrame(plat::Rect(w * x, h * 0.1, w * 0.35, w * 0.35));
    spark->setTransform(transform);
  }
  highLabel->setFrame(plat::Rect(0, h * 0.62, w, h * 0.12));
  xpLabel->setFrame(plat::Rect(0, h * 0.74, w, h * 0.12));
  timeView->setFrame(plat::Rect(w * 0.2, h * 0.86, w * 0.6, h * 0.12));
  timeLabel->setFrame(timeView->bounds());
}

void BHHashiendaView::resetHighlight() {
  borderImageView->layer().removeAllAnimations();
  imageView->layer().removeAllAnimations();
  borderImageView->setHidden(true);
  isAnimateSparks = false;
}

void BHHashiendaView::updateState() {
  if (!state) return;
  resetHighlight();
  switch (*state) {
    case HashiendaHighItemState::inprogress:
      isStopAnimate = false;
      ++flickerLoop_;  // a loop still pending from before must not run beside the new one
      imageView->setImage(plat::Image::named("hashienda_4"));
      startFlicker();
      BHSoundManager::shared().playLoopedEffect(BHSound::HashiendaLoop);
      break;
    case HashiendaHighItemState::ready:
      imageView->setImage(plat::Image::named("hashienda_3"));
      borderImageView->setHidden(false);
      if (!borderImageView->layer().hasAnimations()) {
        borderImageView->setAlpha(0);
        plat::anim::animate({.duration = 1.0, .repeat = true, .autoreverse = true},
                            [&] { borderImageView->setAlpha(1); });
      }
      isAnimateSparks = false;
      break;
    case HashiendaHighItemState::harvest:
      BHSoundManager::shared().stopLoopedEffect(BHSound::HashiendaLoop);
      playHarvest();
      break;
  }
}

void BHHashiendaView::stopAnimation() {
  imageView->layer().removeAnimation("contents");
  isStopAnimate = true;
  ++flickerLoop_;
  hashiendaFade(*imageView, 1, 1.0, 0);
  hashiendaFade(*frontImageView, 1, 1.0, 0);
}

std::function<std::shared_ptr<BHHashiendaView>()> BHHashiendaView::loopGuard() {
  return [weak = weakSelf(), loop = flickerLoop_]() -> std::shared_ptr<BHHashiendaView> {
    auto self = weak.lock();
    return self && self->flickerLoop_ == loop && !self->isStopAnimate ? self : nullptr;
  };
}

void BHHashiendaView::startFlicker() {
  hashiendaFade(*frontImageView, 1, 0.05, randomDouble(0.1, 0.5), [guard = loopGuard()] {
    if (auto self = guard()) self->flickerStep();
  });
}

void BHHashiendaView::flickerStep() {
  auto guard = loopGuard();
  if (repeatCount % 2 != 0) {
    hashiendaFade(*frontImageView, 0, 0.05, randomDouble(0.5, 2.0), [guard, weak = weakSelf()] {
      auto self = weak.lock();
      if (!self) return;
      self->showSparks();
      runAfterDelay(
          [guard, weak] {
            if (auto counted = weak.lock()) ++counted->repeatCount;
            auto again = guard();
            if (!again) return;
            hashiendaFade(*again->frontImageView, 1, 0.05, randomDouble(0.1, 0.5), [guard] {
              if (auto next = guard()) next->flickerStep();
            });
          },
          0.25);
    });
  } else {
    ++repeatCount;
    flashBurst(0);
  }
}

void BHHashiendaView::flashBurst(int n) {
  auto guard = loopGuard();
  if (!guard()) return;
  hashiendaFade(*frontImageView, 1, 0.01, 0, [weak = weakSelf()] {
    if (auto self = weak.lock()) self->hideSparks();
  });
  runAfterDelay(
      [guard, n] {
        auto self = guard();
        if (!self) return;
        hashiendaFade(*self->frontImageView, 0, 0.01, 0, [guard, n] {
          auto next = guard();
          if (!next) return;
          if (n <= 10) return next->flashBurst(n + 1);
          next->showSparks();
          next->startFlicker();
        });
      },
      0.01);
}

void BHHashiendaView::showSparks() {
  if (isAnimateSparks) return;
  isAnimateSparks = true;
  BHSoundManager::shared().play(BHSound::HashiendaSpark);
  sparkRightImageView->setHidden(false);
  sparkRightImageView->setAnimationImages(plat::Image::frames("hashienda_spark_"));
  sparkRightImageView->setAnimationDuration(0.3);
  sparkRightImageView->startAnimating();
  auto weak = weakSelf();
  runAfterDelay(
      [weak] {
        if (auto self = weak.lock()) self->hideSparks();
      },
      0.2);
}

void BHHashiendaView::hideSparks() {
  sparkRightImageView->layer().removeAllAnimations();
  sparkRightImageView->stopAnimating();
  sparkRightImageView->setHidden(true);
  sparkRightImageView->setAnimationImages({});
  sparkRightImageView->setImage(nullptr);
  isAnimateSparks = false;
}

void BHHashiendaView::playHarvest() {
  highLabel->setHidden(true);
  xpLabel->setHidden(true);
  showSparks();
  BHSoundManager::shared().play(BHSound::Hashienda);
  auto weak = weakSelf();
  hashiendaFade(*frontImageView, 0, 0.1, 0);
  hashiendaFade(*imageView, 0, 0.1, 0, [weak] {
    auto self = weak.lock();
    if (!self) return;
    self->imageView->setImage(plat::Image::named("hashienda_2"));
    hashiendaFade(*self->imageView, 1, 1.0, 0, [weak] {
      auto done = weak.lock();
      if (!done) return;
      const bool changed = done->state != HashiendaHighItemState::inprogress;
      done->state = HashiendaHighItemState::inprogress;
      if (changed) done->updateState();
      BHProfile::current()->getHighFromHashienda();
      done->isAnimateSparks = false;
    });
  });
}
