#pragma once
// The game's ready-harvest local notifications: one per kind, told apart by the user-info "type", scheduled
// as the game leaves the foreground and cancelled by type when it comes back. So far what the application's
// life cycle needs; when each kind is ready joins it with the local-notifications issue. Main thread.
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/BHRoom.h"

// The kinds, numbered as the game numbers them; the raw value is the user-info "type".
enum class BHLocalNotificationType : int {
  harvestIndoor = 0,
  harvestAlien = 1,
  harvestOutdoor = 2,
  harvestWeedMachine = 3,
  harvestCoins = 4,
};
std::string_view rawValue(BHLocalNotificationType type);
std::optional<BHLocalNotificationType> localNotificationTypeFromRaw(std::string_view raw);

class BHLocalNotificationsManager {
 public:
  // One notification of the kind at `fireTime` (seconds since 1970), with the kind's title and text (table
  // "config": "<type>_title", "<type>_message") and the user-info "type"; it replaces one of the same kind.
  static void scheduleNotification(BHLocalNotificationType type, double fireTime);
  // The ready-harvest notifications of the weed room, the backyard, the alien pots and the coin racks.
  static void schedulePlantsReady();
  static void scheduleOutdoorPlantsReady();
  static void scheduleAlienPlantsReady();
  static void scheduleCoinsReady();
  // Cancels every scheduled notification whose user-info "type" is the kind's.
  static void cancelNotifications(BHLocalNotificationType type);
  // The room a kind belongs to; none for a text that names no kind.
  static std::optional<BHRoom> roomForType(std::string_view type);
  // Makes the room of a notification's "type" the player's current room (nothing for an unknown type).
  static void openRoomForType(std::string_view type);
};
