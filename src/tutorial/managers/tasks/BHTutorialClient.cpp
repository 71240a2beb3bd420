#include "tutorial/tasks/BHTutorialClient.h"

#include <algorithm>
#include <string>

#include "clients/BHWeedClientsManager.h"
#include "common/Helpers.h"
#include "platform/core/Defaults.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHClientsContainer.h"

namespace {

constexpr double kSummonDelay = 0.5;

}  // namespace

void summonTutorialClient(BHClient client) {
  plat::Defaults::standard().setString(kCurrentTutorialClient, std::string(rawValue(client)));
  runAfterDelay([client] { BHWeedClientsManager::shared().evoke(client); }, kSummonDelay);
}

void forgetTutorialClient() { plat::Defaults::standard().remove(kCurrentTutorialClient); }

bool atTheWeedRoomDoor(BHClient client) {
  const auto player = BHProfile::user();
  return player && std::ranges::any_of(player->clientsContainer->weedClients,
                                       [client](const auto& door) { return door.second == client; });
}
