#pragma once
// The client queues of the rooms. Each room with clients has one manager (weed room, locker room, RV,
// spacebar, basement): a short pending list of who comes next, the door position of the next arrival, one
// one-shot timer on the main run loop, and a subject that tells the room screen every change. The queue itself
// lives only in the player's profile (the clients container); every message is built from it.
//
// This base holds what every room shares: the dispatch by room, the look draws of the clients with two looks,
// the keep rules of the sellers who punish the player when missed, the visit clock and the message format.
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/BHClient.h"
#include "catalogue/BHCustomize.h"
#include "catalogue/BHRoom.h"
#include "platform/core/RunLoop.h"
#include "profile/BHProfile.h"
#include "platform/core/Subjects.h"
#include "progression/BHComicsName.h"
#include "tutorial/BHTutorialEvent.h"

// Door position -> client, as the profile stores a room's queue.
using BHClientsQueue = std::map<int64_t, BHClient>;
// One message on a queue subject: "update" -> the whole queue after the change (position -> client key), and
// with it, when a client was served or left, "serve" or "remove" -> that one position and key.
using BHClientsQueueMessage = std::map<std::string, std::map<int64_t, std::string>>;

// Seconds between clients for the customisation of the category a room times its clients by; for couches,
// the integer part is how many extra women the weed room draws. 0 for customisations without a pace.
double clientPace(BHCustomize customize);

class BHClientsManager {
 public:
  // Door positions of the room's queue.
  static constexpr int64_t positionsCount = 3;

  // Updates the manager of that room (the backyard has none): the queue is published again and, on the
  // player's own farm, the cycle restarts.
  static void updateForRoom(BHRoom room, bool reset);
  // Stops arrivals in every room until its manager updates again: invalidates and clears the client timers of
  // the weed room, locker room, RV, spacebar and basement, in that order.
  static void invalidateClientTimers();
  // Invalidates and clears one manager's clientsTimer.
  static void invalidate(std::shared_ptr<plat::Timer>& timer);
  // The entries (in order, repeats kept) that sell the player an item the player may buy now.
  static std::vector<BHClient> filterItemSellers(const std::vector<BHClient>& clients);
  // Forgets the client's drawn look, so its next visit starts from the first one.
  static void forgetLook(BHClient client);
  // The stored queue as (position, client key) pairs, in position order.
  static std::vector<std::pair<int64_t, std::string>> clientQueueEntries(const BHClientsQueue& queue);

 protected:
  BHClientsManager() = default;
  ~BHClientsManager() = default;

  // One room's queue in the player's clients container, and the subject that reports it.
  struct Queue {
    BHClientsQueue BHProfile::BHClientsContainer::*stored;
    void (BHProfile::BHClientsContainer::*set)(std::optional<BHClient>, int64_t);
    plat::PassthroughSubject<BHClientsQueueMessage>& subject;
  };
  static const BHClientsQueue& playerQueue(const Queue& queue);
  // "update" with the shown profile's queue (a friend's during a visit).
  static void publishShown(const Queue& queue);
  // The start of every update: the timer stops, `reset` empties the pending list, the shown queue is published.
  static void restart(const Queue& queue, std::shared_ptr<plat::Timer>& timer, std::vector<BHClient>& pending,
                      bool reset);
  // One firing at a single-rule door: a client waiting there leaves through `leave` unless `waitingStays`;
  // a free door takes the head of `pending`.
  static void takeTurn(const Queue& queue, int64_t door, std::vector<BHClient>& pending, bool waitingStays,
                       const std::function<void(BHClient)>& leave);
  // An arrival: the visit is counted, the client stored at the door, the tasks told, "update" sent.
  static void seat(const Queue& queue, BHClient client, int64_t door);
  // The player opened the client: its last door is freed, "serve" sent and the tasks told. Returns that
  // door, -1 when the client does not wait (nothing is cleared, "serve" carries -1).
  static int64_t freeDoor(const Queue& queue, BHClient client);
  // A client leaves the door unserved: cleared, "remove" sent.
  static void dismiss(const Queue& queue, BHClient client, int64_t door);
  // What a departure reports: the Timeout respect change, the tutorial's event if any, then ClientAway.
  static void reportDeparture(BHClient client, std::optional<BHTutorialEvent> tutorialEvent);

  static bool contains(const std::vector<BHClient>& list, BHClient client);

  static BHClientsQueueMessage updateMessage(const BHClientsQueue& queue);
  // The update with the "serve" or "remove" entry of one door.
  static BHClientsQueueMessage eventMessage(const BHClientsQueue& queue, const std::string& kind, int64_t position,
                                            BHClient client);

  // The clients standing at the doors.
  static std::set<BHClient> occupiedClients(const BHClientsQueue& queue);
  // The last door holding the client; -1 when none does.
  static int64_t positionOf(const BHClientsQueue& queue, BHClient client);

  // A one-shot timer that runs `fired` on the manager while the manager still exists.
  template <class Manager>
  static std::shared_ptr<plat::Timer> arm(double delay, std::weak_ptr<Manager> manager, void (Manager::*fired)(),
                                          plat::Mode mode = plat::Mode::Default) {
    return plat::Timer::schedule(
        delay, false,
        [manager = std::move(manager), fired](plat::Timer&) {
          if (auto self = manager.lock()) ((*self).*fired)();
        },
        mode);
  }

  // The visit clock on the player's profile: the None entry counts every arrival in all rooms, a client's
  // entry is that count at its latest arrival.
  static void countArrival(BHClient client);
  // A total below a seller's stamp (an older save) is raised to the largest stamp of `sellers`.
  static void repairVisitTotal(const std::vector<BHClient>& sellers);

  // The six sellers who punish the player when they leave unserved.
  static bool isSellerWithConsequences(BHClient client);
  // Whether such a seller may stay at the head of the pending list now; every other client may.
  static bool keepsSeller(BHClient client);

  // A fresh look for every two-look client among the candidates.
  static void drawLooks(const std::vector<BHClient>& candidates);
  // Moves uniformly random entries of `candidates` to the end of `pending` until it holds five or the
  // candidates run out; `skip` drops a draw instead of appending it.
  static void drawInto(std::vector<BHClient>& candidates, std::vector<BHClient>& pending,
                       const std::function<bool(BHClient)>& skip = {});

  // Whether the player's level is the first one, where waiting clients never give up.
  static bool isFirstLevel();
  // Posts BHNotificationShowComics with a BHComicsNotificationData.
  static void postComic(BHComicsName name, int64_t loss);

  static BHProfile::BHClientsContainer& playerClients();
  static BHProfile::BHClientsContainer& shownClients();
};
