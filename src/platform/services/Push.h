#pragma once
// Remote notifications: registering this device (its token) and payloads arriving from outside. There is no
// push server on a desktop: the token is made up here and payloads come from tests or the --push option.
//
// Settings (section services.push):
//   token           the device token as hex text; else 32 random bytes made once and kept in the SecretStore
//                   (service "budhaven.push", account "deviceToken"), so it stays the same across launches
//   messagingToken  the push-messaging token; else the device token's hex text
//   fail            when set, registering fails with this message
// Journal channel "push": "register", "registered" (token length only), "registrationFailed",
// "messagingToken" (whether there is one), "deliver" (the payload's keys and the launch flag, never values).
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/core/Value.h"

namespace plat {

class PushService {
 public:
  static PushService& shared();
  // A payload larger than this (as JSON text) is refused: the real service caps payloads far lower.
  static constexpr size_t kMaxPayloadBytes = 16 * 1024;
  // Payloads that arrive before anyone listens are held, the oldest dropped beyond this.
  static constexpr size_t kMaxHeldPayloads = 16;

  // Answers on the next main turn: onRegistered with the token, or onRegistrationFailed.
  void registerForRemote();
  void onRegistered(std::function<void(const Bytes& deviceToken)> handler);
  void onRegistrationFailed(std::function<void(const Error&)> handler);

  // The push-messaging side: the handler gets the messaging token on the next main turn, and again after
  // every successful registration.
  void setMessagingHandler(std::function<void(std::optional<std::string> token)> handler);

  // Received payloads, on the main thread. Installing the handler hands over the ones held so far.
  void onReceive(std::function<void(const Value::Dict& payload, bool launched)> handler);
  // A payload arrives (tests, the host). Delivered on the next main turn.
  void deliver(Value::Dict payload, bool launched);
  // The --push option: JSON text that must be an object within kMaxPayloadBytes; anything else is refused
  // with an error (domain "push") and nothing is delivered.
  Result<void> deliverJson(std::string_view json, bool launched);

  // The token this device registers with (made and kept on first use). Not for logs.
  Bytes deviceToken() const;

 private:
  PushService() = default;
};

}  // namespace plat
