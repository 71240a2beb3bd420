#pragma once
// The locker room's client queue: one door, alien and guest clients, silent until the portal is open. A client
// who waits one timer period leaves (not on the first level), so arrivals alternate with an empty door.
#include <memory>
#include <vector>

#include "clients/BHClientsManager.h"
#include "platform/core/Subjects.h"

class BHLockerClientsManager : public BHClientsManager, public std::enable_shared_from_this<BHLockerClientsManager> {
 public:
  static constexpr int64_t positionsCount = 1;

  static BHLockerClientsManager& shared();
  static void resetShared();
  ~BHLockerClientsManager() { invalidate(clientsTimer); }

  plat::PassthroughSubject<BHClientsQueueMessage> lockerClientsQueueSubject;
  std::shared_ptr<plat::Timer> clientsTimer;
  std::vector<BHClient> nextClient;
  int64_t position = -1;

  // Publishes the shown profile's queue; on the player's own farm with the portal open, refills the pending
  // list and arms the timer.
  void update(bool reset);
  int64_t serve(BHClient client);
  void removeClient(BHClient client, int64_t position);

  // What a missed guest client 53 or 54 costs the player (the alien weed, or the planted alien pots); other
  // clients cost nothing.
  static void missedSellerConsequence(BHClient client);

  void makeClientList();
  void scheduleNextClient();
  double nextClientDelay() const;
  void clientTimerFired();

 private:
  friend class BHClientsManager;
  BHLockerClientsManager() = default;
  Queue queue();
};
