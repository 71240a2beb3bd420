// The weed room's gold grinder: the taps by device state, the recipe strip, the ingredients' flights into the
// device, its redraw and its hint hand.
#include <algorithm>

#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "common/Helpers.h"
#include "devices/BHEdiblesManager.h"
#include "hud/BHDashboardViewController.h"
#include "platform/core/Dispatch.h"
#include "platform/draw/Image.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHEdiblesContainer.h"
#include "rooms_home/BHDevicesLocationViewController.h"
#include "rooms_home/BHWeedRoomViewController.h"
#include "rooms_outer/BHDeviceTutorialStep.h"
#include "rooms_outer/BHRoomGains.h"
#include "tutorial/BHTutorialEvents.h"

namespace {

using D = DeviceType;
using G = BHIngredient;
using E = BHTutorialEvent::Kind;

constexpr int64_t kCollectXp = 10;
constexpr int64_t kCollectHigh = -5;

void weedRoomDevicesTapHaptic() { BHHapticManager::shared().playHaptic("tap_pattern"); }

std::shared_ptr<BHDevice> goldGrinder() { return BHProfile::current()->deviceOfType(D::goldgrinder); }

// The recipe less what the device already holds, one listed element per added one.
std::vector<BHRecipeElement> weedRoomMissingElements(const BHDevice& device) {
  std::vector<BHRecipeElement> missing = recipe(device.type, product(device.type));
  for (const auto& added : device.addedRecipeElements) {
    auto it = std::find(missing.begin(), missing.end(), added);
    if (it != missing.end()) missing.erase(it);
  }
  return missing;
}

}  // namespace

double BHWeedRoomViewController::flightDuration(const BHRecipeElement& element) {
  switch (element.ingredient) {
    case G::weed: return static_cast<double>(element.count - 5) / 300 + 0.5;
    case G::bluntwrap: return 0.7;
    default: return 1.0;
  }
}

void BHWeedRoomViewController::handleDeviceTap(plat::View& tapped) {
  plat::View* around = tapped.superview();
  if (!around) return;
  auto device = goldGrinder();
  if (!device) return;
  weedRoomDevicesTapHaptic();
  sendTutorialEvent(E::GoldGrinderTap);
  auto& manager = BHEdiblesManager::shared();
  switch (device->state) {
    case DeviceState::empty:
    case DeviceState::filled:
      if (deviceView) {
        showRecipePicker(*deviceView, weedRoomMissingElements(*device),
                         plat::weakly(self(), [](BHWeedRoomViewController& room, const BHRecipeElement& element) {
                           room.putIngredientInDevice(element);
                         }));
      }
      break;
    case DeviceState::full:
      BHSoundManager::shared().play(BHSound::OpenPlan);
      manager.startProduction(*device);
      refreshDeviceHand();
      break;
    case DeviceState::action:
      BHSoundManager::shared().play(BHSound::OpenPlan);
      weedRoomDevicesTapHaptic();
      device->taps = std::min<int64_t>(device->taps + 1, tapsToProduce(device->type));
      manager.updateDeviceStates();
      break;
    case DeviceState::ready: {
      // Without the high only the alert; the friend's copy still hears the state below.
      if (BHProfile::user()->high() < 1) {
        showNoHighAlert();
        break;
      }
      const BHEdible edible = product(device->type);
      sendTutorialEvent(E::GoldGrinderHarvest);
      BHProfile::user()->completeTutorialTask(BHTutorialTaskType::GoldGrinderHarvest);
      BHSoundManager::shared().play(BHSound::HarvestGrinder);
      if (auto dashboard = std::dynamic_pointer_cast<BHDashboardViewController>(delegate.lock())) {
        const int64_t units = amount(edible);
        dashboard->flyItems(plat::Image::named("icon_" + std::string(key(edible))), *around, units, units,
                            static_cast<uint8_t>(edible), 1,
                            {plat::Point{0.2, 0.3}, plat::Point{0.8, 0.3}, plat::Point{0, 0.9}, plat::Point{1, 0.9}});
      }
      gainForPlayer(kCollectXp, kCollectHigh, true);
      manager.harvestDevice(*device);
      refreshDeviceHand();
      break;
    }
  }
  BHEdiblesManager::tellVisitedFriend(*device);
}

void BHWeedRoomViewController::showRecipePicker(BHDeviceView& device, const std::vector<BHRecipeElement>& elements,
                                                BHRecipePicker::IngredientAction action) {
  deviceHand->setHidden(true);
  recipePicker->showRecipe(view(), device, {0, 0}, elements, std::move(action));
}

void BHWeedRoomViewController::sendGoldGrinderTutorialEvent(DeviceType type, BHIngredient ingredient) {
  if (type != D::goldgrinder) return;
  if (ingredient == G::goldenpaper) sendTutorialEvent(E::GoldGrinderGoldenPaperAdded);
  if (ingredient == G::weed) sendTutorialEvent(E::GoldGrinderWeedAdded);
}

void BHWeedRoomViewController::putIngredientInDevice(const BHRecipeElement& element) {
  // The gold grinder rolls blunts: a step needs 1 high.
  constexpr int64_t kHigh = 1;
  if (BHProfile::user()->high() < kHigh) {
    showNoHighAlert();
    return;
  }
  auto device = goldGrinder();
  if (!device) return;
  BHRecipePicker::spendIngredient(element.ingredient, element.count, kHigh);
  // Told as its way in starts: by the time a flight lands the player may have left the friend's farm.
  BHEdiblesManager::tellVisitedFriendIngredient(element, device->type);
  // What was paid for goes in even when the room has gone; the rest follows the room.
  auto landed = [weak = std::weak_ptr<BHWeedRoomViewController>(self()), device, element] {
    BHEdiblesManager::shared().addIngredient(element.ingredient, element.count, *device);
    auto room = weak.lock();
    if (!room) return;
    sendGoldGrinderTutorialEvent(device->type, element.ingredient);
    room->refreshDeviceHand();
  };
  if (goesInWithoutDrop(element.ingredient)) {
    landed();
    if (device->state == DeviceState::filled && deviceView) {
      runAfterDelay(plat::weakly(self(),
                                 [](BHWeedRoomViewController& room) {
                                   if (room.deviceView) room.handleDeviceTap(*room.deviceView->button);
                                 }),
                    0.2);
    }
    return;
  }
  if (element.ingredient == G::weed) BHSoundManager::shared().play(BHSound::Ferts);
  if (element.ingredient == G::goldenpaper) BHSoundManager::shared().play(BHSound::OpenPlan);
  flyIngredient(element.ingredient, flightDuration(element), [landed, device, weak = std::weak_ptr(self())] {
    landed();
    auto room = weak.lock();
    if (room && room->deviceView && device->state == DeviceState::filled)
      room->handleDeviceTap(*room->deviceView->button);
  });
}

void BHWeedRoomViewController::flyIngredient(BHIngredient ingredient, double delay, std::function<void()> completion) {
  if (!deviceView || !deviceView->superview()) {
    if (completion) completion();
    return;
  }
  deviceView->setUserInteractionEnabled(false);
  auto flight = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, ingredientAnimationSize()});
  std::vector<plat::ImagePtr> frames;
  for (const auto& name : imageNames(ingredient))
    frames.push_back(plat::Image::namedOrPlaceholder(name, ingredientAnimationSize()));
  flight->setAnimationImages(frames);
  if (!frames.empty()) flight->setImage(frames.front());
  flight->setContentMode(plat::ContentMode::AspectFit);
  flight->setAnimationDuration(ingredient == G::goldenpaper ? 0.85 : 0.4);
  flight->setAccessibilityId("weedRoom.flight");
  const plat::Point c = deviceView->center();
  const plat::Size size = deviceView->frame().size;
  const double w = size.width, h = size.height;
  plat::Point at{c.x, c.y - h / 2};
  if (ingredient == G::weed) at = {c.x + w / 10, c.y - h / 2.5};
  if (ingredient == G::goldenpaper) at = {c.x, c.y - h};
  flight->setCenter(at);
  flight->startAnimating();
  deviceView->superview()->addSubview(flight);
  std::weak_ptr<BHDeviceView> weakDevice = deviceView;
  std::weak_ptr<plat::ImageView> weakFlight = flight;
  // The landing holds the device, not the room: the completion decides what needs the room.
  runAfterDelay(
      [weakDevice, weakFlight, completion = std::move(completion)] {
        if (auto shown = weakDevice.lock()) shown->setUserInteractionEnabled(true);
        if (auto shown = weakFlight.lock()) shown->removeFromSuperview();
        if (completion) completion();
      },
      delay);
}

void BHWeedRoomViewController::updateDeviceView() {
  if (!deviceView) return;
  auto device = goldGrinder();
  deviceView->setHidden(!device);
  if (device) BHDevicesLocationViewController::drawDevice(*deviceView, *device);
}

void BHWeedRoomViewController::devicesUpdated() {
  updateDeviceView();
  if (!medCabinetView) return;
  const auto& edibles = BHProfile::current()->ediblesContainer->edibles;
  for (BHEdible edible : {BHEdible::blunt, BHEdible::rosin, BHEdible::spacecake, BHEdible::wax, BHEdible::tincture,
                          BHEdible::chocolate, BHEdible::crystal, BHEdible::goldblunt}) {
    auto it = edibles.find(edible);
    medCabinetView->update(it == edibles.end() ? 0 : it->second, edible);
  }
}

void BHWeedRoomViewController::refreshDeviceHand() {
  deviceHand->setHidden(true);
  if (!BHProfile::user()->items().contains(BHItem::GoldGrinder)) return;
  auto own = BHProfile::user()->deviceOfType(D::goldgrinder);
  if (!own) return;
  using T = BHTutorialTaskType;
  const bool over = deviceTutorialStep(*own,
                                       {T::GoldGrinderBought, T::TapGoldGrinderAddGoldenPaper, T::TapGoldGrinderAddWeed,
                                        T::TapGoldGrinderToRollBlunt, T::GoldGrinderHarvest},
                                       {E::GoldGrinderBought, E::GoldGrinderTap, E::GoldGrinderGoldenPaperAdded,
                                        E::GoldGrinderWeedAdded, E::GoldGrinderBluntRolled, E::GoldGrinderHarvest});
  if (over || !BHProfile::isUserShown() || !deviceView || !goldGrinderView) return;
  auto device = goldGrinder();
  if (!device || device->isProducing) return;
  const plat::Point c = deviceView->center();
  const plat::Size size = deviceView->frame().size;
  deviceHand->show(*goldGrinderView, c.x - 0.3 * size.width, c.y - 0.2 * size.height);
  deviceHand->animateTap();
  deviceHand->setHidden(false);
}
