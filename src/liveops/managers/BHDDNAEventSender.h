#pragma once
// The game's one way to the analytics service. Every subsystem records its named events here, optionally with
// the player's five balance values. The application's start-up starts the service and asks it for the run's
// configuration.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Subjects.h"
#include "platform/core/Value.h"
#include "platform/services/ImageMessage.h"
#include "platform/view/ViewController.h"

class BHDDNAEventSender {
 public:
  static BHDDNAEventSender& shared();

  // Main thread (the balances are read from the player's own profile). Nothing is reported back.
  void recordEvent(const std::string& name, bool addCommonParameters, plat::Value::Dict parameters = {});
  // The five balances of the player's own profile, never a visited friend's: cash and weed free plus saved,
  // high, coins, and the weed-room pots that hold a plant.
  static void addCommonParameters(plat::Value::Dict& event);

  // Starts the analytics service with the client version, the project and environment keys (settings
  // liveops.analytics.projectId, .environmentKey, .collectUrl, .configUrl), the environment "production" and
  // the new-player event on the first run, and becomes the service's image-message delegate. Main thread, once
  // per process.
  void startSDK();
  // Asks the service for this run's configuration and the engagement "onGameStart"; the reply, when one comes,
  // becomes the live parameters. Any thread; the reply is handled on the main thread.
  void requestGameStartConfig();
  // The "onGameStart" reply: its "isCachedResponse" flag, then its "configs"/"settings" decoded and applied to the
  // live parameters. A reply without settings is ignored; settings that do not decode are ignored as a whole.
  static void handleGameStartReply(const plat::Value::Dict& reply);
  // Runs `work` on the sender's own concurrent queue (off the main thread).
  static void concurrentQueue(std::function<void()> work);
  // A remote payload the player followed; `launched` when it started the process.
  void recordPushNotification(const plat::Value::Dict& payload, bool launched);
  // The id the analytics service reports this player under.
  std::string userId() const;

  // ---- image messages of the service's campaigns ----------------------------------------------------------
  // The screen they are shown from: the root screen, set when it appears. Without one a message is dropped.
  std::weak_ptr<plat::ViewController> popupViewController;
  // The campaign of the last message ready to show (its "campaign" parameter).
  std::optional<std::string> lastCampaignName;
  // A message ready to show: "popUpDisplayed" with its campaign and the player's values, then the message over
  // popupViewController. Nothing at all without that screen.
  void handleImageMessageResources(const std::shared_ptr<plat::ImageMessage>& message);
  // A message whose picture could not be had, and one the player closed: logged.
  static void didFailToReceiveResourcesForImageMessage(const std::string& reason);
  static void onDismissImageMessage(const std::string& name);
  // The player took a message's action: its value goes on imageMessageActionSubject, which app hands to the
  // push actions' table (the same checks as a push's "notificationAction").
  static void onActionImageMessage(const std::string& name, const std::string& type, const std::string& value);
  // Lives as long as the process.
  static plat::PassthroughSubject<std::string>& imageMessageActionSubject();

 private:
  BHDDNAEventSender() = default;
};
