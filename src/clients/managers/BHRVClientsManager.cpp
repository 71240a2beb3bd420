#include "clients/BHRVClientsManager.h"

#include <algorithm>
#include <array>

#include "catalogue/Holiday.h"
#include "common/Shared.h"
#include "platform/core/Random.h"
#include "profile/BHClientProfileRules.h"
#include "profile/containers/BHClientsContainer.h"

namespace {

using C = BHClient;

constexpr std::array kRVClientsCast{
    C::AlienA,     C::AlienB, C::AlienC,       C::AlienD,     C::AlienE,  C::AlienF, C::AlienG, C::AlienFlower,
    C::AlienWheel, C::Lucy,   C::Android,      C::MandySandy, C::Mary,    C::Mike,   C::Milton, C::Nancy,
    C::Naomi,      C::Ryan,   C::TheWanderers, C::Zentoria,   C::Android, C::Melony, C::Hemp,   C::Claudia,
    C::Kim,        C::Zombie, C::Charlotte,    C::Christiana, C::Olivia,  C::Hawk,   C::Deshawn};

// The clients who reach the RV only by the ufo pad.
bool needsUfoPad(BHClient client) {
  static constexpr std::array kPadClients{C::AlienA, C::AlienB, C::AlienC,      C::AlienD,    C::AlienE,
                                          C::AlienF, C::AlienG, C::AlienFlower, C::DeanAlien, C::AlienWheel,
                                          C::Zombie, C::Lumen8, C::FizzCorvo,   C::Metronom};
  return std::find(kPadClients.begin(), kPadClients.end(), client) != kPadClients.end();
}

}  // namespace

BHRVClientsManager& BHRVClientsManager::shared() {
  return game::Shared<BHRVClientsManager>::get([] { return new BHRVClientsManager(); });
}

void BHRVClientsManager::resetShared() { game::Shared<BHRVClientsManager>::reset(); }

BHRVClientsManager::BHRVClientsManager()
    : BHClientsManager(&BHProfile::BHClientsContainer::rvClients, &BHProfile::BHClientsContainer::setRVClient, false) {}

std::vector<BHClient> BHRVClientsManager::candidateClients() const {
  std::vector<BHClient> list(kRVClientsCast.begin(), kRVClientsCast.end());
  if (!Holiday::isActive(HolidayKind::halloween)) std::erase(list, C::Zombie);
  return list;
}

bool BHRVClientsManager::isEligible(BHClient client, const std::set<BHClient>& occupied,
                                    const BHClientAvailability& available) const {
  if (client == C::None || occupied.count(client) || !available(client)) return false;
  return !needsUfoPad(client) || BHProfile::user()->items().count(BHItem::UfoPad) || client == C::AlienWheel ||
         client == C::AlienFlower;
}

void BHRVClientsManager::makeClientList() {
  const auto occupied = occupiedClients(playerClients().rvClients);
  repairVisitTotal({C::Olivia});
  auto& random = plat::Random::shared();
  const BHClientAvailability available;

  std::vector<BHClient> pool;
  for (BHClient client : candidateClients()) {
    if (isEligible(client, occupied, available)) pool.push_back(client);
  }
  if (random.below(3) != 0) {
    if (Holiday::isActive(HolidayKind::halloween) && contains(pool, C::Zombie)) pool = {C::Zombie};
  } else {
    auto sellers = filterItemSellers(pool);
    if (!sellers.empty()) pool = std::move(sellers);
  }
  drawInto(pool, nextClient);
  // A refused Olivia behind a refused Olivia would arrive unchecked and could strike a player the keep rule
  // protects, so the check repeats while she heads the list. The list is not drawn again.
  while (!nextClient.empty() && nextClient.front() == C::Olivia && !keepsSeller(C::Olivia)) {
    nextClient.erase(nextClient.begin());
  }
  std::erase_if(nextClient, [&](BHClient client) { return !isEligible(client, occupied, available); });
  position = 0;
}

double BHRVClientsManager::nextClientDelay() const {
  const auto& queue = playerClients().rvClients;
  const auto door = queue.find(position);
  if (door != queue.end() && door->second == C::Olivia) return 20;
  const double pace = clientPace(BHProfile::current()->currentCustomize(BHCustomizeCType::rv));
  return pace > 0 ? pace : 8;
}

void BHRVClientsManager::missedSellerConsequence(BHClient client) {
  if (client != C::Olivia) return;
  postComic(BHComicsName::rvPolice, BHProfile::current()->confiscateEdibles());
}
