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

class BHClientAvailability;

class BHWeedClientsManager : public BHClientsManager {
 public:
  static constexpr int64_t positionsCount = 3;

  // Made on first use.
  static BHWeedClientsManager& shared();
  // Tests: stops the timer; the next shared() makes a new manager.
  static void resetShared();

  plat::PassthroughSubject<BHClientsQueueMessage>& weedClientsQueueSubject = queueSubject;
  // The client the tutorial pins to door 0.
  std::optional<BHClient> bindedClient;
  // The last arrival was a seller with consequences.
  bool wasBadClientAdded = false;

  // The tutorial's client comes at once to door 0, alone; no timer runs until the next update.
  void evoke(BHClient client);
  void bind(BHClient client);
  void unbind();

  // What a missed "dae", "mr_malone" or "ricky_barrel" costs the player; other clients cost nothing. Also
  // called when the player sends such a client away.
  static void missedSellerConsequence(BHClient client);

  // Steps of the cycle: the tutorial's pinned client is put back at door 0 before the timer is armed, and a
  // firing takes turns by the weed room's own rule.
  void makeClientList() override;
  void scheduleNextClient() override;
  double nextClientDelay() const override;
  void clientTimerFired() override;
  // The room's cast with its weights (repeated entries) for now.
  std::vector<BHClient> candidateClients() const;
  bool isEligible(BHClient client, const std::set<BHClient>& occupied, const BHClientAvailability& available) const;

 private:
  BHWeedClientsManager();
  // A missed client costs its consequence and respect, and tells the tutorial.
  void missed(BHClient client) override { missedSellerConsequence(client); }
  void departed(BHClient client) override { reportDeparture(client, BHTutorialEvent::clientMissed(0)); }
};
