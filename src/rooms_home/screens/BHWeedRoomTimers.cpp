// What the weed room redraws as it shows and stops as it leaves, its timers, the chameleon's place in it and the
// backboard's answer to the room's scroll.
#include "catalogue/BHCustomize.h"
#include "catalogue/Holiday.h"
#include "devices/BHRackManager.h"
#include "hud/BHDashboardViewController.h"
#include "minigames/BHChameleonManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Random.h"
#include "platform/core/RunLoop.h"
#include "platform/draw/Image.h"
#include "profile/BHProfile.h"
#include "rooms_home/BHWeedRoomViewController.h"
#include "tutorial/BHTutorialEvents.h"

namespace {

constexpr double kGridEvery = 5.0;
constexpr double kGridFlash = 0.5;
constexpr double kBasketballLessonAfter = 400;

bool hasSofa(BHProfile& profile) { return profile.currentCustomize(BHCustomizeCType::couch) != BHCustomize::None; }

}  // namespace

BHWeedRoomViewController::~BHWeedRoomViewController() {
  // The grid belongs to this room: a room that is gone leaves no timer behind.
  if (backboardTimer_) backboardTimer_->invalidate();
}

void BHWeedRoomViewController::viewWillAppear(bool animated) {
  BHPlantsLocationViewController::viewWillAppear(animated);
  if (basementdoorView) basementdoorView->setImage(plat::Image::named("basement_door_closed"));
  updateHolidayDecorations();
  BHRackManager::shared().update();
  refreshRacks();
  if (!BHProfile::isUserShown()) leftRackHand->hide();
  updateDeviceView();
  BHRackManager::shared().armReminders();
  tutorialBubbleChanged();
  for (const auto& constraint : basementConstrains) constraint->setConstant(basementPreviewLeftConstraing);
}

void BHWeedRoomViewController::viewDidAppear(bool animated) {
  BHPlantsLocationViewController::viewDidAppear(animated);
  if (!BHProfile::isUserShown()) sendTutorialEvent(BHTutorialEvent::Kind::FriendVisitWeedRoom);
  // The edibles strip may have been hidden by a room that sells nothing; here it always shows.
  if (auto dashboard = std::dynamic_pointer_cast<BHDashboardViewController>(delegate.lock());
      dashboard && dashboard->ediblesScrollView)
    dashboard->ediblesScrollView->setHidden(false);
  if (auto shown = delegate.lock()) shown->updateForRoom();
  devicesUpdated();
  refreshDeviceHand();
  tutorialBubbleChanged();
  updateEvacuationPlanLayers();
}

void BHWeedRoomViewController::viewDidDisappear(bool animated) {
  BHPlantsLocationViewController::viewDidDisappear(animated);
  recipePicker->close();
  // A returning room starts the rack animations afresh.
  for (const auto& rack : racksViews) rack->showComplete();
}

void BHWeedRoomViewController::updateHolidayDecorations() {
  const bool christmas = Holiday::isActive(HolidayKind::christmas);
  const bool april = Holiday::isActive(HolidayKind::april);
  for (size_t i = 0; i < holidayDecorViews.size(); ++i) {
    auto& decor = *holidayDecorViews[i];
    if (decor.restorationId().empty()) continue;
    const std::string suffix = "_" + decor.restorationId();
    const plat::Size size = decor.frame().size;
    decor.stopAnimating();
    if (christmas && suffix != "_e") {
      const std::vector<plat::ImagePtr> frames{
          plat::Image::namedOrPlaceholder("christmas_decor" + suffix, size),
          plat::Image::namedOrPlaceholder("christmas_decor" + suffix + "_0", size)};
      decor.setAnimationImages(frames);
      decor.setImage(frames.front());
      decor.setAnimationDuration(1.0);
      decor.startAnimating();
      decor.setHidden(false);
      // Over everything else on the wall, in their own order.
      decor.layer().setZPosition(1'000'000 + static_cast<double>(i));
    } else if (april) {
      decor.setAnimationImages({});
      decor.setImage(plat::Image::namedOrPlaceholder("420_decor" + suffix, size));
      decor.setHidden(false);
    } else {
      decor.setHidden(true);
    }
  }
}

void BHWeedRoomViewController::animateBackboardGrid() {
  if (!basketballBackboardView) return;
  basketballBackboardView->animateGrid();
  view().scheduleTimer(kGridFlash, false, plat::weakly(self(), [](BHWeedRoomViewController& room, plat::Timer&) {
                         if (room.basketballBackboardView) room.basketballBackboardView->stopGrid();
                       }));
}

void BHWeedRoomViewController::startRoomTimers() {
  if (backboardTimer_) backboardTimer_->invalidate();
  backboardTimer_ = view().scheduleTimer(
      kGridEvery, true,
      plat::weakly(self(), [](BHWeedRoomViewController& room, plat::Timer&) { room.animateBackboardGrid(); }));
  // The lesson is the player's, not the room's: it comes whether or not the room is still shown.
  plat::Timer::schedule(kBasketballLessonAfter, false, [](plat::Timer&) {
    if (BHProfile::user()->items().contains(BHItem::BasketballGame))
      sendTutorialEvent(BHTutorialEvent::Kind::StartBasketballGame);
  });
}

void BHWeedRoomViewController::reportStandingAt(BHLessonPlace place) {
  BHPlantsLocationViewController::reportStandingAt(place);
  if (place == BHLessonPlace::Backboard && backboardInSight())
    sendTutorialEvent(BHTutorialEvent::Kind::CheckOutBackBoard);
}

bool BHWeedRoomViewController::backboardOnScreen() const {
  return basketballBackboardView && !basketballBackboardView->isHidden() && showsOnScreen(*basketballBackboardView);
}

bool BHWeedRoomViewController::backboardInSight() const { return backboardOnScreen() && BHProfile::isUserShown(); }

void BHWeedRoomViewController::followBackboard() {
  // The net swings as the backboard comes into sight, where the player sees it: the backboard stands screens away
  // from either end of the room.
  const bool onScreen = backboardOnScreen();
  if (onScreen && !backboardOnScreen_) animateBackboardGrid();
  backboardOnScreen_ = onScreen;
  // The basketball lesson waits for the player to have looked at it: told as it comes into sight.
  const bool inSight = backboardInSight();
  if (inSight && !backboardInSight_) sendTutorialEvent(BHTutorialEvent::Kind::CheckOutBackBoard);
  backboardInSight_ = inSight;
}

void BHWeedRoomViewController::placeChameleon() {
  auto& manager = BHChameleonManager::shared();
  manager.updatePositionInGym(plat::now());
  if (!manager.shouldUpdatePositionInGym) {
    placeChameleonView(manager.lastPositionInGym);
    return;
  }
  using P = ChameleonPositionInGym;
  std::vector<P> candidates{P::floor};
  if (hasSofa(*BHProfile::current()) && manager.lastPositionInGym == P::floor) candidates = {P::sofa};
  const P position = candidates[plat::Random::shared().below(static_cast<uint32_t>(candidates.size()))];
  placeChameleonView(position);
  manager.lastPositionInGym = position;
  manager.shouldUpdatePositionInGym = false;
  manager.updatePositionInGym(std::nullopt);
}

void BHWeedRoomViewController::placeChameleonView(ChameleonPositionInGym position) {
  if (!chameleonView || !chameleonView->superview()) return;
  plat::View& parent = *chameleonView->superview();
  const bool tablet = uiFactors.iPadFactor > 1;
  const double height = chameleonView->frame().size.height;
  const auto frameIn = [&parent](const plat::View& view) {
    return view.superview() ? view.superview()->convert(view.frame(), &parent) : view.frame();
  };
  if (position == ChameleonPositionInGym::sofa && sofaView && hasSofa(*BHProfile::current())) {
    const plat::Rect sofa = frameIn(*sofaView);
    chameleonView->setCenter({sofa.center().x + 20, sofa.origin.y + (tablet ? 40 : 0) - height / 2});
    return;
  }
  if (!basketballGameImageView) return;
  const plat::Rect game = frameIn(*basketballGameImageView);
  chameleonView->setCenter({game.center().x + 250, game.maxY() + (tablet ? 50 : 0) - height / 2});
  parent.bringSubviewToFront(*chameleonView);
}
