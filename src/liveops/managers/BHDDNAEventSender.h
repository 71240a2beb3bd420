#pragma once
// The game's one way to the analytics service. Every subsystem records its named events here, optionally with
// the player's five balance values. The application's start-up starts the service and asks it for the run's
// configuration.
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Value.h"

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
  // the new-player event on the first run. Main thread, once per process.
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

 private:
  BHDDNAEventSender() = default;
};
