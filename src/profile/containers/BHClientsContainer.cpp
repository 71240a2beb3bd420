#include "profile/containers/BHClientsContainer.h"

#include "profile/ProfileValueReading.h"

namespace {

// The known clients of a stored list, in its order.
std::vector<BHClient> clientList(const BHProfileStorage& storage, std::string_view key) {
  std::vector<BHClient> clients;
  for (const auto& text : profile_values::stringList(storage.objectForKey(key)).value_or(std::vector<std::string>{})) {
    if (auto client = fromRaw<BHClient>(text)) clients.push_back(*client);
  }
  return clients;
}

std::set<BHClient> clientSet(const BHProfileStorage& storage, std::string_view key) {
  const auto clients = clientList(storage, key);
  return {clients.begin(), clients.end()};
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
  clients.storage_ = &storage();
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
  clients.awaitedSellers = clientList(store, "kAwaitedSellers");
}

// ---- changes ------------------------------------------------------------------------------------------------

void BHProfile::BHClientsContainer::setQueueClient(std::map<int64_t, BHClient>& queue, std::string_view key,
                                                   std::optional<BHClient> client, int64_t position) {
  if (client) {
    queue.insert_or_assign(position, *client);
  } else {
    queue.erase(position);
  }
  ProfileValue::Dict stored;
  for (const auto& [at, who] : queue) stored.insert_or_assign(std::to_string(at), std::string(rawValue(who)));
  storage_->setObject(ProfileValue(std::move(stored)), key);
}

void BHProfile::BHClientsContainer::setWeedClient(std::optional<BHClient> client, int64_t position) {
  setQueueClient(weedClients, "kWeedClients", client, position);
}
void BHProfile::BHClientsContainer::setLockerClient(std::optional<BHClient> client, int64_t position) {
  setQueueClient(lockerClients, "kLockerClients", client, position);
}
void BHProfile::BHClientsContainer::setRVClient(std::optional<BHClient> client, int64_t position) {
  setQueueClient(rvClients, "kRVClients", client, position);
}
void BHProfile::BHClientsContainer::setSpacebarClient(std::optional<BHClient> client, int64_t position) {
  setQueueClient(spacebarClients, "KSpacebarClients", client, position);
}
void BHProfile::BHClientsContainer::setBasementClient(std::optional<BHClient> client, int64_t position) {
  setQueueClient(basementClients, "KBasementClients", client, position);
}

void BHProfile::BHClientsContainer::writeList(std::span<const BHClient> clients, std::string_view key) {
  ProfileValue::Array keys;
  for (BHClient client : clients) keys.emplace_back(rawValue(client));
  storage_->setObject(ProfileValue(std::move(keys)), key);
}

void BHProfile::BHClientsContainer::writeSet(const std::set<BHClient>& set, std::string_view key) {
  writeList(std::vector<BHClient>(set.begin(), set.end()), key);
}

void BHProfile::BHClientsContainer::addTo(std::set<BHClient>& set, std::string_view key, BHClient client) {
  if (set.insert(client).second) writeSet(set, key);
}

void BHProfile::BHClientsContainer::addServedClient(BHClient client) { addTo(servedClients, "kServedClients", client); }
void BHProfile::BHClientsContainer::addRVServedClient(BHClient client) {
  addTo(rvServedClients, "rvServedClients", client);
}
void BHProfile::BHClientsContainer::addSpacebarServedClient(BHClient client) {
  addTo(spacebarServedClients, "spacebarServedClients", client);
}

void BHProfile::BHClientsContainer::setAwaitedSellers(std::vector<BHClient> sellers) {
  awaitedSellers = std::move(sellers);
  writeList(awaitedSellers, "kAwaitedSellers");
}

void BHProfile::BHClientsContainer::removeServedClients(const std::vector<BHClient>& clients) {
  for (BHClient client : clients) servedClients.erase(client);
  writeSet(servedClients, "kServedClients");
}

int64_t BHProfile::BHClientsContainer::clientVisitsOf(BHClient client) const {
  auto it = clientVisits.find(client);
  return it == clientVisits.end() ? 0 : it->second;
}

void BHProfile::BHClientsContainer::setClientVisits(int64_t count, BHClient client) {
  clientVisits.insert_or_assign(client, count);
  storage_->setObject(profile_values::dictionaryByIdentifier(clientVisits), "kClientVisits");
}

void BHProfile::BHClientsContainer::countVisit(BHClient client) {
  const int64_t total = clientVisitsOf(BHClient::None) + 1;
  clientVisits.insert_or_assign(client, total);
  clientVisits.insert_or_assign(BHClient::None, total);
  profile_values::editByIdentifier(*storage_, "kClientVisits", this, clientVisits, {client, BHClient::None});
}
