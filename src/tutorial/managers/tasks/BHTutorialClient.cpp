#include "tutorial/tasks/BHTutorialClient.h"

#include <string>

#include "clients/BHWeedClientsManager.h"
#include "common/Helpers.h"
#include "platform/core/Defaults.h"

namespace {

constexpr double kSummonDelay = 0.5;

}  // namespace

void summonTutorialClient(BHClient client) {
  plat::Defaults::standard().setString(kCurrentTutorialClient, std::string(rawValue(client)));
  runAfterDelay([client] { BHWeedClientsManager::shared().evoke(client); }, kSummonDelay);
}

void forgetTutorialClient() { plat::Defaults::standard().remove(kCurrentTutorialClient); }
