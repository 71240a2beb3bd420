// The client screen's animations: the arms that swap the goods, the phone call, the shot and the smoke.
#include <cmath>
#include <optional>

#include "audio/BHSoundManager.h"
#include "clients/BHClientViewController.h"
#include "platform/core/Dispatch.h"
#include "platform/view/Animation.h"
#include "platform/view/Layer.h"
#include "platform/view/ViewAnimation.h"

namespace {

constexpr double kArmsSeconds = 1.0, kArmsOutDelay = 0.1, kDealSoundDelay = 0.6;

using plat::AffineTransform;
using ImageViewPtr = std::shared_ptr<plat::ImageView>;

void clientAnimationsSetX(plat::View& view, double x) {
  plat::Rect frame = view.frame();
  frame.origin.x = x;
  view.setFrame(frame);
}
void setY(plat::View& view, double y) {
  plat::Rect frame = view.frame();
  frame.origin.y = y;
  view.setFrame(frame);
}
double width(const plat::View& view) { return view.frame().size.width; }

struct Arms {
  ImageViewPtr left, right, ted, client;
  double l = 0, r = 0;
  bool complete() const { return left && right && ted && client; }
  double stageWidth() const { return right->superview() ? right->superview()->bounds().size.width : 0; }
  // Both arms outside the stage, each holding its goods.
  void out(double stage) const {
    clientAnimationsSetX(*left, -width(*left));
    clientAnimationsSetX(*right, stage);
  }
};

// The arms as a later step of their moves holds them: weakly, since the arms' own layers keep that step.
struct HeldArms {
  std::weak_ptr<plat::ImageView> left, right, ted, client;
  double l, r;
  explicit HeldArms(const Arms& arms)
      : left(arms.left), right(arms.right), ted(arms.ted), client(arms.client), l(arms.l), r(arms.r) {}
  std::optional<Arms> lock() const {
    Arms arms{left.lock(), right.lock(), ted.lock(), client.lock(), l, r};
    if (!arms.complete()) return std::nullopt;
    return arms;
  }
};

// Both arms reach in with their goods, meet in the middle and leave with each other's goods; `tedScale` keeps
// Ted's object at its size through the moves.
void runArms(const Arms& arms, AffineTransform tedScale, std::function<void(bool)> finish) {
  const double stage = arms.stageWidth();
  arms.out(stage);
  clientAnimationsSetX(*arms.client, arms.right->frame().origin.x + arms.r);
  clientAnimationsSetX(*arms.ted, arms.left->frame().origin.x + width(*arms.left) - arms.l - width(*arms.ted));
  arms.ted->setTransform(tedScale);
  plat::anim::animate(
      {.duration = kArmsSeconds},
      [arms, stage, tedScale] {
        arms.ted->setTransform(AffineTransform::identity());
        arms.client->setCenter({stage / 2, arms.client->center().y});
        arms.ted->setCenter({stage / 2, arms.ted->center().y});
        const double tedX = arms.ted->frame().origin.x;
        clientAnimationsSetX(*arms.left, tedX + width(*arms.ted) + arms.l - width(*arms.left));
        clientAnimationsSetX(*arms.right, tedX - arms.r);
        arms.ted->setTransform(tedScale);
      },
      [held = HeldArms(arms), stage, tedScale, finish = std::move(finish)](bool) {
        const auto back = held.lock();
        // Arms gone with their screen still report the end, as the deal's last step would have.
        if (!back) return finish(false);
        plat::anim::animate(
            {.duration = kArmsSeconds, .delay = kArmsOutDelay},
            [&arms = *back, stage, tedScale] {
              arms.out(stage);
              arms.ted->setTransform(AffineTransform::identity());
              clientAnimationsSetX(*arms.ted, stage + arms.r);
              clientAnimationsSetX(*arms.client, -arms.l - width(*arms.client));
              arms.ted->setTransform(tedScale);
            },
            finish);
      });
}

// A smoke shown fades out 3 s after it has come in; the fade holds the smoke weakly, as the smoke's layer keeps it.
std::function<void(bool)> fadeOutLater(const std::shared_ptr<plat::View>& smoke) {
  return plat::weakly(smoke, [](plat::View& shown, bool) {
    plat::anim::animate({.duration = 1.0, .delay = 3.0}, [&shown] { shown.setAlpha(0); });
  });
}

}  // namespace

std::function<void(bool)> BHClientViewController::touchesBackThen(Completion completion) {
  setTouchesEnabled(false);
  std::weak_ptr<BHClientViewController> weak = selfPtr();
  return [weak, completion = std::move(completion)](bool) {
    if (auto screen = weak.lock()) screen->setTouchesEnabled(true);
    if (completion) completion();
  };
}

void BHClientViewController::dealExchangeAnimation(plat::ImagePtr clientObject, plat::ImagePtr tedObject, bool big,
                                                   Completion completion, double tedObjectScale) {
  const Arms arms =
      big ? Arms{bigLeftArmView,       bigRightArmView,      bigObjectInArmsFromTedView, bigObjectInArmsFromClientView,
                 dealObjectLeftOffset, dealObjectRightOffset}
          : Arms{leftArmView,          rightArmView,         objectInArmsFromTedView, objectInArmsFromClientView,
                 dealObjectLeftOffset, dealObjectRightOffset};
  auto finish = touchesBackThen(std::move(completion));
  plat::dispatch::mainAfter(kDealSoundDelay, [] { BHSoundManager::shared().play(BHSound::Deal); });
  if (!arms.complete()) return finish(true);
  arms.client->setImage(std::move(clientObject));
  arms.ted->setImage(std::move(tedObject));
  runArms(arms, AffineTransform::scale(tedObjectScale, tedObjectScale), std::move(finish));
}

void BHClientViewController::phoneAnimation(Completion completion) {
  const Arms arms{leftArmView,          rightArmView,         objectInArmsFromTedView, objectInArmsFromClientView,
                  dealObjectLeftOffset, dealObjectRightOffset};
  auto finish = touchesBackThen(std::move(completion));
  if (!arms.complete()) return finish(true);
  arms.left->setImage(plat::Image::named("ted_hand_phone"));
  for (const auto& v : {arms.right, arms.ted, arms.client}) v->setImage(nullptr);
  BHSoundManager::shared().play(BHSound::Speeddial);
  runArms(arms, AffineTransform::identity(), std::move(finish));
}

void BHClientViewController::shootAnimation(Completion completion) {
  auto finish = touchesBackThen(std::move(completion));
  if (!shotgunView || !shootView || !shotgunView->superview()) return finish(true);
  const plat::Size stage = shotgunView->superview()->bounds().size;
  shootView->setAlpha(0);
  shotgunView->setHidden(false);
  shotgunView->setAlpha(1);
  shotgunView->setTransform(AffineTransform::identity());
  shotgunView->setCenter({stage.width * 0.25, stage.height + width(*shotgunView) * 0.5});
  shotgunView->setTransform(AffineTransform::rotation(-M_PI / 2));
  auto gun = shotgunView;
  // The later steps hold the gun and its flash weakly: their own layers keep the steps.
  const std::weak_ptr<plat::ImageView> weakGun = shotgunView, weakFlash = shootView;
  std::weak_ptr<plat::ImageView> picture = clientImageView;
  plat::anim::animate(
      {.duration = 1.0, .curve = plat::Curve::EaseIn},
      [gun, stage] {
        gun->setTransform(AffineTransform::identity());
        gun->setCenter({stage.width * 0.5, stage.height - gun->bounds().size.height});
      },
      [weakGun, weakFlash, picture, finish](bool) {
        auto aimed = weakGun.lock();
        auto shot = weakFlash.lock();
        if (!aimed || !shot) return finish(false);
        BHSoundManager::shared().play(BHSound::Shotgun);
        constexpr double kShotDelay = 0.775;
        plat::anim::animate({.duration = 0.1, .delay = kShotDelay, .curve = plat::Curve::EaseOut},
                            [&shot] { shot->setAlpha(1); });
        plat::anim::animate({.duration = 0.15, .delay = kShotDelay, .curve = plat::Curve::EaseOut}, [picture] {
          if (auto p = picture.lock()) setY(*p, -p->frame().size.height);
        });
        plat::anim::animate(
            {.duration = 0.3, .delay = kShotDelay, .curve = plat::Curve::EaseOut},
            [&aimed, &shot] {
              aimed->setTransform(AffineTransform::translation(0, 100));
              shot->setTransform(AffineTransform::translation(0, 90));
            },
            [weakGun, weakFlash, finish](bool) {
              auto fired = weakGun.lock();
              auto flash = weakFlash.lock();
              if (!fired || !flash) return finish(false);
              flash->setAlpha(0);
              plat::anim::animate(
                  {.duration = 0.7, .curve = plat::Curve::EaseOut},
                  [&fired] {
                    fired->setTransform(AffineTransform::translation(0.001, 0.001));
                    fired->setAlpha(0);
                  },
                  finish);
            });
      });
}

void BHClientViewController::smokeAnimation() {
  for (const auto& v : {smokeView, prefSmokeView}) {
    if (v) v->layer().removeAllAnimations();
  }
  for (const auto& tile : {smokeTileView, prefSmoke1TileView, prefSmoke2TileView}) {
    if (!tile) continue;
    tile->layer().removeAllAnimations();
    setY(*tile, 0);
  }
  advanceSmokeLimit();
  if (!smokeView || !smokeTileView) return;
  auto smoke = smokeView;
  plat::anim::animate(
      {.duration = 1.0}, [smoke] { smoke->setAlpha(1); }, fadeOutLater(smoke));
  auto tile = smokeTileView;
  auto picture = clientImageView;
  const double height = view().bounds().size.height;
  if (picture) picture->setHighlighted(!picture->highlighted());
  std::weak_ptr<plat::ImageView> weakPicture = picture;
  plat::anim::animate(
      {.duration = 5.0, .curve = plat::Curve::Linear},
      [tile, height] { setY(*tile, height - tile->frame().size.height); },
      [weakPicture](bool finished) {
        if (auto p = weakPicture.lock(); p && finished) p->setHighlighted(false);
      });
}

void BHClientViewController::smokeCloudAnimation(bool force, double respect) {
  if (!force && respect < 50) return;
  if (!prefSmokeView || !prefSmoke1TileView || !prefSmoke2TileView) return;
  const bool weak = respect >= 50 && !force;
  auto cloud = prefSmokeView;
  plat::anim::animate(
      {.duration = 1.0}, [cloud, weak] { cloud->setAlpha(weak ? 0.43 : 1.0); }, fadeOutLater(cloud));
  const double height = view().bounds().size.height;
  const double a = weak ? 1900 : height, b = weak ? 2400 : height;
  auto first = prefSmoke1TileView, second = prefSmoke2TileView;
  plat::anim::animate({.duration = 5.0, .curve = plat::Curve::Linear}, [first, second, a, b] {
    setY(*first, a - first->frame().size.height);
    setY(*second, b - second->frame().size.height);
  });
}

void BHClientViewController::addGoldJointEffect(const std::string& idPrefix) {
  if (!clientImageView) return;
  const plat::Rect picture = clientImageView->frame();
  const double side = picture.size.height * 1.4;
  goldJointEffectBack = std::make_shared<plat::ImageView>(
      plat::Rect{{picture.midX() - side / 2, picture.midY() - side / 2}, {side, side}});
  goldJointEffectBack->setAccessibilityId(idPrefix + ".goldjoint.glow");
  goldJointEffectBack->setImage(plat::Image::namedOrPlaceholder("golden_joint_effect_back", {side, side}));
  view().insertSubviewBelow(goldJointEffectBack, *clientImageView);
  for (double x : {picture.origin.x, picture.maxX() - 60}) {
    auto sparkle = std::make_shared<plat::ImageView>(plat::Rect{{x, picture.origin.y}, {60, 60}});
    sparkle->setUserInteractionEnabled(false);
    view().addSubview(sparkle);
    goldJointEffects.push_back(sparkle);
  }
}

void BHClientViewController::playGoldJointEffect(const std::shared_ptr<plat::ImageView>& glow,
                                                 const std::vector<std::shared_ptr<plat::ImageView>>& sparkles) {
  constexpr double kTurnSeconds = 2, kFadeSeconds = 0.1, kEffectSeconds = 5, kSparkleSeconds = 0.5;
  if (glow) {
    auto turn = std::make_shared<plat::BasicAnimation>("transform.rotation", plat::AnimValue(0.0),
                                                       plat::AnimValue(2 * M_PI), kTurnSeconds);
    turn->repeatCount = HUGE_VALF;
    glow->layer().addAnimation(turn, "turn");
    glow->setHidden(false);
    glow->setAlpha(0);
    std::weak_ptr<plat::ImageView> weakGlow = glow;
    plat::anim::animate({.duration = kFadeSeconds}, [weakGlow] {
      if (auto g = weakGlow.lock()) g->setAlpha(1);
    });
  }
  std::vector<plat::ImagePtr> frames;
  for (int i = 0; auto image = plat::Image::named("golden_joint_effect_" + std::to_string(i)); ++i)
    frames.push_back(std::move(image));
  for (const auto& sparkle : sparkles) {
    sparkle->setAnimationImages(frames);
    sparkle->setAnimationDuration(kSparkleSeconds);
    sparkle->startAnimating();
  }
  std::weak_ptr<plat::ImageView> weakGlow = glow;
  std::vector<std::weak_ptr<plat::ImageView>> weakSparkles(sparkles.begin(), sparkles.end());
  plat::dispatch::mainAfter(kEffectSeconds, [weakGlow, weakSparkles] {
    if (auto shown = weakGlow.lock()) {
      shown->layer().removeAnimation("turn");
      plat::anim::animate(
          {.duration = kFadeSeconds}, [shown] { shown->setAlpha(0); },
          plat::weakly(shown, [](plat::ImageView& faded, bool) { faded.setHidden(true); }));
    }
    for (const auto& weakSparkle : weakSparkles)
      if (auto sparkle = weakSparkle.lock()) sparkle->stopAnimating();
  });
}
