#include "backend/BHSerializer.h"

#include <utility>
#include <vector>

#include "catalogue/BHEdible.h"
#include "platform/core/Date.h"
#include "platform/core/Log.h"

namespace {

using T = DeviceType;
using G = BHIngredient;
using S = DeviceState;

// One flag of a filled code: set when the code shares a bit with `mask`.
struct IngredientFlag {
  int64_t mask;
  BHIngredient ingredient;
};

// The flags by which a filled code names the ingredients in a device. The readers of the filled codes test some
// ingredients against two bits, as the writer wrote them (3 for a first ingredient, 6 for the shaker's water).
std::vector<IngredientFlag> filledFlags(DeviceType type) {
  switch (type) {
    case T::grinder:
    case T::aliengrinder: return {{1, G::bluntwrap}, {2, G::weed}};
    case T::press: return {{1, G::parchment}, {2, G::weed}};
    case T::waxkit: return {{1, G::gas}, {2, G::weed}, {4, G::alienweed}};
    case T::distiller: return {{1, G::weed}, {2, G::water}};
    case T::chocolator: return {{1, G::cocoapowder}, {2, G::milk}, {4, G::weed}, {8, G::alienweed}};
    case T::crystallizer:
    case T::spacecrystallizer:
      return {{1, G::weed}, {2, G::alienweed}, {4, G::water}, {8, G::gas}, {32, G::alienfertilizer}};
    case T::vacuumizer: return {{3, G::spacecake}, {4, G::water}};
    case T::jellofreezer: return {{3, G::water}, {4, G::tincture}};
    case T::crusher: return {{3, G::wax}, {4, G::crystal}};
    case T::shaker: return {{3, G::crystal}, {4, G::chocolate}, {6, G::water}};
    case T::goldgrinder: return {{1, G::goldenpaper}, {2, G::weed}};
    case T::bubblehash: return {{1, G::water}, {2, G::ice}};
    case T::icemaker: return {{1, G::water}};
    case T::hash: return {{1, G::weed}};
    case T::oven:  // a choice, not flags: see filledCode
    case T::bubblehashpot:
    case T::hashpress: return {};
  }
  return {};
}

int64_t filledCode(const BHDevice& device) {
  if (device.type == T::oven) {
    if (device.contains(G::bakingmix)) return 4;
    return device.contains(G::alienweed) ? 3 : 0;
  }
  // The flags OR together, each over the ones before it: a shaker holding only water writes 6.
  int64_t code = 0;
  for (const auto& [mask, ingredient] : filledFlags(device.type)) {
    if (device.contains(ingredient)) code |= mask;
  }
  return code;
}

void addFilledIngredients(BHDevice& device, int64_t code) {
  switch (device.type) {
    case T::oven:
      if (code == 4) BHSerializer::addIngredientElements(device, G::bakingmix);
      if (code == 3) BHSerializer::addIngredientElements(device, G::alienweed);
      return;
    case T::icemaker: plat::logDebug("make empty icemaker"); return;
    default:
      for (const auto& [mask, ingredient] : filledFlags(device.type)) {
        if (code & mask) BHSerializer::addIngredientElements(device, ingredient);
      }
  }
}

bool countsTapsAfterTime(DeviceType type) {
  return type == T::waxkit || type == T::crystallizer || type == T::spacecrystallizer;
}
bool countsTaps(DeviceType type) { return type == T::grinder || type == T::aliengrinder || type == T::goldgrinder; }
bool countsSwipes(DeviceType type) { return type == T::bubblehashpot || type == T::hash; }

plat::Date dateOf(std::optional<double> seconds) { return plat::Date{seconds.value_or(0)}; }

}  // namespace

BHSerializer::BaseCodes BHSerializer::deviceBaseCode(DeviceType type) {
  switch (type) {
    case T::grinder:
    case T::aliengrinder:
    case T::goldgrinder: return {3, 4, 14};
    case T::press: return {4, 5, 6};
    case T::oven: return {5, 6, 7};
    case T::waxkit: return {7, 8, 21};
    case T::distiller: return {3, 4, 5};
    case T::chocolator: return {15, 16, 17};
    case T::crystallizer:
    case T::spacecrystallizer: return {47, 48, 61};
    case T::vacuumizer:
    case T::jellofreezer:
    case T::crusher:
    case T::bubblehash: return {4, 5, 6};
    case T::shaker: return {5, 6, 7};
    case T::icemaker: return {3, 4, 5};
    case T::hash: return {3, 4, 19};
    case T::bubblehashpot:
    case T::hashpress: return {0, 0, 0};
  }
  return {};
}

int64_t BHSerializer::deviceStateCode(const BHDevice& device) {
  const BaseCodes base = deviceBaseCode(device.type);
  int64_t code = 0;
  switch (device.state) {
    case S::empty: return 0;
    case S::filled: return filledCode(device);
    case S::full: code = base.full; break;
    case S::action: code = base.action; break;
    case S::ready: code = base.ready; break;
  }
  if (countsTapsAfterTime(device.type)) return device.timeLeft() > 0 ? code : code + 1 + device.taps;
  if (countsTaps(device.type)) return code + device.taps;
  if (countsSwipes(device.type)) return code + device.swipes;
  return code;
}

int64_t BHSerializer::rackStateCode(const BHRack& rack) { return static_cast<int64_t>(rack.state); }

std::shared_ptr<BHDevice> BHSerializer::deviceFromServer(DeviceType type, std::optional<int64_t> code,
                                                         std::optional<double> startSeconds) {
  auto device = std::make_shared<BHDevice>(type);
  if (!code || *code == 0) return device;
  const BaseCodes base = deviceBaseCode(type);
  if (type == T::bubblehashpot) device->swipes = *code;
  if (*code == base.ready) {
    device->state = S::ready;
  } else if (*code == base.full) {
    device->state = S::full;
  } else if (*code == base.action || (base.action < *code && *code < base.ready)) {
    device->state = S::action;
    device->isProducing = true;
    const int64_t counted = *code - base.action;
    if (countsTapsAfterTime(type)) {
      if (counted == 0) {
        device->productionStartDate = dateOf(startSeconds);
      } else {
        device->taps = device->swipes = counted;
      }
    } else if (countsTaps(type)) {
      device->taps = counted;
    } else if (countsSwipes(type)) {
      device->swipes = counted;
      if (type == T::hash) device->addSwipe();
    } else {
      device->productionStartDate = dateOf(startSeconds);
    }
  } else {
    addFilledIngredients(*device, *code);
  }
  return device;
}

std::shared_ptr<BHRack> BHSerializer::rackFromServer(RackType side, std::optional<int64_t> code,
                                                     std::optional<double> startSeconds, bool adsShown) {
  auto rack = std::make_shared<BHRack>(side);
  if (!code) return rack;
  rack->adWasShown = adsShown;
  if (*code == 2) {
    rack->state = RackState::ready;
  } else if (*code == 1) {
    rack->state = RackState::produce;
    rack->isProducing = true;
    rack->startDate = dateOf(startSeconds);
    rack->updateEndDate();
  }
  return rack;
}

void BHSerializer::addIngredientElements(BHDevice& device, BHIngredient ingredient) {
  for (const auto& element : recipe(device.type, product(device.type))) {
    if (element.ingredient == ingredient) device.addedRecipeElements.push_back(element);
  }
}
