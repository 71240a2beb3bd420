#include "rooms_home/BHWeedRoomViewController.h"

#include <cmath>

#include "catalogue/BHConfig.h"
#include "clients/BHWeedClientsManager.h"
#include "devices/BHEdiblesManager.h"
#include "devices/BHRackManager.h"
#include "minigames/BHChameleonManager.h"
#include "platform/core/Dispatch.h"
#include "profile/BHProfile.h"
#include "progression/BHTrophyManager.h"
#include "tasks/BHTasksManager.h"
#include "tutorial/BHTutorialManager.h"

namespace {

// The amounts the get-high labels show: ybox, fridge, chameleon.
constexpr int64_t kYboxHigh = 10;
constexpr int64_t kFridgeHigh = 15;
constexpr int64_t kChameleonHigh = 40;
// The previews move by this share of the plants' width over a whole scroll.
constexpr double kPreviewShift = 0.03;
constexpr double kVinylDiskSquash = 0.35;
constexpr double kVinylTurnSeconds = 3.0;

}  // namespace

plat::Size BHWeedRoomViewController::ingredientAnimationSize() {
  static const plat::Size size{58 * BHUIConfig::widthScale() * BHUIConfig::iPadFactor(),
                               83 * BHUIConfig::widthScale() * BHUIConfig::iPadFactor()};
  return size;
}

BHWeedRoomViewController::BHWeedRoomViewController()
    : recipePicker(BHRecipePicker::make("weedRoom.picker", ingredientAnimationSize())),
      recipeElementPickerView(recipePicker->view),
      deviceHand(std::make_shared<BHHand>(BHHandStyle::left)),
      rightHand(std::make_shared<BHHand>(BHHandStyle::right)),
      leftHand(std::make_shared<BHHand>(BHHandStyle::left)),
      leftRackHand(std::make_shared<BHHand>(BHHandStyle::left)),
      leftMinerHand(std::make_shared<BHHand>(BHHandStyle::left)),
      leftBasketbalHoopHand(std::make_shared<BHHand>(BHHandStyle::leftTop)) {}

std::shared_ptr<BHWeedRoomViewController> BHWeedRoomViewController::self() {
  return std::static_pointer_cast<BHWeedRoomViewController>(shared_from_this());
}

BHPlantsLocationViewController::RoomClients BHWeedRoomViewController::clientsManager() const {
  return clientsOf(BHWeedClientsManager::shared());
}

void BHWeedRoomViewController::awakeFromBuild() {
  BHPlantsLocationViewController::awakeFromBuild();
  auto room = self();
  BHWeedClientsManager::shared()
      .weedClientsQueueSubject.publisher()
      .receiveOnMain()
      .sink(plat::weakly(room,
                         [](BHWeedRoomViewController& r, const BHClientsQueueMessage& message) {
                           r.handleClientsQueue(roomQueueMessage(message));
                           r.refreshInfoSigns();
                         }))
      .storeIn(cancellables);
  BHTasksManager::shared()
      .tasksSubject.publisher()
      .receiveOnMain()
      .sink(plat::weakly(room,
                         [](BHWeedRoomViewController& r, const bool&) {
                           r.reloadBlackboard();
                           r.refreshBlackboardInfoSign();
                         }))
      .storeIn(cancellables);
  BHTrophyManager::shared()
      .updateSignal.publisher()
      .receiveOnMain()
      .sink(plat::weakly(room, [](BHWeedRoomViewController& r, const std::string&) { r.refreshTrophiesAndStickers(); }))
      .storeIn(cancellables);
  newLevelSubscription_ = BHProfile::newLevelSubject().publisher().sink(
      plat::weakly(room, [](BHWeedRoomViewController& r, const BHNotificationNewLevel&) { r.refreshRacks(); }));
  BHRackManager::shared()
      .rackUpdated.publisher()
      .receiveOnMain()
      .sink(plat::weakly(room, [](BHWeedRoomViewController& r, const bool&) { r.refreshRacks(); }))
      .storeIn(cancellables);
  BHProfile::bestClientSubject()
      .publisher()
      .receiveOnMain()
      .sink(plat::weakly(room,
                         [](BHWeedRoomViewController& r, const bool&) {
                           if (r.bestClientView) r.bestClientView->updateImage();
                         }))
      .storeIn(cancellables);
  BHProfile::vinylXpSubject()
      .publisher()
      .receiveOnMain()
      .sink(plat::weakly(room, [](BHWeedRoomViewController& r, const bool&) { r.refreshSpeakerGlows(); }))
      .storeIn(cancellables);
}

void BHWeedRoomViewController::reloadBlackboard() {
  if (!blackboardView) return;
  blackboardView->tasks = BHTasksManager::shared().currentTasks().tasks();
  blackboardView->reloadTasks();
}

void BHWeedRoomViewController::scaleFont(plat::Label* label) const {
  if (!label) return;
  const plat::Font& font = label->font();
  label->setFont(font.withSize(std::round(uiFactors.widthScale * font.pointSize())));
}

void BHWeedRoomViewController::viewDidLoad() {
  BHPlantsLocationViewController::viewDidLoad();
  auto room = self();
  updateInventoryBadge();
  BHProfile::badgesSubject()
      .publisher()
      .receiveOnMain()
      .sink(plat::weakly(room, [](BHWeedRoomViewController& r, const bool&) { r.updateInventoryBadge(); }))
      .storeIn(cancellables);
  panViews.insert(cashHeapView);
  panViews.insert(weedHeapView);
  auto drag = [&](std::shared_ptr<plat::PanGesture>& gesture, plat::ImageView& heap, void (BHProfile::*deposit)()) {
    gesture = std::make_shared<plat::PanGesture>();
    gesture->addAction(plat::weakly(
        room, [deposit](BHWeedRoomViewController& r, plat::GestureRecognizer& g) { r.dragHeap(g, deposit); }));
    heap.addGestureRecognizer(gesture);
  };
  drag(cashDrag, *cashHeapView, &BHProfile::safeFreeCash);
  drag(weedDrag, *weedHeapView, &BHProfile::safeFreeWeed);
  registerTappableItems();
  recipePicker->onShortIngredient = plat::weakly(
      room, [](BHWeedRoomViewController& r, BHIngredient ingredient) { r.showNoIngredientAlert(ingredient); });
  // The dashboard lies over the room: a strip under its counters or its water bottles could not be tapped.
  recipePicker->covered = [weak = std::weak_ptr<BHWeedRoomViewController>(room)](const plat::Rect& frame) {
    auto shown = weak.lock();
    return shown && shown->dashboardTakesTouchesOver(shown->view(), frame);
  };
  if (deviceView) {
    deviceView->button->addAction(
        this, "deviceAction", plat::ControlEvent::TouchUpInside,
        plat::weakly(room, [](BHWeedRoomViewController& r, plat::Control& sender) { r.handleDeviceTap(sender); }));
  }
  for (auto* speaker : {currentSpeaker1.get(), currentSpeaker2.get()})
    if (speaker) speaker->resetAnimations();
  for (auto* label : {yboxHighLabel.get(), yboxXPLabel.get(), fridgeHighLabel.get(), fridgeXPLabel.get(),
                      yboxTimeLabel.get(), fridgeTimeLabel.get(), basketballGameHighLabel.get(),
                      basketballGameXPLabel.get(), basketballGameTimeLabel.get()})
    scaleFont(label);
  BHChameleonManager::shared().playerLocation = BHRoom::Weed;
  updateHighItems();
  updateRoomItems();
  updateCustomizes();
  updateValues();
  updateStock();
  refreshBlackboardInfoSign();
  reloadBlackboard();
  if (vinylDiskView) {
    vinylDiskView->setTransform(plat::AffineTransform::scale(1, kVinylDiskSquash));
    vinylDiskView->setupDiskImageView();
    vinylDiskView->diskImageView->setImage(plat::Image::named("vinyl_front"));
    vinylDiskView->animationDuration = kVinylTurnSeconds;
  }
  refreshInfoSigns();
  refreshRacks();
  updateBasketballLabels();
  BHEdiblesManager::shared()
      .devicesUpdatedSubject.publisher()
      .receiveOnMain()
      .sink(plat::weakly(room, [](BHWeedRoomViewController& r, const bool&) { r.devicesUpdated(); }))
      .storeIn(cancellables);
  updateDeviceView();
  startRoomTimers();
  placeChameleon();
  BHTrophyManager::shared().repairLevels();
}

void BHWeedRoomViewController::plantsDidScroll(plat::ScrollView& scrollView) {
  BHPlantsLocationViewController::plantsDidScroll(scrollView);
  recipeElementPickerView->removeFromSuperview();
  const double contentWidth = scrollView.contentSize().width;
  const double travel = contentWidth - scrollView.frame().size.width;
  const double fraction = scrollView.contentOffset().x / (travel <= 1 ? 1 : travel);
  const double shift = fraction * kPreviewShift * contentWidth;
  for (const auto& constraint : backyardConstraints) constraint->setConstant(shift);
  for (const auto& constraint : basementConstrains) constraint->setConstant(shift + basementPreviewLeftConstraing);
  showWhatTheLessonsOpened();
}
