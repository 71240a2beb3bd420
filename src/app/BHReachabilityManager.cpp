#include "app/BHReachabilityManager.h"

#include "common/Shared.h"
#include "platform/net/Reachability.h"

BHReachabilityManagerProtocol& BHReachabilityManager::shared() {
  return game::Shared<BHReachabilityManager>::get([] { return new BHReachabilityManager(); });
}

void BHReachabilityManager::resetShared() { game::Shared<BHReachabilityManager>::reset(); }

void BHReachabilityManager::start() {
  plat::PathMonitor::make()->start("NetworkMonitor", [available = available_](plat::PathStatus status) {
    available->store(status == plat::PathStatus::Satisfied);
  });
}
