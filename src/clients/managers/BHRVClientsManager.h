#pragma once
// The RV's client queue: one door, aliens and visitors from the other rooms. A client who waits one timer
// period leaves (not on the first level); "olivia" holds the next firing back to 20 s while she waits.
#include <memory>
#include <set>
#include <vector>

#include "clients/BHClientsManager.h"
#include "platform/core/Subjects.h"

class BHClientAvailability;

class BHRVClientsManager : public BHClientsManager {
 public:
  static constexpr int64_t positionsCount = 1;

  static BHRVClientsManager& shared();
  static void resetShared();

  // The pending list may hold a client twice: the RV's draws do not look at it.
  plat::PassthroughSubject<BHClientsQueueMessage>& rvClientsQueueSubject = queueSubject;

  // A missed "olivia" has the police take the shown farm's room products; other clients cost nothing.
  static void missedSellerConsequence(BHClient client);

  void makeClientList() override;
  double nextClientDelay() const override;
  // The RV's cast for now ("android" is in it twice).
  std::vector<BHClient> candidateClients() const;

 private:
  BHRVClientsManager();
  void missed(BHClient client) override { missedSellerConsequence(client); }
  void departed(BHClient client) override { reportDeparture(client, std::nullopt); }
  bool isEligible(BHClient client, const std::set<BHClient>& occupied, const BHClientAvailability& available) const;
};
