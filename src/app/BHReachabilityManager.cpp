#include "app/BHReachabilityManager.h"

#include "platform/net/Reachability.h"

namespace {

std::unique_ptr<BHReachabilityManager>& instance() {
  static auto* manager = new std::unique_ptr<BHReachabilityManager>();
  return *manager;
}

}  // namespace

BHReachabilityManagerProtocol& BHReachabilityManager::shared() {
  auto& manager = instance();
  if (!manager) manager = std::make_unique<BHReachabilityManager>();
  return *manager;
}

void BHReachabilityManager::resetShared() { instance().reset(); }

void BHReachabilityManager::start() {
  plat::PathMonitor::make()->start("NetworkMonitor", [available = available_](plat::PathStatus status) {
    available->store(status == plat::PathStatus::Satisfied);
  });
}
