#include "profile/containers/BHTasksContainer.h"

#include "platform/core/Text.h"
#include "profile/BHModelEffects.h"
#include "profile/ProfileValueReading.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

std::map<int64_t, std::string> readStates(const BHProfileStorage& storage, std::string_view key) {
  std::map<int64_t, std::string> states;
  for (const auto& [id, state] : profile_values::stringEntries(storage.objectForKey(key)).value_or(Entries{})) {
    states.insert_or_assign(profile_values::parseDecimal(id).value_or(-1), state);
  }
  return states;
}

ProfileValue storedStates(const std::map<int64_t, std::string>& states) {
  ProfileValue::Dict out;
  for (const auto& [id, state] : states) out.insert_or_assign(std::to_string(id), state);
  return ProfileValue(std::move(out));
}

}  // namespace

// Group index -> ids joined by ","; an id that does not parse reads as -1. An empty board is stored as the
// empty text and reads back as an empty board, never as one task -1.
std::map<BHTaskGroup, std::vector<int64_t>> BHProfile::readCurrentTasks(const BHProfileStorage& storage) {
  std::map<BHTaskGroup, std::vector<int64_t>> groups;
  for (const auto& [key, ids] :
       profile_values::stringEntries(storage.objectForKey("kCurrentTasks")).value_or(Entries{})) {
    auto index = profile_values::parseDecimal(key);
    if (!index || (*index != 0 && *index != 1)) continue;
    std::vector<int64_t> list;
    if (!ids.empty()) {
      for (const auto& piece : plat::text::split(ids, ","))
        list.push_back(profile_values::parseDecimal(piece).value_or(-1));
    }
    groups.insert_or_assign(static_cast<BHTaskGroup>(*index), std::move(list));
  }
  return groups;
}

void BHProfile::loadTasksContainer() {
  auto& tasks = *tasksContainer;
  if (auto steps = profile_values::stringList(storage().objectForKey("kCompletedTutorialTasks"))) {
    for (const auto& raw : *steps)
      tasks.completedTutorialTasks.insert(fromRaw<BHTutorialTaskType>(raw).value_or(BHTutorialTaskType::None));
  }
  tasks.currentTasks = readCurrentTasks(storage());
  tasks.taskStates = readStates(storage(), "kTaskStates");
  tasks.taskGeneratorStates = readStates(storage(), "kTaskGeneratorStates");
}

void BHProfile::setTaskState(int64_t taskId, std::string state) { updateTaskStates({{taskId, std::move(state)}}); }

void BHProfile::setTaskGeneratorState(int64_t generatorId, std::string state) {
  updateTaskGeneratorStates({{generatorId, std::move(state)}});
}

void BHProfile::updateTaskStates(const std::map<int64_t, std::optional<std::string>>& changes) {
  auto& states = tasksContainer->taskStates;
  for (const auto& [id, state] : changes) {
    if (state) {
      states.insert_or_assign(id, *state);
    } else {
      states.erase(id);
    }
  }
  storage().setObject(storedStates(states), "kTaskStates");
}

void BHProfile::updateTaskGeneratorStates(const std::map<int64_t, std::string>& states) {
  for (const auto& [id, state] : states) tasksContainer->taskGeneratorStates.insert_or_assign(id, state);
  storage().setObject(storedStates(tasksContainer->taskGeneratorStates), "kTaskGeneratorStates");
}

std::vector<int64_t> BHProfile::currentTaskIds(BHTaskGroup group) const {
  auto it = tasksContainer->currentTasks.find(group);
  return it == tasksContainer->currentTasks.end() ? std::vector<int64_t>{} : it->second;
}

void BHProfile::setCurrentTaskIds(BHTaskGroup group, std::vector<int64_t> ids) {
  tasksContainer->currentTasks.insert_or_assign(group, std::move(ids));
  ProfileValue::Dict stored;
  for (const auto& [board, list] : tasksContainer->currentTasks) {
    std::string joined;
    for (size_t i = 0; i < list.size(); ++i) joined += (i ? "," : "") + std::to_string(list[i]);
    stored.insert_or_assign(std::to_string(static_cast<int>(board)), std::move(joined));
  }
  storage().setObject(ProfileValue(std::move(stored)), "kCurrentTasks");
}

void BHProfile::completeTutorialTask(BHTutorialTaskType type) {
  auto& steps = tasksContainer->completedTutorialTasks;
  steps.insert(type);
  ProfileValue::Array stored;
  for (BHTutorialTaskType step : steps) stored.emplace_back(rawValue(step));
  storage().setObject(ProfileValue(std::move(stored)), "kCompletedTutorialTasks");

  // Finishing the second level's step offers one free spin of the fortune wheel.
  if (type == BHTutorialTaskType::Level2 && rawValue(user()->level()) == 2) sendEffect(model_effect::FreeSpinOffered{});
}

void BHProfile::clearCompletedTutorialTasks() {
  tasksContainer->completedTutorialTasks.clear();
  storage().setObject(ProfileValue(ProfileValue::Array{}), "kCompletedTutorialTasks");
}
