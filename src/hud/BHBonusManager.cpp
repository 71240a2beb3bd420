#include "hud/BHBonusManager.h"

#include "platform/core/Clock.h"
#include "platform/core/Strings.h"
#include "platform/services/LocalNotifications.h"
#include "profile/BHProfile.h"

BHBonusManager& BHBonusManager::shared() {
  static auto* manager = new BHBonusManager();
  return *manager;
}

void BHBonusManager::scheduleEnergyNotification() {
  if (BHProfile::user()->high() > kEnergyNotificationHigh) return;
  plat::LocalNotification notification;
  notification.id = kEnergyNotificationId;
  notification.body = plat::Localizer::shared().text("energy_notification_message");
  notification.fireDate = plat::now() + kEnergyNotificationDelay;
  plat::LocalNotifications::shared().schedule(std::move(notification));
}

void BHBonusManager::cancelEnergyNotification() {
  plat::LocalNotification notification;
  notification.id = kEnergyNotificationId;
  plat::LocalNotifications::shared().cancel(notification);
}

// The bonus rules (refill times, dated and daily bonuses and their notifications) come with the dashboard's
// bonus issue; until then these entries have nothing to hand out.
void BHBonusManager::refillEnergyIfDue() {}
void BHBonusManager::refreshBonuses() {}
void BHBonusManager::collectDueBonuses() {}
void BHBonusManager::cancelBonusNotifications() {}
void BHBonusManager::scheduleDailyBonusNotifications() {}
void BHBonusManager::handleNotification(const plat::LocalNotification&) {}
