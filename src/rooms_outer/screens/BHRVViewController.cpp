#include "rooms_outer/BHRVViewController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/ViewHelpers.h"
#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "clients/BHRVClientsManager.h"
#include "common/Helpers.h"
#include "devices/BHDeviceProductionProgressView.h"
#include "devices/BHEdiblesManager.h"
#include "hud/BHDashboardViewController.h"
#include "liveops/BHAdsManager.h"
#include "plants/BHPlantsViewController.h"
#include "platform/core/Dispatch.h"
#include "platform/draw/Image.h"
#include "platform/view/Screen.h"
#include "platform/view/ViewAnimation.h"
#include "profile/BHApplicationState.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHHighContainer.h"
#include "profile/containers/BHTasksContainer.h"
#include "progression/BHSingleLevelAchievement.h"
#include "rooms_outer/BHDeviceTutorialStep.h"
#include "tutorial/BHTutorialEvents.h"
#include "tutorial/BHTutorialManager.h"

namespace {

using D = DeviceType;
using E = BHTutorialEvent::Kind;
using T = BHTutorialTaskType;

constexpr std::array<DeviceType, 7> kRvDevices{D::grinder,   D::press,      D::oven,        D::waxkit,
                                               D::distiller, D::chocolator, D::crystallizer};

// The devices' lessons in the order the hint hand walks them.
struct Lesson {
  BHItem item;
  DeviceType type;
  std::vector<T> tasks;
  std::vector<E> events;
};
const std::vector<Lesson>& lessons() {
  static const std::vector<Lesson> table{
      {BHItem::Grinder,
       D::grinder,
       {T::GrinderBought, T::TapGrinderAddBluntWrap, T::TapGrinderAddWeed, T::TapGrinderToRollBlunt, T::GrinderHarvest},
       {E::GrinderBought, E::GrinderTap, E::GrinderBluntwrapAdded, E::GrinderWeedAdded, E::GrinderBluntRolled,
        E::GrinderHarvest}},
      {BHItem::Press,
       D::press,
       {T::PressBought, T::PressAddParchment, T::PressAddWeed, T::PressFoldParchment, T::PressStartProduction,
        T::PressHarvest},
       {E::PressBought, E::PressTap, E::PressParchmentAdded, E::PressWeedAdded, E::PressParchmentFolded,
        E::PressProductionFinished}},
      {BHItem::Oven,
       D::oven,
       {T::OvenBought, T::OvenPutBakingForm, T::OvenAddBakingMix, T::OvenAddAlienWeed, T::OvenStartProduction,
        T::OvenHarvest},
       {E::OvenBought, E::OvenTap, E::OvenBakingFormPut, E::OvenBakingMixAdded, E::OvenAlienWeedAdded,
        E::OvenProductionFinished}},
      {BHItem::WaxKit,
       D::waxkit,
       {T::WaxKitBought, T::WaxKitAddGas, T::WaxKitAddAlienWeed, T::WaxKitAddWeed, T::WaxKitStartProduction,
        T::WaxKitCompleteProduction, T::WaxKitHarvest},
       {E::WaxKitBought, E::WaxKitTap, E::WaxKitGasAdded, E::WaxKitWeedAdded, E::WaxKitAlienWeedAdded,
        E::WaxKitProductionTimeFinished, E::WaxKitProductionFinished, E::WaxkitHarvest}},
      {BHItem::Distillery,
       D::distiller,
       {T::TinctureBought, T::TinctureAddWater, T::TinctureAddWeed, T::TinctureStartProduction, T::TinctureHarvest},
       {E::TinctureBought, E::TinctureTap, E::TinctureWaterAdded, E::TinctureWeedAdded, E::TinctureProductionFinished}},
      {BHItem::Chocolator,
       D::chocolator,
       {T::ChocoBought, T::ChocoAddMilk, T::ChocoAddCocoa, T::ChocoAddWeed, T::ChocoAddAlienWeed,
        T::ChocoStartProduction, T::ChocoHarvest},
       {E::ChocoBought, E::ChocoTap, E::ChocoCocoaAdded, E::ChocoMilkAdded, E::ChocoWeedAdded, E::ChocoAlienWeedAdded,
        E::ChocoProductionFinished}},
  };
  return table;
}

void rvTutorialEvent(E event) { sendTutorialEvent(event); }

std::shared_ptr<plat::ImageView> rvImageView(const std::string& name, const plat::Rect& frame, const std::string& id) {
  auto view = std::make_shared<plat::ImageView>(frame);
  view->setImage(plat::Image::namedOrPlaceholder(name, frame.size));
  view->setContentMode(plat::ContentMode::AspectFit);
  view->setAccessibilityId(id);
  return view;
}

std::shared_ptr<BHOutlineLabel> rvLabel(const plat::Rect& frame, double size, const std::string& id) {
  auto text = std::make_shared<BHOutlineLabel>(frame);
  text->setFont(font(BHFont::DinProBlack, std::round(size * BHUIConfig::widthScale())));
  text->setTextColor(plat::Color::white());
  text->setAlignment(plat::TextAlignment::Center);
  text->setAccessibilityId(id);
  text->setUserInteractionEnabled(false);
  return text;
}

}  // namespace

// ---- layout ------------------------------------------------------------------------------------------------

void BHRVViewController::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  const double height = bounds.size.height;
  const double width = std::ceil(height * 1.75);
  auto root = std::make_shared<plat::RootView<plat::View>>(bounds);
  root->setAccessibilityId("rv");
  auto layer = std::make_shared<plat::ScrollView>(bounds);
  auto wall = rvImageView("rv_background", {{0, 0}, {width * 0.8, height}}, "rv.wall");
  wall->setContentMode(plat::ContentMode::ScaleToFill);
  layer->addSubview(wall);
  root->addSubview(layer);
  backgroundScrollViews = {layer};
  backgroundViews = {wall};

  auto scroll = std::make_shared<BHIgnoringButtonsScrollView>(bounds);
  scroll->setAccessibilityId("rv.room");
  scroll->setContentSize({width, height});
  scroll->setShowsIndicators(false);
  root->addSubview(scroll);
  topScrollView = scroll;

  auto room = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, height}});
  room->setAccessibilityId("rv.items");
  scroll->addSubview(room);
  itemsView = room;

  spaVoucherImageView =
      rvImageView("spa_voucher", {{width * 0.52, height * 0.16}, {height * 0.09, height * 0.12}}, "rv.spaVoucher");
  room->addSubview(spaVoucherImageView);
  doorButton =
      std::make_shared<plat::Button>(plat::Rect{{width - height * 0.5, height * 0.3}, {height * 0.24, height * 0.45}});
  doorButton->setImage(plat::Image::namedOrPlaceholder("rv_door", doorButton->bounds().size));
  doorButton->setAccessibilityId("rv.door");
  room->addSubview(doorButton);
  buildClient(*room);

  buildDevices(*room, height);
  buildFan(*room, height);
  setView(root);
}

void BHRVViewController::buildDevices(plat::View& room, double height) {
  const double side = std::floor(height * 0.2);
  const double floor = height * 0.78;
  for (size_t i = 0; i < kRvDevices.size(); ++i) {
    const DeviceType type = kRvDevices[i];
    const double x = height * 0.06 + static_cast<double>(i) * side * 1.12;
    auto device = std::make_shared<BHDeviceView>(plat::Rect{{x, floor - side}, {side, side}});
    device->setTag(rawValue(type));
    device->setAccessibilityId("rv.device." + std::string(key(type)));
    device->addProgressView();
    room.addSubview(device);
    deviceViews.push_back(device);
    if (type == D::crystallizer) continue;
    auto hand = rvImageView("tutorial_hand", {{x + side * 0.45, floor - side * 1.25}, {side * 0.4, side * 0.4}},
                            "rv.hand." + std::string(key(type)));
    hand->setTag(rawValue(type));
    hand->setHidden(true);
    hand->setUserInteractionEnabled(false);
    hintHand.push_back(hand);
  }
  for (const auto& hand : hintHand) room.addSubview(hand);
}

void BHRVViewController::buildFan(plat::View& room, double height) {
  const double side = std::floor(height * 0.16);
  const plat::Rect frame{{room.bounds().size.width * 0.4, height * 0.06}, {side, side}};
  fanView = std::make_shared<plat::View>(frame);
  fanView->setAccessibilityId("rv.fan");
  borderFanView = rvImageView("fan_border", fanView->bounds(), "rv.fan.border");
  screwImageView = rvImageView("fan_0_1", fanView->bounds(), "rv.fan.screw");
  fanView->addSubview(borderFanView);
  fanView->addSubview(screwImageView);
  room.addSubview(fanView);
  const double labelWidth = side * 1.6;
  fanHighLabel = rvLabel({{frame.center().x - labelWidth / 2, frame.maxY() + 2}, {labelWidth, 18}}, 12, "rv.fan.high");
  fanXPLabel = rvLabel({{frame.center().x - labelWidth / 2, frame.maxY() + 20}, {labelWidth, 18}}, 12, "rv.fan.xp");
  fanTimeView = std::make_shared<plat::View>(plat::Rect{{frame.center().x - 34, frame.maxY() + 2}, {68, 24}});
  fanTimeView->setBackgroundColor(plat::Color::rgb255(40, 40, 40));
  fanTimeView->layer().setCornerRadius(8);
  fanTimeView->setUserInteractionEnabled(false);
  fanTimeLabel = rvLabel(fanTimeView->bounds(), 12, "rv.fan.time");
  fanTimeView->addSubview(fanTimeLabel);
  for (const plat::ViewPtr& view : std::vector<plat::ViewPtr>{fanHighLabel, fanXPLabel, fanTimeView})
    room.addSubview(view);
}

// ---- life cycle -----------------------------------------------------------------------------------------------

void BHRVViewController::viewDidLoad() {
  BHDevicesLocationViewController::viewDidLoad();
  auto self = std::static_pointer_cast<BHRVViewController>(shared_from_this());
  if (BHProfile::isUserShown()) BHProfile::user()->achieve(BHSingleLevelAchievement::OpenRV);
  if (auto scroll = topScrollView.lock()) {
    scroll->delegate = std::static_pointer_cast<plat::ScrollViewDelegate>(self);
    scroll->setCanCancelContentTouches(true);
    scroll->setPagingEnabled(false);
  }
  BHProfile::itemsSubject()
      .publisher()
      .receiveOnMain()
      .sink(plat::weakly(self, [](BHRVViewController& rv, bool) { rv.updateFan(); }))
      .storeIn(cancellables);
  tapRecognizer_ = std::make_shared<plat::TapGesture>();
  tapRecognizer_->setCancelsTouchesInView(false);
  tapRecognizer_->addAction(plat::weakly(self, [](BHRVViewController& rv, plat::GestureRecognizer& tap) {
    rv.handleTap(tap.location(rv.itemsView.get()));
  }));
  view().addGestureRecognizer(tapRecognizer_);
  BHProfile::profileSubject()
      .publisher()
      .receiveOnMain()
      .sink(plat::weakly(self, [](BHRVViewController& rv, const std::shared_ptr<BHProfile>&) { rv.updateFanLabels(); }))
      .storeIn(cancellables);
  updateFanLabels();
  BHRVClientsManager::shared()
      .rvClientsQueueSubject.publisher()
      .receiveOnMain()
      .sink(plat::weakly(self,
                         [](BHRVViewController& rv, const BHClientsQueueMessage& message) {
                           rv.handleClientsQueue(clientsQueue(message));
                         }))
      .storeIn(cancellables);
  BHRVClientsManager::shared().update(false);
  hideClient();
  adObserver_ = BHAdsManager::adPresentedSubject().publisher().sink(
      plat::weakly(self, [](BHRVViewController& rv, const BHNotificationAdPresented&) { rv.updateFan(); }));
  applicationStateSubject()
      .publisher()
      .receiveOnMain()
      .sink(plat::weakly(self,
                         [](BHRVViewController& rv, int64_t state) {
                           if (state != 0) return;
                           rv.updateFan();
                           rv.updateDeviceViews();
                           // Animations stopped while in the background can leave a progress picture turned or scaled.
                           for (const auto& view : rv.deviceViews) {
                             auto progress = view ? view->deviceProgressView.lock() : nullptr;
                             if (!progress) continue;
                             if (progress->imageView)
                               progress->imageView->setTransform(plat::AffineTransform::identity());
                             progress->setNeedsLayout();
                           }
                         }))
      .storeIn(cancellables);
  BHTutorialManager::shared().dropActiveTask();
  scrollToCenter();
  doorButton->addAction(this, "exitAction", plat::ControlEvent::TouchUpInside,
                        plat::weakly(self, [](BHRVViewController& rv, plat::Control&) { rv.exitAction(); }));
  // The figure is a button in front of the client's touch area: it takes the tap itself, which the room's tap
  // would otherwise never see over a control.
  clientButton->addAction(this, "tapClient", plat::ControlEvent::TouchUpInside,
                          plat::weakly(self, [](BHRVViewController& rv, plat::Control&) { rv.tapClient(); }));
}

BHRVViewController::~BHRVViewController() { BHTutorialManager::shared().dropActiveTask(); }

void BHRVViewController::viewWillAppear(bool animated) {
  BHDevicesLocationViewController::viewWillAppear(animated);
  BHEdiblesManager::shared().updateDeviceStates();
  // A friend's products are not the player's to sell: the strip shows only at home.
  if (auto dashboard = std::dynamic_pointer_cast<BHDashboardViewController>(delegate.lock())) {
    if (dashboard->ediblesScrollView) dashboard->ediblesScrollView->setHidden(!BHProfile::isUserShown());
    dashboard->updateForRoom();
  }
}

void BHRVViewController::viewDidAppear(bool animated) {
  BHDevicesLocationViewController::viewDidAppear(animated);
  updateFan();
  updateHintHands();
}

void BHRVViewController::viewWillDisappear(bool animated) {
  BHDevicesLocationViewController::viewWillDisappear(animated);
  BHPlantScreensState::shared().centerSecondPlantOnNextLayout = true;
  // A tip of the room goes with it; a lesson's bubble stays.
  BHTutorialManager::shared().closeTip();
}

void BHRVViewController::viewDidDisappear(bool animated) {
  BHDevicesLocationViewController::viewDidDisappear(animated);
  closePicker();
  if (auto dashboard = std::dynamic_pointer_cast<BHDashboardViewController>(delegate.lock())) {
    dashboard->hideEdiblesStrip();
    dashboard->updateForRoom();
  }
}

plat::Point BHRVViewController::recipePickerOffset(DeviceType type) {
  const double s = uiFactors.widthScale, t = uiFactors.heightScale;
  switch (type) {
    case D::grinder: return {0, -std::floor(10 * t)};
    case D::press: return {std::floor(15 * s), -std::floor(5 * t)};
    case D::oven: return {std::floor(15 * s), -std::floor(10 * t)};
    case D::crystallizer: return {std::floor(5 * s), std::floor(150 * t)};
    default: return {0, 0};
  }
}

// ---- the fan -------------------------------------------------------------------------------------------------

bool BHRVViewController::isFanReady() {
  auto profile = BHProfile::current();
  return profile->items().count(BHItem::Fan) &&
         profile->highContainer->fanHighDate.sinceEpoch + kFanCooldown <= plat::now().sinceEpoch;
}

void BHRVViewController::updateFan() {
  auto profile = BHProfile::current();
  const double now = plat::now().sinceEpoch;
  fanView->setHidden(!profile->items().count(BHItem::Fan));
  const bool ready = isFanReady();
  borderFanView->layer().removeAllAnimations();
  borderFanView->setHidden(!ready);
  fanView->setUserInteractionEnabled(ready);
  fanTimeView->setHidden(ready || fanView->isHidden());
  fanHighLabel->setHidden(!ready);
  fanXPLabel->setHidden(!ready);
  spaVoucherImageView->setHidden(!profile->items().count(BHItem::SpaVoucher));
  if (ready) {
    borderFanView->setAlpha(0);
    plat::anim::animate({.duration = 1.0, .repeat = true, .autoreverse = true, .allowUserInteraction = true},
                        [this] { borderFanView->setAlpha(1); });
  } else {
    const double used = std::min(profile->highContainer->fanHighDate.sinceEpoch, now);
    const double left = used + kFanCooldown - now;
    fanTimeLabel->setText(durationText(std::ceil(left / 10) * 10));
  }
  updateScrew(ready);
  updateDeviceViews();
}

void BHRVViewController::updateScrew(bool ready) {
  stopRotating(*screwImageView);
  screwImageView->setImage(
      plat::Image::namedOrPlaceholder(ready ? "fan_0_1" : "fan_0_2", screwImageView->bounds().size));
  // Cooling down, the blades spin fast.
  startRotating(*screwImageView, true, ready ? 1.0 : 0.25);
}

void BHRVViewController::updateFanLabels() {
  fanHighLabel->setText(BHProfile::highOnClientItemText(kFanAmount));
  fanXPLabel->setText(BHProfile::vipHighOnClientItemText(kFanAmount));
}

void BHRVViewController::handleTap(plat::Point point) {
  if (fanView->layer().presentation().frame().contains(point) && isFanReady()) {
    BHSoundManager::shared().play(BHSound::Fan);
    BHProfile::current()->getHighFromFan();
  }
  if (clientTapView->frame().contains(point)) tapClient();
}

void BHRVViewController::tapClient() {
  if (!clientButton->userInteractionEnabled()) return;
  clientButton->setHighlighted(true);
  std::weak_ptr<BHRVViewController> weak = std::static_pointer_cast<BHRVViewController>(shared_from_this());
  runAfterDelay(
      [weak] {
        if (auto rv = weak.lock()) rv->serveClient();
      },
      0.1);
}

// ---- hint hands ------------------------------------------------------------------------------------------------

void BHRVViewController::updateHintHands() {
  for (const auto& hand : hintHand) hand->setHidden(true);
  auto player = BHProfile::user();
  if (!player->tasksContainer->completedTutorialTasks.count(T::RVOpen) && !player->items().count(BHItem::Grinder)) {
    rvTutorialEvent(E::RVOpen);
    return;
  }
  for (const Lesson& lesson : lessons()) {
    if (!player->items().count(lesson.item)) continue;
    auto device = player->deviceOfType(lesson.type);
    if (!device) continue;
    if (!deviceTutorialStep(*device, lesson.tasks, lesson.events)) {
      showHintHand(lesson.type);
      return;
    }
  }
}

void BHRVViewController::showHintHand(DeviceType type) {
  for (const auto& hand : hintHand) hand->setHidden(true);
  auto device = BHProfile::current()->deviceOfType(type);
  if (!device || !BHProfile::isUserShown() || device->isProducing) return;
  auto it =
      std::find_if(hintHand.begin(), hintHand.end(), [&](const auto& hand) { return hand->tag() == rawValue(type); });
  if (it == hintHand.end()) return;
  auto& hand = **it;
  hand.setHidden(false);
  hand.setTransform(plat::AffineTransform::identity());
  plat::anim::animate({.duration = 0.5, .repeat = true, .autoreverse = true},
                      [&hand] { hand.setTransform(plat::AffineTransform::translation(-4, -4)); });
}

void BHRVViewController::exitAction() {
  BHHapticManager::shared().playHaptic("tap_pattern");
  BHSoundManager::shared().play(BHSound::DoorOpen);
  BHProfile::current()->setCurrentRoom(BHRoom::Backyard, false, std::nullopt);
  doorButton->setHidden(true);
}
