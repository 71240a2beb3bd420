#include "devices/BHDevice.h"

#include <algorithm>
#include <string>

#include "devices/SavedDictionary.h"
#include "platform/core/Clock.h"

namespace {

using Dict = plat::Value::Dict;
using saved_dictionary::entry;

// A recipe element whose ingredient is unknown or whose count is no integer cannot be rebuilt and is left out.
std::optional<BHRecipeElement> recipeElement(const plat::Value& value) {
  const Dict* element = value.getIf<Dict>();
  if (!element) return std::nullopt;
  auto ingredient = entry<std::string>(*element, "ingredient");
  auto count = entry<int64_t>(*element, "count");
  if (!ingredient || !count) return std::nullopt;
  auto parsed = fromRaw<BHIngredient>(*ingredient);
  if (!parsed) return std::nullopt;
  return BHRecipeElement{*parsed, *count};
}

}  // namespace

std::shared_ptr<BHDevice> BHDevice::fromDictionary(const Dict& dictionary) {
  auto rawType = entry<int64_t>(dictionary, "device_type");
  auto type = rawType ? fromRaw<DeviceType>(*rawType) : std::nullopt;
  if (!type) return nullptr;
  auto device = std::make_shared<BHDevice>(*type);

  auto state = entry<int64_t>(dictionary, "device_state").value_or(0);
  device->state = state >= 0 && state <= 4 ? static_cast<DeviceState>(state) : DeviceState::empty;
  device->isProducing = entry<bool>(dictionary, "is_producing").value_or(false);
  device->taps = entry<int64_t>(dictionary, "device_taps").value_or(0);
  device->stateImageIndex = entry<int64_t>(dictionary, "state_image_index").value_or(0);
  device->downtime = entry<double>(dictionary, "downtime").value_or(0);
  device->booster = fromRaw<BHBoosterType>(entry<std::string>(dictionary, "booster").value_or(""));
  if (auto swipes = entry<int64_t>(dictionary, "swipes"); swipes && *swipes > 0) {
    device->swipes = *swipes;
    if (*type == DeviceType::hash) device->swipesCount = *swipes / 5;
    if (*type == DeviceType::bubblehashpot) device->swipesCount = *swipes / 10;
  }
  if (auto it = dictionary.find("recipe_elements"); it != dictionary.end()) {
    if (const auto* elements = it->second.getIf<plat::Value::Array>()) {
      device->addedRecipeElements.clear();
      for (const auto& value : *elements) {
        if (auto element = recipeElement(value)) device->addedRecipeElements.push_back(*element);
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
    for (const auto& element : addedRecipeElements) {
      elements.emplace_back(Dict{{"ingredient", rawValue(element.ingredient)}, {"count", element.count}});
    }
    out.emplace("recipe_elements", std::move(elements));
  }
  return out;
}
