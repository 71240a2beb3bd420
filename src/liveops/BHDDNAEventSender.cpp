#include "liveops/BHDDNAEventSender.h"

#include <algorithm>

#include "plants/BHWeed.h"
#include "platform/services/Analytics.h"
#include "profile/BHProfile.h"

BHDDNAEventSender& BHDDNAEventSender::shared() {
  static BHDDNAEventSender* sender = new BHDDNAEventSender();
  return *sender;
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
