// The UFO pad and the spaceship that flies to the spacebar. The ship is fuelled before each flight with one
// crystal, or one alien weed when it carries the hypervape engine; fuelled, a tap launches it: squash, lift-off
// and smoke, then the travel screen, and when that is over the spacebar becomes the room. Before the player owns
// a ship the pad and its info sign only talk to the tutorial.
#include <algorithm>
#include <cmath>

#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "catalogue/BHSegue.h"
#include "common/HexColor.h"
#include "hud/BHDashboardViewController.h"
#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "platform/draw/Image.h"
#include "platform/view/Controls.h"
#include "platform/view/ViewAnimation.h"
#include "platform/view/ViewController.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHEdiblesContainer.h"
#include "profile/containers/BHTasksContainer.h"
#include "rooms_outer/BHBackyardRoomViewController.h"
#include "tutorial/BHTutorialEvents.h"
#include "tutorial/BHTutorialManager.h"

namespace {

constexpr double kBackyardSpaceshipPickerFadeSeconds = 0.25;
constexpr double kPickerInset = 5, kPickerPadding = 10;
constexpr double kFuelIconSide = 27, kFuelIconSeconds = 1.0;
constexpr double kSquashSeconds = 0.1, kSquashHeight = 0.67;
constexpr double kLiftOffSeconds = 1.0, kLightStretch = 4.7, kLightDrop = 20;
constexpr double kSmokeSeconds = 0.5, kSmokeShownSeconds = 0.4;
constexpr double kBackyardSpaceshipTravelDismissDelay = 0.25;
constexpr double kMissingCountFontSize = 12;

bool backyardSpaceshipOwns(const BHProfile& profile, BHItem item) { return profile.items().count(item) > 0; }

// Fuelled and launched alike: the own profile's ship needs fuel, a friend's flies at once.
bool fuelled() { return !BHProfile::isUserShown() || BHProfile::current()->ediblesContainer->spaceshipReady; }

void setSpaceshipReady(BHProfile& profile, bool ready) {
  profile.ediblesContainer->spaceshipReady = ready;
  profile.storage().setBool(ready, "kSpaceship");
}

// The frames "<prefix>0", "<prefix>1", ... up to the first missing one.
std::vector<plat::ImagePtr> framesNamed(const std::string& prefix) {
  std::vector<plat::ImagePtr> frames;
  while (auto frame = plat::Image::named(prefix + std::to_string(frames.size()))) frames.push_back(frame);
  return frames;
}

}  // namespace

std::string BHBackyardRoomViewController::spaceshipStem() {
  return BHProfile::current()->isCustomizeOwned(BHCustomize::hypervapeEngine) ? "rasta_spaceship" : "spaceship";
}

BHIngredient BHBackyardRoomViewController::spaceshipFuel() {
  return BHProfile::current()->isCustomizeOwned(BHCustomize::hypervapeEngine) ? BHIngredient::alienweed
                                                                              : BHIngredient::crystal;
}

void BHBackyardRoomViewController::updateUfoPadTappableItem() {
  if (!isViewLoaded()) return;
  for (const auto& view : {spaceshipImageView, ufoPadInfoView, ufoPadImageView}) tappableItems.erase(view.get());
  // The player's own ship decides, even on a friend's farm: exactly one of the three takes taps.
  if (backyardSpaceshipOwns(*BHProfile::user(), BHItem::Spaceship)) {
    addItem(spaceshipImageView, TappableItem::Layer::back, &BHBackyardRoomViewController::spaceshipTapped);
  } else if (!ufoPadInfoView->isHidden()) {
    addItem(ufoPadInfoView, TappableItem::Layer::back, &BHBackyardRoomViewController::ufoPadInfoTapped);
  } else {
    addItem(ufoPadImageView, TappableItem::Layer::back, &BHBackyardRoomViewController::ufoPadTapped);
  }
}

void BHBackyardRoomViewController::ufoPadInfoTapped() {
  auto& tutorial = BHTutorialManager::shared();
  tutorial.activeTask.reset();
  sendTutorialEvent(BHTutorialEvent::Kind::SpacebarInfo);
  ufoPadInfoView->setHidden(true);
  updateUfoPadTappableItem();
}

void BHBackyardRoomViewController::ufoPadTapped() {
  if (!ufoPadInfoView->isHidden() || backyardSpaceshipOwns(*BHProfile::current(), BHItem::Spaceship)) return;
  auto& tutorial = BHTutorialManager::shared();
  tutorial.activeTask.reset();
  sendTutorialEvent(BHTutorialEvent::Kind::UfoPadRaysTap);
}

void BHBackyardRoomViewController::updateSpaceshipLook() {
  if (!isViewLoaded()) return;
  const bool owned = backyardSpaceshipOwns(*BHProfile::current(), BHItem::Spaceship);
  spaceshipContainerView->setHidden(!owned);
  spaceshipContainerView->setUserInteractionEnabled(owned);
  spaceshipImageView->setAlpha(1);
  const std::string stem = spaceshipStem();
  if (!fuelled()) {
    spaceshipImageView->setHidden(!owned);
    spaceshipImageView->setImage(plat::Image::named(stem));
    spaceshipChassisImageView->setImage(plat::Image::named(stem + "_chassis"));
  } else {
    spaceshipImageView->setImage(plat::Image::named(stem + "_on"));
    spaceshipChassisImageView->setImage(plat::Image::named(stem + "_chassis_on"));
  }
}

void BHBackyardRoomViewController::spaceshipTapped() {
  pickerView->removeAllItems();
  if (!backyardSpaceshipOwns(*BHProfile::current(), BHItem::Spaceship)) return;
  BHHapticManager::shared().playHaptic("tap_pattern");
  if (!fuelled()) {
    openFuelPicker();
  } else {
    launchSpaceship();
  }
}

void BHBackyardRoomViewController::openFuelPicker() {
  const BHIngredient fuel = spaceshipFuel();
  tempIngredient = fuel;
  const bool available = BHProfile::current()->availableCount(fuel) > 0;
  const double scale = uiFactors.widthScale * uiFactors.iPadFactor;
  const plat::Size item{61 * scale, 86 * scale};

  auto button =
      std::make_shared<plat::Button>(plat::Rect{{kPickerInset, kPickerInset}, {item.width / 2, item.height / 2}});
  button->setAccessibilityId("backyard.fuel");
  button->setImage(plat::Image::namedOrPlaceholder(stockKey(fuel), item));
  button->setContentMode(plat::ContentMode::AspectFit);
  button->imageView().setContentMode(plat::ContentMode::AspectFit);
  button->setAlpha(available ? 1 : 0.5);
  auto weak = std::weak_ptr<BHBackyardRoomViewController>(self());
  button->addAction(this, "fuel", plat::ControlEvent::TouchUpInside, [weak, available](plat::Control&) {
    auto room = weak.lock();
    if (!room) return;
    if (available) {
      room->onIngridientTap();
    } else {
      room->onHasNoIngridientTap();
    }
  });
  if (!available) {
    auto count = std::make_shared<BHOutlineLabel>(button->bounds());
    count->setAccessibilityId("backyard.fuel.count");
    count->setText("1");
    count->setFont(font(BHFont::DinProBlack, std::round(uiFactors.widthScale * kMissingCountFontSize)));
    count->setTextColor(colorFromHexString("e06e6e"));
    count->setAlignment(plat::TextAlignment::Center);
    button->addSubview(count);
  }
  pickerView->addSubview(button);

  double width = 0, tallest = 0;
  for (const auto& choice : pickerView->subviews()) {
    width += choice->frame().size.width + kPickerInset;
    tallest = std::max(tallest, choice->frame().size.height);
  }
  const plat::Size size{std::min(width - kPickerInset + kPickerPadding, view().bounds().size.width),
                        tallest + kPickerPadding};
  pickerView->setFrame({{0, 0}, size});
  pickerView->setContentSize(size);
  const plat::Rect ship = spaceshipContainerView->frame();
  const plat::Rect pad = ufoPadImageView->frame();
  const plat::Point anchor{ship.midX() + 0.25 * ship.size.width, pad.midY() - 0.25 * pad.size.height};
  pickerView->setCenter(view().convertFrom(anchor, ufoPadImageView->superview()));
  pickerView->setHidden(false);
  pickerView->setAlpha(0);
  std::weak_ptr<BHPickerView> picker = pickerView;
  plat::anim::animate(
      {.duration = kBackyardSpaceshipPickerFadeSeconds}, [&] { pickerView->setAlpha(1); },
      [picker](bool) {
        if (auto shown = picker.lock()) shown->flashScrollIndicators();
      });
  view().addSubview(pickerView);
  view().bringSubviewToFront(*pickerView);
  BHSoundManager::shared().play(BHSound::Selector);
}

void BHBackyardRoomViewController::onHasNoIngridientTap() {
  if (tempIngredient) showNoIngredientAlert(*tempIngredient);
  pickerView->removeFromSuperview();
}

void BHBackyardRoomViewController::onIngridientTap() { refuelSpaceship(); }

void BHBackyardRoomViewController::refuelSpaceship() {
  pickerView->removeFromSuperview();
  const BHIngredient fuel = spaceshipFuel();
  // The picker offers this only with a unit in stock.
  if (fuel == BHIngredient::alienweed) {
    BHProfile::user()->addValues({.alienWeed = -1});
  } else {
    BHProfile::user()->addEdible(BHEdible::crystal, -1);
  }
  setSpaceshipReady(*BHProfile::current(), true);
  BHSoundManager::shared().play(BHSound::SpaceshipRefuel);
  animateFuelIcon(fuel);
}

void BHBackyardRoomViewController::animateFuelIcon(BHIngredient fuel) {
  const double side = std::ceil(uiFactors.widthScale * kFuelIconSide * uiFactors.iPadFactor);
  const std::string name = "icon_" + std::string(rawValue(fuel));
  auto icon = std::make_shared<plat::ImageView>(plat::Image::namedOrPlaceholder(name, {side, side}));
  icon->setFrame({{0, 0}, {side, side}});
  icon->setAccessibilityId("backyard.fuelIcon");
  icon->setCenter({spaceshipImageView->bounds().size.width / 2, 0});
  spaceshipImageView->addSubview(icon);
  spaceshipContainerView->setUserInteractionEnabled(false);
  const double drop = spaceshipImageView->bounds().size.height / 4;
  plat::anim::animate(
      {.duration = kFuelIconSeconds, .curve = plat::Curve::Linear},
      [&] {
        icon->setCenter({icon->center().x, icon->center().y + drop});
      },
      [icon, weak = std::weak_ptr<BHBackyardRoomViewController>(self())](bool) {
        icon->setAlpha(0);
        auto room = weak.lock();
        if (room) room->spaceshipContainerView->setUserInteractionEnabled(true);
        icon->removeFromSuperview();
        if (room) room->updateSpaceshipLook();
      });
}

void BHBackyardRoomViewController::launchSpaceship() {
  if (!fuelled()) return;
  BHSoundManager::shared().play(BHSound::SpaceshipBackyard);
  BHChameleonManager::shared().updatePositionInBackyard(plat::now());
  const std::string stem = spaceshipStem();
  spaceshipLightImageView->setImage(plat::Image::named(stem + "_light"));
  signView->setUserInteractionEnabled(false);
  busView->setUserInteractionEnabled(false);
  spaceshipContainerView->setUserInteractionEnabled(false);
  if (auto hud = dashboard(); hud && hud->isViewLoaded()) hud->view().setUserInteractionEnabled(false);

  auto weak = std::weak_ptr<BHBackyardRoomViewController>(self());
  plat::anim::animateKeyframes(
      {.duration = kSquashSeconds, .autoreverse = true},
      [&](plat::KeyframeBuilder& frames) {
        frames.add(0, 1, [&] {
          spaceshipLightImageView->setHidden(false);
          spaceshipImageView->setTransform(plat::AffineTransform::scale(1, kSquashHeight));
          spaceshipChassisImageView->setTransform(plat::AffineTransform::scale(1, kSquashHeight));
        });
      },
      [weak](bool) {
        auto room = weak.lock();
        if (!room) return;
        room->spaceshipImageView->setTransform({});
        room->spaceshipChassisImageView->setTransform({});
        auto& light = *room->spaceshipLightImageView;
        auto& container = *room->spaceshipContainerView;
        const double rise = 2 * room->spaceshipImageView->bounds().size.height;
        plat::anim::animateKeyframes(
            {.duration = kLiftOffSeconds},
            [&](plat::KeyframeBuilder& frames) {
              frames.add(0, 1, [&] {
                const plat::Rect before = light.frame();
                light.setTransform(plat::AffineTransform::scale(1, kLightStretch));
                plat::Rect after = light.frame();
                after.origin.y += before.maxY() + kLightDrop - after.maxY();
                light.setFrame(after);
                room->spaceshipChassisImageView->setHidden(true);
                container.setCenter({container.center().x, container.center().y - rise});
              });
            },
            [weak](bool) {
              auto later = weak.lock();
              if (!later) return;
              later->performSegue(rawValue(BHSegue::SpaceshipTravelSegue), later);
              later->spaceshipContainerView->setUserInteractionEnabled(true);
            });
        // The fuel is used up at lift-off.
        setSpaceshipReady(*BHProfile::current(), false);
      });

  auto& smoke = *spaceshipSmokeImageView;
  smoke.layer().removeAllAnimations();
  smoke.setAnimationImages(framesNamed(stem + "_smoke_"));
  smoke.setAnimationDuration(kSmokeSeconds);
  smoke.setHidden(false);
  smoke.startAnimating();
  plat::dispatch::mainAfter(kSmokeShownSeconds, plat::weakly(self(), [](BHBackyardRoomViewController& room) {
                              auto& later = *room.spaceshipSmokeImageView;
                              later.layer().removeAllAnimations();
                              later.stopAnimating();
                              later.setHidden(true);
                            }));

  auto player = BHProfile::user();
  player->setSpacebarVisitCount(player->spacebarVisitCount() + 1);
}

void BHBackyardRoomViewController::spaceshipTravelFinished(std::weak_ptr<plat::ViewController> travel) {
  BHProfile::current()->setCurrentRoom(BHRoom::Spacebar, false, std::nullopt);
  plat::dispatch::mainAfter(kBackyardSpaceshipTravelDismissDelay, [travel] {
    if (auto screen = travel.lock()) screen->dismiss(true);
  });
}
