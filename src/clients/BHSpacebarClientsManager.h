#pragma once
// The spacebar's client queue: three doors, the aliens and two guests. A waiting client leaves at the next
// firing that draws its door, even on the first level; the manager plays each arrival's knock itself.
#include <memory>
#include <vector>

#include "clients/BHClientsManager.h"
#include "platform/core/Subjects.h"

class BHSpacebarClientsManager : public BHClientsManager,
                                 public std::enable_shared_from_this<BHSpacebarClientsManager> {
 public:
  static constexpr int64_t positionsCount = 3;

  static BHSpacebarClientsManager& shared();
  static void resetShared();
  ~BHSpacebarClientsManager() { invalidate(clientsTimer); }

  // The spacebar's fixed cast: "alien_0" to "alien_9", guest clients 54 and 53, "metronom".
  const std::vector<BHClient> clientKeys;
  plat::PassthroughSubject<BHClientsQueueMessage> spacebarClientsQueueSubject;
  std::shared_ptr<plat::Timer> clientsTimer;
  // May hold a client twice: the draws do not look at the pending list.
  std::vector<BHClient> nextClients;
  int64_t position = -1;

  void update(bool reset);
  int64_t serve(BHClient client);
  // A waiting client leaves: no respect, no task event, no consequence.
  void removeClient(BHClient client, int64_t position);

  void makeClientList();
  void scheduleNextClient();
  double nextClientDelay() const;
  void clientTimerFired();

 private:
  friend class BHClientsManager;
  BHSpacebarClientsManager();
  Queue queue();
};
