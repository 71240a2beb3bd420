#include "rooms_home/BHWeedRoomViewController.h"

#include <cmath>

#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "catalogue/BHSegue.h"
#include "clients/BHWeedClientsManager.h"
#include "common/BHNotifications.h"
#include "devices/BHEdiblesManager.h"
#include "devices/BHRackManager.h"
#include "minigames/BHChameleonManager.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Journal.h"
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
                           BHRoomQueueMessage converted;
                           for (const auto& [kind, doors] : message) {
                             auto& entries = converted[kind];
                             for (const auto& [door, client] : mapDictionaryToEnumPairs(doors))
                               entries[door] = client;
                           }
                           r.handleClientsQueue(converted);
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
  newLevelSubscription_ = plat::NotificationCenter::shared().observe(
      BHNotificationNewLevel,
      plat::weakly(room, [](BHWeedRoomViewController& r, const plat::Notification&) { r.refreshRacks(); }),
      plat::Delivery::Main);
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
  // The task boards come with the tasks; until then the board is a plain picture with nothing to reload.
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
    gesture->addAction(plat::weakly(room, [deposit](BHWeedRoomViewController& r, plat::GestureRecognizer& g) {
      r.dragHeap(g, deposit);
    }));
    heap.addGestureRecognizer(gesture);
  };
  drag(cashDrag, *cashHeapView, &BHProfile::safeFreeCash);
  drag(weedDrag, *weedHeapView, &BHProfile::safeFreeWeed);
  registerTappableItems();
  recipePicker->onShortIngredient = plat::weakly(
      room, [](BHWeedRoomViewController& r, BHIngredient ingredient) { r.showNoIngredientAlert(ingredient); });
  if (deviceView) {
    deviceView->button->addAction(this, "deviceAction", plat::ControlEvent::TouchUpInside,
                                  plat::weakly(room, [](BHWeedRoomViewController& r, plat::Control& sender) {
                                    r.handleDeviceTap(sender);
                                  }));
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
  BHTrophyManager::shared().recheckTrophyLevels();
}

void BHWeedRoomViewController::itemTapped(std::string_view item) {
  plat::Journal::shared().record("weedRoom", std::string(item));
}

void BHWeedRoomViewController::addItem(const std::shared_ptr<plat::View>& key, TappableItem::Layer layer,
                                       std::function<void(BHWeedRoomViewController&)> action,
                                       const std::shared_ptr<plat::View>& hit) {
  if (!key) return;
  auto item = std::make_shared<TappableItem>();
  item->layer = layer;
  item->view = hit ? hit : key;
  item->action = plat::weakly(self(), std::move(action));
  tappableItems[key.get()] = item;
}

template <class V>
void BHWeedRoomViewController::addItems(const std::vector<std::shared_ptr<V>>& views, TappableItem::Layer layer,
                                        void (BHWeedRoomViewController::*action)(plat::View&)) {
  for (const auto& view : views) {
    std::weak_ptr<plat::View> weakView = view;
    addItem(view, layer, [action, weakView](BHWeedRoomViewController& r) {
      if (auto shown = weakView.lock()) (r.*action)(*shown);
    });
  }
}

void BHWeedRoomViewController::registerTappableItems() {
  using L = TappableItem::Layer;
  auto named = [](std::string_view name) {
    return [name](BHWeedRoomViewController& r) { r.itemTapped(name); };
  };
  auto segue = [](BHSegue id, std::any sender = {}) {
    return [id, sender](BHWeedRoomViewController& r) { r.performSegue(rawValue(id), sender); };
  };
  auto tutorial = [](BHTutorialEvent::Kind kind) {
    return [kind](BHWeedRoomViewController&) { BHTutorialManager::shared().handleEvent(kind); };
  };
  addItem(yboxView, L::back, named("ybox"));
  addItem(vboxView, L::back, named("vbox"));
  addItem(fridgeView, L::back, named("fridge"));
  addItem(blackboardView, L::back, named("blackboardRefresh"), blackboardRefreshButton);
  addItem(turntableView, L::back, named("turntable"));
  addItem(closedDoorView, L::back, named("lockerDoor"));
  addItem(doorView, L::back, named("lockerDoor"));
  addItem(infoView, L::back, named("knock"));
  addItem(blackboardInfoView, L::back, named("blackboardInfo"));
  addItem(backyardDoorView, L::back, named("backyardDoor"));
  addItem(backyardInfoView, L::back, named("backyardDoor"));
  addItem(shelvesView, L::back, [](BHWeedRoomViewController& r) {
    BHSoundManager::shared().play(BHSound::Tap);
    if (BHProfile::isUserShown()) r.performSegue(rawValue(BHSegue::AchivementsSegue));
  });
  addItem(evacuationPlan, L::back, segue(BHSegue::OpenEvacuationPlanSegue));
  addItem(medCabinetView, L::back, named("medCabinet"));
  addItem(bongView, L::back, tutorial(BHTutorialEvent::Kind::BongTap));
  addItem(vaporizerView, L::back, tutorial(BHTutorialEvent::Kind::VapeTap));
  addItem(weedOfFortuneImageView, L::back, segue(BHSegue::WeedOfFortuneSegue));
  addItem(fourTwentyCakeImageView, L::middle, named("fourTwentyCake"));
  addItem(guestAlarmView, L::back, named("guestAlarm"));
  addItem(basketballGameImageView, L::front, named("basketballGame"));
  addItem(
      goldGrinderView, L::back, [](BHWeedRoomViewController& r) { r.handleDeviceTap(*r.deviceView); }, deviceView);
  addItem(basketballBackboardView, L::back, named("backboard"));
  addItem(skatersView, L::back, named("skaters"));
  std::vector<std::shared_ptr<plat::View>> racks;
  for (const auto& container : racksContainers) {
    for (const auto& sub : container->subviews())
      if (std::dynamic_pointer_cast<BHRackView>(sub)) {
        racks.push_back(container);
        break;
      }
  }
  addItems(racks, L::back, &BHWeedRoomViewController::rackTapped);
  addItems(rackAdsButtons, L::middle, &BHWeedRoomViewController::rackAdTapped);
  addItems(closeRackAdsButtons, L::front, &BHWeedRoomViewController::closeRackAdTapped);
  addItems(speakerViews, L::back, &BHWeedRoomViewController::speakerTapped);
  addItem(chameleonView, L::front, named("chameleon"));
  addItem(backpackImageView, L::middle, segue(BHSegue::OpenInventorySegue));
  addItem(basementdoorView, L::middle, segue(BHSegue::BasementLockViewSegue));
  addItem(safeView, L::back, named("safe"));
  addItem(shotgunView, L::back, named("shotgun"));
  addItem(licenceView, L::back, named("licence"));
  addItem(phoneView, L::back, named("phone"));
  if (blackboardView && blackboardTaskListView)
    addItem(blackboardTaskListView, L::back, segue(BHSegue::OpenBlackboardSegue));
  addItem(stickersView, L::front, segue(BHSegue::AchivementsSegue, true));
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
  backboardScrolled(fraction);
  const auto& visibility = BHTutorialManager::shared().visibility;
  if (leftLampView) leftLampView->setHidden(!visibility.lamp);
  if (evacuationPlan) evacuationPlan->setHidden(!visibility.map);
}
