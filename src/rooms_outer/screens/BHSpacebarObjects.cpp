// The spacebar's furniture: the disco ball's boost and cool-down, the jukebox, the cow, the gifts, the stones,
// the asteroids collected into the bowl and the parked spaceship.
#include <cmath>
#include <numbers>

#include "app/ViewHelpers.h"
#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHSegue.h"
#include "catalogue/Holiday.h"
#include "common/Helpers.h"
#include "common/HexColor.h"
#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Random.h"
#include "platform/draw/Image.h"
#include "platform/view/ViewAnimation.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHHighContainer.h"
#include "rooms_outer/BHSpacebarViewController.h"
#include "tasks/BHTasksManager.h"
#include "tutorial/BHTutorialEvents.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHAddValuesAnimator.h"

namespace {

bool spacebarObjectsChristmas() { return Holiday::isActive(HolidayKind::christmas); }

// Where a view is on screen now, in its superview's coordinates.
plat::Rect shownFrameIn(const plat::View& view) { return view.layer().presentation().frame(); }

void animated(plat::ImageView& view, const std::string& prefix, double duration) {
  view.setAnimationImages(plat::Image::frames(prefix));
  view.setAnimationDuration(duration);
  view.startAnimating();
}

}  // namespace

bool BHSpacebarViewController::jukeboxPlays() {
  auto& player = BHSoundManager::shared().jukeboxPlayer;
  return player && player->isPlaying();
}

int64_t BHSpacebarViewController::giftHigh(int64_t sizeType) {
  return sizeType >= 0 && sizeType <= 2 ? sizeType + 3 : 3;
}

void BHSpacebarViewController::updateBarItems() {
  if (!isViewLoaded()) return;
  auto profile = BHProfile::current();
  spaceshipImageView->setImage(plat::Image::namedOrPlaceholder(
      profile->isCustomizeOwned(BHCustomize::hypervapeEngine) ? "rasta_spaceship_in_bar" : "spaceship_in_bar",
      spaceshipImageView->bounds().size));
  const bool owned = profile->items().count(BHItem::Discoball) > 0;
  const double now = plat::now().sinceEpoch;
  const double used = profile->highContainer->discoBallHighDate.sinceEpoch;
  const bool ready = owned && used + kDiscoBallCooldown <= now;
  discoBallView->setHidden(!owned);
  discoBallCircleView->setHidden(!owned);
  discoBallView->setUserInteractionEnabled(ready);
  for (const plat::ViewPtr& each :
       std::vector<plat::ViewPtr>{discoBallBorderView, discoBallCircleBorderView, discoBallHighLabel, discoBallXPLabel})
    each->setHidden(!ready);
  discoBallTimeView->setHidden(ready || discoBallView->isHidden());
  jukeboxImageView->setHidden(!profile->items().count(BHItem::Jukebox));
  if (!owned) return;
  const std::vector<plat::View*> ball{discoBallView.get(), discoBallBorderView.get(), discoBallCircleView.get(),
                                      discoBallCircleBorderView.get()};
  if (!ready) {
    if (!discoBallIsON) {
      for (auto* each : ball) each->setTransform({});
      for (auto* each : {discoBallBorderView.get(), discoBallCircleBorderView.get(), discoBallView.get()})
        each->layer().removeAllAnimations();
      animated(*discoBallView, "discoball_anim_", 0.3);
      startRotating(*discoBallCircleView, true, 1.0);
      discoBallIsON = true;
    }
    const double left = std::min(used, now) + kDiscoBallCooldown - now;
    discoBallTimeLabel->setText(durationText(std::ceil(left / 10) * 10));
    return;
  }
  discoBallView->stopAnimating();
  discoBallView->setImage(plat::Image::namedOrPlaceholder("discoball_idle", discoBallView->bounds().size));
  discoBallIsON = false;
  if (discoBallView->layer().hasAnimations() && discoBallBorderView->layer().hasAnimations()) return;
  stopRotating(*discoBallCircleView);
  for (auto* each : ball) each->setTransform({});
  const plat::AnimOptions swing{.duration = 2, .repeat = true, .autoreverse = true, .allowUserInteraction = true};
  plat::anim::animate(swing, [&] {
    discoBallView->setTransform(plat::AffineTransform::translation(0, 2));
    discoBallBorderView->setTransform(plat::AffineTransform::translation(0, 2));
    discoBallCircleView->setTransform(plat::AffineTransform::translation(0, -2));
    discoBallCircleBorderView->setTransform(plat::AffineTransform::translation(0, -2));
  });
  discoBallBorderView->setAlpha(0);
  discoBallCircleBorderView->setAlpha(0);
  plat::anim::animate({.duration = 1, .repeat = true, .autoreverse = true, .allowUserInteraction = true}, [&] {
    discoBallBorderView->setAlpha(1);
    discoBallCircleBorderView->setAlpha(1);
  });
}

void BHSpacebarViewController::updateDiscoBallLabels() {
  if (!isViewLoaded()) return;
  discoBallHighLabel->setText(BHProfile::highOnClientItemText(kDiscoBallAmount));
  discoBallXPLabel->setText(BHProfile::vipHighOnClientItemText(kDiscoBallAmount));
}

void BHSpacebarViewController::updateCustomizeImages() {
  if (!isViewLoaded()) return;
  auto profile = BHProfile::user();
  const auto wall = profile->currentCustomize(BHCustomizeCType::spacebarWall);
  if (wall != BHCustomize::None)
    backgroundRoomImageView->setImage(
        plat::Image::namedOrPlaceholder(sceneImageName(wall).value_or(""), backgroundRoomImageView->bounds().size));
  const auto counter = profile->currentCustomize(BHCustomizeCType::spacebarCounter);
  if (counter != BHCustomize::None)
    backgroundBarImageView->setImage(
        plat::Image::namedOrPlaceholder(sceneImageName(counter).value_or(""), backgroundBarImageView->bounds().size));
}

void BHSpacebarViewController::startSceneAnimations() {
  startCowFlight();
  if (spacebarObjectsChristmas()) {
    const auto& kinds = allCases<HighItemType>();
    for (const auto& gift : giftViews) {
      gift->type = kinds[plat::Random::shared().below(5)];
      gift->updateImages();
      gift->setHidden(false);
      if (gift->borderView && !gift->borderView->layer().hasAnimations()) {
        gift->borderView->setAlpha(0);
        plat::anim::animate({.duration = 1, .repeat = true, .autoreverse = true, .allowUserInteraction = true},
                            [&] { gift->borderView->setAlpha(1); });
      }
      startGiftFlight(gift);
    }
  }
  for (const auto& stone : stonesImageViews) {
    stone->layer().removeAllAnimations();
    stone->setTransform({});
  }
  spaceshipImageView->layer().removeAllAnimations();
  spaceshipLishImageView->layer().removeAllAnimations();
  plat::anim::animate(
      {.duration = 3, .curve = plat::Curve::EaseOut, .repeat = true, .autoreverse = true, .allowUserInteraction = true},
      [&] {
        spaceshipImageView->setTransform(spaceshipImageView->transform().translatedBy(0, 10));
        spaceshipLishImageView->setTransform(spaceshipLishImageView->transform().translatedBy(0, 10).scaledBy(1, 0.9));
      });
  auto& random = plat::Random::shared();
  for (const auto& stone : stonesImageViews) {
    plat::anim::animate({.duration = 6.0 + random.below(20),
                         .delay = static_cast<double>(random.below(5)),
                         .repeat = true,
                         .allowUserInteraction = true},
                        [&] { stone->setTransform(plat::AffineTransform::translation(400, 400)); });
  }
  for (const auto& asteroid : asteroidsView) {
    if (asteroid->layer().animation("shadowOpacity")) break;
    startGlowing(*asteroid, colorFromHexString("#FDFFD6"), 10);
  }
}

void BHSpacebarViewController::drift(const std::shared_ptr<plat::View>& view, std::function<void()> again) {
  auto& random = plat::Random::shared();
  const plat::Rect area = asteroidsBackgroundView->frame();
  const double x = -area.size.width * random.unit();
  const double y = area.origin.y + (area.size.height - area.origin.y) * random.unit();
  plat::anim::animate(
      {.duration = 6.0 + random.below(20), .delay = static_cast<double>(random.below(5)), .allowUserInteraction = true},
      [&] { view->setTransform(plat::AffineTransform::translation(x, y)); },
      [again = std::move(again)](bool finished) {
        if (finished) again();
      });
}

void BHSpacebarViewController::startCowFlight() {
  if (cowView->isHidden()) return;
  drift(cowView, [weak = std::weak_ptr<BHSpacebarViewController>(self())] {
    if (auto bar = weak.lock()) bar->startCowFlight();
  });
}

void BHSpacebarViewController::startGiftFlight(const std::shared_ptr<BHHighItemView>& gift) {
  std::weak_ptr<BHHighItemView> weakGift = gift;
  drift(gift, [weak = std::weak_ptr<BHSpacebarViewController>(self()), weakGift] {
    auto bar = weak.lock();
    auto again = weakGift.lock();
    if (bar && again && !again->isHidden()) bar->startGiftFlight(again);
  });
}

void BHSpacebarViewController::startJukeboxAnimation() {
  if (!jukeboxGlowImageView->isHidden()) return;
  animated(*jukeboxImageView, "jukebox_anim_", 1);
  jukeboxGlowImageView->setHidden(false);
  pulseJukeboxGlow();
  jukeboxImageView->setTransform({});
}

void BHSpacebarViewController::stopJukeboxAnimation() {
  jukeboxImageView->stopAnimating();
  jukeboxImageView->setImage(plat::Image::namedOrPlaceholder("jukebox_anim_1", jukeboxImageView->bounds().size));
  jukeboxGlowImageView->setTransform({});
  jukeboxGlowImageView->layer().removeAllAnimations();
  jukeboxGlowImageView->setHidden(true);
}

void BHSpacebarViewController::pulseJukeboxGlow() {
  jukeboxGlowImageView->setAlpha(1);
  jukeboxGlowImageView->setTransform({});
  jukeboxImageView->setTransform({});
  auto weak = std::weak_ptr<BHSpacebarViewController>(self());
  plat::anim::animate(
      {.duration = 0.7, .curve = plat::Curve::EaseOut, .allowUserInteraction = true},
      [&] {
        jukeboxGlowImageView->setTransform(plat::AffineTransform::scale(1.8, 1.3));
        jukeboxGlowImageView->setAlpha(0);
      },
      [weak](bool finished) {
        if (!finished) return;
        plat::dispatch::mainAfter(0.2, [weak] {
          auto bar = weak.lock();
          if (bar && !bar->jukeboxGlowImageView->isHidden()) bar->pulseJukeboxGlow();
        });
      });
}

void BHSpacebarViewController::tapDiscoBall() {
  BHProfile::current()->getHighFromDiscoBall();
  if (!jukeboxPlays()) BHSoundManager::shared().playBackgroundMusic(BHSound::BackgroundDisco, -1);
}

void BHSpacebarViewController::tapJukebox() {
  if (jukeboxPlays() || jukeboxImageView->isHidden()) return;
  performSegue("JukeboxSegue", self());
  BHSoundManager::shared().play(BHSound::JukeboxOpen);
}

void BHSpacebarViewController::popCopy(plat::View& view) {
  auto copy = std::make_shared<plat::ImageView>(shownFrameIn(view));
  if (auto* image = dynamic_cast<plat::ImageView*>(&view)) copy->setImage(image->image());
  if (auto* gift = dynamic_cast<BHHighItemView*>(&view); gift && gift->imageView)
    copy->setImage(gift->imageView->image());
  copy->setUserInteractionEnabled(false);
  asteroidsBackgroundView->addSubview(copy);
  view.setHidden(true);
  view.layer().removeAllAnimations();
  plat::anim::animate(
      {.duration = 0.25},
      [&] {
        copy->setTransform(plat::AffineTransform::scale(0.5, 0.5));
        copy->setAlpha(0);
      },
      // The pop belongs to the copy's own layer: it holds the copy weakly.
      plat::weakly(copy, [](plat::ImageView& popped, bool) { popped.removeFromSuperview(); }));
}

void BHSpacebarViewController::tapCow() {
  BHSoundManager::shared().play(spacebarObjectsChristmas() ? BHSound::DeerHarvest : BHSound::CowHarvest);
  BHHapticManager::shared().playHaptic("tap_pattern");
  // The gain floats here, once, with the vinyl's share beside it.
  auto player = BHProfile::user();
  const int64_t before = player->xp();
  player->addValues({.xp = kCowXP, .silent = true});
  BHProfile::current()->announceChanged();
  BHAddValuesAnimator::animateValues(kCowXP, 0, 0, 0, 0, 0);
  const int64_t factor = player->xp() - before > kCowXP ? (player->xp() - before) / kCowXP : 1;
  if (factor > 1 && BHProfile::isUserShown())
    BHAddValuesAnimator::animateItems(kCowXP, static_cast<int>(factor), " vinyl");
  BHTasksManager::shared().handleEvent(BHTaskEvent{BHTaskEvent::Accumulate{}});
  cowBorderView->setHidden(true);
  popCopy(*cowView);
  plat::dispatch::mainAfter(kCowReturn, plat::weakly(self(), [](BHSpacebarViewController& bar) {
                              bar.cowView->setHidden(false);
                              bar.cowBorderView->setHidden(false);
                              bar.cowView->setTransform({});
                              bar.cowView->setAlpha(1);
                              bar.startCowFlight();
                            }));
}

void BHSpacebarViewController::collectGift(BHHighItemView& gift) {
  BHSoundManager::shared().play(BHSound::GiftHarvest);
  const int64_t high = giftHigh(gift.sizeType);
  BHProfile::user()->addValues({.high = high, .silent = true});
  BHProfile::current()->announceChanged();
  BHAddValuesAnimator::animateValues(0, 0, 0, 0, high, 0);
  BHTasksManager::shared().handleEvent(BHTaskEvent{BHTaskEvent::Accumulate{}});
  popCopy(gift);
}

void BHSpacebarViewController::tapSpaceshipInfo() {
  auto& tutorial = BHTutorialManager::shared();
  tutorial.activeTask.reset();
  spaceshipInfoView->setHidden(true);
  sendTutorialEvent(BHTutorialEvent::Kind::SpaceshipInBarTap);
}

void BHSpacebarViewController::launchSpaceship() {
  BHSoundManager::shared().play(BHSound::SpaceshipSpacebar);
  view().setUserInteractionEnabled(false);
  spaceshipImageView->layer().removeAllAnimations();
  spaceshipLishImageView->layer().removeAllAnimations();
  if (jukeboxPlays()) BHSoundManager::shared().pauseJukebox();
  plat::anim::animate(
      {.duration = 1, .curve = plat::Curve::EaseIn},
      [&] {
        spaceshipImageView->setTransform(plat::AffineTransform::scale(0.2, 0.2).translatedBy(0, -65));
        spaceshipImageView->setAlpha(0);
        spaceshipLishImageView->setTransform(plat::AffineTransform::translation(0, 100));
      },
      plat::weakly(self(), [](BHSpacebarViewController& bar, bool) {
        bar.view().setUserInteractionEnabled(true);
        bar.spaceshipImageView->setAlpha(1);
        ::performSegue(bar, BHSegue::SpaceshipTravelSegue, bar.self());
      }));
}

void BHSpacebarViewController::collectAsteroid(plat::ImageView& asteroid) {
  if (bowlImageView) return;
  BHSoundManager::shared().play(BHSound::AsteroidHarvest);
  asteroid.setHidden(true);
  const plat::Rect frame = shownFrameIn(asteroid);
  auto copy = std::make_shared<plat::ImageView>(frame);
  copy->setImage(asteroid.image());
  asteroidsBackgroundView->addSubview(copy);
  bowlImageView = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {76, 244}});
  bowlImageView->setAccessibilityId("spacebar.bowl");
  bowlImageView->setAnimationImages(plat::Image::frames("bowl_"));
  bowlImageView->setAnimationDuration(1);
  bowlImageView->startAnimating();
  bowlImageView->layer().setAnchorPoint({0.5, 0});
  bowlImageView->setCenter({frame.midX(), frame.maxY()});
  bowlImageView->setAlpha(0);
  asteroidsBackgroundView->addSubview(bowlImageView);
  const plat::Point v = copy->center();
  const plat::Point s = asteroidsBackgroundView->convertFrom(bowlStartView->center(), bowlStartView->superview());
  const double a = std::atan((s.y - v.y) / (s.x - v.x));
  bowlImageView->setTransform(
      plat::AffineTransform::rotation(a > 0 ? a - std::numbers::pi / 2 : a + std::numbers::pi / 2));
  const int64_t worth = &asteroid == smallAsteroid.get() ? 1 : 2;
  const double turn = plat::Random::shared().below(2) ? 0.5 : -0.5;
  std::weak_ptr<plat::ImageView> weakAsteroid = std::static_pointer_cast<plat::ImageView>(asteroid.shared_from_this());
  auto weak = std::weak_ptr<BHSpacebarViewController>(self());
  plat::anim::animate(
      {.duration = 0.5}, [&] { bowlImageView->setAlpha(1); },
      [weak, copy, v, s, turn, worth, weakAsteroid](bool) {
        plat::anim::animate(
            {.duration = 0.7},
            [&] {
              copy->setTransform(
                  plat::AffineTransform::rotation(turn).then(plat::AffineTransform::translation(s.x - v.x, s.y - v.y)));
              copy->setAlpha(0);
            },
            [weak, copy, worth, weakAsteroid](bool) {
              copy->removeFromSuperview();
              auto player = BHProfile::user();
              player->setAsteroids(std::max<int64_t>(0, player->asteroids() + worth));
              BHProfile::current()->announceChanged();
              plat::dispatch::mainAfter(kAsteroidReturn, [weakAsteroid] {
                if (auto back = weakAsteroid.lock()) {
                  back->setHidden(false);
                  BHSoundManager::shared().play(BHSound::AsteroidFly);
                }
              });
              auto bar = weak.lock();
              if (!bar || !bar->bowlImageView) return;
              auto bowl = bar->bowlImageView;
              plat::anim::animate(
                  {.duration = 0.25}, [&] { bowl->setAlpha(0); }, [bowl](bool) { bowl->removeFromSuperview(); });
              bar->bowlImageView.reset();
            });
      });
}
