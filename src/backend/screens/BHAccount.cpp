#include "backend/BHAccount.h"

#include <string_view>
#include <utility>
#include <vector>

#include "audio/BHSoundManager.h"
#include "backend/BHGameCenter.h"
#include "backend/BHSaveLoadManager.h"
#include "catalogue/BHConfig.h"
#include "liveops/BHDDNAEventSender.h"
#include "platform/core/Defaults.h"
#include "platform/core/Log.h"
#include "platform/core/Strings.h"
#include "platform/core/Text.h"
#include "platform/services/Login.h"
#include "profile/BHKeychainItem.h"
#include "profile/BHProfile.h"
#include "profile/PlayerEventParameters.h"
#include "social/BHFriendsManager.h"
#include "ui/BHAlertView.h"

namespace BHAccount {

namespace {

constexpr char kWasLoginWithFB[] = "wasLoginWithFB";
constexpr char kWasLoginWithApple[] = "wasLoginWithApple";

bool send(BHNetworkRequest request, std::optional<std::string> body, BHNetwork::Success success,
          BHNetwork::Failure failure) {
  if (!body) return false;
  BHNetwork::send(request, BHProfile::user()->gameId(), std::move(body), std::move(success), std::move(failure));
  return true;
}

// The player's values with the build, as the reset and deletion events carry them.
plat::Value::Dict valuesWithVersion(const BHProfile& profile) {
  plat::Value::Dict parameters = playerEventParameters(profile);
  parameters["clientVersion"] = BHConfig::buildNumber();
  return parameters;
}

const plat::Value* member(const plat::Value::Dict& dict, const char* key) {
  auto it = dict.find(key);
  return it == dict.end() ? nullptr : &it->second;
}

template <class T>
const T* memberIf(const plat::Value::Dict& dict, const char* key) {
  const plat::Value* value = member(dict, key);
  return value ? value->getIf<T>() : nullptr;
}

AccountChoice readAccountChoice(const BHNetwork::Reply& reply) {
  AccountChoice choice;
  const auto* entries = memberIf<plat::Value::Array>(reply, "data");
  if (!entries) return choice;
  const plat::Value::Dict *current = nullptr, *other = nullptr;
  for (const auto& entry : *entries) {
    const auto* game = entry.getIf<plat::Value::Dict>();
    if (!game) continue;
    const auto* self = memberIf<bool>(*game, "this");
    if (self && *self && !current) current = game;
    if (self && !*self && !other) other = game;
  }
  if (current) choice.currentHasId = memberIf<int64_t>(*current, "id") != nullptr;
  if (other) {
    choice.otherHasId = memberIf<int64_t>(*other, "id") != nullptr;
    if (const auto* level = memberIf<int64_t>(*other, "level")) choice.level = *level;
    if (const auto* xp = memberIf<int64_t>(*other, "xp")) choice.xp = *xp;
  }
  return choice;
}

bool logOnce(const char* flag, const char* event, plat::Value::Dict parameters) {
  auto& defaults = plat::Defaults::standard();
  if (defaults.getBool(flag)) return false;
  BHDDNAEventSender::shared().recordEvent(event, true, std::move(parameters));
  defaults.set(flag, true);
  return true;
}

}  // namespace

bool sendFacebookLink(const std::string& token, BHNetwork::Success success, BHNetwork::Failure failure) {
  return send(BHNetworkRequest::FBLink, BHNetwork::jsonString({{"fb", token}}), std::move(success), std::move(failure));
}

bool sendAppleSign(const std::string& identityToken, BHNetwork::Success success, BHNetwork::Failure failure) {
  return send(BHNetworkRequest::AppleSign, BHNetwork::jsonString({{"client_secret", identityToken}}),
              std::move(success), std::move(failure));
}

void sendDeleteAccount(BHNetwork::Success success, BHNetwork::Failure failure) {
  BHNetwork::send(BHNetworkRequest::DeletaAccount, BHProfile::user()->gameId(), std::nullopt, std::move(success),
                  std::move(failure));
}

LinkReply takeLinkReply(const BHNetwork::Reply& reply) {
  LinkReply taken;
  if (const auto* text = memberIf<std::string>(reply, "info")) taken.info = *text;
  const auto* resultText = memberIf<std::string>(reply, "result");
  if (resultText && *resultText == "more") taken.choice = readAccountChoice(reply);
  taken.ok = resultText && *resultText == "ok";
  if (!taken.ok) return taken;
  const auto* entries = memberIf<plat::Value::Array>(reply, "data");
  if (!entries) return taken;
  for (const auto& entry : *entries) {
    if (!entry.getIf<plat::Value::Dict>()) return taken;
  }
  const auto* fromFacebook = memberIf<bool>(reply, "from_fb");
  BHSaveLoadManager::applyServerProfile(*entries, fromFacebook && *fromFacebook);
  taken.applied = true;
  return taken;
}

std::string namingApple(std::string info) {
  constexpr std::string_view facebook = "Facebook", apple = "Apple";
  for (size_t at = info.find(facebook); at != std::string::npos; at = info.find(facebook, at + apple.size()))
    info.replace(at, facebook.size(), apple);
  return info;
}

void storeFacebookLogin(const std::string& token) {
  auto user = BHProfile::user();
  user->setFbToken(token);
  if (auto profile = plat::SocialLogin::shared().currentProfile()) {
    if (!profile->name.empty() && user->name().empty()) user->setName(profile->name);
    user->setFbUserID(profile->userId);
  }
}

std::optional<std::string> takeAppleCredential(const plat::AppleCredential& credential) {
  logAppleLoginOnce();
  auto user = BHProfile::user();
  if (credential.givenName) {
    if (user->name().empty()) user->setName(*credential.givenName);
    if (!BHKeychainItem(BHKeychainItem::userFirstName).saveItem(*credential.givenName))
      plat::logWarning("Unable to save userFirstName to keychain.");
    BHKeychainItem::saveUserLastName(credential.familyName);
    BHKeychainItem::saveUserEmail(credential.email);
  }
  if (!BHKeychainItem(BHKeychainItem::userIdentifier).saveItem(credential.userId))
    plat::logWarning("Unable to save userIdentifier to keychain.");
  const std::string token(credential.identityToken.begin(), credential.identityToken.end());
  if (token.empty() || !plat::text::isValidUtf8(token)) return std::nullopt;
  user->setAppleToken(token);
  return token;
}

void showAuthorizationError(const plat::Error& error) {
  plat::logWarning("Sign in with Apple: " + error.message);
  showWindowAlert(
      {.title = std::string("Error"), .message = error.message, .buttonTitles = std::vector<std::string>{"OK"}});
}

void finishFacebookLink() {
  auto user = BHProfile::user();
  user->setFbToken(plat::SocialLogin::shared().currentToken().value_or(""));
  logFacebookLoginOnce();
  plat::Value::Dict parameters = playerEventParameters(*user);
  parameters["connectedUserID"] = user->fbUserID();
  parameters["socialPlatform"] = std::string("Facebook");
  BHDDNAEventSender::shared().recordEvent("socialConnect", true, std::move(parameters));
}

void logFacebookLoginOnce() { logOnce(kWasLoginWithFB, "fbLogin", {{"fbID", BHProfile::user()->fbUserID()}}); }

void logAppleLoginOnce() { logOnce(kWasLoginWithApple, "appleLogin", {}); }

void forgetFacebookLogin() {
  auto& social = plat::SocialLogin::shared();
  social.logout();
  social.clearToken();
  BHProfile::user()->setFbToken("");
}

void forgetAppleSignIn() { BHProfile::user()->setAppleToken(""); }

void signOut() {
  BHGameCenter::resetScores();
  auto user = BHProfile::user();
  user->clearCompletedTutorialTasks();
  user->setFbToken("");
  user->setAppleToken("");
  BHProfile::reload();
  plat::SocialLogin::shared().logout();
  BHKeychainItem::deleteAppleUser();
  BHFriendsManager::shared().clearFriendsList();
  BHDDNAEventSender::shared().recordEvent("gameReset", false, valuesWithVersion(*BHProfile::user()));
}

void wipeDeletedAccount() {
  BHDDNAEventSender::shared().recordEvent("deleteAccount", true, valuesWithVersion(*BHProfile::user()));
  if (!BHProfile::isUserShown()) BHFriendsManager::shared().returnToOwnProfile();
  auto& sound = BHSoundManager::shared();
  sound.stopVinyl();
  sound.stopJukebox();
  BHGameCenter::resetScores();
  BHProfile::user()->clearCompletedTutorialTasks();
  BHProfile::reload();
  BHKeychainItem::deleteAppleUser();
  BHFriendsManager::shared().clearFriendsList();
}

void showAlert(const std::string& titleKey, const std::string& messageKey) {
  auto& strings = plat::Localizer::shared();
  showWindowAlert({.title = strings.text(titleKey), .message = strings.text(messageKey)});
}

bool loggedIn() {
  auto user = BHProfile::user();
  return !user->fbToken().empty() || !user->appleToken().empty();
}

}  // namespace BHAccount
