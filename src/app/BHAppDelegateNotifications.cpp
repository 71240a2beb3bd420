// The application delegate's side of local and remote notifications: permission, tokens, and what a received
// or tapped notification does.
#include <cstdio>

#include "app/BHAppDelegate.h"
#include "app/BHAppWindow.h"
#include "app/BHMainViewController.h"
#include "backend/BHSaveLoadManager.h"
#include "common/Helpers.h"
#include "liveops/BHBonusManager.h"
#include "liveops/BHDDNAEventSender.h"
#include "liveops/BHLocalNotificationsManager.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/Push.h"
#include "profile/BHProfile.h"

namespace {

// What a diagnostic line may say of a payload: its keys, never its values (they may carry tokens or ids).
std::string describeKeys(const plat::Value::Dict& payload) {
  std::string keys;
  for (const auto& [key, value] : payload) keys += (keys.empty() ? "" : ", ") + key;
  return "{" + keys + "}";
}

}  // namespace

void BHAppDelegate::listenForPushes() {
  auto& push = plat::PushService::shared();
  push.onRegistered([](const plat::Bytes& token) { BHAppDelegate::shared().didRegisterForRemote(token); });
  push.onRegistrationFailed(
      [](const plat::Error& error) { BHAppDelegate::shared().didFailToRegisterForRemote(error); });
  // A payload that launched the game waits for the first activation, like one in the launch options.
  push.onReceive([](const plat::Value::Dict& payload, bool launched) {
    if (launched) {
      BHAppDelegate::shared().pushNotification = payload;
    } else {
      BHAppDelegate::shared().didReceiveRemote(payload);
    }
  });
}

void BHAppDelegate::didRegisterUserNotificationSettings() { plat::PushService::shared().registerForRemote(); }

void BHAppDelegate::didRegisterForRemote(std::span<const uint8_t> token) { handleDeviceToken(token); }

void BHAppDelegate::didFailToRegisterForRemote(const plat::Error& error) {
  plat::logWarning("remote notifications: registration failed: " + error.message);
}

void BHAppDelegate::handleDeviceToken(std::span<const uint8_t> token) {
  std::string hex;
  for (uint8_t byte : token) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02x", byte);
    hex += digits;
  }
  auto& analytics = plat::AnalyticsService::shared();
  if (analytics.isStarted()) analytics.setPushToken(hex);
  // A push token addresses this device: the log gets its length only.
  plat::logInfo("device token received (" + std::to_string(token.size()) + " bytes)");
}

void BHAppDelegate::storePushToken(plat::NotificationAuth status, std::optional<std::string> token) {
  if (!token) return;
  // The profile belongs to the main loop, whatever thread the permission answer came on.
  plat::dispatch::main([status, token = std::move(*token)] {
    const bool allowed = status == plat::NotificationAuth::Authorized ||
                         status == plat::NotificationAuth::Provisional || status == plat::NotificationAuth::Ephemeral;
    BHProfile::user()->setPushNotificationToken(allowed ? token : std::string());
    plat::logInfo(allowed ? "push token stored (" + std::to_string(token.size()) + " characters)"
                          : "push token cleared: notifications are not allowed");
  });
}

void BHAppDelegate::didReceiveRemote(const plat::Value::Dict& payload) {
  // The push channel has one entry where a phone has two. A payload with a "type" is the backend's data push (a
  // gift or a friend request waiting to be fetched), which the phone hands to the variant for background work; any
  // other is a message whose action the player follows.
  if (payload.contains("type")) {
    handleBackgroundRemoteNotification(payload);
  } else {
    handleRemoteNotification(payload);
  }
}

void BHAppDelegate::handleRemoteNotification(const plat::Value::Dict& payload) {
  plat::logInfo("remote notification " + describeKeys(payload));
  if (const auto* action = pushAction(payload)) handleNotificationAction(*action);
  BHDDNAEventSender::shared().recordPushNotification(payload, false);
}

const std::string* BHAppDelegate::pushAction(const plat::Value::Dict& payload) {
  const auto* text = textEntry(payload, "notificationAction");
  if (!text && payload.contains("notificationAction")) {
    plat::logWarning("push: its notificationAction is not a text; ignored");
  }
  return text;
}

void BHAppDelegate::handleBackgroundRemoteNotification(const plat::Value::Dict& payload) {
  plat::logInfo("background remote notification in state " +
                std::to_string(static_cast<int>(plat::Application::shared().state())) + " " + describeKeys(payload));
  const auto* type = textEntry(payload, "type");
  if (!type) return;
  if (*type == "gift") {
    // On the player's own farm the save brings the gift; a friend's farm is never saved.
    if (auto main = std::dynamic_pointer_cast<BHMainViewController>(BHAppWindow::shared().rootController()))
      main->handleGiftPush();
  } else if (*type == "friend") {
    BHSaveLoadManager::shared().save();
  } else {
    plat::logInfo("background remote notification of an unknown type \"" + type->substr(0, 40) + "\"");
  }
  BHDDNAEventSender::shared().recordPushNotification(payload, false);
}

void BHAppDelegate::didReceiveLocal(const plat::LocalNotification& notification) {
  plat::logInfo("local notification " + notification.id);
  handleLocalNotification(notification);
}

void BHAppDelegate::handleLocalNotification(const plat::LocalNotification& notification) {
  if (const auto* type = textEntry(notification.userInfo, "type")) {
    // Tapped from outside the game: open its room. Delivered while the player plays: nothing to do.
    if (plat::Application::shared().state() != plat::AppState::Active) {
      BHLocalNotificationsManager::openRoomForType(*type);
    }
    return;
  }
  BHBonusManager::shared().handleNotification(notification);
}
