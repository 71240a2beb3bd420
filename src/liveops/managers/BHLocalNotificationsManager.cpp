#include "liveops/BHLocalNotificationsManager.h"

#include <array>
#include <string>

#include "platform/core/Strings.h"
#include "platform/services/LocalNotifications.h"
#include "profile/BHProfile.h"

namespace {

struct NotificationsKind {
  BHLocalNotificationType type;
  std::string_view raw;
  BHRoom room;
};

// The coin racks stand in the weed room; the weed machine in the backyard.
constexpr std::array<NotificationsKind, 5> kKinds{{
    {BHLocalNotificationType::harvestIndoor, "harvest_indoor", BHRoom::Weed},
    {BHLocalNotificationType::harvestAlien, "harvest_alien", BHRoom::Locker},
    {BHLocalNotificationType::harvestOutdoor, "harvest_outdoor", BHRoom::Backyard},
    {BHLocalNotificationType::harvestWeedMachine, "harvest_weed_machine", BHRoom::Backyard},
    {BHLocalNotificationType::harvestCoins, "harvest_coins", BHRoom::Weed},
}};

const NotificationsKind* kindOf(std::string_view raw) {
  for (const auto& kind : kKinds) {
    if (kind.raw == raw) return &kind;
  }
  return nullptr;
}

}  // namespace

std::string_view rawValue(BHLocalNotificationType type) { return kKinds[static_cast<size_t>(type)].raw; }

std::optional<BHLocalNotificationType> localNotificationTypeFromRaw(std::string_view raw) {
  if (const NotificationsKind* kind = kindOf(raw)) return kind->type;
  return std::nullopt;
}

void BHLocalNotificationsManager::scheduleNotification(BHLocalNotificationType type, double fireTime) {
  const std::string raw(rawValue(type));
  const auto& localizer = plat::Localizer::shared();
  plat::LocalNotification notification;
  notification.id = raw;
  notification.title = localizer.text(raw + "_title");
  notification.body = localizer.text(raw + "_message");
  notification.userInfo = {{"type", raw}};
  notification.fireDate = plat::Date{fireTime};
  plat::LocalNotifications::shared().schedule(std::move(notification));
}

// When each kind will be ready comes with the ready-time arithmetic of the plants and racks; until then
// nothing is scheduled for them.
void BHLocalNotificationsManager::schedulePlantsReady() {}
void BHLocalNotificationsManager::scheduleOutdoorPlantsReady() {}
void BHLocalNotificationsManager::scheduleAlienPlantsReady() {}
void BHLocalNotificationsManager::scheduleCoinsReady() {}

void BHLocalNotificationsManager::cancelNotifications(BHLocalNotificationType type) {
  const std::string raw(rawValue(type));
  plat::LocalNotifications::shared().cancelWhere([&raw](const plat::LocalNotification& notification) {
    auto stored = notification.userInfo.find("type");
    return stored != notification.userInfo.end() && stored->second == plat::Value(raw);
  });
}

std::optional<BHRoom> BHLocalNotificationsManager::roomForType(std::string_view type) {
  if (const NotificationsKind* kind = kindOf(type)) return kind->room;
  return std::nullopt;
}

void BHLocalNotificationsManager::openRoomForType(std::string_view type) {
  if (auto room = roomForType(type)) BHProfile::user()->setCurrentRoom(*room, false, std::nullopt);
}
