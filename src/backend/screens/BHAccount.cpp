#include "backend/BHAccount.h"

#include <utility>

#include "audio/BHSoundManager.h"
#include "backend/BHGameCenter.h"
#include "backend/BHSaveLoadManager.h"
#include "catalogue/BHConfig.h"
#include "liveops/BHDDNAEventSender.h"
#include "platform/core/Defaults.h"
#include "platform/core/Strings.h"
#include "platform/services/Login.h"
#include "profile/BHKeychainItem.h"
#include "profile/BHProfile.h"
#include "profile/PlayerEventParameters.h"
#include "social/BHFriendsManager.h"
#include "tutorial/BHTutorialManager.h"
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
  if (auto it = reply.find("info"); it != reply.end()) {
    if (const auto* text = it->second.getIf<std::string>()) taken.info = *text;
  }
  auto result = reply.find("result");
  const auto* resultText = result == reply.end() ? nullptr : result->second.getIf<std::string>();
  taken.ok = resultText && *resultText == "ok";
  if (!taken.ok) return taken;
  auto data = reply.find("data");
  const auto* entries = data == reply.end() ? nullptr : data->second.getIf<plat::Value::Array>();
  if (!entries) return taken;
  for (const auto& entry : *entries) {
    if (!entry.getIf<plat::Value::Dict>()) return taken;
  }
  bool fromFacebook = false;
  if (auto flag = reply.find("from_fb"); flag != reply.end()) {
    if (const auto* value = flag->second.getIf<bool>()) fromFacebook = *value;
  }
  BHSaveLoadManager::applyServerProfile(*entries, fromFacebook);
  taken.applied = true;
  return taken;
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
  BHTutorialManager::shared().activeTask = nullptr;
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
  auto& tutorial = BHTutorialManager::shared();
  tutorial.activeTask = nullptr;
  tutorial.showBubble(nullptr);
  tutorial.activeTask = nullptr;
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
