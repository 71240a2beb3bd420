#pragma once
// The energy refill and the dated and daily bonuses, so far what the application's life cycle needs: the
// energy notification, and the entries the life cycle calls. How energy refills and which bonuses are due
// join it with the dashboard issue. Main thread.
#include "platform/view/Application.h"

class BHBonusManager {
 public:
  static constexpr char kEnergyNotificationId[] = "EnergyNotification";
  // High at or below this gets the energy notification when the game leaves the foreground.
  static constexpr int64_t kEnergyNotificationHigh = 49;
  static constexpr double kEnergyNotificationDelay = 3600;

  static BHBonusManager& shared();

  // Entering the background: with high at 49 or less, the notification "EnergyNotification" in an hour.
  void scheduleEnergyNotification();
  void cancelEnergyNotification();
  // Becoming active, in this order: refill, refresh, collect, the two cancels, the daily schedule.
  void refillEnergyIfDue();
  void refreshBonuses();
  void collectDueBonuses();
  void cancelBonusNotifications();
  void scheduleDailyBonusNotifications();
  // A tapped notification without a "type": hands out what it announces.
  void handleNotification(const plat::LocalNotification& notification);

 private:
  BHBonusManager() = default;
};
