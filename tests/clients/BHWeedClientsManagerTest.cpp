// The weed room's client queue: timing, arrivals and departures, the sellers with consequences, the tutorial's
// evoke and bind, and what a friend's farm or a new game does to the queue.
#include "clients/BHWeedClientsManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "clients/ClientsFixture.h"
#include "platform/core/Calendar.h"

namespace clients_test {
namespace {

class BHWeedClientsManagerTest : public ClientsFixture {
 protected:
  void SetUp() override {
    ClientsFixture::SetUp();
    subscription_ = manager().weedClientsQueueSubject.publisher().sink(
        [this](const Message& message) { messages.push_back(message); });
  }
  static BHWeedClientsManager& manager() { return BHWeedClientsManager::shared(); }
  static void seat(BHClient client, int64_t position) { clients().setWeedClient(client, position); }
  void setLocal(int year, int month, int day) { clock().set(localDate(year, month, day)); }

  std::vector<Message> messages;

 private:
  plat::Cancellable subscription_;
};

TEST_F(BHWeedClientsManagerTest, DelayComesFromTheWallAndDoublesWithoutWeed) {
  struct Case {
    std::optional<BHCustomize> wall;
    int64_t weed;
    double seconds;
  };
  // A better wall owns the lesser ones, so the walls come in shop order.
  for (const Case& c : {Case{std::nullopt, 0, 16}, Case{std::nullopt, 5, 8}, Case{BHCustomize::FTSWall, 0, 12.8},
                        Case{BHCustomize::vipWall, 5, 4.6}}) {
    if (c.wall) player()->addNewCustomize(*c.wall);
    player()->setFreeWeed(c.weed);
    manager().update(false);
    ASSERT_TRUE(secondsLeft(manager().clientsTimer));
    EXPECT_NEAR(*secondsLeft(manager().clientsTimer), c.seconds, 1e-6) << c.seconds;
  }
}

TEST_F(BHWeedClientsManagerTest, ArrivalSeatsTheHeadCountsTheVisitAndStoresTheQueue) {
  player()->setFreeWeed(5);
  manager().update(false);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], (Message{{"update", {}}}));
  ASSERT_FALSE(manager().nextClient.empty());
  const BHClient head = manager().nextClient.front();
  const int64_t door = manager().position;

  advance(8);
  ASSERT_EQ(clients().weedClients, (BHClientsQueue{{door, head}}));
  EXPECT_EQ(clients().clientVisitsOf(BHClient::None), 1);
  EXPECT_EQ(clients().clientVisitsOf(head), 1);
  EXPECT_EQ(messages.back(), (Message{{"update", {{door, std::string(rawValue(head))}}}}));
  EXPECT_EQ(journalCount("tasks", "ClientKnock"), 1u);
  EXPECT_FALSE(storedValue("kWeedClients")) << "a client's coming is committed a while later";
  EXPECT_EQ(manager().nextClient.size(), 5u);  // refilled
  EXPECT_TRUE(secondsLeft(manager().clientsTimer));
  advance(60);
  EXPECT_TRUE(storedValue("kWeedClients"));
}

TEST_F(BHWeedClientsManagerTest, OnTheFirstLevelWaitingClientsStayWhileFreeDoorsFill) {
  ASSERT_EQ(player()->level(), BHLevel::Tutorial);
  manager().update(false);
  advance(16 * 40);
  EXPECT_EQ(clients().weedClients.size(), 3u);
  EXPECT_EQ(journalCount("tasks", "ClientAway"), 0u);
}

TEST_F(BHWeedClientsManagerTest, AnOccupantOfTheDrawnDoorLeavesWithItsRespectPenalty) {
  player()->setLevel(BHLevel::High);
  player()->setFreeWeed(5);
  seat(BHClient::Bob, 0);
  seat(BHClient::Ian, 1);
  seat(BHClient::Mike, 2);
  manager().update(false);
  const int64_t door = manager().position;
  const BHClient leaving = clients().weedClients.at(door);
  const int64_t before = player()->clientRespect(leaving);

  advance(8);
  EXPECT_EQ(clients().weedClients.count(door), 0u);
  ASSERT_EQ(messages.back().count("remove"), 1u);
  EXPECT_EQ(messages.back().at("remove"), (Doors{{door, std::string(rawValue(leaving))}}));
  EXPECT_LE(player()->clientRespect(leaving), before);
  EXPECT_EQ(journalCount("tutorial", "ClientMissed"), 1u);
  EXPECT_EQ(journalCount("tasks", "ClientAway"), 1u);
}

TEST_F(BHWeedClientsManagerTest, ServeFreesOneDoorAndReportsIt) {
  seat(BHClient::Bob, 0);
  seat(BHClient::Bob, 2);
  EXPECT_EQ(manager().serve(BHClient::Bob), 2);
  EXPECT_EQ(clients().weedClients, (BHClientsQueue{{0, BHClient::Bob}}));
  EXPECT_EQ(messages.back(), (Message{{"update", {{0, "bob"}}}, {"serve", {{2, "bob"}}}}));
  EXPECT_EQ(journalCount("tasks", "OpenClient"), 1u);

  EXPECT_EQ(manager().serve(BHClient::Ian), -1);
  EXPECT_EQ(messages.back().at("serve"), (Doors{{-1, "ian"}}));
}

TEST_F(BHWeedClientsManagerTest, DaeStaysAtTheHeadOnlyWhenItsKeepRuleHolds) {
  player()->setLevel(BHLevel::High);  // raw 2: the cash threshold is 500
  player()->setXp(1000);
  player()->setFreeCash(500);
  struct Case {
    int64_t total;
    bool stays;
  };
  for (const Case& c : {Case{99, false}, Case{100, true}}) {
    clients().setClientVisits(c.total, BHClient::None);
    manager().nextClient = {BHClient::Dae, BHClient::Bob, BHClient::Ian, BHClient::Mike, BHClient::Nancy};
    manager().makeClientList();
    EXPECT_EQ(manager().nextClient.front() == BHClient::Dae, c.stays) << c.total;
  }
}

TEST_F(BHWeedClientsManagerTest, EveryCandidateARefusedSellerEndsTheDraw) {
  // Only sellers are left to come and none may stay: the list ends empty instead of drawing forever.
  player()->setLevel(BHLevel::Gangbangers);
  manager().nextClient = {BHClient::RickyBarrel, BHClient::MrMalone};
  manager().makeClientList();
  EXPECT_TRUE(std::none_of(manager().nextClient.begin(), manager().nextClient.end(), [](BHClient c) {
    return c == BHClient::RickyBarrel || c == BHClient::MrMalone || c == BHClient::Dae;
  }));
}

TEST_F(BHWeedClientsManagerTest, TheVisitTotalIsRaisedToASellersStamp) {
  clients().setClientVisits(50, BHClient::RickyBarrel);
  manager().makeClientList();
  EXPECT_EQ(clients().clientVisitsOf(BHClient::None), 50);
}

TEST_F(BHWeedClientsManagerTest, HolidayClientsComeOnlyInTheirPeriod) {
  auto count = [](BHClient client) {
    const auto list = manager().candidateClients();
    return std::count(list.begin(), list.end(), client);
  };
  setLocal(2026, 12, 20);
  EXPECT_EQ(count(BHClient::Santa), 4);
  EXPECT_EQ(count(BHClient::Zombie), 0);
  setLocal(2026, 10, 20);
  EXPECT_EQ(count(BHClient::Santa), 0);
  EXPECT_EQ(count(BHClient::Zombie), 1);
  setLocal(2027, 2, 10);
  EXPECT_EQ(count(BHClient::Cupidon), 0);  // not on the first level
  player()->setLevel(BHLevel::Shop);
  EXPECT_EQ(count(BHClient::Cupidon), 1);
}

TEST_F(BHWeedClientsManagerTest, ASellerSeatedLastStaysOneFastFiringOnly) {
  player()->setLevel(BHLevel::High);
  player()->addNewCustomize(BHCustomize::vipWall);
  player()->setFreeWeed(5);  // 4.6 s: the seller stays
  seat(BHClient::Dae, 1);
  manager().position = 1;
  manager().wasBadClientAdded = true;
  manager().clientTimerFired();
  EXPECT_EQ(clients().weedClients.at(1), BHClient::Dae);
  EXPECT_FALSE(manager().wasBadClientAdded);

  player()->setFreeWeed(0);  // 9.2 s: it leaves, and costs half the experience
  player()->setXp(7);
  manager().position = 1;
  manager().wasBadClientAdded = true;
  manager().clientTimerFired();
  EXPECT_EQ(clients().weedClients.count(1), 0u);
  EXPECT_EQ(player()->xp(), 3);
  ASSERT_EQ(comics.size(), 1u);
  EXPECT_EQ(comics[0].name, BHComicsName::Dae);
  EXPECT_EQ(comics[0].loss, 4);
}

TEST_F(BHWeedClientsManagerTest, RobbersTakeTheFreeWeedOrLeaveEmptyHanded) {
  player()->setFreeWeed(0);
  BHWeedClientsManager::missedSellerConsequence(BHClient::RickyBarrel);
  ASSERT_EQ(comics.size(), 1u);
  EXPECT_EQ(comics[0].name, BHComicsName::Bandits);
  EXPECT_EQ(comics[0].loss, std::nullopt) << "nothing was taken";

  player()->setFreeWeed(30);
  player()->setSavedWeed(12);
  BHWeedClientsManager::missedSellerConsequence(BHClient::RickyBarrel);
  EXPECT_EQ(player()->freeWeed(), 0);
  EXPECT_EQ(player()->savedWeed(), 12);
  ASSERT_EQ(comics.size(), 2u);
  const auto& data = comics[1];
  EXPECT_EQ(data.name, BHComicsName::BanditsWeed);
  EXPECT_EQ(data.loss, 30);

  BHWeedClientsManager::missedSellerConsequence(BHClient::Bob);
  EXPECT_EQ(comics.size(), 2u);
}

TEST_F(BHWeedClientsManagerTest, ABoundClientStopsTheCycleAtItsDoor) {
  manager().bind(BHClient::Bob);
  EXPECT_EQ(clients().weedClients, (BHClientsQueue{{0, BHClient::Bob}}));
  EXPECT_EQ(messages.back(), (Message{{"update", {{0, "bob"}}}}));
  manager().position = 0;
  manager().clientTimerFired();
  EXPECT_EQ(manager().position, 1);
  EXPECT_FALSE(secondsLeft(manager().clientsTimer));

  manager().unbind();
  EXPECT_FALSE(manager().bindedClient);
  EXPECT_TRUE(clients().weedClients.empty());
}

TEST_F(BHWeedClientsManagerTest, EvokeLeavesOnlyTheEvokedClientAndNoTimer) {
  seat(BHClient::Ian, 1);
  seat(BHClient::Mike, 2);
  clients().setClientVisits(3, BHClient::Bob);
  manager().update(false);
  manager().evoke(BHClient::Bob);
  EXPECT_EQ(clients().weedClients, (BHClientsQueue{{0, BHClient::Bob}}));
  EXPECT_EQ(clients().clientVisitsOf(BHClient::Bob), 4);
  EXPECT_TRUE(manager().nextClient.empty());
  EXPECT_FALSE(secondsLeft(manager().clientsTimer));
  EXPECT_EQ(messages.back(), (Message{{"update", {{0, "bob"}}}}));
}

TEST_F(BHWeedClientsManagerTest, AFriendsFarmIsShownButNobodyIsScheduled) {
  manager().update(false);
  ASSERT_TRUE(secondsLeft(manager().clientsTimer));
  BHProfile::setCurrent(BHProfile::create(
      profile_test::Dict{{"kGameId", "friend"}, {"kWeedClients", profile_test::Dict{{"1", "mary"}}}}, true));
  EXPECT_FALSE(secondsLeft(manager().clientsTimer));  // stopped at once
  drain();
  EXPECT_EQ(messages.back(), (Message{{"update", {{1, "mary"}}}}));
  EXPECT_FALSE(secondsLeft(manager().clientsTimer));

  BHProfile::setCurrent(player());
  drain();
  EXPECT_TRUE(secondsLeft(manager().clientsTimer));
}

// The comings and goings of clients are committed at most a minute later: a game killed meanwhile comes back with
// the queue of an instant of that minute, while a game that ends or leaves the foreground commits them and comes
// back with the very queue and visits it left.
TEST_F(BHWeedClientsManagerTest, ARestartResumesTheQueueOfTheLastCommitAndAnEndedGameItsOwn) {
  player()->setLevel(BHLevel::Bong);
  player()->setFreeWeed(5);
  manager().update(false);
  const auto storedQueue = [this] {
    ProfileValue::Dict doors;
    if (auto value = storedValue("kWeedClients")) doors = *value->getIf<ProfileValue::Dict>();
    return doors;
  };
  const auto asStored = [](const BHClientsQueue& queue) {
    ProfileValue::Dict doors;
    for (const auto& [door, client] : queue)
      doors.insert_or_assign(std::to_string(door), std::string(rawValue(client)));
    return doors;
  };
  std::vector<ProfileValue::Dict> queues;  // second by second
  bool heldBack = false;
  for (int second = 0; second < 600; ++second) {
    advance(1);
    queues.push_back(asStored(clients().weedClients));
    // What a killed game finds: the queue of one of the last 61 seconds.
    const auto killed = storedQueue();
    heldBack = heldBack || killed != queues.back();
    const auto recent = queues.end() - std::min<std::ptrdiff_t>(61, std::ssize(queues));
    ASSERT_NE(std::find(recent, queues.end(), killed), queues.end()) << "at " << second << " s";
  }
  EXPECT_TRUE(heldBack) << "every coming and going was committed at once";

  const BHClientsQueue left = clients().weedClients;
  const auto visits = clients().clientVisits;
  plat::Defaults::syncToDisk();  // as the game does when it ends or leaves the foreground
  EXPECT_EQ(storedQueue(), asStored(left));
  BHProfile::resetShared();  // the next start reads the profile from the store
  BHWeedClientsManager::resetShared();
  EXPECT_EQ(clients().weedClients, left);
  EXPECT_EQ(clients().clientVisits, visits);
}

TEST_F(BHWeedClientsManagerTest, ANewGameStartsWithAnEmptyQueueAndItsClientsArriving) {
  manager().bind(BHClient::Bob);
  seat(BHClient::Ian, 1);
  BHProfile::reload();
  drain();
  // The new profile read the store: nothing of the old queue was written back into it.
  EXPECT_TRUE(clients().weedClients.empty());
  EXPECT_TRUE(secondsLeft(manager().clientsTimer));
}

}  // namespace
}  // namespace clients_test
