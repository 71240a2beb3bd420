#include "platform/services/Push.h"

#include <deque>
#include <mutex>
#include <utility>

#include "platform/core/Dispatch.h"
#include "platform/core/Journal.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/services/SecretStore.h"
#include "platform/services/ServiceSupport.h"

namespace plat {

namespace {

constexpr std::string_view kPushChannel = "push";
constexpr std::string_view kSecretService = "budhaven.push";
constexpr std::string_view kSecretAccount = "deviceToken";
constexpr size_t kTokenBytes = 32;

struct PushState {
  std::mutex mutex;
  std::function<void(const Bytes&)> registered;
  std::function<void(const Error&)> failed;
  std::function<void(std::optional<std::string>)> messaging;
  std::function<void(const Value::Dict&, bool)> receive;
  std::deque<std::pair<Value::Dict, bool>> held;
  std::optional<Bytes> madeToken;  // the random token, once read or made

  void reset() {
    std::lock_guard lock(mutex);
    registered = nullptr;
    failed = nullptr;
    messaging = nullptr;
    receive = nullptr;
    held.clear();
    madeToken.reset();
  }
};

PushState& pushState() {
  static auto* s = new PushState();
  return *s;
}

// The made-up token, read from the secret store or made once and kept there.
Bytes storedToken() {
  auto& s = pushState();
  std::lock_guard lock(s.mutex);
  if (s.madeToken) return *s.madeToken;
  auto& store = SecretStore::shared();
  if (auto item = store.read(kSecretService, kSecretAccount); item && item->data.size() == kTokenBytes) {
    s.madeToken = Bytes(item->data.begin(), item->data.end());
    return *s.madeToken;
  }
  Bytes token(kTokenBytes);
  for (auto& b : token) b = static_cast<uint8_t>(Random::shared().below(256));
  if (store.save({std::string(kSecretService), std::string(kSecretAccount), std::nullopt,
                  std::string(token.begin(), token.end())}) != SecretStore::Status::Ok) {
    logWarning("push: the device token could not be kept; another one will be made next launch");
  }
  s.madeToken = token;
  return token;
}

std::string messagingTokenNow(const Bytes& deviceToken) {
  std::string configured = Settings::shared().get("services.push.messagingToken", "");
  return configured.empty() ? services::hex(deviceToken) : configured;
}

void sendMessagingToken(const Bytes& deviceToken) {
  std::function<void(std::optional<std::string>)> handler;
  {
    auto& s = pushState();
    std::lock_guard lock(s.mutex);
    handler = s.messaging;
  }
  if (!handler) return;
  Journal::shared().record(kPushChannel, "messagingToken", {{"present", true}});
  handler(messagingTokenNow(deviceToken));
}

}  // namespace

PushService& PushService::shared() {
  static auto* instance = new PushService();
  return *instance;
}

Bytes PushService::deviceToken() const {
  std::string configured = Settings::shared().get("services.push.token", "");
  if (!configured.empty()) {
    if (auto bytes = services::unhex(configured); bytes && !bytes->empty()) return *bytes;
    logWarning("setting services.push.token is not hex text; using this device's own token");
  }
  return storedToken();
}

void PushService::registerForRemote() {
  Journal::shared().record(kPushChannel, "register");
  dispatch::main([this] {
    std::string failure = Settings::shared().get("services.push.fail", "");
    auto& s = pushState();
    if (!failure.empty()) {
      std::function<void(const Error&)> handler;
      {
        std::lock_guard lock(s.mutex);
        handler = s.failed;
      }
      Journal::shared().record(kPushChannel, "registrationFailed", {{"message", failure}});
      if (handler) handler(makeError("push", failure, 3010));
      return;
    }
    Bytes token = deviceToken();
    std::function<void(const Bytes&)> handler;
    {
      std::lock_guard lock(s.mutex);
      handler = s.registered;
    }
    Journal::shared().record(kPushChannel, "registered", {{"bytes", static_cast<int64_t>(token.size())}});
    if (handler) handler(token);
    sendMessagingToken(token);
  });
}

void PushService::onRegistered(std::function<void(const Bytes&)> handler) {
  auto& s = pushState();
  std::lock_guard lock(s.mutex);
  s.registered = std::move(handler);
}

void PushService::onRegistrationFailed(std::function<void(const Error&)> handler) {
  auto& s = pushState();
  std::lock_guard lock(s.mutex);
  s.failed = std::move(handler);
}

void PushService::setMessagingHandler(std::function<void(std::optional<std::string>)> handler) {
  {
    auto& s = pushState();
    std::lock_guard lock(s.mutex);
    s.messaging = std::move(handler);
  }
  dispatch::main([this] { sendMessagingToken(deviceToken()); });
}

void PushService::onReceive(std::function<void(const Value::Dict&, bool)> handler) {
  auto& s = pushState();
  std::deque<std::pair<Value::Dict, bool>> held;
  {
    std::lock_guard lock(s.mutex);
    s.receive = std::move(handler);
    if (s.receive) held.swap(s.held);
  }
  for (auto& [payload, launched] : held) deliver(std::move(payload), launched);
}

void PushService::deliver(Value::Dict payload, bool launched) {
  Journal::shared().record(kPushChannel, "deliver", {{"keys", services::keysOf(payload)}, {"launched", launched}});
  dispatch::main([payload = std::move(payload), launched]() mutable {
    auto& s = pushState();
    std::function<void(const Value::Dict&, bool)> handler;
    {
      std::lock_guard lock(s.mutex);
      handler = s.receive;
      if (!handler) {
        s.held.emplace_back(std::move(payload), launched);
        if (s.held.size() > kMaxHeldPayloads) s.held.pop_front();
        return;
      }
    }
    handler(payload, launched);
  });
}

Result<void> PushService::deliverJson(std::string_view text, bool launched) {
  auto refuse = [](std::string why) -> Result<void> {
    std::string message = "push payload refused: " + why;
    logWarning(message);
    return makeError("push", std::move(message), 1);
  };
  if (text.size() > kMaxPayloadBytes) return refuse("larger than " + std::to_string(kMaxPayloadBytes) + " bytes");
  auto parsed = json::parse(text, false);
  if (!parsed) return refuse(parsed.error().message);
  if (!parsed->is_object()) return refuse("not a JSON object");
  auto value = json::toValue(*parsed);
  if (!value) return refuse(value.error().message);
  deliver(std::move(*value->getIf<Value::Dict>()), launched);
  return {};
}

namespace services::detail {
void resetPush() { pushState().reset(); }
}  // namespace services::detail

}  // namespace plat
