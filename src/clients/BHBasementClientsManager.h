#pragma once
// The basement's client queue: one door, a fixed cast, a 10-second timer in the common run-loop modes (it also
// fires while the player scrolls). A client who waited one period leaves (not on the first level); serving
// does not stop arrivals.
#include <memory>
#include <vector>

#include "clients/BHClientsManager.h"
#include "platform/core/Subjects.h"

class BHBasementClientsManager : public BHClientsManager,
                                 public std::enable_shared_from_this<BHBasementClientsManager> {
 public:
  static constexpr int64_t positionsCount = 1;

  static BHBasementClientsManager& shared();
  static void resetShared();
  ~BHBasementClientsManager() { invalidate(clientsTimer); }

  // The basement's cast, in draw order.
  const std::vector<BHClient> clientKeys;
  plat::PassthroughSubject<BHClientsQueueMessage> basementClientsQueueSubject;
  std::shared_ptr<plat::Timer> clientsTimer;
  std::vector<BHClient> nextClient;
  int64_t position = -1;

  // Publishes the shown profile's queue; on the player's own farm refills the pending list and arms the timer,
  // for an arrival half a second from now when `immediately`.
  void update(bool reset, bool immediately);
  int64_t serve(BHClient client);
  // Empties the stored queue without a message (the basement screen while it loads).
  void clearQueue();
  void removeClient(BHClient client, int64_t position);

  void makeClientList();
  void scheduleNextClient(bool immediately);
  void clientTimerFired();

 private:
  friend class BHClientsManager;
  BHBasementClientsManager();
  Queue queue();
};
