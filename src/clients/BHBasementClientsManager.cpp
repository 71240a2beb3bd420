#include "clients/BHBasementClientsManager.h"

#include <algorithm>

#include "common/Shared.h"
#include "platform/core/Random.h"
#include "profile/containers/BHClientsContainer.h"
#include "progression/Holiday.h"

namespace {

using C = BHClient;

}  // namespace

BHBasementClientsManager::BHBasementClientsManager()
    : clientKeys{C::Pebble77, C::Astronaut, C::Brickbeat, C::Kim,    C::Christiana, C::Charlotte,
                 C::Mary,     C::Naomi,     C::Jane,      C::Ian,    C::Bob,        C::AlienG,
                 C::Metronom, C::RuskDelano, C::Skaters,  C::Santa} {}

BHBasementClientsManager& BHBasementClientsManager::shared() {
  return game::Shared<BHBasementClientsManager>::get([] { return new BHBasementClientsManager(); });
}

void BHBasementClientsManager::resetShared() { game::Shared<BHBasementClientsManager>::reset(); }

BHClientsManager::Queue BHBasementClientsManager::queue() {
  return {&BHProfile::BHClientsContainer::basementClients, &BHProfile::BHClientsContainer::setBasementClient,
          basementClientsQueueSubject};
}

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

void BHBasementClientsManager::scheduleNextClient(bool immediately) {
  invalidate(clientsTimer);
  clientsTimer = arm(immediately ? 0.5 : 10.0, weak_from_this(), &BHBasementClientsManager::clientTimerFired,
                     plat::Mode::Common);
}

void BHBasementClientsManager::clientTimerFired() {
  takeTurn(queue(), position, nextClient, isFirstLevel(), [this](BHClient client) { removeClient(client, position); });
  makeClientList();
  scheduleNextClient(false);
}

void BHBasementClientsManager::update(bool reset, bool immediately) {
  restart(queue(), clientsTimer, nextClient, reset);
  if (!BHProfile::isUserShown()) return;
  makeClientList();
  scheduleNextClient(immediately);
}

int64_t BHBasementClientsManager::serve(BHClient client) {
  forgetLook(client);
  return freeDoor(queue(), client);
}

void BHBasementClientsManager::clearQueue() {
  auto& clients = playerClients();
  const auto waiting = clients.basementClients;
  for (const auto& [door, client] : waiting) clients.setBasementClient(std::nullopt, door);
}

void BHBasementClientsManager::removeClient(BHClient client, int64_t door) {
  forgetLook(client);
  dismiss(queue(), client, door);
  reportDeparture(client, BHTutorialEvent::clientMissed(0));
  scheduleNextClient(false);
}
