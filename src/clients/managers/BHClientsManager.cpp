#include "clients/BHClientsManager.h"

#include <algorithm>
#include <cmath>

#include "catalogue/BHClientDeals.h"
#include "clients/BHBasementClientsManager.h"
#include "clients/BHLockerClientsManager.h"
#include "clients/BHRVClientsManager.h"
#include "clients/BHSpacebarClientsManager.h"
#include "clients/BHWeedClientsManager.h"
#include "plants/BHAlienWeed.h"
#include "platform/core/DefaultsBatch.h"
#include "platform/core/Random.h"
#include "profile/containers/BHAlienWeedContainer.h"
#include "profile/containers/BHClientsContainer.h"
#include "progression/BHShowComics.h"
#include "tasks/BHTasksManager.h"
#include "tutorial/BHTutorialEvents.h"

namespace {

// How long the comings and goings of clients may wait to be committed: a killed game loses at most that much of
// them (and of anything else the game changed meanwhile by itself), coming back as it stood before.
constexpr double kClientsHoldSeconds = 60;

}  // namespace

double clientPace(BHCustomize customize) {
  using Seat = BHCustomize;
  switch (customize) {
    case Seat::Sofa: return 5;
    case Seat::Couch: return 10;
    case Seat::LeatherCouch: return 15;
    case Seat::AudioCouch: return 25;
    case Seat::GoldCouch: return 30;
    case Seat::NewFloor: return 7;
    case Seat::FTSWall: return 6.4;
    case Seat::RastaWall: return 5.6;
    case Seat::HighTechWall: return 4.92;
    case Seat::smokingClub: return 6.4;
    case Seat::lionsWall: return 5.6;
    case Seat::cyberWall: return 4.92;
    case Seat::vipWall: return 4.6;
    case Seat::Graffiti: return 5;
    case Seat::rvGraffiti: return 4;
    case Seat::spacebarEgiptWall: return 8;
    case Seat::spacebarHighTechWall: return 6;
    case Seat::spacebarHighTechCounter: return 15;
    default: return 0;
  }
}

// ---- dispatch and shared operations ---------------------------------------------------------------------------

void BHClientsManager::updateForRoom(BHRoom room, bool reset) {
  switch (room) {
    case BHRoom::Weed: BHWeedClientsManager::shared().update(reset); break;
    case BHRoom::Locker: BHLockerClientsManager::shared().update(reset); break;
    case BHRoom::RV: BHRVClientsManager::shared().update(reset); break;
    case BHRoom::Spacebar: BHSpacebarClientsManager::shared().update(reset); break;
    case BHRoom::Basement: BHBasementClientsManager::shared().update(reset, false); break;
    case BHRoom::Backyard: break;
  }
}

void BHClientsManager::invalidateClientTimers() {
  invalidate(BHWeedClientsManager::shared().clientsTimer);
  invalidate(BHLockerClientsManager::shared().clientsTimer);
  invalidate(BHRVClientsManager::shared().clientsTimer);
  invalidate(BHSpacebarClientsManager::shared().clientsTimer);
  invalidate(BHBasementClientsManager::shared().clientsTimer);
}

std::vector<BHClient> BHClientsManager::filterItemSellers(const std::vector<BHClient>& clients) {
  std::vector<BHClient> sellers;
  std::copy_if(clients.begin(), clients.end(), std::back_inserter(sellers), isClientItemOfferAvailable);
  return sellers;
}

void BHClientsManager::forgetLook(BHClient client) { clientVariantIndex().erase(client); }

std::vector<std::pair<int64_t, std::string>> BHClientsManager::clientQueueEntries(const BHClientsQueue& queue) {
  std::vector<std::pair<int64_t, std::string>> entries;
  entries.reserve(queue.size());
  for (const auto& [position, client] : queue) entries.emplace_back(position, std::string(rawValue(client)));
  return entries;
}

// ---- the room queue ---------------------------------------------------------------------------------------------

BHClientsManager::BHClientsManager(StoredQueue stored, QueueSetter set, bool forgetsLooks)
    : stored_(stored), set_(set), forgetsLooks_(forgetsLooks) {}

BHClientsManager::~BHClientsManager() { invalidate(clientsTimer); }

const BHClientsQueue& BHClientsManager::playerQueue() const { return playerClients().*stored_; }

void BHClientsManager::publishPlayerQueue() { queueSubject.send(updateMessage(playerQueue())); }

bool BHClientsManager::refill(bool reset) {
  invalidate(clientsTimer);
  if (reset) nextClient.clear();
  queueSubject.send(updateMessage(shownClients().*stored_));
  if (!BHProfile::isUserShown() || !receivesClients()) return false;
  makeClientList();
  return true;
}

void BHClientsManager::update(bool reset) {
  if (refill(reset)) scheduleNextClient();
}

void BHClientsManager::armTimer(double delay) {
  invalidate(clientsTimer);
  clientsTimer = plat::Timer::schedule(
      delay, false,
      [manager = weak_from_this()](plat::Timer&) {
        // What a client's coming or going changes (the queue, the visits, the respect) is saved in one commit, held
        // for a while: the clients come and go every few seconds, nobody playing.
        plat::DefaultsBatch batch(plat::DefaultsBatch::Hold{kClientsHoldSeconds});
        if (auto self = manager.lock()) self->clientTimerFired();
      },
      timerMode());
}

void BHClientsManager::scheduleNextClient() { armTimer(nextClientDelay()); }

void BHClientsManager::clientTimerFired() {
  const auto& waiting = playerQueue();
  if (const auto occupant = waiting.find(position); occupant != waiting.end()) {
    if (!waitingStays() && !isAwaited(occupant->second)) removeClient(occupant->second, position);
  } else if (!nextClient.empty()) {
    const BHClient arriving = nextClient.front();
    nextClient.erase(nextClient.begin());
    arrive(arriving);
  }
  makeClientList();
  scheduleNextClient();
}

void BHClientsManager::seat(BHClient client, int64_t door) {
  playerClients().countVisit(client);
  (playerClients().*set_)(client, door);
  BHTasksManager::shared().handleEvent(BHTaskEvent::ClientKnock{client});
  publishPlayerQueue();
}

int64_t BHClientsManager::serve(BHClient client) {
  if (forgetsLooks_) forgetLook(client);
  const int64_t door = positionOf(playerQueue(), client);
  if (door != -1) (playerClients().*set_)(std::nullopt, door);
  if (isAwaited(client)) {
    auto sellers = playerClients().awaitedSellers;
    std::erase(sellers, client);
    playerClients().setAwaitedSellers(std::move(sellers));
  }
  queueSubject.send(eventMessage(playerQueue(), "serve", door, client));
  BHTasksManager::shared().handleEvent(BHTaskEvent::OpenClient{client});
  return door;
}

void BHClientsManager::removeClient(BHClient client, int64_t door) {
  missed(client);
  if (forgetsLooks_) forgetLook(client);
  (playerClients().*set_)(std::nullopt, door);
  queueSubject.send(eventMessage(playerQueue(), "remove", door, client));
  departed(client);
  scheduleNextClient();
}

void BHClientsManager::reportDeparture(BHClient client, std::optional<BHTutorialEvent> tutorialEvent) {
  const auto player = BHProfile::user();
  const int64_t before = player->clientRespect(client);
  const auto& changes = respectChanges(client);
  const auto timeout = changes.find(BHClientAction::Timeout);
  player->addClientRespect(timeout == changes.end() ? 0 : timeout->second, client);
  if (tutorialEvent) sendTutorialEvent(*tutorialEvent);
  BHTasksManager::shared().handleEvent(BHTaskEvent::ClientAway{client, before, player->clientRespect(client)});
}

// ---- messages and queues --------------------------------------------------------------------------------------

BHClientsQueueMessage BHClientsManager::updateMessage(const BHClientsQueue& queue) {
  std::map<int64_t, std::string> doors;
  for (auto& [position, key] : clientQueueEntries(queue)) doors.insert_or_assign(position, std::move(key));
  return {{"update", std::move(doors)}};
}

BHClientsQueueMessage BHClientsManager::eventMessage(const BHClientsQueue& queue, const std::string& kind,
                                                     int64_t position, BHClient client) {
  auto message = updateMessage(queue);
  message[kind] = {{position, std::string(rawValue(client))}};
  return message;
}

bool BHClientsManager::contains(std::span<const BHClient> list, BHClient client) {
  return std::find(list.begin(), list.end(), client) != list.end();
}

bool BHClientsManager::isAwaited(BHClient client) { return contains(playerClients().awaitedSellers, client); }

void BHClientsManager::bringAwaitedFirst(std::span<const BHClient> cast) {
  const auto standing = occupiedClients(playerQueue());
  std::vector<BHClient> first;
  for (BHClient seller : playerClients().awaitedSellers) {
    if (contains(cast, seller) && !standing.count(seller)) first.push_back(seller);
  }
  std::erase_if(nextClient, [&](BHClient client) { return contains(first, client); });
  nextClient.insert(nextClient.begin(), first.begin(), first.end());
}

std::set<BHClient> BHClientsManager::occupiedClients(const BHClientsQueue& queue) {
  std::set<BHClient> clients;
  for (const auto& [position, client] : queue) clients.insert(client);
  return clients;
}

int64_t BHClientsManager::positionOf(const BHClientsQueue& queue, BHClient client) {
  int64_t found = -1;
  for (const auto& [position, standing] : queue) {
    if (standing == client) found = position;
  }
  return found;
}

void BHClientsManager::invalidate(std::shared_ptr<plat::Timer>& timer) {
  if (timer) timer->invalidate();
  timer.reset();
}

// ---- visit clock ------------------------------------------------------------------------------------------------

void BHClientsManager::repairVisitTotal(const std::vector<BHClient>& sellers) {
  auto& clients = playerClients();
  int64_t latest = 0;
  for (BHClient seller : sellers) latest = std::max(latest, clients.clientVisitsOf(seller));
  const auto total = clients.clientVisits.find(BHClient::None);
  const bool absent = total == clients.clientVisits.end();
  if ((absent && latest >= 1) || (!absent && total->second < latest)) {
    clients.setClientVisits(latest, BHClient::None);
  }
}

// ---- sellers with consequences ----------------------------------------------------------------------------------

bool BHClientsManager::isSellerWithConsequences(BHClient client) {
  using Who = BHClient;
  return client == Who::Dae || client == Who::MrMalone || client == Who::RickyBarrel || client == Who::Olivia ||
         client == Who::Lumen8 || client == Who::FizzCorvo;
}

bool BHClientsManager::keepsSeller(BHClient client) {
  struct Rule {
    int64_t gap;
    double cashPerLevel;
    std::optional<BHItem> guard;
  };
  std::optional<Rule> rule;
  switch (client) {
    case BHClient::Dae: rule = Rule{100, 250, BHItem::Phone}; break;
    case BHClient::MrMalone: rule = Rule{40, 187.5, BHItem::License}; break;
    case BHClient::RickyBarrel: rule = Rule{40, 125, BHItem::Shotgun}; break;
    case BHClient::Lumen8: rule = Rule{40, 187.5, std::nullopt}; break;
    case BHClient::FizzCorvo: rule = Rule{40, 125, std::nullopt}; break;
    case BHClient::Olivia: rule = Rule{50, 375, std::nullopt}; break;
    default: return true;
  }
  const auto player = BHProfile::user();
  const auto& clients = *player->clientsContainer;
  const int64_t gap = clients.clientVisitsOf(BHClient::None) - clients.clientVisitsOf(client);
  if (gap < rule->gap) return false;
  if (client == BHClient::Dae && player->xp() < 1000) return false;
  if (client == BHClient::Lumen8) {
    const auto& pots = BHProfile::current()->alienWeedContainer->alienWeedPots;
    const auto planted = std::count_if(pots.begin(), pots.end(),
                                       [](const auto& pot) { return pot && pot->weedType != BHAlienWeedType::None; });
    if (planted < 2) return false;
  }
  const auto threshold = static_cast<int64_t>(std::floor(rawValue(player->level()) * rule->cashPerLevel));
  return player->totalCash() >= threshold || (rule->guard && player->items().count(*rule->guard));
}

// ---- drawing ------------------------------------------------------------------------------------------------------

void BHClientsManager::drawLooks(const std::vector<BHClient>& candidates) {
  auto& random = plat::Random::shared();
  for (BHClient client : candidates) {
    if (variantClients().count(client)) clientVariantIndex()[client] = random.coin() ? 1 : 0;
  }
}

void BHClientsManager::drawInto(std::vector<BHClient>& candidates, std::vector<BHClient>& pending,
                                const std::function<bool(BHClient)>& skip) {
  auto& random = plat::Random::shared();
  while (!candidates.empty() && pending.size() < 5) {
    const auto index = static_cast<std::ptrdiff_t>(random.below64(candidates.size()));
    const BHClient drawn = candidates[static_cast<size_t>(index)];
    candidates.erase(candidates.begin() + index);
    if (!skip || !skip(drawn)) pending.push_back(drawn);
  }
}

bool BHClientsManager::dropsRefusedHead(const std::function<bool(BHClient)>& refused,
                                        const std::function<std::vector<BHClient>()>& eligibleNow) {
  if (nextClient.empty() || !refused(nextClient.front())) return false;
  nextClient.erase(nextClient.begin());
  const auto next = eligibleNow();
  const auto acceptable = [&](BHClient c) { return !refused(c); };
  if (std::any_of(next.begin(), next.end(), acceptable) ||
      std::any_of(nextClient.begin(), nextClient.end(), acceptable)) {
    return true;
  }
  std::erase_if(nextClient, refused);
  return false;
}

// ---- the player ---------------------------------------------------------------------------------------------------

bool BHClientsManager::isFirstLevel() { return BHProfile::user()->level() == BHLevel::Tutorial; }

void BHClientsManager::postComic(BHComicsName name, int64_t loss) { showComics({name, loss}); }

BHProfile::BHClientsContainer& BHClientsManager::playerClients() { return *BHProfile::user()->clientsContainer; }
BHProfile::BHClientsContainer& BHClientsManager::shownClients() { return *BHProfile::current()->clientsContainer; }
