#pragma once
// The locker room's client queue: one door, alien and guest clients, silent until the portal is open. A client
// who waits one timer period leaves (not on the first level), so arrivals alternate with an empty door.
#include <memory>
#include <vector>

#include "clients/BHClientsManager.h"
#include "platform/core/Subjects.h"

class BHLockerClientsManager : public BHClientsManager {
 public:
  static constexpr int64_t positionsCount = 1;

  static BHLockerClientsManager& shared();
  static void resetShared();

  plat::PassthroughSubject<BHClientsQueueMessage>& lockerClientsQueueSubject = queueSubject;

  // What a missed guest client 53 or 54 costs the player (the alien weed, or the planted alien pots); other
  // clients cost nothing.
  static void missedSellerConsequence(BHClient client);

  void makeClientList() override;
  double nextClientDelay() const override;

 private:
  BHLockerClientsManager();
  // Clients come only while the portal is open.
  bool receivesClients() const override;
  void missed(BHClient client) override { missedSellerConsequence(client); }
  void departed(BHClient client) override;
};
