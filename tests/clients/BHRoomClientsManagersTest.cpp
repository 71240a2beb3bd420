// The client queues of the locker room, RV, spacebar and basement, and the dispatch by room.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "clients/ClientsFixture.h"
#include "plants/BHAlienWeed.h"
#include "profile/containers/BHAlienWeedContainer.h"
#include "profile/containers/BHEdiblesContainer.h"

namespace clients_test {
namespace {

template <class Subject>
class MessageLog {
 public:
  explicit MessageLog(Subject& subject)
      : subscription_(subject.publisher().sink([this](const Message& m) { values.push_back(m); })) {}
  std::vector<Message> values;

 private:
  plat::Cancellable subscription_;
};

using Log = MessageLog<plat::PassthroughSubject<Message>>;

class BHRoomClientsManagersTest : public ClientsFixture {
 protected:
  static void openPortal() { player()->alienWeedContainer->portalState = BHPortalState::Opened; }
};

// ---- locker room ------------------------------------------------------------------------------------------------

TEST_F(BHRoomClientsManagersTest, LockerRoomStaysSilentUntilThePortalOpens) {
  auto& locker = BHLockerClientsManager::shared();
  Log log(locker.lockerClientsQueueSubject);
  clients().setLockerClient(BHClient::AlienA, 0);
  locker.update(false);
  EXPECT_EQ(log.values.back(), (Message{{"update", {{0, "alien_0"}}}}));
  EXPECT_FALSE(secondsLeft(locker.clientsTimer));

  openPortal();
  locker.update(false);
  EXPECT_EQ(secondsLeft(locker.clientsTimer), 20);  // graffiti-less, and no alien weed
  player()->setFreeAlienWeed(3);
  player()->addNewCustomize(BHCustomize::Graffiti);
  locker.update(false);
  EXPECT_EQ(secondsLeft(locker.clientsTimer), 5);
  EXPECT_EQ(locker.position, 0);
}

TEST_F(BHRoomClientsManagersTest, LockerClientsAlternateWithAnEmptyDoorPastTheFirstLevel) {
  auto& locker = BHLockerClientsManager::shared();
  Log log(locker.lockerClientsQueueSubject);
  openPortal();
  player()->setLevel(BHLevel::High);
  player()->setFreeAlienWeed(3);
  locker.update(false);
  advance(10);
  ASSERT_EQ(clients().lockerClients.size(), 1u);
  const BHClient first = clients().lockerClients.at(0);
  advance(10);
  EXPECT_TRUE(clients().lockerClients.empty());
  EXPECT_EQ(log.values.back().at("remove"), (Doors{{0, std::string(rawValue(first))}}));
  // The tutorial has not seen a first alien visit yet.
  EXPECT_EQ(journalCount("tutorial", "FirstVisitAlienClient"), 1u);
  EXPECT_EQ(journalCount("tasks", "ClientAway"), 1u);
}

TEST_F(BHRoomClientsManagersTest, MissedAlienBanditsTakeOnlyWhatIsThere) {
  BHLockerClientsManager::missedSellerConsequence(BHClient::FizzCorvo);
  player()->setFreeAlienWeed(12);
  player()->setSavedAlienWeed(4);
  BHLockerClientsManager::missedSellerConsequence(BHClient::FizzCorvo);
  EXPECT_EQ(player()->freeAlienWeed(), 0);
  EXPECT_EQ(player()->savedAlienWeed(), 4);
  ASSERT_EQ(comics.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const auto& data = comics[i];
    EXPECT_EQ(data.name, BHComicsName::AlienBanditsAlienWeed);
    EXPECT_EQ(data.loss, i == 0 ? 0 : 12);
  }
}

// ---- RV -----------------------------------------------------------------------------------------------------------

TEST_F(BHRoomClientsManagersTest, OliviaAtTheDoorHoldsTheNextFiringBack) {
  auto& rv = BHRVClientsManager::shared();
  player()->addNewCustomize(BHCustomize::rvGraffiti);
  rv.update(false);
  EXPECT_EQ(secondsLeft(rv.clientsTimer), 4);
  clients().setRVClient(BHClient::Olivia, 0);
  rv.update(false);
  EXPECT_EQ(secondsLeft(rv.clientsTimer), 20);
}

TEST_F(BHRoomClientsManagersTest, RVWithoutUfoPadGetsOnlyTheWheelAndTheFlowerOfThePadClients) {
  auto& rv = BHRVClientsManager::shared();
  player()->setLevel(BHLevel::Fractal);
  std::set<BHClient> seen;
  for (int i = 0; i < 60; ++i) {
    rv.nextClient.clear();
    rv.makeClientList();
    seen.insert(rv.nextClient.begin(), rv.nextClient.end());
  }
  for (BHClient pad : {BHClient::AlienA, BHClient::AlienD, BHClient::AlienG, BHClient::Zombie}) {
    EXPECT_EQ(seen.count(pad), 0u) << rawValue(pad);
  }
  EXPECT_TRUE(seen.count(BHClient::AlienWheel) || seen.count(BHClient::AlienFlower));
}

TEST_F(BHRoomClientsManagersTest, OliviaHeadsThePendingListOnlyWhenHerKeepRuleHolds) {
  struct Case {
    std::string name;
    int64_t cash;
    int64_t arrivalsSinceHerLastVisit;
    bool kept;
  };
  const std::vector<Case> cases{
      {"too little cash drops both Olivias at the head", 0, 60, false},
      {"too soon after her last visit", 1000000, 10, false},
      {"cash and a long absence keep her", 1000000, 60, true},
  };
  for (const auto& c : cases) {
    auto& rv = BHRVClientsManager::shared();
    player()->setLevel(BHLevel::Fractal);  // everybody may come
    player()->setFreeCash(c.cash);
    clients().setClientVisits(100, BHClient::Olivia);
    clients().setClientVisits(100 + c.arrivalsSinceHerLastVisit, BHClient::None);
    rv.nextClient = {BHClient::Olivia, BHClient::Olivia, BHClient::Mary, BHClient::Mike, BHClient::Ryan};
    rv.makeClientList();
    ASSERT_FALSE(rv.nextClient.empty()) << c.name;
    EXPECT_EQ(rv.nextClient.front() == BHClient::Olivia, c.kept) << c.name;
    if (c.kept) {
      EXPECT_EQ(rv.nextClient[1], BHClient::Olivia) << c.name;
    }
  }
}

TEST_F(BHRoomClientsManagersTest, MissedOliviaConfiscatesTheRoomProductsAndReportsTheUnitsTaken) {
  player()->addEdible(BHEdible::blunt, 3);
  player()->addEdible(BHEdible::rosin, 9);
  player()->addEdible(BHEdible::goo, 5);
  BHRVClientsManager::missedSellerConsequence(BHClient::Olivia);
  EXPECT_EQ(player()->ediblesContainer->edibles,
            (std::map<BHEdible, int64_t>{{BHEdible::rosin, 5}, {BHEdible::goo, 5}}));
  ASSERT_EQ(comics.size(), 1u);
  const auto& data = comics[0];
  EXPECT_EQ(data.name, BHComicsName::rvPolice);
  EXPECT_EQ(data.loss, 3 + 4);
}

// ---- spacebar -----------------------------------------------------------------------------------------------------

TEST_F(BHRoomClientsManagersTest, SpacebarDelayAndADepartureEvenOnTheFirstLevel) {
  auto& spacebar = BHSpacebarClientsManager::shared();
  Log log(spacebar.spacebarClientsQueueSubject);
  player()->addNewCustomize(BHCustomize::spacebarHighTechCounter);
  for (int64_t door = 0; door < 3; ++door) clients().setSpacebarClient(BHClient::AlienB, door);
  spacebar.update(false);
  ASSERT_TRUE(secondsLeft(spacebar.clientsTimer));
  EXPECT_NEAR(*secondsLeft(spacebar.clientsTimer), 10.2, 1e-6);

  ASSERT_EQ(player()->level(), BHLevel::Tutorial);
  const int64_t door = spacebar.position;
  advance(10.5);
  EXPECT_EQ(clients().spacebarClients.count(door), 0u);
  EXPECT_EQ(log.values.back().at("remove"), (Doors{{door, "alien_1"}}));
  EXPECT_EQ(journalCount("tasks", "ClientAway"), 0u);
}

// ---- basement -----------------------------------------------------------------------------------------------------

TEST_F(BHRoomClientsManagersTest, BasementFirstArrivalStartsTheVisitClock) {
  auto& basement = BHBasementClientsManager::shared();
  Log log(basement.basementClientsQueueSubject);
  basement.update(false, true);
  EXPECT_EQ(secondsLeft(basement.clientsTimer), 0.5);
  const BHClient head = basement.nextClient.front();
  advance(0.5);
  EXPECT_EQ(clients().basementClients, (BHClientsQueue{{0, head}}));
  EXPECT_EQ(clients().clientVisitsOf(BHClient::None), 1);
  EXPECT_EQ(clients().clientVisitsOf(head), 1);
  EXPECT_EQ(secondsLeft(basement.clientsTimer), 10);

  // On the first level the client waits on, and the timer keeps re-arming.
  advance(35);
  EXPECT_EQ(clients().basementClients, (BHClientsQueue{{0, head}}));
  EXPECT_TRUE(secondsLeft(basement.clientsTimer));

  EXPECT_EQ(basement.serve(head), 0);
  EXPECT_EQ(log.values.back(), (Message{{"update", {}}, {"serve", {{0, std::string(rawValue(head))}}}}));
  EXPECT_TRUE(secondsLeft(basement.clientsTimer));  // serving does not stop arrivals
}

TEST_F(BHRoomClientsManagersTest, BasementNeverQueuesTheSameClientTwiceInARow) {
  auto& basement = BHBasementClientsManager::shared();
  for (int i = 0; i < 40; ++i) {
    basement.nextClient.clear();
    basement.makeClientList();
    const auto& list = basement.nextClient;
    EXPECT_EQ(std::adjacent_find(list.begin(), list.end()), list.end());
    EXPECT_EQ(std::count(list.begin(), list.end(), BHClient::Santa), 0);  // not in the Christmas period
  }
}

TEST_F(BHRoomClientsManagersTest, BasementClearQueueEmptiesTheStoreSilently) {
  auto& basement = BHBasementClientsManager::shared();
  Log log(basement.basementClientsQueueSubject);
  clients().setBasementClient(BHClient::Mary, 0);
  basement.clearQueue();
  EXPECT_TRUE(clients().basementClients.empty());
  EXPECT_TRUE(log.values.empty());
}

// ---- dispatch -------------------------------------------------------------------------------------------------------

TEST_F(BHRoomClientsManagersTest, UpdateForRoomReachesThatRoomsManagerAndTimersStopTogether) {
  player()->setFreeAlienWeed(1);
  openPortal();
  for (BHRoom room : allCases<BHRoom>()) BHClientsManager::updateForRoom(room, false);
  EXPECT_TRUE(secondsLeft(BHWeedClientsManager::shared().clientsTimer));
  EXPECT_TRUE(secondsLeft(BHLockerClientsManager::shared().clientsTimer));
  EXPECT_TRUE(secondsLeft(BHRVClientsManager::shared().clientsTimer));
  EXPECT_TRUE(secondsLeft(BHSpacebarClientsManager::shared().clientsTimer));
  EXPECT_TRUE(secondsLeft(BHBasementClientsManager::shared().clientsTimer));

  BHClientsManager::invalidateClientTimers();
  EXPECT_FALSE(BHWeedClientsManager::shared().clientsTimer);
  EXPECT_FALSE(BHLockerClientsManager::shared().clientsTimer);
  EXPECT_FALSE(BHRVClientsManager::shared().clientsTimer);
  EXPECT_FALSE(BHSpacebarClientsManager::shared().clientsTimer);
  EXPECT_FALSE(BHBasementClientsManager::shared().clientsTimer);
  advance(60);
  EXPECT_EQ(journalCount("tasks", "ClientKnock"), 0u);
}

}  // namespace
}  // namespace clients_test
