#pragma once
// Local notifications: the player's permission, and the notifications the game schedules to be shown while
// it is not on screen. They are kept in <data>/notifications.json, so they survive a restart as the system's
// own list would; the host takes the due ones (takeDue) and hands them to the game as "received".
//
// Settings (section services.notifications):
//   authorization  "notDetermined" | "denied" | "authorized" | "provisional" | "ephemeral": forces the status
//   answer         the player's answer to a request: "authorized" (default) or "denied"
//   error          when set, a request fails with this message
// The answer, once given, is kept on this device (it outlives a new game) until the setting overrides it.
// Journal channel "notification": "authorization", "requestAuthorization", "schedule", "cancel", "deliver".
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/LocalNotification.h"
#include "platform/core/Result.h"
#include "platform/core/Value.h"

namespace plat {

// Raw values as the platform numbers them.
enum class NotificationAuth { NotDetermined = 0, Denied = 1, Authorized = 2, Provisional = 3, Ephemeral = 4 };

class LocalNotifications {
 public:
  static LocalNotifications& shared();
  // The system keeps at most this many; scheduling more drops the ones that fire last (logged).
  static constexpr size_t kCapacity = 64;

  // The status is worked out off the main thread; the completion runs on the main thread.
  void authorization(std::function<void(NotificationAuth)> completion);
  // options: badge 1, sound 2, alert 4 (recorded only). A status already determined answers at once with
  // whether it allows notifications, without asking. Completion on the main thread.
  void requestAuthorization(uint32_t options, std::function<void(bool granted, std::optional<Error>)> completion);

  // Replaces a scheduled notification with the same id. Main thread or any: the list is locked.
  void schedule(LocalNotification notification);
  // The same for several, written to disk once.
  void schedule(std::vector<LocalNotification> notifications);
  // Soonest first (by when they will fire now).
  std::vector<LocalNotification> scheduled() const;
  // By id.
  void cancel(const LocalNotification& notification);
  void cancelWhere(const std::function<bool(const LocalNotification&)>& predicate);
  void cancelAll();
  // Removes and returns those due at `now`, in firing order (ties in scheduling order). The host calls this.
  std::vector<LocalNotification> takeDue(Date now);
  // When the next one fires, for the host's timer.
  std::optional<Date> nextFireDate() const;

 private:
  LocalNotifications() = default;
};

}  // namespace plat
