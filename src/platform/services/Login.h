#pragma once
// Logins through outside accounts: the social network's login, app events and picture look-up, and Sign in
// with Apple. On a desktop there is no account to ask, so each answers with the identity configured in
// settings, or with the outcome a test sets, or fails with "not available".
//
// Social settings (section services.social):
//   identity.token, identity.userId, identity.name   the identity a login returns (token required)
//   outcome      "cancelled" | "failed": forces that outcome
//   pictureUrl   the address a picture graph request answers with
// The token lives in the SecretStore (service "budhaven.social", account "token"), the profile beside it
// (account "profile"), so a logged-in player stays logged in across launches.
//
// Apple settings (section services.apple):
//   credential.userId, credential.givenName, credential.familyName, credential.email, credential.identityToken
//   outcome          "cancelled" | "failed"
//   credentialState  "authorized" | "revoked" | "notFound" | "transferred": forces the state; else a user id
//                    equal to credential.userId is authorized and any other is not found
//
// Journal channel "login": "login" (permissions, limited tracking, outcome), "logout", "clearToken",
// "graphRequest" (path), "activateApp", "launch" (option keys), "openUrl" (scheme, handled), "settings"
// (flag, value), "apple.request" (scopes, outcome), "apple.credentialState" (state). Never a token.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"
#include "platform/core/Url.h"
#include "platform/core/Value.h"

namespace plat {

struct SocialIdentity {
  std::string token, userId, name;
  bool operator==(const SocialIdentity&) const = default;
};

enum class LoginOutcome { Success, Cancelled, Failed };

// The social SDK's advertiser settings; every change is recorded.
class SocialSettings {
 public:
  void setAdvertiserTrackingEnabled(bool on);
  void setAdvertiserIdCollectionEnabled(bool on);
  void setAutoLogAppEventsEnabled(bool on);
  bool advertiserTrackingEnabled() const { return tracking_; }
  bool advertiserIdCollectionEnabled() const { return idCollection_; }
  bool autoLogAppEventsEnabled() const { return autoLog_; }

 private:
  bool tracking_ = false, idCollection_ = false, autoLog_ = false;
};

class SocialLogin {
 public:
  static SocialLogin& shared();

  // The launch hand-over (the options are recorded by key).
  void applicationDidFinishLaunching(const Value::Dict& launchOptions);
  // Completion on the next main turn. Success stores the token and profile; the other outcomes store nothing.
  // Errors: domain "social", code 1 not available, 2 failed.
  void login(std::vector<std::string> permissions, bool limitedTracking,
             std::function<void(LoginOutcome, std::optional<SocialIdentity>, std::optional<Error>)> completion);
  std::optional<std::string> currentToken() const;
  std::optional<SocialIdentity> currentProfile() const;  // the token field is left empty
  // Forgets the token and the profile.
  void logout();
  // Forgets the token only.
  void clearToken();
  // The reply as a value (JSON objects are dictionaries). "/<id>/picture" answers {"data": {"url": pictureUrl}}
  // when services.social.pictureUrl is set; any other path, or no picture address, fails with "not
  // available". Completion on the next main turn.
  void graphRequest(std::string path, Value::Dict params, std::function<void(Result<Value>)> completion);
  void activateApp();
  // True for the social network's own callback links (a scheme starting with "fb").
  bool handleOpenUrl(const Url& url, std::string_view sourceApp);
  SocialSettings& settings();

 private:
  SocialLogin() = default;
};

struct AppleCredential {
  std::string userId;
  std::optional<std::string> givenName, familyName, email;
  std::vector<uint8_t> identityToken;
};

enum class CredentialState { Revoked = 0, Authorized = 1, NotFound = 2, Transferred = 3 };

class AppleSignIn {
 public:
  static AppleSignIn& shared();

  // The sign-in sheet will present over a screen once the view layer exists; for now there is nothing to
  // anchor. Completion on the next main turn. Errors: domain "apple", 1001 cancelled, 1004 failed,
  // 1000 not available (no credential configured).
  void request(bool fullName, bool email, std::function<void(Result<AppleCredential>)> completion);
  // The answer arrives off the main thread, as the platform's does.
  void credentialState(std::string userId, std::function<void(CredentialState)> completion);

 private:
  AppleSignIn() = default;
};

}  // namespace plat
