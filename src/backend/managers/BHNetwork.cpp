#include "backend/BHNetwork.h"

#include <algorithm>
#include <utility>

#include "catalogue/BHConfig.h"
#include "common/Shared.h"
#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Journal.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Strings.h"
#include "platform/core/Text.h"
#include "platform/net/Backend.h"
#include "platform/services/System.h"
#include "profile/BHProfile.h"

namespace {

// Bodies travel only under TLS: a plain address (or none, with no backend set up) builds no request.
bool isSecureAddress(const std::optional<plat::Url>& url) {
  return url && url->scheme == "https" && !url->host.empty();
}

using R = BHNetworkRequest;
using Info = plat::Value::Dict;

constexpr char kLastShowAlertDateKey[] = "lastShowAlertDate";

std::optional<plat::Date> gLastShowAlertDate;
bool gErrorAlertShowing = false;
std::function<bool()> gInternetAvailable;

std::string msg(std::string_view key) { return plat::Localizer::shared().text(key, "config"); }

// Enough of the game id to tell requests apart in a log, never enough to act as the player.
std::string shortened(const std::string& gameId) {
  return gameId.size() <= 4 ? std::string(gameId.size(), '*') : gameId.substr(0, 4) + "\xe2\x80\xa6";
}

plat::BytesView bytesOf(std::string_view text) { return {reinterpret_cast<const uint8_t*>(text.data()), text.size()}; }

// One request on its way: what the reply handling reports to.
struct Exchange {
  BHNetworkRequest request;
  std::string url;
  BHNetwork::Success success;
  BHNetwork::Failure failure;

  std::string name() const { return std::string(displayName(request)); }
  void fail(const BHNetwork::FailureInfo& info = {}) const {
    if (failure) failure(info, nullptr);
  }
};

// The reply as text: strict base64, then the cipher, then UTF-8; none when any step fails. NULs go.
std::optional<std::string> opened(const std::string& body) {
  if (!plat::text::isValidUtf8(body)) return std::nullopt;
  auto sealed = plat::text::unbase64(body);
  auto plain = sealed ? BHNetwork::crypt(plat::BytesView(*sealed), true) : std::nullopt;
  if (!plain) return std::nullopt;
  std::string text(plain->begin(), plain->end());
  if (!plat::text::isValidUtf8(text)) return std::nullopt;
  text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
  return text;
}

void reportTransportError(const Exchange& exchange, const plat::NetError& error) {
  plat::logInfo("[SERVER] Error networking: " + error.message + " (" + std::to_string(error.code) + ")");
  if (error.code != plat::NetError::Cancelled && exchange.request != R::Save && exchange.request != R::Creload) {
    const bool online = !gInternetAvailable || gInternetAvailable();
    const std::string detail = online ? error.message : msg("bad_connection_message");
    BHNetwork::showErrorAlert("[Request " + exchange.name() + " Failed]:\n" + detail + "\n",
                              {{"errorMessage", error.message}, {"url", exchange.url}});
  }
  exchange.fail();
}

void reportEmptyReply(const Exchange& exchange, bool rawEmpty) {
  plat::logInfo("[SERVER] FAILURE 0 " + exchange.name() + ": the reply " +
                (rawEmpty ? "is empty" : "does not open to text"));
  if (exchange.request != R::Save) {
    BHNetwork::showErrorAlert(
        "[DECRYPTION ERROR FOR " + exchange.name() + "] \n" + msg("serialization_error_message") + ")",
        {{"error", "[SERVER]\n " + msg("serialization_error_message")}, {"url", exchange.url}});
  }
  exchange.fail();
}

// A reply that opens but holds no object: the player is told, and the caller's failure runs, so a caller never
// waits for a completion that does not come.
void reportUnreadableReply(const Exchange& exchange, const std::string& why) {
  plat::logInfo("[SERVER] FAILURE 2 " + exchange.name() + ": " + why);
  if (exchange.request != R::Save) {
    const std::string base = plat::BackendSettings::current().baseUrl;
    BHNetwork::showErrorAlert(
        "[SERVER] \n[Request " + exchange.name() + "]\n" + msg("bad_wifi_connection_message") + "\naddress " + base,
        {{"error", "[DATA ERROR FOR " + exchange.name() + "]\n " + msg("bad_wifi_connection_message")},
         {"url", exchange.url}});
  }
  exchange.fail();
}

// A member's text for the failure dictionary: texts as they are, anything else as its JSON text.
std::string textOf(const plat::Value& value) {
  if (const auto* text = value.getIf<std::string>()) return *text;
  return plat::json::compact(plat::json::fromValue(value));
}

void reportRefusal(const Exchange& exchange, const Info& reply) {
  plat::logInfo("[SERVER] FAILURE 1 " + exchange.name());
  if (auto message = reply.find("errormsg"); message != reply.end()) {
    if (exchange.request == R::Visit) {
      BHNetwork::alertSubject().send({.kind = BHNetworkAlert::Kind::friendOnline});
    } else if (exchange.request != R::Save) {
      const std::string base = plat::BackendSettings::current().baseUrl;
      BHNetwork::showErrorAlert(
          "[SERVER] \n[Request " + exchange.name() + "]\n" + textOf(message->second) + "\naddress " + base,
          {{"error", "[SERVER]\n " + msg("serialization_error_message")}, {"url", exchange.url}});
    }
  }
  BHNetwork::FailureInfo info;
  for (const auto& [key, value] : reply) info[key] = textOf(value);
  exchange.fail(info);
}

void handleReply(const Exchange& exchange, const plat::HttpResult& result) {
  if (!result) {
    reportTransportError(exchange, result.error());
    return;
  }
  if (result->body.empty()) {
    plat::logInfo("[SERVER] FAILURE LAST " + exchange.name());
    exchange.fail();
    return;
  }
  const std::string text = opened(result->body).value_or("");
  if (text.empty()) {
    reportEmptyReply(exchange, false);
    return;
  }
  auto parsed = plat::json::parse(text, true);
  if (!parsed) {
    reportUnreadableReply(exchange, parsed.error().message);
    return;
  }
  auto value = parsed->is_object() ? plat::json::toValue(*parsed) : plat::Result<plat::Value>(plat::Value());
  const auto* reply = value ? value->getIf<Info>() : nullptr;
  if (!reply) {
    reportUnreadableReply(exchange, "the reply is no object");
    return;
  }
  auto verdict = reply->find("result");
  const bool refused =
      verdict != reply->end() && verdict->second.getIf<std::string>() && *verdict->second.getIf<std::string>() == "err";
  if (refused) {
    reportRefusal(exchange, *reply);
    return;
  }
  if (exchange.success) exchange.success(*reply);
}

[[maybe_unused]] const bool networkResetWithTheGame = game::testing::addReset(&BHNetwork::resetForTesting);

}  // namespace

std::shared_ptr<plat::HttpTask> BHNetwork::send(BHNetworkRequest request, const std::string& gameId,
                                                std::optional<std::string> body, Success success, Failure failure) {
  const std::string url = plat::BackendSettings::current().baseUrl + std::string(rawValue(request));
  plat::Journal::shared().record(
      "backend", "request", {{"kind", std::string(displayName(request))}, {"path", std::string(rawValue(request))}});
  restoreLastShowAlertDate();
  const std::string plain = body.value_or("{}");
  const auto sealed = crypt(bytesOf(plain), false);
  std::string wire = sealed ? plat::text::base64(*sealed) : std::string();
  auto built = makeRequest(url, std::move(wire), gameId);
  if (!built) {
    if (failure) failure({}, nullptr);
    return nullptr;
  }
  plat::logInfo("[SERVER] Send request: " + url + ", gameId: " + shortened(gameId) + ")");
  Exchange exchange{request, url, std::move(success), std::move(failure)};
  return plat::HttpClient::shared().send(
      std::move(*built), [exchange = std::move(exchange)](plat::HttpResult result) { handleReply(exchange, result); });
}

bool BHNetwork::hasBackend() { return isSecureAddress(plat::Url::parse(plat::BackendSettings::current().baseUrl)); }

std::optional<plat::HttpRequest> BHNetwork::makeRequest(const std::string& url, std::string body,
                                                        const std::string& gameId) {
  auto parsed = plat::Url::parse(url);
  if (!isSecureAddress(parsed)) return std::nullopt;
  const std::string vendor = plat::Tracking::vendorId();
  return plat::HttpRequest{.method = "POST",
                           .url = std::move(*parsed),
                           .headers = {{"Content-Type", "application/json"},
                                       {"Accept", "text/plain"},
                                       {"GameId", gameId},
                                       {"DeviceId", vendor.empty() ? "unknown" : vendor},
                                       {"User-Agent", BHConfig::userAgent()}},
                           .body = std::move(body),
                           .timeout = kTimeout};
}

std::optional<plat::Bytes> BHNetwork::crypt(std::optional<plat::BytesView> data, bool decrypt) {
  if (!data) return std::nullopt;
  const auto cipher = plat::BackendSettings::current().cipher;
  auto done = decrypt ? cipher.decrypt(*data) : cipher.encrypt(*data);
  if (!done) {
    plat::logWarning("[ENCRYPTION] Error: " + done.error().message);
    return std::nullopt;
  }
  return std::move(*done);
}

std::optional<std::string> BHNetwork::jsonString(const plat::Value::Dict& dictionary) {
  return plat::json::compact(plat::json::fromValue(plat::Value(dictionary)));
}

const std::optional<plat::Date>& BHNetwork::lastShowAlertDate() { return gLastShowAlertDate; }

bool BHNetwork::errorAlertShowing() { return gErrorAlertShowing; }

void BHNetwork::setErrorAlertShowing(bool showing) { gErrorAlertShowing = showing; }

void BHNetwork::setLastShowAlertDate(std::optional<plat::Date> date) {
  gLastShowAlertDate = date;
  plat::Defaults::standard().setObject(kLastShowAlertDateKey, date ? std::optional<plat::Value>(*date) : std::nullopt);
}

void BHNetwork::restoreLastShowAlertDate() {
  if (auto stored = plat::Defaults::standard().getDate(kLastShowAlertDateKey)) gLastShowAlertDate = *stored;
}

void BHNetwork::showErrorAlert(const std::string& message, const plat::Value::Dict& info) {
  auto user = BHProfile::user();
  const auto& calendar = plat::Calendar::current();
  const plat::Date now = plat::now();
  const bool silencingOver = gLastShowAlertDate && user->showAlert() && now >= calendar.startOfDay(*gLastShowAlertDate);
  if (!gLastShowAlertDate || silencingOver) {
    setLastShowAlertDate(calendar.adding(now, plat::Unit::Day, 1));
    user->setShowAlert(false);
    user->announceChanged();
  }
  if (gErrorAlertShowing || user->showAlert()) return;
  gErrorAlertShowing = true;
  plat::dispatch::main([message, info] {
    alertSubject().send({.kind = BHNetworkAlert::Kind::error, .message = message, .info = info});
  });
}

void BHNetwork::errorAlertsSilenced() {
  const auto& calendar = plat::Calendar::current();
  const plat::Date now = plat::now();
  if (!gLastShowAlertDate || now >= calendar.startOfDay(*gLastShowAlertDate)) {
    setLastShowAlertDate(calendar.adding(now, plat::Unit::Day, 1));
  }
}

plat::PassthroughSubject<BHNetworkAlert>& BHNetwork::alertSubject() {
  static auto& subject = *new plat::PassthroughSubject<BHNetworkAlert>();
  return subject;
}

void BHNetwork::setInternetAvailable(std::function<bool()> query) { gInternetAvailable = std::move(query); }

void BHNetwork::sendNewFriendsRequest(BHNetworkRequest request, std::optional<std::string> body,
                                      FriendsCompletion completion) {
  const std::string url = plat::BackendSettings::current().baseUrl + std::string(rawValue(request));
  plat::Journal::shared().record(
      "backend", "request", {{"kind", std::string(displayName(request))}, {"path", std::string(rawValue(request))}});
  restoreLastShowAlertDate();
  const auto sealed = crypt(bytesOf(body.value_or("{}")), false);
  auto built = makeRequest(url, sealed ? plat::text::base64(*sealed) : std::string(), BHProfile::user()->gameId());
  if (!built) {
    if (completion) completion(BHNewFriendError{.kind = BHNewFriendError::Kind::dataFailure});
    return;
  }
  // The queue outlives every request: it is never destroyed.
  static auto* friendsQueue = new plat::dispatch::SerialQueue("backend.friends");
  plat::HttpClient::shared().send(
      std::move(*built),
      [completion = std::move(completion)](const plat::HttpResult& result) {
        auto reply = handleNewFriendsResponse(result);
        if (completion) completion(std::move(reply));
      },
      friendsQueue);
}

BHNetwork::FriendsReply BHNetwork::handleNewFriendsResponse(const plat::HttpResult& result) {
  const BHNewFriendError dataFailure{.kind = BHNewFriendError::Kind::dataFailure};
  if (!result) {
    plat::logInfo("[NEW FRIENDS] NEW FRIENDS network error " + result.error().message);
    plat::logInfo("[NEW FRIENDS] data failure");
    return dataFailure;
  }
  if (result->body.empty()) {
    plat::logInfo("[NEW FRIENDS] data failure");
    return dataFailure;
  }
  if (!plat::text::isValidUtf8(result->body)) {
    plat::logInfo("[NEW FRIENDS] resultData failure");
    return dataFailure;
  }
  auto text = opened(result->body);
  if (!text) {
    plat::logInfo("[NEW FRIENDS] responseData failure");
    return BHNewFriendError{.kind = BHNewFriendError::Kind::decryptionFailure};
  }
  if (text->empty()) {
    plat::logInfo("[NEW FRIENDS] the reply opens to no text");
    return dataFailure;
  }
  auto parsed = plat::json::parse(*text, true);
  if (!parsed) {
    plat::logInfo("[NEW FRIENDS] " + parsed.error().message);
    return std::move(*text);
  }
  if (parsed->is_object() && !parsed->empty()) {
    auto verdict = parsed->find("result");
    if (verdict != parsed->end() && verdict->is_string() && verdict->get<std::string>() == "err") {
      auto message = parsed->find("errormsg");
      if (message == parsed->end() || !message->is_string()) return dataFailure;
      return BHNewFriendError{.kind = BHNewFriendError::Kind::customServerError,
                              .serverMessage = message->get<std::string>()};
    }
  }
  return std::move(*text);
}

std::string BHNetwork::logDecodingError(const BHDecodingError& error) {
  using Kind = BHDecodingError::Kind;
  const std::string context = error.context();
  const std::string description = error.localizedDescription();
  switch (error.kind) {
    case Kind::typeMismatch:
    case Kind::valueNotFound:
      return "Error: " + error.expectedType + ".\n\n Description: " + context + ".\n\n" + description;
    case Kind::keyNotFound: return "Error: " + error.key + ".\n\n Description: " + context + ".\n\n" + description;
    case Kind::dataCorrupted: break;
  }
  return "Error: " + context + ".\n\n" + description;
}

void BHNetwork::resetForTesting() {
  gLastShowAlertDate.reset();
  gInternetAvailable = nullptr;
  gErrorAlertShowing = false;
}
