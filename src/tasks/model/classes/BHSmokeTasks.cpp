#include "tasks/classes/BHSmokeTasks.h"

#include "tasks/BHTaskStateText.h"

using Event = BHTaskEvent;

namespace {

// The smoke kind an event reports, if any.
std::optional<BHSmokeKind> smokeKind(const BHTaskEvent& event) {
  if (event.as<Event::RollJointWithClient>()) return BHSmokeKind::Joint;
  if (event.as<Event::HitBongWithClient>()) return BHSmokeKind::Bong;
  if (event.as<Event::VaporizeWithClient>()) return BHSmokeKind::Vaporizer;
  return std::nullopt;
}

bool endsVisit(const BHTaskEvent& event) { return event.as<Event::SellToClient>() || event.as<Event::PissOffClient>(); }

// The short key of a kind's flag, and the older key the one-kind tasks wrote.
struct FlagKeys {
  const char* key;
  const char* olderKey;
};
FlagKeys flagKeys(BHSmokeKind kind) {
  static constexpr FlagKeys keys[] = {{"j", "jointed"}, {"b", "bonged"}, {"v", "vapor"}};
  return keys[static_cast<size_t>(kind)];
}

// A member under its short key, else under its older one.
template <class Read>
auto either(const plat::Json& object, const char* key, const char* olderKey, Read read) {
  auto value = read(object, key);
  return value ? value : read(object, olderKey);
}

bool flag(const plat::Json& object, const char* key, const char* olderKey) {
  return either(object, key, olderKey, task_state::boolean).value_or(false);
}

std::optional<BHClient> visitClient(const plat::Json& object) {
  auto key = either(object, "cl", "client", task_state::text);
  return key ? fromRaw<BHClient>(*key) : std::nullopt;
}

int64_t storedCount(const plat::Json& object) {
  return either(object, "cu", "current", task_state::integer).value_or(0);
}

}  // namespace

// ---- one smoke kind ----

BHSmokeVisitTask::BHSmokeVisitTask(int64_t taskId, int64_t taskXp, BHLevel taskLevel, std::string patternKey,
                                   BHClientGroupParameters group, BHSmokeKind smokeKind)
    : BHClientTask(taskId, taskXp, taskLevel, std::move(patternKey), group), kind(smokeKind) {}

bool BHSmokeVisitTask::followVisit(const BHTaskEvent& event) {
  if (const auto* open = event.as<Event::OpenClient>()) {
    client = open->client;
    smoked = false;
    return true;
  }
  if (smokeKind(event) == kind) {
    smoked = true;
    return true;
  }
  return false;
}

void BHSmokeVisitTask::endVisit() {
  client.reset();
  smoked = false;
}

void BHSmokeVisitTask::reset() {
  BHTask::reset();
  endVisit();
}

void BHSmokeVisitTask::restoreVisit(const plat::Json& object) {
  client = visitClient(object);
  smoked = flag(object, flagKeys(kind).key, flagKeys(kind).olderKey);
}

void BHSmokeVisitTask::writeVisit(plat::Json& object) const {
  if (client) object["cl"] = std::string(rawValue(*client));
  object[flagKeys(kind).key] = smoked;
}

bool BHSingleSmokeTask::apply(const BHTaskEvent& event, const BHTaskPlayer& player) {
  if (followVisit(event) || !endsVisit(event)) return false;
  if (inGroup(client, player)) {
    if (smoked) {
      ++currentCount;
    } else if (consecutiveToGroup) {
      currentCount = 0;
    }
  } else if (onlyToGroup && smoked) {
    currentCount = 0;
  }
  endVisit();
  checkCompletion();
  return true;
}

void BHSingleSmokeTask::reset() {
  BHSmokeVisitTask::reset();
  currentCount = 0;
}

void BHSingleSmokeTask::restore(std::string_view text) {
  auto object = task_state::readObject(text);
  if (!object) return;
  currentCount = storedCount(*object);
  restoreVisit(*object);
  if (auto done = task_state::completion(*object)) completed = *done;
}

std::string BHSingleSmokeTask::state() const {
  plat::Json object = {{"s", task_state::completionText(completed)}, {"cu", currentCount}};
  writeVisit(object);
  return task_state::write(object);
}

// ---- different clients ----

bool BHSmokeByClientTask::apply(const BHTaskEvent& event, const BHTaskPlayer& player) {
  if (followVisit(event) || !endsVisit(event)) return false;
  if (smoked && inGroup(client, player)) clients.insert(*client);
  endVisit();
  checkCompletion();
  return true;
}

void BHSmokeByClientTask::reset() {
  BHSmokeVisitTask::reset();
  clients.clear();
}

void BHSmokeByClientTask::restore(std::string_view text) {
  auto object = task_state::readObject(text);
  if (!object) return;
  clients = clientsOfKeys(either(*object, "cu", "current", task_state::texts));
  restoreVisit(*object);
  if (auto done = task_state::completion(*object)) completed = *done;
}

std::string BHSmokeByClientTask::state() const {
  plat::Json object = {{"s", task_state::completionText(completed)}, {"cu", keysOfClients(clients)}};
  writeVisit(object);
  return task_state::write(object);
}

// ---- several kinds in one visit ----

BHMixSmokeTask::BHMixSmokeTask(int64_t taskId, int64_t taskXp, BHLevel taskLevel, std::string patternKey,
                               BHClientGroupParameters group, std::set<BHClientAction> kinds)
    : BHClientTask(taskId, taskXp, taskLevel, std::move(patternKey), group), smokeTypes(std::move(kinds)) {}

bool BHMixSmokeTask::apply(const BHTaskEvent& event, const BHTaskPlayer& player) {
  if (const auto* open = event.as<Event::OpenClient>()) {
    client = open->client;
    joint = bong = vaporizer = false;
    return false;
  }
  if (auto smoked = smokeKind(event)) {
    (*smoked == BHSmokeKind::Joint ? joint : *smoked == BHSmokeKind::Bong ? bong : vaporizer) = true;
    return false;
  }
  if (!endsVisit(event)) return false;
  const bool full = (!smokeTypes.contains(BHClientAction::Joint) || joint) &&
                    (!smokeTypes.contains(BHClientAction::Bong) || bong) &&
                    (!smokeTypes.contains(BHClientAction::Vape) || vaporizer);
  if (inGroup(client, player)) {
    if (full) {
      ++currentCount;
    } else if (consecutiveToGroup) {
      currentCount = 0;
    }
  } else if (onlyToGroup && full) {
    currentCount = 0;
  }
  checkCompletion();
  return true;
}

void BHMixSmokeTask::reset() {
  BHTask::reset();
  client.reset();
  joint = bong = vaporizer = false;
  currentCount = 0;
}

void BHMixSmokeTask::restore(std::string_view text) {
  auto object = task_state::readObject(text);
  if (!object) return;
  currentCount = storedCount(*object);
  client = visitClient(*object);
  joint = flag(*object, "j", "joint");
  bong = flag(*object, "b", "bonged");
  vaporizer = flag(*object, "v", "vapor");
  if (auto done = task_state::completion(*object)) completed = *done;
}

std::string BHMixSmokeTask::state() const {
  plat::Json object = {{"s", task_state::completionText(completed)}, {"cu", currentCount}};
  if (client) object["cl"] = std::string(rawValue(*client));
  object["j"] = joint;
  object["b"] = bong;
  object["v"] = vaporizer;
  return task_state::write(object);
}
