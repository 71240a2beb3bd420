#pragma once
// The weed room's client queue: three doors, a pending list of up to five clients drawn with weights from
// the room's cast, one arrival (or departure) each time the timer fires. The tutorial can summon a client at
// once (evoke) or pin one to door 0 (bind).
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "clients/BHClientsManager.h"
#include "platform/core/Subjects.h"

class BHWeedClientsManager : public BHClientsManager, public std::enable_shared_from_this<BHWeedClientsManager> {
 public:
  static constexpr int64_t positionsCount = 3;

  // Made on first use.
  static BHWeedClientsManager& shared();
  // Tests: stops the timer; the next shared() makes a new manager.
  static void resetShared();
  ~BHWeedClientsManager() { invalidate(clientsTimer); }

  plat::PassthroughSubject<BHClientsQueueMessage> weedClientsQueueSubject;
  // The pending one-shot timer; the room screen invalidates and clears it when it opens a client.
  std::shared_ptr<plat::Timer> clientsTimer;
  // Who comes next, first to arrive first.
  std::vector<BHClient> nextClient;
  // The door the next firing acts on; -1 until a list is first built.
  int64_t position = -1;
  // The client the tutorial pins to door 0.
  std::optional<BHClient> bindedClient;
  // The last arrival was a seller with consequences.
  bool wasBadClientAdded = false;

  // Publishes the shown profile's queue; on the player's own farm refills the pending list and arms the timer.
  // `reset` empties the pending list first.
  void update(bool reset);
  // The player opened the client: its door is freed. Returns that door, -1 when the client is not waiting.
  // The timer keeps running; the room screen stops it.
  int64_t serve(BHClient client);
  // A waiting client leaves unserved: its consequence, the respect it loses, and the cycle goes on.
  void removeClient(BHClient client, int64_t position);
  // The tutorial's client comes at once to door 0, alone; no timer runs until the next update.
  void evoke(BHClient client);
  void bind(BHClient client);
  void unbind();

  // What a missed "dae", "mr_malone" or "ricky_barrel" costs the player; other clients cost nothing. Also
  // called when the player sends such a client away.
  static void missedSellerConsequence(BHClient client);

  // Steps of the cycle.
  void makeClientList();
  void scheduleNextClient();
  double nextClientDelay() const;
  void clientTimerFired();
  // The room's cast with its weights (repeated entries) for now.
  std::vector<BHClient> candidateClients() const;
  bool isEligible(BHClient client, const std::set<BHClient>& occupied) const;

 private:
  friend class BHClientsManager;
  BHWeedClientsManager() = default;
  Queue queue();
  void send(const BHClientsQueueMessage& message) { weedClientsQueueSubject.send(message); }
};
