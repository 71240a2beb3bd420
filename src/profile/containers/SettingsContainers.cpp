// The settings, racks, weed machine and basketball containers: their loads and the profile's operations on them.
#include <algorithm>
#include <array>

#include "devices/BHDeviceEffects.h"
#include "profile/ProfileValueReading.h"
#include "profile/containers/BHBasketballGameContainer.h"
#include "profile/containers/BHRacksContainer.h"
#include "profile/containers/BHSettingsContainer.h"
#include "profile/containers/WeedMachineContainer.h"

namespace {

struct HapticRow {
  BHHapticInteractionType value;
  std::string_view raw;
};

constexpr std::array<HapticRow, 3> kHaptics{{
    {BHHapticInteractionType::off, "off"},
    {BHHapticInteractionType::NoDoor, "no_door"},
    {BHHapticInteractionType::all, "all"},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kHaptics));

}  // namespace

std::string_view rawValue(BHHapticInteractionType type) { return kHaptics[static_cast<size_t>(type)].raw; }

template <>
std::optional<BHHapticInteractionType> fromRaw<BHHapticInteractionType>(std::string_view raw) {
  return catalogue_detail::findByRaw(kHaptics, raw);
}

template <>
const std::vector<BHHapticInteractionType>& allCases<BHHapticInteractionType>() {
  static const auto cases = catalogue_detail::valuesOf(kHaptics);
  return cases;
}

void BHProfile::loadSettings() {
  auto& settings = *settingsContainer;
  settings.soundsEnabled = storage().boolForKey("kSoundsEnabled");
  settings.musicEnabled = storage().boolForKey("kMusicEnabled");
  settings.vibroInteractionType =
      fromRaw<BHHapticInteractionType>(storage().stringForKey("kVibroEnabled").value_or("off"))
          .value_or(BHHapticInteractionType::off);
}

void BHProfile::cycleVibroInteractionType() {
  auto& type = settingsContainer->vibroInteractionType;
  const auto& cases = allCases<BHHapticInteractionType>();
  auto at = std::find(cases.begin(), cases.end(), type);
  type = (at == cases.end() || at + 1 == cases.end()) ? cases.front() : *(at + 1);
  storage().setString(std::string(rawValue(type)), "kVibroEnabled");
}

// A rack whose type is unreadable cannot be rebuilt and is left out.
void BHProfile::loadRacks() {
  auto stored = profile_values::dictionaryList(storage().objectForKey("kRacks"));
  if (!stored) return;
  std::vector<std::shared_ptr<BHRack>> racks;
  for (const auto& dictionary : *stored) {
    if (auto rack = BHRack::fromDictionary(dictionary)) racks.push_back(std::move(rack));
  }
  racksContainer->racks = std::move(racks);
  deviceEffects().send(device_effect::RackTimer{1});
}

void BHProfile::ensureRack() {
  if (racksContainer->racks.empty()) racksContainer->racks.push_back(std::make_shared<BHRack>(RackType::right));
  addRackIfLastFull();
  saveRacks();
}

void BHProfile::addRackIfLastFull() {
  auto& racks = racksContainer->racks;
  if (racks.empty() || racks.back()->minersCount < 3 || racks.size() > 2) return;
  const RackType lastType = racks.back()->type;
  auto first = std::find_if(racks.begin(), racks.end(), [&](const auto& rack) { return rack->type == lastType; });
  const auto& types = allCases<RackType>();
  auto next = static_cast<size_t>(static_cast<int>((*first)->type)) + 1;
  if (next >= types.size()) return;
  racks.push_back(std::make_shared<BHRack>(types[next]));
}

void BHProfile::saveRacks() {
  ProfileValue::Array list;
  for (const auto& rack : racksContainer->racks) list.emplace_back(rack->dictionary());
  storage().setObject(ProfileValue(std::move(list)), "kRacks");
  deviceEffects().send(device_effect::RackChanged{});
}

void BHProfile::setWeedMachineDate(std::optional<plat::Date> date) {
  if (!date) return;
  weedMachineContainer->weedMachineDate = *date;
  storage().setDouble(date->sinceEpoch, "weedMachineDate");
}

void BHProfile::loadWeedMachine() {
  auto& machine = *weedMachineContainer;
  machine.weedMachineDate = plat::Date{storage().doubleForKey("weedMachineDate")};
  machine.weedMachineCash = storage().integerForKey("weedMachineCash");
  machine.weedMachineItemsCount = storage().integerForKey("weedMachineItemsCount");
  machine.weedMachineState = storage().integerForKey("weedMachineState");
}

void BHProfile::loadBasketballGame() {
  auto& game = *basketballGameContainer;
  int64_t step = storage().integerForKey("kBasketballGameTutorialStep");
  game.tutorialStep = step >= 0 && step <= 4 ? static_cast<BasketballTutorialStep>(step) : BasketballTutorialStep::end;
  game.lastGameDate = plat::Date{storage().doubleForKey("kLastBasketballGameDate")};
}
