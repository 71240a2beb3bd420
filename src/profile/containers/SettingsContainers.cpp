// The loads of the settings, racks, weed machine and basketball containers.
#include <array>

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

// The racks come with their model; a stored "kRacks" stays untouched until then.
void BHProfile::loadRacks() {}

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
