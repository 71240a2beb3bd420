#include "app/BHResourcesManager.h"

#include "common/Shared.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"

BHResourcesManager& BHResourcesManager::shared() {
  return game::Shared<BHResourcesManager>::get([] { return new BHResourcesManager(true); });
}

void BHResourcesManager::resetShared(bool loaded) {
  game::Shared<BHResourcesManager>::reset();
  game::Shared<BHResourcesManager>::get([loaded] { return new BHResourcesManager(loaded); });
}

const std::set<std::string>& BHResourcesManager::resourceTags() {
  static const std::set<std::string> tags{"all", "sounds", "aliens", "backyard_room", "locker_room", "sounds"};
  return tags;
}

void BHResourcesManager::start() {
  if (loading_) return;
  if (loaded_) {
    loading_ = false;
    resourcesSubject.send(std::nullopt);
    return;
  }
  loading_ = true;
  loaded_ = false;
  request_ = std::make_shared<plat::ResourceRequest>(resourceTags());
  std::weak_ptr<bool> alive = alive_;
  request_->onProgress([this, alive](double) {
    if (alive.lock()) resourcesSubject.send(std::nullopt);
  });
  request_->conditionallyBegin([this, alive](bool available) {
    if (!alive.lock()) return;
    if (available) {
      loading_ = false;
      loaded_ = true;
      resourcesSubject.send(std::nullopt);
      return;
    }
    resourcesSubject.send(std::nullopt);
    plat::dispatch::main([this, alive] {
      if (alive.lock()) fetch();
    });
  });
}

void BHResourcesManager::fetch() {
  std::weak_ptr<bool> alive = alive_;
  request_->begin([this, alive](std::optional<plat::Error> error) {
    if (!alive.lock()) return;
    loading_ = false;
    if (!error) {
      loaded_ = true;
      resourcesSubject.send(std::nullopt);
      return;
    }
    plat::logError("Error while loading resources: " + error->message);
    loaded_ = false;
    resourcesSubject.send(error);
  });
}
