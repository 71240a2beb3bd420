// The backyard's screen: its life cycle, the room hooks, and the objects that change rooms or tend the beds
// (back sign, bus, sprinkler, android, deweeder) with the chameleon's spot.
#include "rooms_outer/BHBackyardRoomViewController.h"

#include <algorithm>
#include <cmath>

#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "catalogue/BHSegue.h"
#include "devices/BHWeedMachine.h"
#include "hud/BHDashboardViewController.h"
#include "plants/BHBackyardViewController.h"
#include "plants/BHBackyardWeedManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "platform/draw/Image.h"
#include "platform/view/Storyboard.h"
#include "platform/view/ViewAnimation.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHTasksContainer.h"
#include "rooms_outer/BHSpaceshipTravelViewController.h"
#include "tutorial/BHTutorialEvents.h"
#include "tutorial/BHTutorialManager.h"

namespace {

constexpr double kHintSeconds = 0.5;
constexpr double kSignSwingSeconds = 0.5;
constexpr double kSignSwingAngle = -M_PI / 20;
constexpr double kSpraySeconds = 0.3;
constexpr int kSprayRepeats = 5;
constexpr double kUfoPadRefreshDelay = 0.5;
// Where the chameleon sits beside the bus, and beside the grill on the floor.
constexpr double kBusChameleonDx = 60, kBusChameleonRise = 60, kBusChameleonRisePad = 72;
constexpr double kFloorChameleonDx = 200, kFloorChameleonDrop = 20;
// The watering kind of the sprinkler (the big bottle's).
constexpr int kSprinklerWatering = 1;

bool backyardRoomOwns(const BHProfile& profile, BHItem item) { return profile.items().count(item) > 0; }

bool tutorialTaskDone(BHTutorialTaskType type) {
  return BHProfile::user()->tasksContainer->completedTutorialTasks.count(type) > 0;
}

bool hasAnimation(const plat::View& view) { return view.layer().hasAnimations(); }

// The hint bobs between rest and (dx, -4) for as long as it lives.
void backyardRoomBobHint(plat::View& hint, double dx) {
  hint.setHidden(false);
  hint.setTransform({});
  plat::anim::animate({.duration = kHintSeconds, .repeat = true, .autoreverse = true, .allowUserInteraction = true},
                      [&] { hint.setTransform(plat::AffineTransform::translation(dx, -4)); });
}

}  // namespace

std::shared_ptr<BHBackyardRoomViewController> BHBackyardRoomViewController::self() {
  return std::static_pointer_cast<BHBackyardRoomViewController>(shared_from_this());
}

std::shared_ptr<BHBackyardViewController> BHBackyardRoomViewController::plants() const {
  return std::dynamic_pointer_cast<BHBackyardViewController>(plantsViewController.lock());
}

std::shared_ptr<BHDashboardViewController> BHBackyardRoomViewController::dashboard() const {
  return std::dynamic_pointer_cast<BHDashboardViewController>(delegate.lock());
}

void BHBackyardRoomViewController::addItem(const std::shared_ptr<plat::View>& view, TappableItem::Layer layer,
                                           void (BHBackyardRoomViewController::*action)()) {
  if (!view) return;
  auto item = std::make_shared<TappableItem>();
  item->layer = layer;
  item->view = view;
  item->action = [weak = std::weak_ptr<BHBackyardRoomViewController>(self()), action] {
    if (auto room = weak.lock()) ((*room).*action)();
  };
  tappableItems[view.get()] = item;
}

// ---- life cycle ------------------------------------------------------------------------------------------------

void BHBackyardRoomViewController::viewDidLoad() {
  BHPlantsLocationViewController::viewDidLoad();
  BHProfile::user()->achieve(BHSingleLevelAchievement::OpenBackyard);

  using Layer = TappableItem::Layer;
  addItem(signView, Layer::front, &BHBackyardRoomViewController::backSignTapped);
  addItem(hoseReelView, Layer::front, &BHBackyardRoomViewController::sprinklerTapped);
  addItem(androidInfoView, Layer::front, &BHBackyardRoomViewController::androidHelpTapped);
  addItem(androidView, Layer::front, &BHBackyardRoomViewController::androidHelpTapped);
  addItem(busView, Layer::middle, &BHBackyardRoomViewController::busTapped);
  addItem(tiki.object, Layer::front, &BHBackyardRoomViewController::tikiTapped);
  addItem(bbqGrill.object, Layer::front, &BHBackyardRoomViewController::bbqGrillTapped);
  addItem(weedMachineView, Layer::front, &BHBackyardRoomViewController::weedMachineTapped);
  addItem(chameleonView, Layer::front, &BHBackyardRoomViewController::chameleonTapped);

  chameleonView->state = ChameleonState::idle;
  chameleonView->setupImages(false);
  chameleonView->startAnimation();
  updateUfoPadTappableItem();
  signView->setUserInteractionEnabled(true);
  weedMachineView->setUserInteractionEnabled(true);
  updateBusLook();

  // One spray is three frames five times over; without all three frames the sprays stay still.
  std::vector<plat::ImagePtr> frames;
  for (const char* name : {"hose_watering_0", "hose_watering_1", "hose_watering_2"}) {
    if (auto frame = plat::Image::named(name)) frames.push_back(frame);
  }
  if (frames.size() == 3) {
    for (const auto& spray : wateringViews) {
      spray->setAnimationImages(frames);
      spray->setAnimationDuration(kSpraySeconds);
      spray->setAnimationRepeatCount(kSprayRepeats);
    }
  }

  scaleLabelFonts();
  BHChameleonManager::shared().playerLocation = BHRoom::Backyard;
  updateRoomItems();
  updateBusLook();
  updateSpaceshipLook();
  updateValues();
  BHWeedMachine::stateSubject()
      .publisher()
      .receiveOnMain()
      .sink(plat::weakly(self(), [](BHBackyardRoomViewController& room, const bool&) { room.updateWeedMachineLook(); }))
      .storeIn(cancellables);
  updateChameleonPosition();
}

void BHBackyardRoomViewController::scaleLabelFonts() {
  for (const auto& label : {bbqGrill.highLabel, bbqGrill.xpLabel, bbqGrill.timeLabel, tiki.highLabel, tiki.xpLabel,
                            tiki.timeLabel, weedMachineTimeLabel, weedMachineCashLabel}) {
    if (!label) continue;
    label->setFont(label->font().withSize(std::round(uiFactors.widthScale * label->font().pointSize())));
  }
}

void BHBackyardRoomViewController::viewWillAppear(bool animated) {
  BHPlantsLocationViewController::viewWillAppear(animated);
  updateBusLook();
  updateSpaceshipLook();
  BHWeedMachine::shared().reload();
}

void BHBackyardRoomViewController::viewDidAppear(bool animated) {
  BHPlantsLocationViewController::viewDidAppear(animated);
  auto hud = dashboard();
  if (hud && hud->isViewLoaded()) hud->view().setUserInteractionEnabled(true);
  view().setNeedsLayout();

  auto player = BHProfile::user();
  if (!tutorialTaskDone(BHTutorialTaskType::BackyardBackSignTutorial)) {
    player->completeTutorialTask(BHTutorialTaskType::BackyardBackSignTutorial);
    backyardRoomBobHint(*backSignHint, 4);
  }
  if (backyardRoomOwns(*BHProfile::current(), BHItem::Sprinkler) &&
      !tutorialTaskDone(BHTutorialTaskType::SprinklerUsed)) {
    if (auto beds = plants()) beds->setShowSprinklerHint(true);
    if (!hasAnimation(*sprinklerHint)) backyardRoomBobHint(*sprinklerHint, -4);
  }
  if (hud && hud->isViewLoaded()) {
    if (hud->ediblesScrollView) hud->ediblesScrollView->setHidden(true);
    hud->updateForRoom();
  }
  updateWeedMachineLook();
  // Weeds that came up while the player was elsewhere start their lesson, at the stage they reached, once the
  // player sees them.
  if (BHProfile::isUserShown()) BHBackyardWeedManager::tellLessonTheWeeds();
  plat::dispatch::mainAfter(kUfoPadRefreshDelay, plat::weakly(self(), [](BHBackyardRoomViewController& room) {
                              room.updateUfoPadTappableItem();
                            }));
}

void BHBackyardRoomViewController::viewWillDisappear(bool animated) {
  BHPlantsLocationViewController::viewWillDisappear(animated);
  // A tip of the room goes with it; a lesson's bubble stays.
  BHTutorialManager::shared().closeTip();
}

void BHBackyardRoomViewController::viewDidLayoutSubviews() {
  BHPlantsLocationViewController::viewDidLayoutSubviews();
  placeWateringViews();
}

void BHBackyardRoomViewController::prepareForSegue(plat::Segue& segue, const std::any& sender) {
  BHPlantsLocationViewController::prepareForSegue(segue, sender);
  const auto id = fromRaw<BHSegue>(segue.identifier());
  if (id == BHSegue::WeedMachineSegue) {
    segue.destination()->setModalStyle(plat::ModalStyle::Custom);
  } else if (id == BHSegue::SpaceshipTravelSegue) {
    segue.destination()->setModalStyle(plat::ModalStyle::Custom);
    if (auto trip = std::dynamic_pointer_cast<BHSpaceshipTravelViewController>(segue.destination())) {
      trip->enableCompletion = true;
      std::weak_ptr<plat::ViewController> travel = trip;
      trip->completion =
          plat::weakly(self(), [travel](BHBackyardRoomViewController& room) { room.spaceshipTravelFinished(travel); });
    }
  }
}

// ---- room hooks ------------------------------------------------------------------------------------------------

void BHBackyardRoomViewController::scrollToCenter() { scrollToEnd(); }

void BHBackyardRoomViewController::updateRoomItems() {
  if (!isViewLoaded()) return;
  const auto shown = BHProfile::current();
  deweederView->setHidden(!backyardRoomOwns(*shown, BHItem::Deweeder) || deewederAnimationInProgress);
  hoseReelView->setHidden(!backyardRoomOwns(*shown, BHItem::Sprinkler));
  hoseView->setHidden(!backyardRoomOwns(*shown, BHItem::Sprinkler));
  androidInfoView->setHidden(tutorialTaskDone(BHTutorialTaskType::AndroidHelp) ||
                             backyardRoomOwns(*shown, BHItem::Android));
  androidView->setHidden(backyardRoomOwns(*shown, BHItem::Android));
  const auto& chameleons = BHChameleonManager::shared();
  chameleonView->setHidden(rawValue(chameleons.location) != rawValue(chameleons.playerLocation) ||
                           !backyardRoomOwns(*shown, BHItem::Chameleon));

  // The info sign speaks only to players who have not reached the spacebar's story yet.
  const auto player = BHProfile::user();
  ufoPadInfoView->setHidden(backyardRoomOwns(*shown, BHItem::Spaceship) ||
                            tutorialTaskDone(BHTutorialTaskType::SpacebarInfo) || player->level() > BHLevel::openRV);
  ufoPadImageView->setImage(
      plat::Image::named(backyardRoomOwns(*shown, BHItem::UfoPad) ? "backyard_ufo_pad" : "backyard_ufo_pad_rays"));
  updateUfoPadTappableItem();

  tiki.object->setHidden(!backyardRoomOwns(*shown, BHItem::Tiki));
  bbqGrill.object->setHidden(!backyardRoomOwns(*shown, BHItem::Bbq));
  weedMachineView->setHidden(!backyardRoomOwns(*shown, BHItem::WeedMachine));
  updateWeedMachineLook();
  updateSpaceshipLook();
  updateBoostLooks();
}

void BHBackyardRoomViewController::updateCustomizes() {
  if (!isViewLoaded()) return;
  updateBusLook();
  updateSpaceshipLook();
}

void BHBackyardRoomViewController::updateBusLook() {
  const auto shown = BHProfile::current();
  if (!backyardRoomOwns(*shown, BHItem::Rv)) {
    busView->setImage(plat::Image::named("bus_closed"));
    rvDoorImageView->setImage(nullptr);
  } else if (!shown->isCustomizeOwned(BHCustomize::rvGraffiti)) {
    busView->setImage(plat::Image::named("bus_opened"));
    rvDoorImageView->setImage(plat::Image::named("rv_door"));
  } else {
    busView->setImage(plat::Image::named("rv_graffiti_bus_opened"));
    rvDoorImageView->setImage(plat::Image::named("graffiti_rv_door"));
  }
}

void BHBackyardRoomViewController::plantsDidScroll(plat::ScrollView& scrollView) {
  BHPlantsLocationViewController::plantsDidScroll(scrollView);
  placeWateringViews();
  auto beds = plants();
  if (beds && beds->showSprinklerHint() && !hasAnimation(*sprinklerHint)) backyardRoomBobHint(*sprinklerHint, -4);
  pickerView->removeFromSuperview();
}

plat::View* BHBackyardRoomViewController::hitView(BHCollectionView& collectionView, const plat::TouchEvent* event,
                                                  plat::Point point) {
  std::vector<std::shared_ptr<TappableItem>> items;
  for (const auto& [key, item] : tappableItems) items.push_back(item);
  TappableItem::sortInPlace(items);
  const bool outsidePlants = !collectionView.bounds().contains(point);
  const bool realPoint = !(point.x == 0 && point.y == 0);
  for (const auto& item : items) {
    auto itemView = item->view.lock();
    if (!itemView || itemView == signView || !outsidePlants || !realPoint) continue;
    if (!itemView->userInteractionEnabled() || itemView->isHidden()) continue;
    if (!itemView->bounds().contains(itemView->convertFrom(point, &collectionView))) continue;
    // Every item under the touch runs, not only the front-most.
    if (item->action) item->action();
  }
  return BHPlantsLocationViewController::hitView(collectionView, event, point);
}

// ---- deweeder and sprinkler ------------------------------------------------------------------------------------

void BHBackyardRoomViewController::deweederAnimationStarted() {
  deewederAnimationInProgress = true;
  deweederView->setHidden(true);
}

void BHBackyardRoomViewController::deweederAnimationEnded() {
  deewederAnimationInProgress = false;
  // Weeds pulled by hand run the same animation: no deweeder comes back where none was bought.
  deweederView->setHidden(!backyardRoomOwns(*BHProfile::current(), BHItem::Deweeder));
}

void BHBackyardRoomViewController::sprinklerTapped() {
  auto beds = plants();
  if (beds) beds->setShowSprinklerHint(false);
  sendTutorialEvent(BHTutorialEvent::Kind::SprinklerUsed);
  BHProfile::user()->completeTutorialTask(BHTutorialTaskType::SprinklerUsed);
  sprinklerHint->layer().removeAllAnimations();
  sprinklerHint->setHidden(true);
  if (!beds) return;
  const auto& pots = beds->weedPots;
  const bool allBushes = std::all_of(pots.begin(), pots.end(),
                                     [](const auto& pot) { return pot->weedState == BHBackyardWeedState::Bush; });
  if (allBushes) return;
  if (!wateringViews.empty() && wateringViews.front()->isAnimating()) return;
  BHSoundManager::shared().play(BHSound::Sprinkler);
  for (const auto& spray : wateringViews) {
    spray->stopAnimating();
    spray->startAnimating();
  }
  // A copy: watering announces the changed beds, and the plants screen takes its list again.
  const auto watered = pots;
  for (const auto& pot : watered) BHBackyardWeedManager::shared().water(pot, kSprinklerWatering);
}

void BHBackyardRoomViewController::waterRequested(int potIndex) {
  auto beds = plants();
  if (!beds || potIndex < 0 || potIndex >= static_cast<int>(beds->weedPots.size())) return;
  const auto pot = beds->weedPots[potIndex];
  const auto& shownPots = BHProfile::current()->backyardWeedPots();
  const auto at = std::find(shownPots.begin(), shownPots.end(), pot);
  if (at == shownPots.end()) return;
  const auto index = static_cast<size_t>(at - shownPots.begin());
  if (index >= wateringViews.size()) return;
  auto& spray = *wateringViews[index];
  if (spray.isAnimating()) return;
  spray.stopAnimating();
  spray.startAnimating();
  BHSoundManager::shared().play(BHSound::Sprinkler);
  BHBackyardWeedManager::shared().water(pot, kSprinklerWatering);
}

// ---- ways out --------------------------------------------------------------------------------------------------

void BHBackyardRoomViewController::backSignTapped() {
  ufoPadImageView->setUserInteractionEnabled(false);
  BHHapticManager::shared().playHaptic("tap_pattern");
  // The swing runs once: a second tap meanwhile finds the sign asleep.
  if (!signView->userInteractionEnabled()) return;
  signView->setUserInteractionEnabled(false);
  BHSoundManager::shared().play(BHSound::BackyardBackSign);
  // The sign turns about its bottom centre without moving.
  signView->setTransform({});
  plat::Rect frame = signView->frame();
  frame.origin.y += frame.size.height / 2;
  signView->setFrame(frame);
  signView->layer().setAnchorPoint({0.5, 1.0});
  plat::anim::animate(
      {.duration = kSignSwingSeconds},
      [&] { signView->setTransform(plat::AffineTransform::rotation(kSignSwingAngle)); },
      plat::weakly(self(), [](BHBackyardRoomViewController& room, bool) {
        if (auto beds = room.plants(); beds && beds->collectionView) beds->notifyVisibleCellsScrolled();
        BHSoundManager::shared().play(BHSound::DoorOpen);
        BHProfile::current()->setCurrentRoom(BHRoom::Weed, false, std::nullopt);
        BHChameleonManager::shared().updatePositionInBackyard(plat::now());
      }));
}

void BHBackyardRoomViewController::busTapped() {
  BHHapticManager::shared().playHaptic("tap_pattern");
  if (!backyardRoomOwns(*BHProfile::current(), BHItem::Rv)) {
    sendTutorialEvent(BHTutorialEvent::Kind::RVTap);
    return;
  }
  BHSoundManager::shared().play(BHSound::DoorOpen);
  BHProfile::current()->setCurrentRoom(BHRoom::RV, false, std::nullopt);
  BHChameleonManager::shared().updatePositionInBackyard(plat::now());
  rvDoorImageView->setImage(plat::Image::named("rv_door_opened"));
}

void BHBackyardRoomViewController::androidHelpTapped() {
  sendTutorialEvent(BHTutorialEvent::Kind::FixAndroidSign);
  androidInfoView->setHidden(true);
}

// ---- the chameleon's spot --------------------------------------------------------------------------------------

void BHBackyardRoomViewController::updateChameleonPosition() {
  auto& manager = BHChameleonManager::shared();
  manager.updatePositionInBackyard(plat::now());
  BHSoundManager::shared().resumeVinyl();
  if (!manager.shouldUpdatePositionInBackyard) {
    placeChameleon(manager.lastPositionInBackyard);
    return;
  }
  // Of the two spots, the one it is not on.
  const auto next = manager.lastPositionInBackyard == ChameleonPositionInBackyard::backyardBus
                        ? ChameleonPositionInBackyard::backyardFloor
                        : ChameleonPositionInBackyard::backyardBus;
  placeChameleon(next);
  manager.lastPositionInBackyard = next;
  manager.shouldUpdatePositionInBackyard = false;
  manager.updatePositionInBackyard(std::nullopt);
}

void BHBackyardRoomViewController::placeChameleon(ChameleonPositionInBackyard position) {
  plat::Rect frame = chameleonView->frame();
  if (position == ChameleonPositionInBackyard::backyardBus) {
    const plat::Rect bus = busView->frame();
    const double rise = uiFactors.iPadFactor > 1 ? kBusChameleonRisePad : kBusChameleonRise;
    frame.origin = {bus.midX() + kBusChameleonDx - frame.size.width / 2, bus.origin.y - rise};
  } else {
    const plat::Rect grill = bbqGrill.object->frame();
    frame.origin = {grill.midX() + kFloorChameleonDx - frame.size.width / 2, grill.origin.y + kFloorChameleonDrop};
  }
  chameleonView->setFrame(frame);
}
