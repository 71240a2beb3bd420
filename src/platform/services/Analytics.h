#pragma once
// The analytics and live-operations service: named events with parameters, push launches, and engagement
// replies by decision point. Events become JSON lines in <data>/analytics.jsonl, written off the main thread
// in the order they were recorded; engagement replies come from local files, as an offline-capable SDK would
// serve them from its cache.
//
// Each line: {"time": seconds since 1970, "event": name, "userId": ..., "clientVersion": ..., "params": {...}}
// (clientVersion only once set). Dates in parameters become seconds, data becomes base64. Push tokens and
// environment keys never appear in a line or in the journal.
//
// Engagement replies: the object under the decision point's name in <data>/engagements.json, else in the
// bundle's liveops/engagements.json. A missing entry answers nullopt with status 0 and the error "not
// configured" (domain "analytics", code 1); an entry that is not an object, code 2. The setting
// services.analytics.offline (bool) makes every engagement answer "not configured".
//
// Identity: the user id and the last push token live in the standard defaults under the keys of
// AnalyticsKeys.h. Starting on a device without a user id makes one and records "newPlayer" when asked to.
//
// Journal channel "analytics": each event under its own name with its parameters; the service's own calls as
// "clientVersion", "start", "setUserId", "setPushToken" (masked), "requestConfiguration", "engage",
// "pushNotification" (payload keys only), "imageMessage" (its keys) and those of ImageMessage.h.
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Result.h"
#include "platform/core/Value.h"
#include "platform/services/ImageMessage.h"

namespace plat {

struct AnalyticsStart {
  std::string projectId;       // a UUID text
  std::string environment;     // "production", "development"
  std::string environmentKey;  // secret-ish: never journalled or written
  std::string collectUrl;
  std::string configUrl;
  bool newPlayerEventOnFirstRun = true;
};

class AnalyticsService {
 public:
  static AnalyticsService& shared();

  void setClientVersion(std::string version);
  void start(const AnalyticsStart& settings);
  bool isStarted() const;
  // The id events are reported under (made at start when the device has none).
  std::string userId() const;
  void setUserId(std::string userId);
  // The push token as hex text.
  void setPushToken(std::string token);
  void requestConfiguration();

  // Any thread. The line is built now (with the current time) and written on the service's queue.
  void recordEvent(std::string name, Value::Dict params = {});
  // Records a "notificationOpened" line with the payload's keys and the launch flag.
  void recordPushNotification(const Value::Dict& payload, bool launched);

  // Image messages (ImageMessage.h): who hears that one is ready, failed, acted on or dismissed.
  void setImageMessageDelegate(ImageMessageDelegate delegate);
  ImageMessageDelegate imageMessageDelegate() const;
  // A campaign's message arrives: its picture is fetched off the main thread (a name at once, an https address
  // downloaded), then the delegate hears didReceiveResources, or didFailToReceiveResources with the reason.
  void presentImageMessage(Value::Dict message);

  // Any thread. The reply is read off the main thread; the completion runs on the main thread.
  void engage(std::string decisionPoint, Value::Dict params,
              std::function<void(std::optional<Value::Dict> reply, int status, std::optional<Error>)> completion);

  // Writes every line recorded so far before it returns (the application calls it when it terminates).
  void flush();

 private:
  AnalyticsService() = default;
};

}  // namespace plat
