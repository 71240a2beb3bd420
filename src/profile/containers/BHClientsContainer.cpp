#include "profile/containers/BHClientsContainer.h"

#include "profile/ProfileValueReading.h"

namespace {

std::set<BHClient> clientSet(const BHProfileStorage& storage, std::string_view key) {
  std::set<BHClient> clients;
  for (const auto& text : profile_values::stringList(storage.objectForKey(key)).value_or(std::vector<std::string>{})) {
    if (auto client = fromRaw<BHClient>(text)) clients.insert(*client);
  }
  return clients;
}

// A position that is no number stands at the front; an unknown client leaves its position empty.
std::map<int64_t, BHClient> queue(const BHProfileStorage& storage, std::string_view key) {
  std::map<int64_t, BHClient> positions;
  auto entries = profile_values::stringEntries(storage.objectForKey(key));
  if (!entries) return positions;
  for (const auto& [position, clientKey] : *entries) {
    BHClient client = fromRaw<BHClient>(clientKey).value_or(BHClient::None);
    if (client == BHClient::None) continue;
    positions.insert_or_assign(profile_values::parseDecimal(position).value_or(0), client);
  }
  return positions;
}

}  // namespace

void BHProfile::loadClientsContainer() {
  auto& clients = *clientsContainer;
  const auto& store = storage();
  clients.servedClients = clientSet(store, "kServedClients");
  clients.weedClients = queue(store, "kWeedClients");
  clients.lockerClients = queue(store, "kLockerClients");
  clients.rvClients = queue(store, "kRVClients");
  clients.spacebarClients = queue(store, "KSpacebarClients");
  clients.basementClients = queue(store, "KBasementClients");
  clients.rvServedClients = clientSet(store, "rvServedClients");
  clients.spacebarServedClients = clientSet(store, "spacebarServedClients");
  for (const auto& [key, visits] : profile_values::integerEntries(store.objectForKey("kClientVisits"))
                                       .value_or(std::vector<std::pair<std::string, int64_t>>{})) {
    clients.clientVisits.insert_or_assign(fromRaw<BHClient>(key).value_or(BHClient::None), visits);
  }
  clients.basementServedClients = clientSet(store, "basementServedClients");
}
