#pragma once
// The RV's client queue: one door, aliens and visitors from the other rooms. A client who waits one timer
// period leaves (not on the first level); "olivia" holds the next firing back to 20 s while she waits.
#include <memory>
#include <set>
#include <vector>

#include "clients/BHClientsManager.h"
#include "platform/core/Subjects.h"

class BHRVClientsManager : public BHClientsManager, public std::enable_shared_from_this<BHRVClientsManager> {
 public:
  static constexpr int64_t positionsCount = 1;

  static BHRVClientsManager& shared();
  static void resetShared();
  ~BHRVClientsManager() { invalidate(clientsTimer); }

  plat::PassthroughSubject<BHClientsQueueMessage> rvClientsQueueSubject;
  std::shared_ptr<plat::Timer> clientsTimer;
  // May hold a client twice: the RV's draws do not look at the pending list.
  std::vector<BHClient> nextClient;
  int64_t position = -1;

  void update(bool reset);
  int64_t serve(BHClient client);
  void removeClient(BHClient client, int64_t position);

  // A missed "olivia" has the police take the shown farm's room products; other clients cost nothing.
  static void missedSellerConsequence(BHClient client);

  void makeClientList();
  void scheduleNextClient();
  double nextClientDelay() const;
  void clientTimerFired();
  // The RV's cast for now ("android" is in it twice).
  std::vector<BHClient> candidateClients() const;

 private:
  friend class BHClientsManager;
  BHRVClientsManager() = default;
  Queue queue();
  bool isEligible(BHClient client, const std::set<BHClient>& occupied) const;
};
