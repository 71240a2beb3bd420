#pragma once
// The application delegate: the platform calls it at launch and at every change of the application's state,
// and hands it links, notifications and tokens from outside. At launch it brings up the outside services and
// the game's shared managers in a fixed order; leaving and re-entering the foreground it saves, schedules and
// cancels the ready-harvest notifications and follows what arrived meanwhile. It sends the application's state on
// applicationStateSubject(), shows the layers under app its window (BHAppWindow), keeps a launch payload waiting
// for the first activation and offers helpers screens of many subsystems use. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "backend/BHNetwork.h"
#include "catalogue/BHSegue.h"
#include "platform/core/Saving.h"
#include "platform/core/Subjects.h"
#include "platform/core/Url.h"
#include "platform/core/Value.h"
#include "platform/services/LocalNotifications.h"
#include "platform/view/Application.h"
#include "platform/view/ViewController.h"
#include "platform/view/Window.h"
#include "progression/BHAppEventType.h"
#include "ui/BHAlertView.h"

class BHAppDelegate : public plat::ApplicationDelegate {
 public:
  // Made on first use and alive until the process ends; made, it shows the layers under app its window.
  static BHAppDelegate& shared();
  // The same object, for the platform's launch.
  static std::shared_ptr<BHAppDelegate> sharedPtr();
  // Back to the state of a new process (tests): no window, nothing pending, no observers of its own; the layers
  // under app see its window again.
  static void resetShared();

  // ---- state the game reads --------------------------------------------------------------------------------

  // The local notification and the remote payload that launched the process; followed and cleared at the
  // first activation.
  std::optional<plat::LocalNotification> localNotification;
  std::optional<plat::Value::Dict> pushNotification;
  // A screen a push or a link asked for while the rooms were not up yet (at launch): the root screen opens it in
  // its next appear flow, and clears it.
  std::optional<BHSegue> pendingScreen;
  // What start-up has to tell the player (the saved game could not be read and was kept aside): shown in the
  // window's alert at the first activation, then cleared.
  std::optional<std::string> launchMessage;
  // The launch message about a saved game kept aside under that file name, recovered from its readable values or
  // replaced by a new game. The name may break across lines only after its dots and dashes, never in the middle of
  // a part.
  static std::string savedGameKeptAsideMessage(std::string_view fileName, bool recovered = false);
  // The invisible break point the message puts into the file name (a zero-width space).
  static constexpr std::string_view kFileNameBreak = "\u200B";
  // The alert's title and message when the game's writes start being refused (a full disk: the saved game, or a
  // file kept beside it) or have all been made again: what failed, where the save is, and whether play is being
  // saved. Shown once per change, over whatever screen is up, in place of the last such alert if it is still there.
  static std::string savingTitle(const plat::SavingState& now);
  static std::string savingMessage(const plat::SavingState& now);

  // ---- the platform's calls ----------------------------------------------------------------------------------

  // The launch sequence; always true.
  bool didFinishLaunching(const plat::LaunchOptions& options) override;
  // Saves the player's profile to the backend, then flushes the standard defaults.
  void willResignActive() override;
  void didEnterBackground() override;
  void willEnterForeground() override;
  void didBecomeActive() override;
  // Flushes the standard defaults and the analytics, and records "gameEnded".
  void willTerminate() override;
  // Records "memory_pressure" in the crash reporter's event log.
  void didReceiveMemoryWarning() override;
  bool openUrl(const plat::Url& url, std::string_view sourceApp) override;
  bool continueActivity(const plat::UserActivity& activity) override;
  void didRegisterForRemote(std::span<const uint8_t> token) override;
  void didFailToRegisterForRemote(const plat::Error& error) override;
  void didReceiveRemote(const plat::Value::Dict& payload) override;
  void didReceiveLocal(const plat::LocalNotification& notification) override;

  // ---- start-up and screens ----------------------------------------------------------------------------------

  // Starts the attribution service; run at every activation.
  void sendLaunchWithApp();
  // On a later turn of the main queue: the segue "MainSegue" ("LoadingSegue", "StartSegue") on the window's
  // root navigation controller; nothing when the delegate is gone, there is no window or the root is not a
  // navigation controller.
  void showMainScreen();
  void showLoadingScreen();
  void showStartScreen();
  // Whether the main screen (the rooms) is the root navigation's screen and has appeared, whatever is
  // presented over it.
  bool rootScreenAppeared() const;
  // The badge count of the notification-service suite ("count") and the icon badge back to 0.
  static void clearBadge();

  // The error alert with a check box that silences the backend's error alerts: the button titled
  // `actionTitle` runs `action` and closes, the plain button (`buttonTitle`) only closes. Nothing without a
  // window.
  void showAlert(std::string title, std::optional<std::string> message, std::optional<std::string> actionTitle,
                 std::optional<std::string> buttonTitle, std::function<void()> action);
  // The backend's alerts: its error alert through showAlert ("REPORT" opens the support mail), or the refused
  // visit's "friend is online".
  void showNetworkAlert(const BHNetworkAlert& alert);
  // The support mail with the player's ids, the build and device, and the error details. Only the request
  // kind, status and message of `errorInfo` are written into the mail: never a token, key or body.
  void sendSupportMail(const plat::Value::Dict& errorInfo);
  // The mail's text: subject, and body. Separate so the strict link encoding can be checked.
  static std::string supportMailSubject();
  std::string supportMailBody(const plat::Value::Dict& errorInfo) const;

  // ---- links ---------------------------------------------------------------------------------------------------

  // A link opened from outside: the game's scheme "budhaven2://" (case-insensitive) goes to handleDeepLink, the
  // social network's own "fb" links to its SDK. True when handled.
  bool handleURL(const plat::Url& url, std::string_view sourceApp);
  // Opens what a link asks for: the high store, a challenge event or a mini-game activity. Words are matched
  // case-sensitively; the challenge words answer true.
  bool handleDeepLink(std::string_view link);
  void openMinigameEvent(BHAppEventType event);
  // The same from the root screen after closing what it presents (the dashboard's event button).
  void presentMinigameEvent(BHAppEventType event);
  // "eventGameStart" for a challenge link: 0 skaters, 1 basketball, 2 friends.
  void recordDeepLinkEvent(int kind);
  // A web link that carries a friend invite: true when it was one.
  bool handleUniversalLink(const plat::UserActivity& activity);
  // The player's own invite: an alert; anyone else's: the friend request.
  void handleInviteLink(const std::string& socialId);
  void showAddFriendResult(bool success);

  // ---- notifications -----------------------------------------------------------------------------------------

  // Listens to the platform's push channel (part of the launch): its registration answers, and its payloads as
  // they arrive; one that launched the game waits for the first activation.
  void listenForPushes();
  // Shows the permission prompt unless an alert is up or the platform's status is already determined. Called
  // by the plant tick.
  void askNotificationPermission();
  // The player answered the platform's permission dialog: registers for remote notifications.
  void didRegisterUserNotificationSettings();
  // The device token goes to the analytics service.
  void handleDeviceToken(std::span<const uint8_t> token);
  // The push-messaging token becomes the profile's push token while notifications are allowed, else the empty
  // text. Applied on the main loop (the permission answer may come from another thread).
  void storePushToken(plat::NotificationAuth status, std::optional<std::string> token);
  // A payload that arrived while the game runs, without a "type": its action word, then analytics.
  void handleRemoteNotification(const plat::Value::Dict& payload);
  // A payload with a "type", delivered while the game runs: a "gift" saves on the player's own farm and shows the
  // gifts, a "friend" saves; the save's reply brings what the push announced.
  void handleBackgroundRemoteNotification(const plat::Value::Dict& payload);
  // A tapped local notification: its room (from outside the game), or the bonus manager's (no "type").
  void handleLocalNotification(const plat::LocalNotification& notification);

  // ---- push actions ------------------------------------------------------------------------------------------

  // The action word of a push or an in-game message: opens the bank, the high store or a shop section, grants
  // an item or a cash gift, or opens the store page. The first word of the table found in the text decides; a
  // text that holds none (the words are matched as written) is logged.
  void handleNotificationAction(std::string_view action);

  // ---- install attribution -----------------------------------------------------------------------------------

  // Keeps the conversion data, records "tallyWrenAttribution" and stores the referral source and campaign.
  void handleConversionData(const plat::Value::Dict& data);

 private:
  BHAppDelegate() = default;

  void performOnRootNavigation(std::string segue);
  void launchServices(const plat::LaunchOptions& options);
  void keepLaunchPayloads(const plat::LaunchOptions& options);
  // The payload's action text; one that is not a text is logged and ignored.
  static const std::string* pushAction(const plat::Value::Dict& payload);
  // The first word of the action table found in the text, carried out; false when the text holds none.
  bool carryOutAction(std::string_view action);
  // The action of the push that launched the game: a link word in it opens what it asks for and an action word
  // does its action; a text that holds neither is logged.
  void followLaunchAction(std::string_view action);
  // Whether the link holds an activity word (which handleDeepLink follows, answering false).
  static bool namesAnActivity(std::string_view link);
  void openScreenForAction(std::string segue, std::optional<std::string> section);
  void grantItemGift(std::string_view value);
  void grantCashGift(std::string_view value);
  void showGiftAlert(const std::string& message);
  // A closable alert with a title and a message from the strings table "config" and the "ok_button".
  void showOkAlert(std::string_view titleKey, std::string_view messageKey);

  // Tells the player that the game is no longer being saved, or is again (plat::Saving::changes).
  void showSavingChange(const plat::SavingState& now);
  // A closable alert that screens presented after it stay below, for news the player must see first. The alert, or
  // null without a window.
  std::shared_ptr<plat::View> showAboveScreens(BHAlertView::Arguments arguments);

  plat::Cancellable becameActiveObserver_;
  plat::Cancellable savingObserver_;
  bool toldNotSaving_ = false;             // the last change the player was told of
  std::weak_ptr<plat::View> savingAlert_;  // its alert, while it is up
};
