#include "devices/BHRack.h"

#include <algorithm>
#include <array>

#include "common/SavedDictionary.h"
#include "devices/BHDeviceEffects.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"

namespace {

struct RackRow {
  RackType value;
  std::string_view raw;
};

constexpr std::array<RackRow, 3> kRackTypes{{
    {RackType::right, "right"},
    {RackType::center, "center"},
    {RackType::left, "left"},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kRackTypes));

using Dict = plat::Value::Dict;
using saved_dictionary::entry;

}  // namespace

std::string_view rawValue(RackType type) { return kRackTypes[static_cast<size_t>(type)].raw; }

template <>
std::optional<RackType> fromRaw<RackType>(std::string_view raw) {
  return catalogue_detail::findByRaw(kRackTypes, raw);
}

template <>
const std::vector<RackType>& allCases<RackType>() {
  static const auto cases = catalogue_detail::valuesOf(kRackTypes);
  return cases;
}

std::shared_ptr<BHRack> BHRack::fromDictionary(const Dict& dictionary) {
  auto type = fromRaw<RackType>(entry<std::string>(dictionary, "rack_type").value_or(""));
  if (!type) {
    plat::logWarning("racks: a saved rack without a known \"rack_type\" is skipped");
    return nullptr;
  }
  auto rack = std::make_shared<BHRack>(*type);
  auto state = entry<int64_t>(dictionary, "rack_state").value_or(0);
  rack->state = state == 2 ? RackState::ready : state == 1 ? RackState::produce : RackState::empty;
  rack->isProducing = entry<bool>(dictionary, "is_producing").value_or(false);
  rack->minersCount = entry<int64_t>(dictionary, "miners_count").value_or(0);
  rack->adWasShown = entry<bool>(dictionary, "ad_was_shown").value_or(false);
  const plat::Date now = plat::now();
  if (auto start = entry<double>(dictionary, "production_start_date")) {
    rack->startDate = std::min(plat::Date{*start}, now);
  } else if (rack->isProducing) {
    rack->startDate = now;
  }
  rack->updateEndDate();
  return rack;
}

Dict BHRack::dictionary() const {
  Dict out{
      {"rack_type", rawValue(type)}, {"rack_state", static_cast<int>(state)},
      {"is_producing", isProducing}, {"miners_count", minersCount},
      {"ad_was_shown", adWasShown},
  };
  if (startDate) out.emplace("production_start_date", startDate->sinceEpoch);
  return out;
}

void BHRack::updateEndDate() {
  if (startDate) endDate = *startDate + kProductionSeconds;
}

void BHRack::startProduction() {
  startDate = plat::now();
  updateEndDate();
  isProducing = true;
  adWasShown = false;
}

void BHRack::applyAdBoost() {
  adWasShown = true;
  if (startDate) startDate = *startDate - kAdBoostSeconds;
  deviceEffects().send(device_effect::RackChanged{});
}

bool BHRack::canShowAd() const {
  if (adWasShown || !startDate || !endDate) return false;
  const plat::Date now = plat::now();
  return now.sinceEpoch > startDate->sinceEpoch && now.sinceEpoch < endDate->sinceEpoch;
}

void BHRack::reset() {
  startDate.reset();
  endDate.reset();
  isProducing = false;
  adWasShown = false;
}

std::string BHRack::stateKey(RackType type) { return "rack_" + std::string(rawValue(type)) + "_state"; }
std::string BHRack::timeStartKey(RackType type) { return "rack_" + std::string(rawValue(type)) + "_time_start"; }
std::string BHRack::adsWasShownKey(RackType type) { return std::string(rawValue(type)) + "_ads_was_shown"; }

std::optional<size_t> firstIndexOfRackType(const BHRack& rack, const std::vector<std::shared_ptr<BHRack>>& racks) {
  auto it = std::find_if(racks.begin(), racks.end(), [&](const auto& other) { return other->type == rack.type; });
  if (it == racks.end()) return std::nullopt;
  return static_cast<size_t>(it - racks.begin());
}
