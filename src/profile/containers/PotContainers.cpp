// The four pot containers: loads, the starting pots of a new player, saves, watering dates, harvested strains.
#include <algorithm>
#include <utility>

#include "plants/BHPlantGrowth.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "profile/ProfileValueReading.h"
#include "profile/containers/BHAlienWeedContainer.h"
#include "profile/containers/BHBackyardWeedContainer.h"
#include "profile/containers/BHBasementWeedContainer.h"
#include "profile/containers/BHWeedContainer.h"

namespace {

constexpr size_t kWeedRoomSlots = 12;
constexpr size_t kBasementSlots = 20;
constexpr size_t kBackyardBeds = 5;

// A stored list builds one pot per element in slot order; anything but a list gives no pots.
template <class Pot>
std::vector<std::shared_ptr<Pot>> loadPots(const BHProfileStorage& storage, std::string_view key) {
  plant_growth::countPotsChange();
  std::vector<std::shared_ptr<Pot>> pots;
  for (const auto& dictionary :
       profile_values::dictionaryList(storage.objectForKey(key)).value_or(std::vector<ProfileValue::Dict>{})) {
    pots.push_back(std::make_shared<Pot>(Pot::initFromDictionary(dictionary)));
  }
  return pots;
}

// Strains that are no strain (None included) are left out.
template <class Strain>
std::set<Strain> loadHarvested(const BHProfileStorage& storage, std::string_view key) {
  std::set<Strain> strains;
  for (const auto& id : profile_values::stringList(storage.objectForKey(key)).value_or(std::vector<std::string>{})) {
    Strain strain = fromRaw<Strain>(id).value_or(Strain::None);
    if (strain != Strain::None) strains.insert(strain);
  }
  return strains;
}

template <class Strain>
void saveHarvested(BHProfileStorage& storage, std::string_view key, const std::set<Strain>& strains) {
  ProfileValue::Array ids;
  for (Strain strain : strains) ids.emplace_back(rawValue(strain));
  storage.setObject(ProfileValue(std::move(ids)), key);
}

}  // namespace

template <class Pot>
void SavedPots<Pot>::save(BHProfileStorage& storage, std::string_view key,
                          const std::vector<std::shared_ptr<Pot>>& pots) {
  plant_growth::countPotsChange();
  storage.editObject(key, this, [&](ProfileValue& value, bool intact, plat::Defaults::ElementChanges& changes) {
    auto* list = intact ? value.getIf<ProfileValue::Array>() : nullptr;
    if (!list || list->size() != saved_.size()) {
      saved_.clear();
      value = ProfileValue::Array{};
      list = value.getIf<ProfileValue::Array>();
    }
    // Only pots changed in their places: the store encodes just those again.
    changes.onlyThese = saved_.size() == pots.size();
    if (saved_.size() > pots.size()) {
      saved_.erase(saved_.begin() + static_cast<std::ptrdiff_t>(pots.size()), saved_.end());
      list->erase(list->begin() + static_cast<std::ptrdiff_t>(pots.size()), list->end());
    }
    list->reserve(pots.size());
    for (size_t i = 0; i < pots.size(); ++i) {
      const Pot& pot = *pots[i];
      if (i == saved_.size()) {
        saved_.push_back(pot);
        list->emplace_back(pot.dictionary());
        continue;
      }
      Pot& last = saved_[i];
      last.timeToComplete = pot.timeToComplete;
      if (last == pot) continue;
      last = pot;
      // The dictionary the last save left is brought up to date where it is, not built again.
      if (!(*list)[i].getIf<ProfileValue::Dict>()) (*list)[i] = ProfileValue::Dict{};
      pot.writeDictionary(*(*list)[i].getIf<ProfileValue::Dict>());
      changes.positions.push_back(i);
    }
  });
}

// ---- loads ----------------------------------------------------------------------------------------------------

void BHProfile::loadWeedContainer() {
  auto& weed = *weedContainer;
  weed.weedPots = loadPots<BHWeed>(storage(), "kWeedPots");
  weed.weedLastWatered = plat::Date{storage().doubleForKey("kWeedLastWatered")};
  weed.harvestedWeed = loadHarvested<BHWeedType>(storage(), "kHarvestedWeed");
}

void BHProfile::loadBasementWeedContainer() {
  auto& basement = *basementWeedContainer;
  basement.weedPots = loadPots<BHBasementWeed>(storage(), "kBasementWeedPots");
  basement.weedLastWatered = plat::Date{storage().doubleForKey("kBasementWeedLastWatered")};
  basement.harvestedWeed = loadHarvested<BHBasementWeedType>(storage(), "kBasementHarvestedWeed");
}

void BHProfile::loadBackyardWeedContainer() {
  auto& backyard = *backyardWeedContainer;
  backyard.weedPots = loadPots<BHBackyardWeed>(storage(), "kBackyardWeedPots");
  backyard.backyardWeedLastWatered = plat::Date{storage().doubleForKey("kBackyardWeedLastWatered")};
}

// Unlike the other rooms, the alien pots get their starting contents while loading.
void BHProfile::loadAlienWeedContainer() {
  auto& alien = *alienWeedContainer;
  alien.alienWeedPots = loadPots<BHAlienWeed>(storage(), "kAlienWeedPots");
  if (alien.alienWeedPots.empty()) fillDefaultAlienPots();
  alien.portalState = fromRaw<BHPortalState>(storage().integerForKey("kPortalState")).value_or(BHPortalState::Closed);
}

// A new player's locker room: six pots cluttered with garbage to clear, then one clean alien pot.
void BHProfile::fillDefaultAlienPots() {
  auto& pots = alienWeedContainer->alienWeedPots;
  if (!pots.empty()) return;
  for (int i = 0; i < 5; ++i) pots.push_back(std::make_shared<BHAlienWeed>(BHAlienWeed::initWithGarbage(3)));
  pots.push_back(std::make_shared<BHAlienWeed>(BHAlienWeed::initWithGarbage(2)));
  pots.push_back(std::make_shared<BHAlienWeed>(BHAlienWeed::initFromDictionary({
      {"garbage_boxes", ProfileValue::Array{}},
      {"alien_pot_type", "alien_pot_alien"},
      {"alien_weed_type", ""},
      {"alien_weed_state", -1},
      {"alien_fertilizer_type", ""},
      {"water", 0},
      {"water_time", 0},
      {"state_time", 0},
      {"next_update", 0.0},
  })));
  saveAlienWeedPots();
}

// ---- pot lists --------------------------------------------------------------------------------------------------

// A new player's weed room: a grown bush in a clay pot in the first slot, ready to harvest, and eleven empty ones.
// A stored list is never padded, however short.
std::vector<std::shared_ptr<BHWeed>>& BHProfile::weedPots() {
  auto& pots = weedContainer->weedPots;
  if (!pots.empty()) return pots;
  auto& random = plat::Random::shared();
  pots.push_back(std::make_shared<BHWeed>(BHWeed::initFromDictionary({
      {"pot_type", "weed_pot_clay"},
      {"weed_type", "weed_bush"},
      {"fertilizer_type", "alien_fertilizer_alien"},
      {"weed_state", 4},
      {"water", 0},
      {"water_time", 0.0},
      {"state_time", plat::now().sinceEpoch},
      {"use_count", 1},
      {"bought", true},
      {"next_update", 0.0},
      {"halloween_weed", random.coin()},
      {"halloween_pot", random.coin()},
      {"halloween_chair", random.coin()},
  })));
  while (pots.size() < kWeedRoomSlots) pots.push_back(std::make_shared<BHWeed>());
  weedContainer->savedPots.save(storage(), "kWeedPots", pots);
  return pots;
}

int64_t BHProfile::standingWeedPots() {
  return std::ranges::count_if(weedPots(), [](const auto& pot) { return pot && pot->potType != BHWeedPotType::None; });
}

std::vector<std::shared_ptr<BHBasementWeed>>& BHProfile::basementWeedPots() {
  auto& pots = basementWeedContainer->weedPots;
  if (!pots.empty()) return pots;
  while (pots.size() < kBasementSlots) pots.push_back(std::make_shared<BHBasementWeed>());
  basementWeedContainer->savedPots.save(storage(), "kBasementWeedPots", pots);
  return pots;
}

std::vector<std::shared_ptr<BHBackyardWeed>>& BHProfile::backyardWeedPots() {
  auto& pots = backyardWeedContainer->weedPots;
  if (!pots.empty()) return pots;
  while (pots.size() < kBackyardBeds) pots.push_back(std::make_shared<BHBackyardWeed>());
  backyardWeedContainer->savedPots.save(storage(), "kBackyardWeedPots", pots);
  return pots;
}

void BHProfile::saveWeedPots() { weedContainer->savedPots.save(storage(), "kWeedPots", weedPots()); }
void BHProfile::saveBasementWeedPots() {
  basementWeedContainer->savedPots.save(storage(), "kBasementWeedPots", basementWeedPots());
}
void BHProfile::saveBackyardWeedPots() {
  backyardWeedContainer->savedPots.save(storage(), "kBackyardWeedPots", backyardWeedPots());
}
void BHProfile::saveAlienWeedPots() {
  alienWeedContainer->savedPots.save(storage(), "kAlienWeedPots", alienWeedContainer->alienWeedPots);
}

void BHProfile::addBasementPot() {
  basementWeedContainer->weedPots.push_back(std::make_shared<BHBasementWeed>(BHBasementWeed::initFromDictionary({
      {"basement_pot_type", ""},
      {"basement_weed_type", ""},
      {"basement_fertilizer_type", ""},
      {"basement_weed_state", -1},
      {"basement_water", 0},
      {"basement_water_time", 0.0},
      {"basement_state_time", plat::now().sinceEpoch},
      {"basement_use_count", 1},
      {"basement_bought", true},
      {"basement_next_update", 0.0},
  })));
  saveBasementWeedPots();
}

// ---- watering, harvests, portal -----------------------------------------------------------------------------------

void BHProfile::saveWeedLastWatered(plat::Date date) {
  weedContainer->weedLastWatered = date;
  storage().setDouble(date.sinceEpoch, "kWeedLastWatered");
}

void BHProfile::saveBasementWeedLastWatered(plat::Date date) {
  basementWeedContainer->weedLastWatered = date;
  storage().setDouble(date.sinceEpoch, "kBasementWeedLastWatered");
}

void BHProfile::saveBackyardWeedLastWatered(plat::Date date) {
  backyardWeedContainer->backyardWeedLastWatered = date;
  storage().setDouble(date.sinceEpoch, "kBackyardWeedLastWatered");
}

void BHProfile::addHarvestedWeed(BHWeedType type) {
  weedContainer->harvestedWeed.insert(type);
  saveHarvested(storage(), "kHarvestedWeed", weedContainer->harvestedWeed);
}

void BHProfile::addBasementHarvestedWeed(BHBasementWeedType type) {
  basementWeedContainer->harvestedWeed.insert(type);
  saveHarvested(storage(), "kBasementHarvestedWeed", basementWeedContainer->harvestedWeed);
}

BHPortalState BHProfile::portalState() const { return alienWeedContainer->portalState; }

void BHProfile::setPortalState(BHPortalState state) {
  alienWeedContainer->portalState = state;
  storage().setInteger(rawValue(state), "kPortalState");
}
