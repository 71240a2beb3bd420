#include "liveops/BHDDNAEventSender.h"

#include <algorithm>

#include "catalogue/BHConfig.h"
#include "common/Shared.h"
#include "liveops/BHAdsParameters.h"
#include "plants/BHWeed.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/services/Analytics.h"
#include "profile/BHProfile.h"
#include "profile/PlayerEventParameters.h"

BHDDNAEventSender& BHDDNAEventSender::shared() {
  return game::Shared<BHDDNAEventSender>::get([] { return new BHDDNAEventSender(); });
}

void BHDDNAEventSender::addCommonParameters(plat::Value::Dict& event) {
  auto user = BHProfile::user();
  auto& pots = user->weedPots();
  int64_t activePots = std::count_if(pots.begin(), pots.end(),
                                     [](const auto& pot) { return pot && pot->weedState != BHWeedState::None; });
  event["thumbUserCurrentCashBalance"] = user->freeCash() + user->savedCash();
  event["thumbUserCurrentHighBalance"] = user->high();
  event["thumbUserCurrentWeedBalance"] = user->freeWeed() + user->savedWeed();
  event["thumbUserCurrentCoinsBalance"] = user->coins();
  event["thumbUserCurrentActivePots"] = activePots;
}

void BHDDNAEventSender::recordEvent(const std::string& name, bool addCommon, plat::Value::Dict parameters) {
  if (addCommon) addCommonParameters(parameters);
  plat::AnalyticsService::shared().recordEvent(name, std::move(parameters));
}

void BHDDNAEventSender::startSDK() {
  const auto& settings = plat::Settings::shared();
  auto& service = plat::AnalyticsService::shared();
  service.setClientVersion(BHConfig::appVersion());
  service.start({.projectId = settings.get("liveops.analytics.projectId", ""),
                 .environment = "production",
                 .environmentKey = settings.get("liveops.analytics.environmentKey", ""),
                 .collectUrl = settings.get("liveops.analytics.collectUrl", ""),
                 .configUrl = settings.get("liveops.analytics.configUrl", ""),
                 .newPlayerEventOnFirstRun = true});
  // Each call goes to the sender of the moment: tests and a new game make a fresh one.
  service.setImageMessageDelegate(
      {.didReceiveResources =
           [](std::shared_ptr<plat::ImageMessage> message) { shared().handleImageMessageResources(message); },
       .didFailToReceiveResources = didFailToReceiveResourcesForImageMessage,
       .onDismiss = onDismissImageMessage,
       .onAction = onActionImageMessage});
}

void BHDDNAEventSender::requestGameStartConfig() {
  auto& service = plat::AnalyticsService::shared();
  service.requestConfiguration();
  service.engage("onGameStart", {}, [](std::optional<plat::Value::Dict> reply, int, std::optional<plat::Error> error) {
    if (error || !reply) return;  // offline or nothing configured: the built-in defaults stay
    handleGameStartReply(*reply);
  });
}

void BHDDNAEventSender::handleGameStartReply(const plat::Value::Dict& reply) {
  if (reply.empty()) return;
  const auto configs = reply.find("configs");
  const auto* settings = configs != reply.end() ? configs->second.find("settings") : nullptr;
  if (!settings || !settings->is<plat::Value::Dict>()) return;
  auto& parameters = BHAdsParameters::shared();
  // Taken before the settings are decoded, so a reply that fails to decode still says where it came from.
  if (const auto cached = reply.find("isCachedResponse"); cached != reply.end() && cached->second.is<bool>()) {
    parameters.isEventResponseCached = *cached->second.getIf<bool>();
  }
  auto model = BHDDNAConfigModel::decode(plat::json::fromValue(*settings));
  if (!model) {
    plat::logWarning("DDNA serialization " + model.error().message);
    return;
  }
  parameters.update(*model, playerEventParameters(*BHProfile::user()));
}

void BHDDNAEventSender::concurrentQueue(std::function<void()> work) {
  plat::dispatch::background(std::move(work), plat::dispatch::Qos::Utility);
}

void BHDDNAEventSender::recordPushNotification(const plat::Value::Dict& payload, bool launched) {
  plat::AnalyticsService::shared().recordPushNotification(payload, launched);
}

std::string BHDDNAEventSender::userId() const { return plat::AnalyticsService::shared().userId(); }

void BHDDNAEventSender::handleImageMessageResources(const std::shared_ptr<plat::ImageMessage>& message) {
  if (!message) return;
  lastCampaignName = message->text("campaign");
  auto screen = popupViewController.lock();
  if (!screen) return;  // nothing is shown, so nothing is said to have been
  if (!lastCampaignName->empty()) {
    auto parameters = playerEventParameters(*BHProfile::user());
    parameters["campaign"] = *lastCampaignName;
    recordEvent("popUpDisplayed", false, std::move(parameters));
  }
  message->show(*screen);
}

void BHDDNAEventSender::didFailToReceiveResourcesForImageMessage(const std::string& reason) {
  plat::logInfo("[DDNAPopup] Fail to receive image message: " + reason);
}

void BHDDNAEventSender::onDismissImageMessage(const std::string& name) {
  plat::logInfo("[DDNAPopup] Dismiss image message: " + name);
}

void BHDDNAEventSender::onActionImageMessage(const std::string&, const std::string&, const std::string& value) {
  imageMessageActionSubject().send(value);
}

plat::PassthroughSubject<std::string>& BHDDNAEventSender::imageMessageActionSubject() {
  static auto& subject = *new plat::PassthroughSubject<std::string>();
  return subject;
}
