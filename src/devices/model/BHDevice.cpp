#include "devices/BHDevice.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/SavedDictionary.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"

namespace {

using Dict = plat::Value::Dict;
using saved_dictionary::entry;
using D = DeviceType;
using DevState = DeviceState;
using G = BHIngredient;
using Names = std::vector<std::string>;

struct SwipeRow {
  SwipeType value;
  std::string_view raw;
};
constexpr std::array<SwipeRow, 3> kSwipeTypes{{
    {SwipeType::left, "left"},
    {SwipeType::center, "center"},
    {SwipeType::right, "right"},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kSwipeTypes));

// The stem of a type's storage keys; the space crystallizer's is its own so the two crystallizers keep apart.
std::string storageStem(DeviceType type, std::string_view stem) {
  return type == D::spacecrystallizer ? "space_crystallizer" : std::string(stem);
}

// Swipes per stage: 10 on the bubble-hash pot, 5 on the hash device, none elsewhere.
int64_t swipesPerStage(DeviceType type) {
  const SwipeTarget target = swipeTarget(type);
  return target.stages == 0 ? 0 : target.swipes / target.stages;
}

std::string raw(BHIngredient ingredient) { return std::string(rawValue(ingredient)); }

}  // namespace

std::string_view rawValue(SwipeType type) { return kSwipeTypes[static_cast<size_t>(type)].raw; }

template <>
std::optional<SwipeType> fromRaw<SwipeType>(std::string_view raw) {
  return catalogue_detail::findByRaw(kSwipeTypes, raw);
}

std::string BHDevice::stateKey(DeviceType type) { return "device_" + storageStem(type, key(type)) + "_state"; }
std::string BHDevice::cookingStartKey(DeviceType type) {
  return "device_" + storageStem(type, key(type)) + "_cooking_time_start";
}
std::string BHDevice::boosterKey(DeviceType type) { return storageStem(type, name(type)) + "_booster"; }

std::shared_ptr<BHDevice> BHDevice::fromDictionary(const Dict& dictionary) {
  auto rawType = entry<int64_t>(dictionary, "device_type");
  auto type = rawType ? fromRaw<DeviceType>(*rawType) : std::nullopt;
  if (!type) {
    plat::logWarning("devices: a saved device without a known \"device_type\" is skipped");
    return nullptr;
  }
  auto device = std::make_shared<BHDevice>(*type);

  device->state =
      fromRaw<DeviceState>(entry<int64_t>(dictionary, "device_state").value_or(-1)).value_or(DevState::empty);
  device->isProducing = entry<bool>(dictionary, "is_producing").value_or(false);
  device->taps = entry<int64_t>(dictionary, "device_taps").value_or(0);
  device->stateImageIndex = entry<int64_t>(dictionary, "state_image_index").value_or(0);
  device->downtime = entry<double>(dictionary, "downtime").value_or(0);
  device->booster = fromRaw<BHBoosterType>(entry<std::string>(dictionary, "booster").value_or(""));
  if (auto swipes = entry<int64_t>(dictionary, "swipes"); swipes && *swipes > 0) {
    device->swipes = *swipes;
    device->deriveSwipesCount();
  }
  if (auto it = dictionary.find("recipe_elements"); it != dictionary.end()) {
    if (const auto* elements = it->second.getIf<plat::Value::Array>()) {
      device->addedRecipeElements.clear();
      for (const auto& value : *elements) {
        const Dict* saved = value.getIf<Dict>();
        auto element = saved ? BHRecipeElement::fromDictionary(*saved) : std::nullopt;
        if (element) {
          device->addedRecipeElements.push_back(*element);
        } else {
          plat::logWarning("devices: a saved recipe element of an unknown ingredient is skipped");
        }
      }
    }
  }
  // A clock set back must not stretch a production.
  const plat::Date now = plat::now();
  if (auto start = entry<double>(dictionary, "production_start_date")) {
    device->productionStartDate = std::min(plat::Date{*start}, now);
  } else if (device->isProducing) {
    device->productionStartDate = now;
  }
  if (auto asteroid = entry<double>(dictionary, "add_asteroid_date")) device->addAsteroidsDate = plat::Date{*asteroid};
  if (!device->productionStartDate && device->state == DevState::action &&
      productionKind(product(*type)).kind == BHProductionKind::Kind::timeAndTaps) {
    device->productionStartDate = now;
  }
  return device;
}

Dict BHDevice::dictionary() const {
  Dict out{
      {"device_type", rawValue(type)},
      {"device_state", static_cast<int>(state)},
      {"is_producing", isProducing},
      {"device_taps", taps},
      {"state_image_index", stateImageIndex},
      {"downtime", downtime},
      {"booster", booster ? std::string(rawValue(*booster)) : std::string()},
      {"swipes", swipes},
  };
  if (productionStartDate) out.emplace("production_start_date", productionStartDate->sinceEpoch);
  if (addAsteroidsDate) out.emplace("add_asteroid_date", addAsteroidsDate->sinceEpoch);
  if (!addedRecipeElements.empty()) {
    plat::Value::Array elements;
    for (const auto& element : addedRecipeElements) elements.emplace_back(element.dictionary());
    out.emplace("recipe_elements", std::move(elements));
  }
  return out;
}

double BHDevice::productionDurations() const {
  const double time = productionTime(type);
  if (!booster) return time;
  return *booster == BHBoosterType::x3 ? time / 3 : time / 2;
}

double BHDevice::timeLeft() const {
  const double duration = productionDurations();
  if (!productionStartDate) return duration;
  const double now = plat::now().sinceEpoch;
  const double start = productionStartDate->sinceEpoch;
  if (!needsAsteroids(type)) return duration - (now - start);
  if (!addAsteroidsDate) return duration;
  // The clock stands still from the moment the asteroid burns out until the next one.
  const double burntOut = addAsteroidsDate->sinceEpoch + duration / 4;
  return duration - (std::min(now, burntOut) - start) + downtime;
}

float BHDevice::asteroidProgress() const {
  if (!addAsteroidsDate) return 0;
  const double burn = productionDurations() / 4;
  if (burn <= 0) return 0;
  const double left = std::max(0.0, addAsteroidsDate->sinceEpoch + burn - plat::now().sinceEpoch);
  return static_cast<float>(left / burn);
}

void BHDevice::resetProduction() {
  productionStartDate.reset();
  addAsteroidsDate.reset();
  downtime = 0;
  taps = swipes = swipesCount = actionImageStateIndex = 0;
  isProducing = false;
}

void BHDevice::beginProduction() {
  const plat::Date now = plat::now();
  productionStartDate = now;
  if (needsAsteroids(type)) addAsteroidsDate = now;
  isProducing = true;
  taps = swipes = swipesCount = 0;
}

void BHDevice::addAsteroid() {
  const plat::Date now = plat::now();
  if (addAsteroidsDate) {
    const double burntOut = addAsteroidsDate->sinceEpoch + productionDurations() / 4;
    if (now.sinceEpoch > burntOut) downtime += now.sinceEpoch - burntOut;
  }
  addAsteroidsDate = now;
}

void BHDevice::addSwipe() {
  const int64_t limit = swipeTarget(type).swipes;
  if (limit == 0) {
    swipes = 0;
    return;
  }
  swipes = std::min(swipes + 1, limit);
  deriveSwipesCount();
}

void BHDevice::deriveSwipesCount() {
  if (const int64_t perStage = swipesPerStage(type)) swipesCount = swipes / perStage;
}

bool BHDevice::hasNextStateImage() const {
  int64_t pictures = 0;
  switch (type) {
    case D::press: pictures = state == DevState::full ? 1 : 0; break;
    case D::oven:
    case D::crusher: pictures = state == DevState::empty ? 2 : 0; break;
    case D::vacuumizer:
    case D::shaker:
    case D::bubblehash: pictures = state == DevState::empty ? 1 : 0; break;
    case D::jellofreezer:
      pictures = state == DevState::empty ? 2 : (state == DevState::full || state == DevState::ready) ? 1 : 0;
      break;
    default: break;
  }
  return stateImageIndex < pictures;
}

bool BHDevice::contains(BHIngredient ingredient) const {
  return std::any_of(addedRecipeElements.begin(), addedRecipeElements.end(),
                     [ingredient](const BHRecipeElement& element) { return element.ingredient == ingredient; });
}

std::string BHDevice::layerImageName(BHIngredient ingredient) const {
  const std::string name = std::string(key(type)) + "_" + raw(ingredient);
  if (contains(ingredient) || state == DevState::full) return name;
  const bool hidesWhileWorking =
      ingredient == G::weed || ingredient == G::alienweed || ingredient == G::alienfertilizer;
  if ((state == DevState::action || state == DevState::ready) && !hidesWhileWorking) return name;
  return "";
}

std::vector<std::string> BHDevice::imageNames() const {
  const std::string K = std::string(key(type)) + "_";
  const std::string S_ = std::string(word(state));
  const std::string N = stateImageIndex <= 0 ? "" : "_" + std::to_string(stateImageIndex);
  const std::string first = addedRecipeElements.empty() ? "" : raw(addedRecipeElements.front().ingredient);
  const std::string T = taps == 0 ? "" : taps % 2 == 1 ? "_2" : "_1";
  const auto L = [this](G ingredient) { return layerImageName(ingredient); };
  const Names general{state == DevState::filled ? K + (first.empty() ? "filled" : first) + N : K + S_ + N};

  switch (type) {
    case D::grinder:
    case D::goldgrinder:
      if (state == DevState::action) return {K + "action" + T};
      break;
    case D::aliengrinder: {
      if (state == DevState::action) return {K + "action" + T, K + "rosin"};
      if (state != DevState::filled && state != DevState::full) break;
      const bool full = state == DevState::full;
      const bool weed = contains(G::alienweed), wrap = contains(G::bluntwrap);
      const std::string X = (full || (weed && wrap)) ? "alienweed_bluntwrap"
                            : weed                   ? "alienweed"
                            : wrap                   ? "bluntwrap"
                                                     : "empty";
      Names names{K + X};
      if (full || contains(G::rosin)) names.push_back(K + "rosin");
      return names;
    }
    case D::waxkit:
      switch (state) {
        case DevState::filled: {
          std::string joined = K;
          for (const auto& element : addedRecipeElements) joined += raw(element.ingredient);
          return {joined};
        }
        case DevState::action:
          if (timeLeft() > 0) return {K + "action"};
          return {K + "action" + (taps == 0 ? "_time_ready" : T)};
        default: return {K + S_};
      }
    case D::distiller: {
      if (state == DevState::full) return {K + "water2", K + "weed"};
      if (state != DevState::filled) break;
      const auto water = std::count_if(addedRecipeElements.begin(), addedRecipeElements.end(),
                                       [](const BHRecipeElement& element) { return element.ingredient == G::water; });
      if (!contains(G::weed)) return {K + "water" + std::to_string(water - 1)};
      if (water == 0) return {K + "empty", K + "weed"};
      return {K + "water" + std::to_string(water - 1), K + "weed"};
    }
    case D::chocolator:
      switch (state) {
        case DevState::empty: return {K + "base", K + "front"};
        case DevState::filled: {
          Names names{K + "base_fill"};
          for (const auto& element : addedRecipeElements) names.push_back(K + raw(element.ingredient));
          names.push_back(K + "front");
          return names;
        }
        case DevState::full: return {K + "base", K + "full", K + "front"};
        case DevState::action: return {K + "base_on", K + "action", K + "front"};
        case DevState::ready: return {K + "base_bordered", K + "ready", K + "front"};
      }
      break;
    case D::crystallizer:
    case D::spacecrystallizer: {
      const bool space = type == D::spacecrystallizer;
      Names names{(space ? "space_" : "") + K + "empty", state == DevState::action ? "" : K + "full",
                  state == DevState::ready ? K + "action_3" : ""};
      if (!space) {
        names.push_back(L(G::gas));
        names.push_back(L(G::water));
      }
      names.push_back(L(G::alienweed));
      names.push_back(L(G::weed));
      names.push_back(L(G::alienfertilizer));
      if (state == DevState::action && timeLeft() <= 0) {
        const std::string t = taps == 0 ? "_0" : taps < 5 ? "_1" : taps < 10 ? "_2" : "_3";
        names.push_back(K + "full");
        names.push_back(K + "action" + t);
      }
      return names;
    }
    case D::vacuumizer:
      switch (state) {
        case DevState::filled: {
          Names names{K + "empty_1"};
          if (contains(G::water)) {
            names.push_back(K + "water");
          } else if (contains(G::spacecake)) {
            names.push_back(K + "spacecake");
          }
          return names;
        }
        case DevState::full: return {K + "empty", K + "water_spacecake"};
        case DevState::action: return {K + "empty", K + "action_base", K + "action"};
        case DevState::ready: return {K + "empty", K + "action_base", K + "ready", K + "ready_outline"};
        default: break;
      }
      break;
    case D::crusher:
      switch (state) {
        case DevState::empty:
          if (stateImageIndex == 0) return {K + "empty", K + "empty_0"};
          if (stateImageIndex == 2) return {K + "empty_1", K + "empty_2"};
          return {K + "empty_" + std::to_string(stateImageIndex), K + "empty"};
        case DevState::filled:
          if (first.empty()) return {K + "empty_1"};
          return {K + "empty_1", K + first};
        case DevState::full:
        case DevState::ready: return {K + "empty_1", K + S_};
        case DevState::action: return {K + "empty", K + "empty_0"};
      }
      break;
    case D::shaker:
      switch (state) {
        case DevState::filled: return {K + "empty_1", L(G::water), L(G::crystal), L(G::chocolate)};
        case DevState::full: return {K + "empty", L(G::water), L(G::crystal), L(G::chocolate)};
        case DevState::action: return {""};
        case DevState::ready: return {K + "empty", L(G::water), L(G::crystal), L(G::chocolate), K + "ready"};
        default: break;
      }
      break;
    case D::bubblehash:
      switch (state) {
        case DevState::empty: return {K + "empty_" + std::to_string(stateImageIndex), K + "empty_2"};
        case DevState::filled:
        case DevState::ready: return {K + "empty_1", K + "empty_2"};
        case DevState::full:
        case DevState::action: return {K + "empty_0", K + "empty_2"};
      }
      break;
    case D::icemaker: return {K + (state == DevState::empty || state == DevState::filled ? "empty" : S_) + N};
    case D::bubblehashpot:
      switch (state) {
        case DevState::empty: return {K + "action_" + std::to_string(actionImageStateIndex)};
        case DevState::full: return {K + "action_1"};
        case DevState::action: return {K + "action_" + std::to_string(swipesCount + 1)};
        default: break;
      }
      break;
    case D::hash:
      if (state == DevState::action) {
        const std::string k = std::to_string(3 - swipes / 5);
        Names names;
        if (swipesCount == 3) names.push_back(K + "action_2");
        names.push_back(K + "action_" + k);
        names.push_back(K + "action_weed_" + std::string(rawValue(swipeType)) + "_" + k);
        return names;
      }
      break;
    default: break;
  }
  return general;
}
