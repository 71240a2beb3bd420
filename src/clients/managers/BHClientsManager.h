#pragma once
// The client queues of the rooms. Each room with clients has one manager (weed room, locker room, RV,
// spacebar, basement): a short pending list of who comes next, the door position of the next arrival, one
// one-shot timer on the main run loop, and a subject that tells the room screen every change. The queue itself
// lives only in the player's profile (the clients container); every message is built from it.
//
// This base is the room queue every room shares: the pending list, the door of the next firing, the timer, the
// subject, the update, serve and remove steps and the single-rule turn at a door. A room adds its cast and
// draws, its pace and its hooks (who stays, what an arrival does, what a missed client costs and reports). The
// base also holds the dispatch by room, the look draws of the clients with two looks, the keep rules of the
// sellers who punish the player when missed, the visit clock and the message format. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/BHClient.h"
#include "catalogue/BHCustomize.h"
#include "catalogue/BHRoom.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Subjects.h"
#include "profile/BHProfile.h"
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

class BHClientsManager : public std::enable_shared_from_this<BHClientsManager> {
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

  // The pending one-shot timer; the room screen invalidates and clears it when it opens a client.
  std::shared_ptr<plat::Timer> clientsTimer;
  // Who comes next, first to arrive first.
  std::vector<BHClient> nextClient;
  // The door the next firing acts on; -1 until a list is first built.
  int64_t position = -1;

  // Publishes the shown profile's queue; on the player's own farm, while the room receives clients, refills the
  // pending list and arms the timer. `reset` empties the pending list first.
  void update(bool reset);
  // The player opened the client: its door is freed, "serve" sent and the tasks told. Returns that door, -1 when
  // the client does not wait (nothing is cleared, "serve" carries -1). The timer keeps running; the room screen
  // stops it.
  int64_t serve(BHClient client);
  // A waiting client leaves unserved: what the room makes the miss cost, the door cleared and "remove" sent,
  // what the room reports of the departure, and the cycle goes on.
  void removeClient(BHClient client, int64_t door);

  // Steps of the cycle.
  virtual void makeClientList() = 0;
  virtual void scheduleNextClient();
  virtual double nextClientDelay() const = 0;
  // One firing at the door `position`: a client waiting there leaves unless it stays; a free door takes the head
  // of the pending list. Then the list is refilled and the timer armed again.
  virtual void clientTimerFired();

 protected:
  using StoredQueue = BHClientsQueue BHProfile::BHClientsContainer::*;
  using QueueSetter = void (BHProfile::BHClientsContainer::*)(std::optional<BHClient>, int64_t);
  // The room's queue in the player's clients container and its setter; `forgetsLooks`: a client's drawn look is
  // forgotten when it is served or leaves.
  BHClientsManager(StoredQueue stored, QueueSetter set, bool forgetsLooks);
  virtual ~BHClientsManager();

  // The room's rules, each with the common answer.
  // Whether the room takes clients now (the locker room only with the portal open).
  virtual bool receivesClients() const { return true; }
  // Whether a client waiting at the door stays when the timer fires there: on the first level nobody gives up.
  virtual bool waitingStays() const { return isFirstLevel(); }
  // The head of the pending list comes to the door `position`.
  virtual void arrive(BHClient client) { seat(client, position); }
  // Before a missed client leaves the door: what the miss costs the player.
  virtual void missed(BHClient) {}
  // After a missed client left the door: what the departure reports.
  virtual void departed(BHClient) {}
  virtual plat::Mode timerMode() const { return plat::Mode::Default; }

  // Reports the room's queue; each room also names it as the screens know it.
  plat::PassthroughSubject<BHClientsQueueMessage> queueSubject;

  const BHClientsQueue& playerQueue() const;
  // The start of every update: the timer stops, `reset` empties the pending list, the shown queue is published;
  // on the player's own farm, while the room receives clients, the pending list is refilled. Returns whether the
  // timer is to be armed.
  bool refill(bool reset);
  // Arms the one-shot timer `delay` seconds from now, in the room's run-loop mode.
  void armTimer(double delay);
  // An arrival: the visit is counted, the client stored at the door, the tasks told, "update" sent.
  void seat(BHClient client, int64_t door);
  // "update" with the player's queue.
  void publishPlayerQueue();
  // What a departure reports: the Timeout respect change, the tutorial's event if any, then ClientAway.
  static void reportDeparture(BHClient client, std::optional<BHTutorialEvent> tutorialEvent);

  static bool contains(std::span<const BHClient> list, BHClient client);

  // Whether the client is one of the sellers a game started at a level brought (the player's awaitedSellers): such
  // a seller stays at his door when the timer fires there, until the player opens him.
  static bool isAwaited(BHClient client);
  // The awaited sellers of the room's cast who stand at none of its doors come first in `nextClient`, in their
  // order: before anyone else, and again after a restart, which forgets the pending list.
  void bringAwaitedFirst(std::span<const BHClient> cast);

  static BHClientsQueueMessage updateMessage(const BHClientsQueue& queue);
  // The update with the "serve" or "remove" entry of one door.
  static BHClientsQueueMessage eventMessage(const BHClientsQueue& queue, const std::string& kind, int64_t position,
                                            BHClient client);

  // The clients standing at the doors.
  static std::set<BHClient> occupiedClients(const BHClientsQueue& queue);
  // The last door holding the client; -1 when none does.
  static int64_t positionOf(const BHClientsQueue& queue, BHClient client);

  // The visit clock on the player's profile (BHClientsContainer::countVisit at each arrival): the None entry counts
  // every arrival in all rooms, a client's entry is that count at its latest arrival.
  // A total below a seller's stamp (an older save) is raised to the largest stamp of `sellers`.
  static void repairVisitTotal(const std::vector<BHClient>& sellers);

  // The six sellers who punish the player when they leave unserved.
  static bool isSellerWithConsequences(BHClient client);
  // Whether such a seller may stay at the head of the pending list now; every other client may.
  static bool keepsSeller(BHClient client);

  // A fresh look for every two-look client among the candidates.
  static void drawLooks(const std::vector<BHClient>& candidates);
  // After a draw, a refused seller at the head of the pending list is dropped and true asks for another draw;
  // when nobody but refused sellers could come (by `eligibleNow`), drawing again would never end, so no refused
  // seller is kept and the answer is false. False too when the head is not refused.
  bool dropsRefusedHead(const std::function<bool(BHClient)>& refused,
                        const std::function<std::vector<BHClient>()>& eligibleNow);
  // Moves uniformly random entries of `candidates` to the end of `pending` until it holds five or the
  // candidates run out; `skip` drops a draw instead of appending it.
  static void drawInto(std::vector<BHClient>& candidates, std::vector<BHClient>& pending,
                       const std::function<bool(BHClient)>& skip = {});

  // Whether the player's level is the first one, where waiting clients never give up.
  static bool isFirstLevel();
  // Sends BHNotificationShowComics with the comic and the loss.
  static void postComic(BHComicsName name, int64_t loss);

  static BHProfile::BHClientsContainer& playerClients();
  static BHProfile::BHClientsContainer& shownClients();

 private:
  const StoredQueue stored_;
  const QueueSetter set_;
  const bool forgetsLooks_;
};
