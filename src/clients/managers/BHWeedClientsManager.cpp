#include "clients/BHWeedClientsManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "catalogue/Holiday.h"
#include "common/Shared.h"
#include "plants/BHAlienWeed.h"
#include "plants/BHBackyardWeed.h"
#include "plants/BHWeedManager.h"
#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "profile/BHClientProfileRules.h"
#include "profile/containers/BHAlienWeedContainer.h"
#include "profile/containers/BHClientsContainer.h"
#include "progression/BHShowComics.h"

namespace {

using C = BHClient;

// The weed room's cast in draw order; repeats added later act as weights.
constexpr std::array kWeedClientsCast{
    C::Bob,       C::Dae,       C::Dean,      C::HazeCrew,   C::Ian,         C::Jane,    C::Jose,         C::Lee,
    C::Lora,      C::Lucy,      C::Android,   C::MandySandy, C::Mary,        C::Mike,    C::Milton,       C::MrMalone,
    C::MrWhitman, C::MsWinslow, C::Nancy,     C::Naomi,      C::RickyBarrel, C::Ryan,    C::TheWanderers, C::Zentoria,
    C::Granny,    C::Melony,    C::Hemp,      C::Cupidon,    C::Claudia,     C::Kim,     C::Zombie,       C::Philly,
    C::Brickbeat, C::Tonny,     C::Astronaut, C::Pebble77,   C::RuskDelano,  C::Skaters, C::Santa,
};

// Whom a couch brings more of: the women, and two alien ladies should they ever be in the list.
bool isCouchGuest(BHClient client) { return bodyKind(client) == 1 || client == C::AlienE || client == C::AlienG; }

// The three sellers with consequences of this room.
bool weedClientsIsRoomSeller(BHClient client) {
  return client == C::Dae || client == C::MrMalone || client == C::RickyBarrel;
}

}  // namespace

BHWeedClientsManager& BHWeedClientsManager::shared() {
  return game::Shared<BHWeedClientsManager>::get([] { return new BHWeedClientsManager(); });
}

void BHWeedClientsManager::resetShared() { game::Shared<BHWeedClientsManager>::reset(); }

BHWeedClientsManager::BHWeedClientsManager()
    : BHClientsManager(&BHProfile::BHClientsContainer::weedClients, &BHProfile::BHClientsContainer::setWeedClient,
                       true) {}

// ---- candidates ---------------------------------------------------------------------------------------------------

std::vector<BHClient> BHWeedClientsManager::candidateClients() const {
  std::vector<BHClient> list(kWeedClientsCast.begin(), kWeedClientsCast.end());
  const auto player = BHProfile::user();
  const auto shown = BHProfile::current();
  auto& random = plat::Random::shared();

  if (!Holiday::isActive(HolidayKind::halloween)) std::erase(list, C::Zombie);
  const bool february = plat::Calendar::current().components(plat::now()).month == 2;
  if (!february || isFirstLevel()) std::erase(list, C::Cupidon);
  if (Holiday::isActive(HolidayKind::christmas)) {
    list.insert(list.end(), 3, C::Santa);
  } else {
    std::erase(list, C::Santa);
  }

  const BHCustomize couch = shown->currentCustomize(BHCustomizeCType::couch);
  if (couch != BHCustomize::None) {
    std::vector<BHClient> guests;
    std::copy_if(list.begin(), list.end(), std::back_inserter(guests), isCouchGuest);
    const auto extra = static_cast<int>(clientPace(couch));
    for (int i = 0; i < extra && !guests.empty(); ++i) list.push_back(*random.pick(guests));
  }

  int64_t garbage = 0;
  for (const auto& pot : player->alienWeedContainer->alienWeedPots) {
    if (pot) garbage += static_cast<int64_t>(pot->garbageBoxes.size());
  }
  if (player->items().count(BHItem::Key) && rawValue(player->level()) >= 4 && garbage >= 1) {
    // One Jose per ten entries, in single precision as the weights were tuned.
    const auto joses = static_cast<size_t>(static_cast<float>(list.size()) / 100.0f * 10.0f);
    list.insert(list.end(), joses, C::Jose);
  }
  return list;
}

bool BHWeedClientsManager::isEligible(BHClient client, const std::set<BHClient>& occupied,
                                      const BHClientAvailability& available) const {
  if (client == C::None || occupied.count(client) || contains(nextClient, client)) return false;
  if (!available(client)) return false;
  return client != C::Android || BHProfile::user()->items().count(BHItem::Android);
}

// ---- the cycle ----------------------------------------------------------------------------------------------------

void BHWeedClientsManager::makeClientList() {
  const auto occupied = occupiedClients(playerClients().weedClients);
  repairVisitTotal({C::RickyBarrel, C::MrMalone, C::Dae});
  const auto candidates = candidateClients();
  const auto shown = BHProfile::current();
  auto& random = plat::Random::shared();
  const BHClientAvailability available;

  const auto eligibleNow = [&] {
    std::vector<BHClient> eligible;
    std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(eligible),
                 [&](BHClient client) { return isEligible(client, occupied, available); });
    return eligible;
  };
  const auto refused = [](BHClient client) { return weedClientsIsRoomSeller(client) && !keepsSeller(client); };

  while (true) {
    std::vector<BHClient> pool = eligibleNow();
    const uint32_t r = random.below(10);
    if (r <= 3) {
      auto sellers = filterItemSellers(pool);
      if (!sellers.empty()) pool = std::move(sellers);
    } else {
      const auto& beds = shown->backyardWeedPots();
      const auto overgrown = std::count_if(
          beds.begin(), beds.end(), [](const auto& bed) { return bed && bed->weedState == BHBackyardWeedState::Bush; });
      if (overgrown >= 4 && contains(pool, C::Android) && BHProfile::user()->items().count(BHItem::Android)) {
        pool = {C::Android};
      }
      if (Holiday::isActive(HolidayKind::halloween) && r >= 8 && contains(pool, C::Zombie)) pool = {C::Zombie};
      if (Holiday::isActive(HolidayKind::april) && r >= 8 && contains(pool, C::Bob)) pool = {C::Bob};
    }
    const int level = rawValue(shown->level());
    if (level >= rawValue(BHLevel::jukebox) && level <= rawValue(BHLevel::buckets) && random.inRange(0, 100) <= 7) {
      pool.push_back(C::Pebble77);
      pool.push_back(C::RuskDelano);
    }
    drawLooks(pool);
    drawInto(pool, nextClient, [this](BHClient client) { return contains(nextClient, client); });

    if (!dropsRefusedHead(refused, eligibleNow)) break;
  }
  bringAwaitedFirst(kWeedClientsCast);
  position = random.below(3);
}

double BHWeedClientsManager::nextClientDelay() const {
  const double pace = clientPace(BHProfile::current()->currentCustomize(BHCustomizeCType::gymWall));
  const double delay = pace > 0 ? pace : 8;
  return BHProfile::user()->totalWeed() <= 0 ? 2 * delay : delay;
}

void BHWeedClientsManager::scheduleNextClient() {
  if (bindedClient) {
    auto& clients = playerClients();
    const auto door = clients.weedClients.find(0);
    if (door == clients.weedClients.end() || door->second != *bindedClient) {
      clients.setWeedClient(*bindedClient, 0);
      publishPlayerQueue();
    }
  }
  BHClientsManager::scheduleNextClient();
}

void BHWeedClientsManager::clientTimerFired() {
  if (position == 0 && bindedClient) {
    position = 1;
    return;
  }
  auto& clients = playerClients();
  const auto door = clients.weedClients.find(position);
  if (door != clients.weedClients.end()) {
    const BHClient waiting = door->second;
    if (!isFirstLevel()) {
      const bool sellerStays = wasBadClientAdded && isSellerWithConsequences(waiting) && nextClientDelay() < 6;
      if (!sellerStays && !isAwaited(waiting)) removeClient(waiting, position);
      wasBadClientAdded = false;
    }
  } else if (!nextClient.empty()) {
    const BHClient arriving = nextClient.front();
    nextClient.erase(nextClient.begin());
    if (arriving != bindedClient) {
      wasBadClientAdded = isSellerWithConsequences(arriving);
      seat(arriving, position);
    }
  }
  makeClientList();
  scheduleNextClient();
}

// ---- operations ---------------------------------------------------------------------------------------------------

void BHWeedClientsManager::evoke(BHClient client) {
  plat::logInfo("clients: evoke " + std::string(rawValue(client)));
  invalidate(clientsTimer);
  nextClient.clear();
  position = 0;
  auto& clients = playerClients();
  clients.setClientVisits(clients.clientVisitsOf(client) + 1, client);
  clients.setWeedClient(client, 0);
  clients.setWeedClient(std::nullopt, 1);
  clients.setWeedClient(std::nullopt, 2);
  publishPlayerQueue();
}

void BHWeedClientsManager::bind(BHClient client) {
  plat::logInfo("clients: bind " + std::string(rawValue(client)));
  bindedClient = client;
  auto& clients = playerClients();
  clients.setWeedClient(client, 0);
  publishPlayerQueue();
}

void BHWeedClientsManager::unbind() {
  bindedClient.reset();
  auto& clients = playerClients();
  clients.setWeedClient(std::nullopt, 0);
  publishPlayerQueue();
}

// ---- consequences -------------------------------------------------------------------------------------------------

void BHWeedClientsManager::missedSellerConsequence(BHClient client) {
  const auto player = BHProfile::user();
  switch (client) {
    case C::Dae: {
      // Half the experience, rounded up; the jukebox protects it (addValues cancels a loss while it plays).
      const auto loss = static_cast<int64_t>(std::ceil(static_cast<float>(player->xp()) / 2.0f));
      if (loss >= 1) player->addValues({.xp = -loss, .silent = true});
      postComic(BHComicsName::Dae, loss);
      break;
    }
    case C::RickyBarrel: {
      const int64_t weed = player->freeWeed();
      if (weed < 1) {
        showComics({BHComicsName::Bandits});
        break;
      }
      postComic(BHComicsName::BanditsWeed, weed);
      player->addValues({.weed = -weed, .silent = true});
      break;
    }
    case C::MrMalone: postComic(BHComicsName::Police, BHWeedManager::shared().clearPlantedPots()); break;
    default: break;
  }
}
