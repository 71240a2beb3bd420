#pragma once
// The free returns the game gives for coming back, announced by local notifications, and the prizes of the
// fortune wheel and of the doubling ad.
// - Energy refill: leaving the game with the high at 49 or less schedules a notification an hour ahead; coming
//   back after that hour (or tapping the notification) tops the high up to 50 and says so in a pop-up.
// - Daily bonus: every activation schedules a notification at 16:20 local time for each of the next 21 days;
//   once one of those times has passed (or its notification is tapped) the fortune wheel opens with one free
//   spin.
// The pending notifications are remembered in the standard defaults ("EnergyNotification",
// "BonusNotifications"), so they survive one relaunch. Always the player's own profile. Main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "minigames/BHBonusItem.h"
#include "platform/core/Date.h"
#include "platform/core/Value.h"
#include "platform/draw/Image.h"
#include "platform/view/Application.h"
#include "platform/view/ViewController.h"

class BHWeedOfFortune;

class BHBonusManager {
 public:
  // The two kinds of notification are told apart by their category; neither carries a "type".
  static constexpr char kEnergyCategory[] = "EnergyNotification";
  static constexpr char kBonusCategory[] = "BonusNotifications";
  // Defaults key: when the energy notification fires, in seconds since 1970, from leaving until coming back.
  static constexpr char kEnergyRefillIntervalKey[] = "energy_refill_interval";
  // The high at or below which leaving the game earns a refill, and the high a refill tops up to.
  static constexpr int64_t kEnergyNotificationHigh = 49;
  static constexpr int64_t kRefilledHigh = 50;
  static constexpr double kEnergyNotificationDelay = 3600;
  // One daily bonus notification a day at this wall-clock time, for today and the days after.
  static constexpr int kDailyBonusDays = 21;
  static constexpr int kDailyBonusHour = 16;
  static constexpr int kDailyBonusMinute = 20;
  // The wheel opens this long after the step that found a daily bonus due.
  static constexpr double kWheelDelay = 0.1;

  // One scheduled notification as the manager remembers it.
  struct NotificationData {
    plat::Value::Dict userInfo;
    plat::Date date;
    std::string title;

    static NotificationData fromNotification(const plat::LocalNotification& notification);
    // {"date": date, "title": text, "userInfo": dictionary}.
    plat::Value::Dict dictionary() const;
    // A missing or mistyped "date" reads as now, "title" as empty, "userInfo" as empty.
    static NotificationData fromDictionary(const plat::Value::Dict& stored);
  };

  // Made on first use; making it reads and deletes the remembered notifications.
  static BHBonusManager& shared();
  // Forgets the manager; the next use makes a new one from the store (tests).
  static void resetShared();

  // The daily bonus notifications scheduled at the last activation, in schedule order.
  std::vector<NotificationData> bonuses;
  // The energy notification scheduled at the last entry into the background.
  std::optional<NotificationData> energy;

  // Entering the background: with the high at 49 or less, the energy notification an hour ahead.
  void scheduleEnergyNotification();
  // Becoming active, in this order: refillEnergyIfDue, refreshBonuses, collectDueBonuses,
  // cancelEnergyNotification, cancelBonusNotifications, scheduleDailyBonusNotifications.
  // Tops the high up to 50 with a pop-up when the energy notification's time has passed.
  void refillEnergyIfDue();
  // Opens the wheel (once) when a remembered daily bonus time has passed; forgets them all.
  void refreshBonuses();
  // Hands out the remembered energy refill when its time has passed; forgets it in any case.
  void collectDueBonuses();
  void cancelEnergyNotification();
  void cancelBonusNotifications();
  void scheduleDailyBonusNotifications();
  // A received or tapped notification without a "type": hands out what it announces.
  void handleNotification(const plat::LocalNotification& notification);

  // Pays a prize at once (its cash, then its stock items) and shows it in an alert over the window: the
  // prize's picture (a second copy laid over it, 15 points right and down, when `overlay`), "ok_button" and
  // the extra buttons. The first extra button offers the ad that doubles the prize, shown from `presenting`
  // (without it the button does nothing). No window: no alert, the prize is still paid.
  void grantBonus(const BHBonusItem& item, const std::string& title, const std::string& message,
                  std::optional<std::vector<std::string>> buttonTitles = std::nullopt,
                  std::optional<std::vector<plat::ImagePtr>> buttonImages = std::nullopt,
                  std::shared_ptr<plat::ViewController> presenting = nullptr, bool overlay = false);

  // Pays the wheel's won prize through grantBonus, worded for the spin being taken; call it before the wheel's
  // spin(). In a free spin the pop-up offers the ad that doubles the prize, shown from `presenting`.
  void showWheelWinAlert(const BHWeedOfFortune& wheel, const BHBonusItem& item,
                         std::shared_ptr<plat::ViewController> presenting);

 private:
  BHBonusManager();
  void loadPending();
  void savePending();
  // Adds `high`, then tops up to 50, after showing `message` in a pop-up.
  void refillEnergy(int64_t high, const std::string& message);
  // The same with the "high" and "text" of an energy notification's payload.
  void refillEnergy(const plat::Value::Dict& payload);
  // One free spin (unless mega spins are held) and the wheel's screen from the root screen.
  void openWeedOfFortune();
  // The grant alert's buttons: index 1 (the first extra button) starts the doubling ad from `presenting`.
  static void bonusAlertButtonTapped(int64_t index, const std::shared_ptr<plat::ViewController>& presenting,
                                     const BHBonusItem& item);
};
