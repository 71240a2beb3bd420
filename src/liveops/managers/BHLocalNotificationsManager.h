#pragma once
// The game's ready-harvest local notifications: while the game is in the background the player is told, one
// notification per kind, when the weed-room pots, the backyard, the alien pots, the weed machine and the coin
// racks will be ready. They are told apart by the user-info "type", scheduled as the game leaves the foreground,
// cancelled by type when it comes back, and one the player opens makes its room the current room. Nothing is
// stored: the platform's list of scheduled notifications is the only record. Main thread.
//
// The predictions read the player's own farm, never a visited friend's: the player who leaves the game during a
// visit hears about their own harvests.
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/BHRoom.h"
#include "catalogue/CatalogueEnum.h"
#include "devices/BHRack.h"

// The kinds, in the game's order; the raw value is the user-info "type".
enum class BHHarvestNotificationType : int { indoor = 0, alien = 1, outdoor = 2, weedMachine = 3, coins = 4 };
// "harvest_indoor", "harvest_alien", "harvest_outdoor", "harvest_weed_machine", "harvest_coins".
std::string_view rawValue(BHHarvestNotificationType type);
template <>
std::optional<BHHarvestNotificationType> fromRaw<BHHarvestNotificationType>(std::string_view raw);
template <>
const std::vector<BHHarvestNotificationType>& allCases<BHHarvestNotificationType>();

class BHLocalNotificationsManager {
 public:
  // A coin rack's production ends this long (seconds) after it starts.
  static constexpr double kRackReadySeconds = 86'364;

  // One notification of the kind at `fireTime` (seconds since 1970) with the kind's title and body from the
  // table "config" (the weed machine's body drawn anew among its three on each call) and the user-info "type".
  static void scheduleNotification(BHHarvestNotificationType type, double fireTime);
  // The weed room's, the backyard's and the alien pots' notification at the latest instant one of their pots
  // will be ready, counting only pots whose water lasts until then; nothing when none will.
  static void schedulePlantsReady();
  static void scheduleOutdoorPlantsReady();
  static void scheduleAlienPlantsReady();
  // Appends the ready date (seconds since 1970) of every producing rack among `racks`: its start plus
  // kRackReadySeconds, or now plus that without a start. Of two racks of a type the first one counts.
  static void collectRackReadyDates(const std::vector<std::shared_ptr<BHRack>>& racks, std::vector<double>& dates);
  // The coins' notification at the latest ready date of the player's racks; nothing when none produces.
  static void scheduleCoinsReady();
  // Cancels every scheduled notification whose user-info "type" is the kind's; others stay.
  static void cancelNotifications(BHHarvestNotificationType type);
  // The room a kind belongs to; none for a text that names no kind.
  static std::optional<BHRoom> roomForType(std::string_view type);
  // Makes the room of a notification's "type" the player's current room, scrolled to its centre for the weed
  // room's kinds and the weed machine (nothing for an unknown type).
  static void openRoomForType(std::string_view type);
};
