#pragma once
// Which client stands at each door position of each room's queue, who has been served where, and the visit
// clock of the clients managers. Loaded first of all containers.
#include <cstdint>
#include <map>
#include <set>

#include "catalogue/BHClient.h"
#include "profile/BHProfile.h"

class BHProfile::BHClientsContainer {
 public:
  std::set<BHClient> servedClients;                  // "kServedClients"
  std::map<int64_t, BHClient> weedClients;           // "kWeedClients": position -> client
  std::map<int64_t, BHClient> lockerClients;         // "kLockerClients"
  std::map<int64_t, BHClient> rvClients;             // "kRVClients"
  std::map<int64_t, BHClient> spacebarClients;       // "KSpacebarClients"
  std::map<int64_t, BHClient> basementClients;       // "KBasementClients"
  std::set<BHClient> rvServedClients;                // "rvServedClients"
  std::set<BHClient> spacebarServedClients;          // "spacebarServedClients"
  std::set<BHClient> basementServedClients;          // "basementServedClients"
  // The None entry is the running number of visits in all rooms; a client's entry is the number of its latest
  // visit ("kClientVisits").
  std::map<BHClient, int64_t> clientVisits;
};
