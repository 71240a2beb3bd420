#pragma once
// The backend client. Every request kind is a POST to its path under backend.baseUrl with the game's headers and a
// body sealed with the shared key and IV (backend.bodyKey, backend.bodyIv); the reply is opened, parsed and sorted
// into success or failure, both run on the main queue, at most one of them, once. Failures are also offered to the
// player in the error alert, which app shows (alertSubject): at most one at a time, silenced until the next day
// once the player ticks "do not show". An empty base URL, or one that is not https, builds no request: the failure
// runs at once without an alert, and the game plays offline.
//
// Journal channel "backend": "request" with the kind's display name and path, for every send (never the body).
// "GameId" is the player's only credential: the log shows it shortened, and it goes nowhere but its header.
// Main thread.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backend/BHNetworkRequest.h"
#include "platform/core/Date.h"
#include "platform/core/Result.h"
#include "platform/core/Subjects.h"
#include "platform/core/Value.h"
#include "platform/net/Http.h"
#include "social/BHFriendRecords.h"

// What app shows for the backend.
struct BHNetworkAlert {
  enum class Kind {
    error,         // "Error" with the message, "REPORT" (the support mail with `info`) and "OK", and the check box
    friendOnline,  // a refused visit: the friend plays just now; "OK" only
  };
  Kind kind = Kind::error;
  std::string message;
  plat::Value::Dict info;
  // The error alert's title and closing button (the friends screens' alerts name theirs).
  std::string title = "Error";
  std::string closeTitle = "OK";
};

class BHNetwork {
 public:
  using Reply = plat::Value::Dict;
  // A refused request's reply members as texts; empty for every other failure.
  using FailureInfo = std::map<std::string, std::string>;
  using Success = std::function<void(const Reply&)>;
  using Failure = std::function<void(const FailureInfo&, std::shared_ptr<plat::HttpTask>)>;

  static constexpr double kTimeout = 10;

  // Sends the body ("{}" when none) as the kind's request. The transfer, which the caller may cancel (its failure
  // then runs with an empty dictionary, without an alert); none when the request cannot be built, in which case
  // `failure` has already run.
  static std::shared_ptr<plat::HttpTask> send(BHNetworkRequest request, const std::string& gameId,
                                              std::optional<std::string> body, Success success = {},
                                              Failure failure = {});
  // The POST request to that address with the game's headers; none when the address is no https URL.
  static std::optional<plat::HttpRequest> makeRequest(const std::string& url, std::string body,
                                                      const std::string& gameId);
  // A backend is set up: its address (setting "backend.baseUrl") is an https URL with a host. Without one no
  // request can be built.
  static bool hasBackend();
  // AES-CBC with PKCS#7 under the shared key and IV; none (logged) for no input, a key or IV of the wrong
  // length or bad padding.
  static std::optional<plat::Bytes> crypt(std::optional<plat::BytesView> data, bool decrypt);
  // The dictionary as compact JSON text; none (logged) when it cannot be written.
  static std::optional<std::string> jsonString(const plat::Value::Dict& dictionary);

  // The stored day that ends the silencing of the error alert ("lastShowAlertDate" in the defaults).
  static const std::optional<plat::Date>& lastShowAlertDate();
  static void setLastShowAlertDate(std::optional<plat::Date> date);
  // Takes the stored date when it is one; anything else leaves it.
  static void restoreLastShowAlertDate();
  // True while the error alert is up (set when it is asked for, cleared when that alert is dismissed): one such
  // alert at a time.
  static bool errorAlertShowing();
  static void setErrorAlertShowing(bool showing);
  // The throttled error alert: shown unless one is up or the player has silenced it for the day.
  static void showErrorAlert(const std::string& message, const plat::Value::Dict& info);
  // The player ticked "do not show": when the stored day has already begun, the silencing runs a day from now,
  // so the tick silences as it says.
  static void errorAlertsSilenced();

  // The alerts app shows. Lives as long as the process.
  static plat::PassthroughSubject<BHNetworkAlert>& alertSubject();
  // Whether the device has an internet connection, as app knows it (none set: yes).
  static void setInternetAvailable(std::function<bool()> query);

  // The outcome of a friends request: the reply's opened text (NULs removed), or why there is none.
  using FriendsReply = plat::Result<std::string, BHNewFriendError>;
  using FriendsCompletion = std::function<void(FriendsReply)>;
  // Sends a request of the friends service (the kinds from NewFriendsList on) as send() does, under the player's
  // own game id, without alerts: the completion gets the reply for the caller to decode, on the friends queue
  // (one serial queue, not the main one), or dataFailure at once on the caller's thread when the request cannot
  // be built.
  static void sendNewFriendsRequest(BHNetworkRequest request, std::optional<std::string> body,
                                    FriendsCompletion completion);
  // The friends requests' reply handling: a body that does not open is decryptionFailure, an empty opened text or
  // no body dataFailure, a refusal customServerError with the backend's message (dataFailure without one); any
  // other text, JSON or not, is handed on for the caller's decoder.
  static FriendsReply handleNewFriendsResponse(const plat::HttpResult& result);
  // A decoding failure as the friends screens show and mail it: "Error: " and what was expected or missing, the
  // context, then the player's sentence.
  static std::string logDecodingError(const BHDecodingError& error);

  static void resetForTesting();
};
