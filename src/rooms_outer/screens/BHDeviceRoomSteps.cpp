#include "rooms_outer/BHDeviceRoomSteps.h"

#include <algorithm>

#include "audio/BHHapticManager.h"
#include "devices/BHEdiblesManager.h"
#include "devices/BHRecipePicker.h"
#include "hud/BHDashboardViewController.h"
#include "hud/BHLocationDelegate.h"
#include "platform/draw/Image.h"
#include "profile/BHProfile.h"
#include "rooms_home/BHDevicesLocationViewController.h"

namespace {

bool isBlunt(BHEdible edible) {
  return edible == BHEdible::blunt || edible == BHEdible::alienblunt || edible == BHEdible::goldblunt;
}

}  // namespace

BHDeviceRoomQueue clientsQueue(const BHClientsQueueMessage& message) {
  BHDeviceRoomQueue queue;
  for (const auto& [kind, doors] : message) {
    auto& clients = queue[kind];
    for (const auto& [door, raw] : doors)
      if (auto client = fromRaw<BHClient>(raw)) clients[door] = *client;
  }
  return queue;
}

std::vector<BHRecipeElement> missingElements(const BHDevice& device) {
  std::vector<BHRecipeElement> missing = recipe(device.type, product(device.type));
  std::erase_if(missing, [&](const BHRecipeElement& element) {
    return std::any_of(device.addedRecipeElements.begin(), device.addedRecipeElements.end(),
                       [&](const BHRecipeElement& added) { return added.ingredient == element.ingredient; });
  });
  return missing;
}

double ingredientDropDuration(const BHRecipeElement& element) {
  switch (element.ingredient) {
    case BHIngredient::weed:
    case BHIngredient::alienweed: return static_cast<double>(element.count - 5) / 300 + 0.5;
    case BHIngredient::bluntwrap:
    case BHIngredient::parchment: return 0.7;
    default: return 1.0;
  }
}

void deviceTapHaptic() { BHHapticManager::shared().playHaptic("tap_pattern"); }

void tapToProduce(BHDevice& device) {
  deviceTapHaptic();
  const int64_t needed = tapsToProduce(device.type);
  device.taps = needed > 0 ? std::min<int64_t>(device.taps + 1, needed) : 0;
  BHEdiblesManager::shared().updateDeviceStates();
}

std::shared_ptr<BHDevice> payForIngredient(BHDevicesLocationViewController& room, const BHRecipeElement& element,
                                           DeviceType type) {
  // A grinder's ingredient needs, and costs, less high than any other device's.
  const bool grinder =
      type == DeviceType::grinder || type == DeviceType::aliengrinder || type == DeviceType::goldgrinder;
  const int64_t high = grinder ? 1 : 4;
  if (BHProfile::user()->high() < high) {
    room.showNoHighAlert();
    return nullptr;
  }
  auto device = BHProfile::current()->deviceOfType(type);
  if (!device || !room.deviceView(type)) return nullptr;
  BHRecipePicker::spendIngredient(element.ingredient, element.count, high);
  return device;
}

int64_t harvestHighNeeded(BHEdible edible) { return isBlunt(edible) ? 1 : 4; }

int64_t harvestHighCost(BHEdible edible) { return isBlunt(edible) || edible == BHEdible::bubblehash ? -5 : -20; }

void flyHarvest(const std::weak_ptr<BHLocationDelegate>& delegate, plat::View& from, BHEdible edible) {
  auto dashboard = std::dynamic_pointer_cast<BHDashboardViewController>(delegate.lock());
  if (!dashboard) return;
  const int64_t units = amount(edible);
  dashboard->flyItems(plat::Image::named("icon_" + std::string(key(edible))), from, units, units,
                      static_cast<uint8_t>(edible), 1,
                      {plat::Point{0.2, 0.3}, plat::Point{0.8, 0.3}, plat::Point{0, 0.9}, plat::Point{1, 0.9}});
}
