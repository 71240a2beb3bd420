#include "liveops/BHLocalNotificationsManager.h"

#include <algorithm>
#include <array>
#include <string>

#include "plants/BHPlantGrowth.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/core/Strings.h"
#include "platform/services/LocalNotifications.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHAlienWeedContainer.h"
#include "profile/containers/BHRacksContainer.h"

namespace {

struct HarvestKind {
  BHHarvestNotificationType value;
  std::string_view raw;
  std::string_view titleKey;
  std::array<std::string_view, 3> bodyKeys;  // the first ones; empty beyond them
  BHRoom room;
  bool scrollToCenter;
};

// The coin racks stand in the weed room; the weed machine in the backyard.
constexpr std::array<HarvestKind, 5> kHarvestKinds{{
    {BHHarvestNotificationType::indoor,
     "harvest_indoor",
     "notify_plant_is_ready_title",
     {"notify_plant_is_ready_content"},
     BHRoom::Weed,
     true},
    {BHHarvestNotificationType::alien,
     "harvest_alien",
     "notify_alien_plant_is_ready_title",
     {"notify_alien_plant_is_ready_content"},
     BHRoom::Locker,
     false},
    {BHHarvestNotificationType::outdoor,
     "harvest_outdoor",
     "notify_outdoor_plant_is_ready_title",
     {"notify_outdoor_plant_is_ready_content"},
     BHRoom::Backyard,
     false},
    {BHHarvestNotificationType::weedMachine,
     "harvest_weed_machine",
     "notify_weed_machine_ready_title",
     {"notify_weed_machine_ready_content1", "notify_weed_machine_ready_content2", "notify_weed_machine_ready_content3"},
     BHRoom::Backyard,
     true},
    {BHHarvestNotificationType::coins,
     "harvest_coins",
     "notify_coins_ready_title",
     {"notify_coins_ready_content"},
     BHRoom::Weed,
     true},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kHarvestKinds));

const HarvestKind& kindOf(BHHarvestNotificationType type) { return kHarvestKinds[static_cast<size_t>(type)]; }

// The latest instant any of the pots will be ready; none when none will.
template <class Pot>
std::optional<double> latestReadyTime(const std::vector<std::shared_ptr<Pot>>& pots) {
  const double now = plat::now().sinceEpoch;
  std::optional<double> latest;
  for (const auto& pot : pots) {
    if (!pot) continue;
    if (auto ready = plant_growth::predictedReadyTime(*pot, now); ready && (!latest || *ready > *latest)) {
      latest = ready;
    }
  }
  return latest;
}

template <class Pot>
void scheduleWhenReady(BHHarvestNotificationType type, const std::vector<std::shared_ptr<Pot>>& pots) {
  if (auto ready = latestReadyTime(pots)) BHLocalNotificationsManager::scheduleNotification(type, *ready);
}

}  // namespace

std::string_view rawValue(BHHarvestNotificationType type) { return kindOf(type).raw; }

template <>
std::optional<BHHarvestNotificationType> fromRaw<BHHarvestNotificationType>(std::string_view raw) {
  return catalogue_detail::findByRaw(kHarvestKinds, raw);
}

template <>
const std::vector<BHHarvestNotificationType>& allCases<BHHarvestNotificationType>() {
  static const auto cases = catalogue_detail::valuesOf(kHarvestKinds);
  return cases;
}

void BHLocalNotificationsManager::scheduleNotification(BHHarvestNotificationType type, double fireTime) {
  const HarvestKind& kind = kindOf(type);
  const auto bodies = std::count_if(kind.bodyKeys.begin(), kind.bodyKeys.end(), [](auto key) { return !key.empty(); });
  const std::string_view bodyKey = kind.bodyKeys[plat::Random::shared().below(static_cast<uint32_t>(bodies))];
  const auto& localizer = plat::Localizer::shared();
  plat::LocalNotification notification;
  notification.id = std::string(kind.raw);
  notification.title = localizer.text(kind.titleKey);
  notification.body = localizer.text(bodyKey);
  notification.userInfo = {{"type", std::string(kind.raw)}};
  notification.fireDate = plat::Date{fireTime};
  plat::LocalNotifications::shared().schedule(std::move(notification));
}

void BHLocalNotificationsManager::schedulePlantsReady() {
  scheduleWhenReady(BHHarvestNotificationType::indoor, BHProfile::user()->weedPots());
}

void BHLocalNotificationsManager::scheduleOutdoorPlantsReady() {
  scheduleWhenReady(BHHarvestNotificationType::outdoor, BHProfile::user()->backyardWeedPots());
}

void BHLocalNotificationsManager::scheduleAlienPlantsReady() {
  scheduleWhenReady(BHHarvestNotificationType::alien, BHProfile::user()->alienWeedContainer->alienWeedPots);
}

void BHLocalNotificationsManager::collectRackReadyDates(const std::vector<std::shared_ptr<BHRack>>& racks,
                                                        std::vector<double>& dates) {
  const double now = plat::now().sinceEpoch;
  for (const auto& rack : racks) {
    if (!rack) continue;
    const auto first = firstIndexOfRackType(*rack, racks);
    if (!first || !racks[*first]->isProducing) continue;
    const auto& start = racks[*first]->startDate;
    dates.push_back((start ? start->sinceEpoch : now) + kRackReadySeconds);
  }
}

void BHLocalNotificationsManager::scheduleCoinsReady() {
  std::vector<double> dates;
  collectRackReadyDates(BHProfile::user()->racksContainer->racks, dates);
  if (dates.empty()) return;
  scheduleNotification(BHHarvestNotificationType::coins, *std::max_element(dates.begin(), dates.end()));
}

void BHLocalNotificationsManager::cancelNotifications(BHHarvestNotificationType type) {
  const std::string raw(rawValue(type));
  plat::LocalNotifications::shared().cancelWhere([&raw](const plat::LocalNotification& notification) {
    auto stored = notification.userInfo.find("type");
    return stored != notification.userInfo.end() && stored->second == plat::Value(raw);
  });
}

std::optional<BHRoom> BHLocalNotificationsManager::roomForType(std::string_view type) {
  if (auto kind = fromRaw<BHHarvestNotificationType>(type)) return kindOf(*kind).room;
  return std::nullopt;
}

void BHLocalNotificationsManager::openRoomForType(std::string_view type) {
  const auto kind = fromRaw<BHHarvestNotificationType>(type);
  if (!kind) return;
  BHProfile::user()->setCurrentRoom(kindOf(*kind).room, kindOf(*kind).scrollToCenter, std::nullopt);
}
