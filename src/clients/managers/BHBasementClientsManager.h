#pragma once
// The basement's client queue: one door, a fixed cast, a 10-second timer in the common run-loop modes (it also
// fires while the player scrolls). A client who waited one period leaves (not on the first level); serving
// does not stop arrivals.
#include <memory>
#include <vector>

#include "clients/BHClientsManager.h"
#include "platform/core/Subjects.h"

class BHBasementClientsManager : public BHClientsManager {
 public:
  static constexpr int64_t positionsCount = 1;

  static BHBasementClientsManager& shared();
  static void resetShared();

  // The basement's cast, in draw order.
  const std::vector<BHClient> clientKeys;
  plat::PassthroughSubject<BHClientsQueueMessage>& basementClientsQueueSubject = queueSubject;

  // Publishes the shown profile's queue; on the player's own farm refills the pending list and arms the timer,
  // for an arrival half a second from now when `immediately`.
  void update(bool reset, bool immediately);
  // Empties the stored queue without a message (the basement screen while it loads).
  void clearQueue();

  void makeClientList() override;
  double nextClientDelay() const override { return 10; }

 private:
  BHBasementClientsManager();
  plat::Mode timerMode() const override { return plat::Mode::Common; }
  void departed(BHClient client) override { reportDeparture(client, BHTutorialEvent::clientMissed(0)); }
};
