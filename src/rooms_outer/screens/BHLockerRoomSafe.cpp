// The heap of free alien weed carried into the alien safe: a copy follows the finger over the dashboard, the safe
// lights up while the copy is over it, and a drop on it banks the free alien weed while a capsule carries it off.
#include "audio/BHSoundManager.h"
#include "platform/view/ViewAnimation.h"
#include "profile/BHProfile.h"
#include "rooms_outer/BHLockerRoomViewController.h"

namespace {

constexpr double kSafeFramesSeconds = 0.25;
constexpr double kCapsuleRise = 300;
constexpr double kCapsuleRiseSeconds = 0.35;
constexpr double kCapsulePauseSeconds = 0.2;

}  // namespace

void BHLockerRoomViewController::dragAlienWeedAction(plat::GestureRecognizer& pan) {
  // The heap and the safe are the shown profile's: without a safe of its own there is nothing to carry it to.
  if (!BHProfile::current()->items().contains(BHItem::AlienSafe)) return;
  const plat::Point inRoom = pan.location(&view());
  const plat::Point inSafe = alienSafeImageView->convertFrom(pan.location(alienWeedHeap.get()), alienWeedHeap.get());
  // A hidden safe takes no drop.
  const bool overSafe = !alienSafeImageView->isHidden() && alienSafeImageView->bounds().contains(inSafe);
  auto dashboard = delegate.lock();
  switch (pan.state()) {
    case plat::GestureState::Began:
      BHSoundManager::shared().play(BHSound::Take);
      if (dashboard) dashboard->beginCloneDrag(*alienWeedHeap, inRoom);
      return;
    case plat::GestureState::Changed:
      if (dashboard) dashboard->moveCloneDrag(inRoom);
      setSafeHighlighted(overSafe);
      return;
    default: break;
  }
  if (dashboard) dashboard->endCloneDrag(alienWeedHeap.get());
  if (overSafe) bankAlienWeed();
  setSafeHighlighted(false);
}

void BHLockerRoomViewController::setSafeHighlighted(bool highlighted) {
  if (highlighted == safeHighlighted_) return;
  safeHighlighted_ = highlighted;
  alienSafeImageView->setHighlighted(highlighted);
  BHSoundManager::shared().play(highlighted ? BHSound::SafeOpen : BHSound::SafeClose);
}

void BHLockerRoomViewController::bankAlienWeed() {
  BHProfile::current()->safeFreeAlienWeed();
  alienSafeImageView->setAnimationImages(plat::Image::frames("alien_weed_safe_", 0));
  alienSafeImageView->setAnimationDuration(kSafeFramesSeconds);
  alienSafeImageView->startAnimating();
  bounceCapsule(1);
}

void BHLockerRoomViewController::bounceCapsule(int flight) {
  auto& capsule = *alienWeedCapsuleImageView;
  const plat::Point home = capsule.center();
  std::weak_ptr<BHLockerRoomViewController> weak = self();
  plat::anim::animate(
      {.duration = kCapsuleRiseSeconds, .curve = plat::Curve::EaseOut},
      [&] {
        capsule.setCenter({home.x, home.y - kCapsuleRise});
      },
      [weak, home, flight](bool) {
        auto room = weak.lock();
        if (!room) return;
        auto& back = *room->alienWeedCapsuleImageView;
        back.setCenter(home);
        plat::anim::animate(
            {.duration = kCapsulePauseSeconds, .curve = plat::Curve::EaseIn}, [&] { back.setCenter(home); },
            [weak, flight](bool) {
              auto again = weak.lock();
              if (!again) return;
              if (flight < kCapsuleFlights) {
                again->bounceCapsule(flight + 1);
              } else {
                again->resetAlienSafe();
              }
            });
      });
}

void BHLockerRoomViewController::resetAlienSafe() {
  alienSafeImageView->stopAnimating();
  alienSafeImageView->layer().removeAllAnimations();
  alienSafeImageView->setImage(plat::Image::namedOrPlaceholder("alien_weed_safe_1", alienSafeImageView->bounds().size));
  alienSafeImageView->setHighlighted(false);
  safeHighlighted_ = false;
}
