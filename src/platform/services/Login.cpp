#include "platform/services/Login.h"

#include <mutex>
#include <utility>

#include "platform/core/Dispatch.h"
#include "platform/core/Journal.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/services/SecretStore.h"
#include "platform/services/ServiceSupport.h"

namespace plat {

namespace {

constexpr std::string_view kLoginChannel = "login";
constexpr std::string_view kSocialService = "budhaven.social";
constexpr std::string_view kTokenAccount = "token";
constexpr std::string_view kProfileAccount = "profile";

enum SocialError { kSocialNotAvailable = 1, kSocialFailed = 2 };
enum AppleError { kAppleUnknown = 1000, kAppleCancelled = 1001, kAppleFailed = 1004 };

struct LoginState {
  std::mutex mutex;
  SocialSettings settings;

  void reset() {
    std::lock_guard lock(mutex);
    settings = SocialSettings();
  }
};

LoginState& loginState() {
  static auto* s = new LoginState();
  return *s;
}

std::string setting(std::string_view key) { return Settings::shared().get(key, ""); }

std::optional<std::string> secret(std::string_view account) {
  auto item = SecretStore::shared().read(kSocialService, account);
  if (!item) return std::nullopt;
  return item->data;
}

void keepSecret(std::string_view account, std::string data) {
  auto status =
      SecretStore::shared().save({std::string(kSocialService), std::string(account), std::nullopt, std::move(data)});
  if (status != SecretStore::Status::Ok) logWarning("social login: could not keep the login on this device");
}

void forgetSecret(std::string_view account) { SecretStore::shared().remove(kSocialService, account); }

std::string_view outcomeName(LoginOutcome outcome) {
  switch (outcome) {
    case LoginOutcome::Success: return "success";
    case LoginOutcome::Cancelled: return "cancelled";
    case LoginOutcome::Failed: return "failed";
  }
  return "failed";
}

constexpr std::pair<CredentialState, std::string_view> kStateNames[] = {
    {CredentialState::Revoked, "revoked"},
    {CredentialState::Authorized, "authorized"},
    {CredentialState::NotFound, "notFound"},
    {CredentialState::Transferred, "transferred"},
};

std::optional<std::string> optionalSetting(std::string_view key) {
  std::string value = setting(key);
  if (value.empty()) return std::nullopt;
  return value;
}

}  // namespace

// ---- social settings ------------------------------------------------------------------------------------

void SocialSettings::setAdvertiserTrackingEnabled(bool on) {
  tracking_ = on;
  Journal::shared().record(kLoginChannel, "settings", {{"flag", "advertiserTracking"}, {"value", on}});
}

void SocialSettings::setAdvertiserIdCollectionEnabled(bool on) {
  idCollection_ = on;
  Journal::shared().record(kLoginChannel, "settings", {{"flag", "advertiserIdCollection"}, {"value", on}});
}

void SocialSettings::setAutoLogAppEventsEnabled(bool on) {
  autoLog_ = on;
  Journal::shared().record(kLoginChannel, "settings", {{"flag", "autoLogAppEvents"}, {"value", on}});
}

// ---- social login ---------------------------------------------------------------------------------------

SocialLogin& SocialLogin::shared() {
  static auto* instance = new SocialLogin();
  return *instance;
}

void SocialLogin::applicationDidFinishLaunching(const Value::Dict& launchOptions) {
  Journal::shared().record(kLoginChannel, "launch", {{"keys", services::keysOf(launchOptions)}});
}

void SocialLogin::login(
    std::vector<std::string> permissions, bool limitedTracking,
    std::function<void(LoginOutcome, std::optional<SocialIdentity>, std::optional<Error>)> completion) {
  dispatch::main([permissions = std::move(permissions), limitedTracking, completion = std::move(completion)] {
    LoginOutcome outcome = LoginOutcome::Failed;
    std::optional<SocialIdentity> identity;
    std::optional<Error> error;
    std::string forced = setting("services.social.outcome");
    SocialIdentity configured{setting("services.social.identity.token"), setting("services.social.identity.userId"),
                              setting("services.social.identity.name")};
    if (forced == "cancelled") {
      outcome = LoginOutcome::Cancelled;
    } else if (forced == "failed") {
      error = makeError("social", "the login failed", kSocialFailed);
    } else if (configured.token.empty()) {
      error = makeError("social", "social login is not available", kSocialNotAvailable);
    } else {
      outcome = LoginOutcome::Success;
      keepSecret(kTokenAccount, configured.token);
      keepSecret(kProfileAccount, json::compact(Json{{"userId", configured.userId}, {"name", configured.name}}));
      identity = configured;
    }
    Value::Array scopes(permissions.begin(), permissions.end());
    Journal::shared().record(kLoginChannel, "login",
                             {{"permissions", std::move(scopes)},
                              {"limitedTracking", limitedTracking},
                              {"outcome", std::string(outcomeName(outcome))}});
    if (completion) completion(outcome, std::move(identity), std::move(error));
  });
}

std::optional<std::string> SocialLogin::currentToken() const { return secret(kTokenAccount); }

std::optional<SocialIdentity> SocialLogin::currentProfile() const {
  auto stored = secret(kProfileAccount);
  if (!stored) return std::nullopt;
  auto parsed = json::parse(*stored, false);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  SocialIdentity profile;
  if (auto it = parsed->find("userId"); it != parsed->end() && it->is_string()) profile.userId = it->get<std::string>();
  if (auto it = parsed->find("name"); it != parsed->end() && it->is_string()) profile.name = it->get<std::string>();
  return profile;
}

void SocialLogin::logout() {
  Journal::shared().record(kLoginChannel, "logout");
  forgetSecret(kTokenAccount);
  forgetSecret(kProfileAccount);
}

void SocialLogin::clearToken() {
  Journal::shared().record(kLoginChannel, "clearToken");
  forgetSecret(kTokenAccount);
}

void SocialLogin::graphRequest(std::string path, Value::Dict params, std::function<void(Result<Value>)> completion) {
  Journal::shared().record(kLoginChannel, "graphRequest", {{"path", path}, {"params", services::keysOf(params)}});
  dispatch::main([path = std::move(path), completion = std::move(completion)] {
    if (!completion) return;
    std::string picture = setting("services.social.pictureUrl");
    if (path.ends_with("/picture") && !picture.empty()) {
      completion(Value(Value::Dict{{"data", Value::Dict{{"url", picture}}}}));
    } else {
      completion(makeError("social", "graph request " + path + " is not available", kSocialNotAvailable));
    }
  });
}

void SocialLogin::activateApp() { Journal::shared().record(kLoginChannel, "activateApp"); }

bool SocialLogin::handleOpenUrl(const Url& url, std::string_view sourceApp) {
  bool handled = url.scheme.starts_with("fb");
  Journal::shared().record(kLoginChannel, "openUrl",
                           {{"scheme", url.scheme}, {"sourceApp", sourceApp}, {"handled", handled}});
  return handled;
}

SocialSettings& SocialLogin::settings() { return loginState().settings; }

// ---- Sign in with Apple ---------------------------------------------------------------------------------

AppleSignIn& AppleSignIn::shared() {
  static auto* instance = new AppleSignIn();
  return *instance;
}

void AppleSignIn::request(bool fullName, bool email, std::function<void(Result<AppleCredential>)> completion) {
  dispatch::main([fullName, email, completion = std::move(completion)] {
    std::string forced = setting("services.apple.outcome");
    std::string userId = setting("services.apple.credential.userId");
    std::optional<Result<AppleCredential>> result;
    std::string_view outcome = "success";
    if (forced == "cancelled") {
      result.emplace(makeError("apple", "the sign-in was cancelled", kAppleCancelled));
      outcome = "cancelled";
    } else if (forced == "failed") {
      result.emplace(makeError("apple", "the sign-in failed", kAppleFailed));
      outcome = "failed";
    } else if (userId.empty()) {
      result.emplace(makeError("apple", "Sign in with Apple is not available", kAppleUnknown));
      outcome = "notAvailable";
    } else {
      AppleCredential credential;
      credential.userId = userId;
      // The platform hands over name and e-mail only when they were asked for.
      if (fullName) {
        credential.givenName = optionalSetting("services.apple.credential.givenName");
        credential.familyName = optionalSetting("services.apple.credential.familyName");
      }
      if (email) credential.email = optionalSetting("services.apple.credential.email");
      std::string token = setting("services.apple.credential.identityToken");
      credential.identityToken.assign(token.begin(), token.end());
      result.emplace(std::move(credential));
    }
    Journal::shared().record(kLoginChannel, "apple.request",
                             {{"fullName", fullName}, {"email", email}, {"outcome", std::string(outcome)}});
    if (completion) completion(std::move(*result));
  });
}

void AppleSignIn::credentialState(std::string userId, std::function<void(CredentialState)> completion) {
  dispatch::background([userId = std::move(userId), completion = std::move(completion)] {
    CredentialState answer = CredentialState::NotFound;
    std::string forced = setting("services.apple.credentialState");
    bool matched = false;
    for (auto [state, name] : kStateNames) {
      if (name == forced) {
        answer = state;
        matched = true;
      }
    }
    if (!matched) {
      std::string known = setting("services.apple.credential.userId");
      answer = !userId.empty() && userId == known ? CredentialState::Authorized : CredentialState::NotFound;
    }
    std::string_view name = "notFound";
    for (auto [state, text] : kStateNames) {
      if (state == answer) name = text;
    }
    Journal::shared().record(kLoginChannel, "apple.credentialState", {{"state", std::string(name)}});
    if (completion) completion(answer);
  });
}

namespace services::detail {
void resetLogin() { loginState().reset(); }
}  // namespace services::detail

}  // namespace plat
