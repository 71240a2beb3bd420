// The locker-room client screen's effects: the swirl over the screen, the stoned client with its cross-fades,
// pulses and frames, the staged stoned pictures with their chromatic double, and the plasma gun.
#include <cmath>

#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "catalogue/Holiday.h"
#include "clients/BHLockerClientRules.h"
#include "clients/BHLockerClientViewController.h"
#include "platform/core/Dispatch.h"
#include "platform/draw/Painter.h"
#include "platform/view/Animation.h"
#include "platform/view/Layer.h"
#include "platform/view/ViewAnimation.h"

namespace {

using plat::AffineTransform;

constexpr double kSwirlIn = 0.4, kSwirlHold = 5.4, kSwirlOut = 0.2, kSwirlTurn = 6;
constexpr double kCrossFadeStep = 1.5, kFramesSeconds = 5.2;
constexpr double kLockerEffectsPulseScale = 1.07, kLockerEffectsPulseSeconds = 0.15, kPulseDelay = 1.35;

// One pulse on one axis: after a pause the wrapper swells a little on that axis and settles back.
void lockerEffectsPulse(const std::shared_ptr<plat::View>& wrapper, bool horizontal) {
  if (!wrapper) return;
  wrapper->setTransform(AffineTransform::identity());
  std::weak_ptr<plat::View> weak = wrapper;
  plat::anim::animate(
      {.duration = kLockerEffectsPulseSeconds, .delay = kPulseDelay},
      [weak, horizontal] {
        if (auto v = weak.lock())
          v->setTransform(AffineTransform::scale(horizontal ? kLockerEffectsPulseScale : 1,
                                                 horizontal ? 1 : kLockerEffectsPulseScale));
      },
      [weak](bool) {
        plat::anim::animate({.duration = kLockerEffectsPulseSeconds}, [weak] {
          if (auto v = weak.lock()) v->setTransform(AffineTransform::identity());
        });
      });
}

// The stoned picture and the client's own alternate: half and half, back to the client, half and half, back.
void crossFade(std::weak_ptr<plat::View> stoned, std::weak_ptr<plat::View> client, std::weak_ptr<plat::View> pulseX,
               std::weak_ptr<plat::View> pulseY, size_t step) {
  static constexpr double kStonedAlpha[] = {0.5, 0, 0.5, 0};
  if (step >= std::size(kStonedAlpha)) return;
  if (step == 0) lockerEffectsPulse(pulseX.lock(), true);
  if (step == 2) lockerEffectsPulse(pulseY.lock(), false);
  const double alpha = kStonedAlpha[step];
  plat::anim::animate(
      {.duration = kCrossFadeStep},
      [stoned, client, alpha] {
        if (auto s = stoned.lock()) s->setAlpha(alpha);
        if (auto c = client.lock()) c->setAlpha(1 - alpha);
      },
      [stoned, client, pulseX, pulseY, step](bool) { crossFade(stoned, client, pulseX, pulseY, step + 1); });
}

// The gun off stage: turned and moved down by `drop`.
AffineTransform gunAway(double drop) { return AffineTransform::rotation(360).translatedBy(0, drop); }

}  // namespace

void BHLockerClientViewController::showHypnoSmoke() {
  if (clientImageView) clientImageView->setHighlighted(true);
  const plat::Size area = hypnoSmokeView ? hypnoSmokeView->frame().size : plat::Size{1, 1};
  // A square that still covers the screen while it turns, squeezed to the screen's aspect.
  const double side = std::ceil(std::hypot(area.width, area.height)) * 1.3;
  if (hypnoSmokeTransformView) {
    hypnoSmokeTransformView->setTransform(AffineTransform::identity());
    hypnoSmokeTransformView->setFrame({{(area.width - side) / 2, (area.height - side) / 2}, {side, side}});
    if (hypnoSmokeImageView) hypnoSmokeImageView->setFrame({{0, 0}, {side, side}});
    hypnoSmokeTransformView->setTransform(AffineTransform::scale(area.width / area.height, 1));
  }
  if (hypnoSmokeView) {
    std::weak_ptr<plat::View> swirl = hypnoSmokeView;
    std::weak_ptr<plat::ImageView> picture = clientImageView;
    hypnoSmokeView->setAlpha(0);
    hypnoSmokeView->setHidden(false);
    plat::anim::animate(
        {.duration = kSwirlIn},
        [swirl] {
          if (auto v = swirl.lock()) v->setAlpha(1);
        },
        [swirl, picture](bool finished) {
          if (!finished) return;
          plat::anim::animate(
              {.duration = kSwirlOut, .delay = kSwirlHold},
              [swirl] {
                if (auto v = swirl.lock()) v->setAlpha(0);
              },
              [swirl, picture](bool done) {
                if (!done) return;
                if (auto v = swirl.lock()) v->setHidden(true);
                if (auto p = picture.lock()) p->setHighlighted(false);
              });
        });
  }
  if (!hypnoSmokeImageView) {
    hypnoSmokeTinted = !hypnoSmokeTinted;
    return;
  }
  auto image = plat::Image::namedOrPlaceholder("alien_weed_eat_psychedelic", hypnoSmokeImageView->frame().size);
  if (hypnoSmokeTinted && image) image = image->tinted(plat::Color{0, 1, 0, 1});
  hypnoSmokeImageView->setImage(image);
  hypnoSmokeTinted = !hypnoSmokeTinted;
  auto& layer = hypnoSmokeImageView->layer();
  layer.removeAllAnimations();
  const double from = hypnoSmokeTinted ? 2 * M_PI : 0;
  layer.addAnimation(std::make_shared<plat::BasicAnimation>("transform.rotation", plat::AnimValue(from),
                                                            plat::AnimValue(2 * M_PI - from), kSwirlTurn),
                     "eat");
}

void BHLockerClientViewController::animateStonedClient() {
  if (stonedClientView) stonedClientView->setHidden(false);
  for (const auto& wrapper : {stonedClientScaleXView, stonedClientScaleYView})
    if (wrapper) wrapper->setTransform(AffineTransform::identity());
  if (stonedFrames(client)) {
    if (clientImageView) clientImageView->setHidden(true);
    if (stonedClientImageView) stonedClientImageView->startAnimating();
    lockerEffectsPulse(stonedClientScaleYView, false);
    if (stonedClientAnimationTimer) stonedClientAnimationTimer->invalidate();
    std::weak_ptr<BHLockerClientViewController> weak =
        std::static_pointer_cast<BHLockerClientViewController>(shared_from_this());
    stonedClientAnimationTimer = view().scheduleTimer(kFramesSeconds, false, [weak](plat::Timer&) {
      if (auto screen = weak.lock()) screen->stopClientAnimation();
    });
    lockerEffectsPulse(stonedClientScaleXView, true);
    return;
  }
  if (clientImageView) clientImageView->setAlpha(1);
  if (stonedClientView) stonedClientView->setAlpha(0);
  crossFade(stonedClientView, clientImageView, stonedClientScaleXView, stonedClientScaleYView, 0);
}

void BHLockerClientViewController::stopClientAnimation() {
  if (stonedClientImageView) stonedClientImageView->stopAnimating();
  if (stonedClientView) stonedClientView->setHidden(true);
  if (clientImageView) clientImageView->setHidden(false);
}

void BHLockerClientViewController::smokeLimitAdvanced() {
  if (!stonedClientImageView) return;
  for (const std::string& name : stagedStonedPictures(client, smokeLimit, Holiday::isActive(HolidayKind::christmas))) {
    stonedClientImageView->setImage(plat::Image::namedOrPlaceholder(name, stonedClientImageView->frame().size));
    renderStonedImage(stonedClientImageView);
  }
}

void BHLockerClientViewController::renderStonedImage(const std::shared_ptr<plat::ImageView>& imageView) {
  if (!imageView || !imageView->image()) return;
  plat::ImagePtr source = imageView->image();
  std::weak_ptr<BHLockerClientViewController> screen =
      std::static_pointer_cast<BHLockerClientViewController>(shared_from_this());
  std::weak_ptr<plat::ImageView> target = imageView;
  plat::dispatch::background(
      [screen, target, source] {
        if (screen.expired()) return;
        plat::ImagePtr doubled = chromaticDoubleImage(*source);
        if (!doubled) return;
        plat::dispatch::main([screen, target, source, doubled] {
          auto view = target.lock();
          // A later stage may have replaced the picture meanwhile: its own double follows.
          if (screen.expired() || !view || view->image() != source) return;
          view->setImage(doubled);
        });
      },
      plat::dispatch::Qos::Background);
}

plat::ImagePtr chromaticDoubleImage(const plat::Image& image, double shift, double faint) {
  const plat::Size size = image.size();
  auto red = image.tinted(plat::Color{1, 0, 0, 1});
  auto green = image.tinted(plat::Color{0, 1, 0, 1});
  if (!red || !green) return nullptr;
  return plat::ImageRenderer::render(size, 1, false, [&](plat::Painter& painter) {
    auto at = [&](double x) { return plat::Rect{{x, 0}, size}; };
    painter.drawImage(image, at(0), 1, plat::BlendMode::Normal);
    painter.drawImage(*red, at(-shift), 0.3, plat::BlendMode::Lighten);
    painter.drawImage(*green, at(shift), 0.3, plat::BlendMode::Lighten);
    painter.drawImage(image, at(faint), 0.2, plat::BlendMode::Normal);
    painter.drawImage(image, at(-faint), 0.2, plat::BlendMode::Normal);
  });
}

// ---- plasma gun ---------------------------------------------------------------------------------------------

void BHLockerClientViewController::shootAnimation(Completion completion) {
  auto finish = touchesBackThen(std::move(completion));
  if (!shotgunView || !shootView) return finish(true);
  auto gun = shotgunView;
  auto flash = shootView;
  flash->setAlpha(0);
  gun->setTransform(gunAway(gun->bounds().size.height * BHUIConfig::heightScale()));
  gun->setHidden(false);
  std::weak_ptr<BHLockerClientViewController> weak =
      std::static_pointer_cast<BHLockerClientViewController>(shared_from_this());
  plat::anim::animate(
      {.duration = 0.7, .curve = plat::Curve::EaseIn}, [gun] { gun->setTransform(AffineTransform::identity()); },
      [weak, flash, finish](bool) {
        plat::anim::animate(
            {.duration = 0.1, .delay = 0.2, .curve = plat::Curve::EaseOut}, [flash] { flash->setAlpha(1); },
            [weak, finish](bool) {
              if (auto screen = weak.lock()) screen->fireShot(finish);
            });
      });
  if (auto drops = plasmaDropsView) {
    const plat::Rect rest = drops->frame();
    plat::anim::animate(
        {.duration = 3.0, .delay = 0.2},
        [drops, rest] {
          drops->setAlpha(1);
          drops->setFrame(rest.offsetBy(0, 100));
        },
        plat::weakly(drops, [rest](auto& fallen, bool) {
          fallen.setAlpha(0);
          fallen.setFrame(rest);
        }));
  }
}

void BHLockerClientViewController::fireShot(std::function<void(bool)> finish) {
  BHSoundManager::shared().play(BHSound::ShootPlasmaGun);
  auto gun = shotgunView;
  auto flash = shootView;
  std::weak_ptr<BHLockerClientViewController> weak =
      std::static_pointer_cast<BHLockerClientViewController>(shared_from_this());
  plat::anim::animate(
      {.duration = 0.1, .curve = plat::Curve::EaseOut},
      [gun, flash] {
        flash->setAlpha(1);
        flash->setTransform(AffineTransform::translation(0, -140));
        gun->setTransform(AffineTransform::translation(0, 20).scaledBy(1.02, 1.02));
      },
      [weak, gun, flash, finish](bool) {
        flash->setTransform(AffineTransform::identity());
        flash->setAlpha(0);
        plat::anim::animate(
            {.duration = 0.2, .curve = plat::Curve::EaseIn}, [gun] { gun->setTransform(AffineTransform::identity()); },
            [weak, gun, finish](bool) {
              auto screen = weak.lock();
              if (!screen) return finish(true);
              if (++screen->shootCount <= 2) return screen->fireShot(finish);
              std::weak_ptr<plat::ImageView> picture = screen->clientImageView;
              plat::anim::animate(
                  {.duration = 0.7, .delay = 0.15, .curve = plat::Curve::EaseOut},
                  [gun, picture] {
                    gun->setTransform(gunAway(gun->bounds().size.height));
                    if (auto p = picture.lock()) {
                      plat::Rect frame = p->frame();
                      frame.origin.y = -frame.size.height;
                      p->setFrame(frame);
                    }
                  },
                  finish);
            });
      });
}
