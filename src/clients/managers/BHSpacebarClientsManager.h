#pragma once
// The spacebar's client queue: three doors, the aliens and two guests. A waiting client leaves at the next
// firing that draws its door, even on the first level; the manager plays each arrival's knock itself.
#include <memory>
#include <vector>

#include "clients/BHClientsManager.h"
#include "platform/core/Subjects.h"

class BHSpacebarClientsManager : public BHClientsManager {
 public:
  static constexpr int64_t positionsCount = 3;

  static BHSpacebarClientsManager& shared();
  static void resetShared();

  // The spacebar's fixed cast: "alien_0" to "alien_9", guest clients 54 and 53, "metronom".
  const std::vector<BHClient> clientKeys;
  plat::PassthroughSubject<BHClientsQueueMessage>& spacebarClientsQueueSubject = queueSubject;
  // The pending list, which may hold a client twice: the draws do not look at it.
  std::vector<BHClient>& nextClients = nextClient;

  void makeClientList() override;
  double nextClientDelay() const override;

 private:
  BHSpacebarClientsManager();
  // A waiting client leaves at the next firing on its door, even on the first level; a departure costs no
  // respect, tells no task and has no consequence.
  bool waitingStays() const override { return false; }
  // The arrival's knock plays before the client is seated.
  void arrive(BHClient client) override;
};
