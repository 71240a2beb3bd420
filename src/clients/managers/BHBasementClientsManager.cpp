#include "clients/BHBasementClientsManager.h"

#include <algorithm>

#include "catalogue/Holiday.h"
#include "common/Shared.h"
#include "platform/core/Random.h"
#include "profile/containers/BHClientsContainer.h"

namespace {

using C = BHClient;

}  // namespace

BHBasementClientsManager::BHBasementClientsManager()
    : BHClientsManager(&BHProfile::BHClientsContainer::basementClients,
                       &BHProfile::BHClientsContainer::setBasementClient, true),
      clientKeys{C::Pebble77, C::Astronaut,  C::Brickbeat, C::Kim,  C::Christiana, C::Charlotte,
                 C::Mary,     C::Naomi,      C::Jane,      C::Ian,  C::Bob,        C::AlienG,
                 C::Metronom, C::RuskDelano, C::Skaters,   C::Santa} {}

BHBasementClientsManager& BHBasementClientsManager::shared() {
  return game::Shared<BHBasementClientsManager>::get([] { return new BHBasementClientsManager(); });
}

void BHBasementClientsManager::resetShared() { game::Shared<BHBasementClientsManager>::reset(); }

void BHBasementClientsManager::makeClientList() {
  auto& random = plat::Random::shared();
  std::vector<BHClient> candidates = clientKeys;
  if (Holiday::isActive(HolidayKind::christmas)) {
    candidates.insert(candidates.end(), 2, C::Santa);
  } else {
    std::erase(candidates, C::Santa);
  }
  if (random.below(3) == 0) {
    auto sellers = filterItemSellers(candidates);
    if (!sellers.empty()) candidates = std::move(sellers);
  }
  const int level = rawValue(BHProfile::current()->level());
  if (level >= rawValue(BHLevel::jukebox) && level <= rawValue(BHLevel::buckets) && random.below(101) <= 7) {
    candidates.push_back(C::Pebble77);
    candidates.push_back(C::RuskDelano);
  }
  // The same client never comes twice in a row.
  drawInto(candidates, nextClient,
           [this](BHClient client) { return !nextClient.empty() && nextClient.back() == client; });
  position = 0;
}

void BHBasementClientsManager::update(bool reset, bool immediately) {
  if (refill(reset)) armTimer(immediately ? 0.5 : nextClientDelay());
}

void BHBasementClientsManager::clearQueue() {
  auto& clients = playerClients();
  const auto waiting = clients.basementClients;
  for (const auto& [door, client] : waiting) clients.setBasementClient(std::nullopt, door);
}
