#include "clients/BHSpacebarClientsManager.h"

#include <algorithm>

#include "audio/BHSoundManager.h"
#include "common/Shared.h"
#include "platform/core/Random.h"
#include "profile/BHClientProfileRules.h"
#include "profile/containers/BHClientsContainer.h"

namespace {

using C = BHClient;

}  // namespace

BHSpacebarClientsManager::BHSpacebarClientsManager()
    : BHClientsManager(&BHProfile::BHClientsContainer::spacebarClients,
                       &BHProfile::BHClientsContainer::setSpacebarClient, false),
      clientKeys{C::AlienA,   C::AlienB, C::AlienC,     C::AlienD,    C::AlienE, C::AlienF,  C::AlienG,
                 C::Smuggler, C::Xolpo,  C::Meryaclaws, C::FizzCorvo, C::Lumen8, C::Metronom} {}

BHSpacebarClientsManager& BHSpacebarClientsManager::shared() {
  return game::Shared<BHSpacebarClientsManager>::get([] { return new BHSpacebarClientsManager(); });
}

void BHSpacebarClientsManager::resetShared() { game::Shared<BHSpacebarClientsManager>::reset(); }

void BHSpacebarClientsManager::makeClientList() {
  const auto occupied = occupiedClients(playerClients().spacebarClients);
  const BHClientAvailability available;
  const auto welcome = [&](BHClient client) {
    return client != C::None && !occupied.count(client) && available(client);
  };
  auto& random = plat::Random::shared();

  std::vector<BHClient> pool;
  std::copy_if(clientKeys.begin(), clientKeys.end(), std::back_inserter(pool), welcome);
  if (random.below(3) == 0) {
    auto sellers = filterItemSellers(pool);
    if (!sellers.empty()) pool = std::move(sellers);
  }
  drawInto(pool, nextClients);
  std::erase_if(nextClients, [&](BHClient client) { return !welcome(client); });
  position = random.below(3);
}

double BHSpacebarClientsManager::nextClientDelay() const {
  const auto shown = BHProfile::current();
  const double pace = clientPace(shown->currentCustomize(BHCustomizeCType::spacebarWall));
  const double delay = pace > 0 ? pace : 12;
  // The hexagon bar top serves faster: 15 % off.
  return shown->isCustomizeOwned(BHCustomize::spacebarHighTechCounter) ? delay + delay / -100 * 15 : delay;
}

void BHSpacebarClientsManager::arrive(BHClient client) {
  BHSoundManager::shared().play(arrivalSound(client));
  seat(client, position);
}
