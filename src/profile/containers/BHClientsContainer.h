#pragma once
// Which client stands at each door position of each room's queue, who has been served where, and the visit
// clock of the clients managers. Loaded first of all containers. Every change writes its key at once through
// the owning profile's storage.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <vector>

#include "catalogue/BHClient.h"
#include "profile/BHProfile.h"

class BHProfile::BHClientsContainer {
 public:
  std::set<BHClient> servedClients;             // "kServedClients"
  std::map<int64_t, BHClient> weedClients;      // "kWeedClients": position -> client
  std::map<int64_t, BHClient> lockerClients;    // "kLockerClients"
  std::map<int64_t, BHClient> rvClients;        // "kRVClients"
  std::map<int64_t, BHClient> spacebarClients;  // "KSpacebarClients"
  std::map<int64_t, BHClient> basementClients;  // "KBasementClients"
  std::set<BHClient> rvServedClients;           // "rvServedClients"
  std::set<BHClient> spacebarServedClients;     // "spacebarServedClients"
  std::set<BHClient> basementServedClients;     // "basementServedClients"
  // The None entry is the running number of visits in all rooms; a client's entry is the number of its latest
  // visit ("kClientVisits").
  std::map<BHClient, int64_t> clientVisits;
  // The sellers a game started at a level brought to try its room, first to come first ("kAwaitedSellers"): each
  // comes before anyone else and waits at the door until the player opens him.
  std::vector<BHClient> awaitedSellers;

  // Puts the client at the position, or clears the position when there is none; writes the room's queue.
  void setWeedClient(std::optional<BHClient> client, int64_t position);
  void setLockerClient(std::optional<BHClient> client, int64_t position);
  void setRVClient(std::optional<BHClient> client, int64_t position);
  void setSpacebarClient(std::optional<BHClient> client, int64_t position);
  void setBasementClient(std::optional<BHClient> client, int64_t position);
  // Write only when the client is new to the set.
  void addServedClient(BHClient client);
  void addRVServedClient(BHClient client);
  void addSpacebarServedClient(BHClient client);
  // Always writes "kServedClients".
  void removeServedClients(const std::vector<BHClient>& clients);
  // The client's entry, 0 without one.
  int64_t clientVisitsOf(BHClient client) const;
  void setClientVisits(int64_t count, BHClient client);
  // A visit of the client: the running number of visits goes up by one and becomes the client's entry.
  void countVisit(BHClient client);
  // Writes "kAwaitedSellers".
  void setAwaitedSellers(std::vector<BHClient> sellers);
  // The number of entries (None included), not a sum.
  int64_t totalClientVisits() const { return static_cast<int64_t>(clientVisits.size()); }

 private:
  friend class BHProfile;
  void setQueueClient(std::map<int64_t, BHClient>& queue, std::string_view key, std::optional<BHClient> client,
                      int64_t position);
  void addTo(std::set<BHClient>& set, std::string_view key, BHClient client);
  void writeList(std::span<const BHClient> clients, std::string_view key);
  void writeSet(const std::set<BHClient>& set, std::string_view key);

  // The owning profile's storage, set by its load.
  BHProfileStorage* storage_ = nullptr;
};
