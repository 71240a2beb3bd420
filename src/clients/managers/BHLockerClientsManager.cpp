#include "clients/BHLockerClientsManager.h"

#include <algorithm>
#include <array>

#include "catalogue/Holiday.h"
#include "common/Shared.h"
#include "plants/BHAlienWeedManager.h"
#include "platform/core/Random.h"
#include "profile/BHClientProfileRules.h"
#include "profile/containers/BHClientsContainer.h"
#include "profile/containers/BHTasksContainer.h"
#include "tutorial/BHTutorialTaskType.h"

namespace {

using C = BHClient;

constexpr std::array kLockerClientsCast{C::AlienA, C::AlienB, C::AlienC,      C::AlienD,    C::AlienE,
                                        C::AlienF, C::AlienG, C::AlienFlower, C::DeanAlien, C::AlienWheel,
                                        C::Zombie, C::Lumen8, C::FizzCorvo,   C::Metronom};

bool lockerClientsIsRoomSeller(BHClient client) { return client == C::Lumen8 || client == C::FizzCorvo; }

// Whether the player has been through the first alien visit of the tutorial; the step is looked up by its
// stored key, so this holds once the tutorial knows the step.
bool firstAlienVisitDone() {
  const auto step = fromRaw<BHTutorialTaskType>("first_visit_alien_client");
  return step && BHProfile::user()->tasksContainer->completedTutorialTasks.count(*step);
}

}  // namespace

BHLockerClientsManager& BHLockerClientsManager::shared() {
  return game::Shared<BHLockerClientsManager>::get([] { return new BHLockerClientsManager(); });
}

void BHLockerClientsManager::resetShared() { game::Shared<BHLockerClientsManager>::reset(); }

BHLockerClientsManager::BHLockerClientsManager()
    : BHClientsManager(&BHProfile::BHClientsContainer::lockerClients, &BHProfile::BHClientsContainer::setLockerClient,
                       true) {}

bool BHLockerClientsManager::receivesClients() const {
  return BHProfile::current()->portalState() == BHPortalState::Opened;
}

void BHLockerClientsManager::makeClientList() {
  const auto occupied = occupiedClients(playerClients().lockerClients);
  repairVisitTotal({C::Lumen8, C::FizzCorvo});
  auto& random = plat::Random::shared();
  const BHClientAvailability available;

  const auto eligibleNow = [&] {
    std::vector<BHClient> eligible;
    std::copy_if(
        kLockerClientsCast.begin(), kLockerClientsCast.end(), std::back_inserter(eligible),
        [&](BHClient client) { return !occupied.count(client) && available(client) && !contains(nextClient, client); });
    return eligible;
  };
  const auto refused = [](BHClient client) { return lockerClientsIsRoomSeller(client) && !keepsSeller(client); };

  while (true) {
    std::vector<BHClient> pool = eligibleNow();
    if (random.below(3) != 0) {
      if (Holiday::isActive(HolidayKind::halloween) && contains(pool, C::Zombie)) pool = {C::Zombie};
    } else {
      auto sellers = filterItemSellers(pool);
      if (!sellers.empty()) pool = std::move(sellers);
    }
    drawLooks(pool);
    drawInto(pool, nextClient);

    if (!dropsRefusedHead(refused, eligibleNow)) break;
  }
  bringAwaitedFirst(kLockerClientsCast);
  position = 0;
}

double BHLockerClientsManager::nextClientDelay() const {
  const double pace = clientPace(BHProfile::current()->currentCustomize(BHCustomizeCType::paint));
  const double delay = pace > 0 ? pace : 10;
  return BHProfile::user()->totalAlienWeed() <= 0 ? 2 * delay : delay;
}

void BHLockerClientsManager::departed(BHClient client) {
  reportDeparture(client, firstAlienVisitDone() ? BHTutorialEvent::Kind::AlienMissed
                                                : BHTutorialEvent::Kind::FirstVisitAlienClient);
}

void BHLockerClientsManager::missedSellerConsequence(BHClient client) {
  if (client == C::FizzCorvo) {
    const auto player = BHProfile::user();
    const int64_t alienWeed = player->freeAlienWeed();
    if (alienWeed > 0) player->addValues({.alienWeed = -alienWeed, .silent = true});
    postComic(BHComicsName::AlienBanditsAlienWeed, alienWeed);
  } else if (client == C::Lumen8) {
    postComic(BHComicsName::aliencop, BHAlienWeedManager::shared().scanPots());
  }
}
