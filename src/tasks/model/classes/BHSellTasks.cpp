#include "tasks/classes/BHSellTasks.h"

#include <algorithm>

#include "common/Helpers.h"
#include "platform/core/Strings.h"
#include "tasks/BHTaskStateText.h"

using Event = BHTaskEvent;

BHClientTask::BHClientTask(int64_t taskId, int64_t taskXp, BHLevel taskLevel, std::string patternKey,
                           BHClientGroupParameters group)
    : BHTask(taskId, taskXp, taskLevel, std::move(patternKey)),
      clientGroup(group.clientGroup),
      consecutiveToGroup(group.consecutiveToGroup),
      onlyToGroup(group.onlyToGroup),
      count(group.count) {}

std::string BHClientTask::taskDescription(const BHTaskPlayer&) const {
  return fillingPlaceholders(localizedDescription(), {rawValue(clientGroup), count, progress()});
}

bool BHClientTask::isAvailable(const BHTaskPlayer& player) const {
  return canAppear(clientGroup, player.portalState());
}

bool BHClientTask::inGroup(std::optional<BHClient> client, const BHTaskPlayer& player) const {
  if (!client) return false;
  const auto& clients = player.members(clientGroup);
  return std::find(clients.begin(), clients.end(), *client) != clients.end();
}

void BHClientTask::checkCompletion() {
  if (progress() >= count) complete();
}

// ---- stored progress ----

void BHCountingClientTask::reset() {
  BHTask::reset();
  currentCount = 0;
}

void BHCountingClientTask::restore(std::string_view text) {
  task_state::restoreCounted(text, currentCount, completed, nullptr);
}

std::string BHCountingClientTask::state() const { return task_state::countedState(completed, currentCount); }

void BHClientSetTask::reset() {
  BHTask::reset();
  clientsInProgress.clear();
}

void BHClientSetTask::restore(std::string_view text) {
  auto object = task_state::readObject(text);
  if (!object) return;
  // The older key is read only when "c" is missing altogether, not when it holds something else.
  clientsInProgress = clientsOfKeys(task_state::texts(*object, object->contains("c") ? "c" : "clientsInProgress"));
  if (auto done = task_state::completion(*object)) completed = *done;
}

std::string BHClientSetTask::state() const {
  return task_state::write({{"s", task_state::completionText(completed)}, {"c", keysOfClients(clientsInProgress)}});
}

std::set<BHClient> clientsOfKeys(const std::optional<std::vector<std::string>>& keys) {
  std::set<BHClient> clients;
  for (const auto& key : keys.value_or(std::vector<std::string>{})) {
    if (auto client = fromRaw<BHClient>(key)) clients.insert(*client);
  }
  return clients;
}

plat::Json keysOfClients(const std::set<BHClient>& clients) {
  auto keys = plat::Json::array();
  for (BHClient client : clients) keys.push_back(std::string(rawValue(client)));
  return keys;
}

bool BHCountingClientTask::countOutcome(BHClient client, const BHTaskPlayer& player) {
  if (inGroup(client, player)) {
    ++currentCount;
    checkCompletion();
    return true;
  }
  if (!onlyToGroup) return false;
  currentCount = 0;
  return true;
}

// ---- selling ----

bool BHSellTimesTask::apply(const BHTaskEvent& event, const BHTaskPlayer& player) {
  if (const auto* sale = event.as<Event::SellToClient>()) return countOutcome(sale->client, player);
  if (const auto* away = event.as<Event::PissOffClient>()) {
    if (!consecutiveToGroup || !inGroup(away->client, player)) return false;
    currentCount = 0;
    return true;
  }
  return false;
}

bool BHSellCountTask::apply(const BHTaskEvent& event, const BHTaskPlayer& player) {
  const auto* sale = event.as<Event::SellToClient>();
  if (!sale || !inGroup(sale->client, player)) return false;
  currentCount += sale->dealCount;
  checkCompletion();
  return true;
}

bool BHSellClientsTask::apply(const BHTaskEvent& event, const BHTaskPlayer& player) {
  const auto* sale = event.as<Event::SellToClient>();
  if (!sale || !inGroup(sale->client, player)) return false;
  clientsInProgress.insert(sale->client);
  checkCompletion();
  return true;
}

BHSellEdibleExtractTask::BHSellEdibleExtractTask(int64_t taskId, int64_t taskXp, BHLevel taskLevel,
                                                 std::string patternKey, BHClientGroupParameters group,
                                                 std::vector<BHEdible> products)
    : BHCountingClientTask(taskId, taskXp, taskLevel, std::move(patternKey), group), types(std::move(products)) {}

std::string BHSellEdibleExtractTask::taskDescription(const BHTaskPlayer&) const {
  const std::string product = types.empty() ? std::string() : localizedName(count, types.front());
  return fillingPlaceholders(localizedDescription(), {count, product, rawValue(clientGroup), currentCount});
}

bool BHSellEdibleExtractTask::apply(const BHTaskEvent& event, const BHTaskPlayer& player) {
  const auto* sale = event.as<Event::SellEdibleExtractToClient>();
  if (!sale || types.empty() || sale->edible != types.front() || !inGroup(sale->client, player)) return false;
  currentCount += sale->dealCount;
  checkCompletion();
  return true;
}

// ---- sending away ----

bool BHPissOffTask::apply(const BHTaskEvent& event, const BHTaskPlayer& player) {
  if (event.as<Event::SellToClient>()) {
    if (!consecutiveToGroup) return false;
    currentCount = 0;
    return true;
  }
  if (const auto* away = event.as<Event::PissOffClient>()) return countOutcome(away->client, player);
  return false;
}

bool BHPissOffDifferentTask::apply(const BHTaskEvent& event, const BHTaskPlayer& player) {
  const auto* away = event.as<Event::PissOffClient>();
  if (!away) return false;
  if (inGroup(away->client, player)) {
    if (clientsInProgress.contains(away->client)) {
      clientsInProgress.clear();
    } else {
      clientsInProgress.insert(away->client);
    }
    checkCompletion();
    return true;
  }
  if (!onlyToGroup) return false;
  clientsInProgress.clear();
  return true;
}
