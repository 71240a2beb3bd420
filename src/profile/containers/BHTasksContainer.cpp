#include "profile/containers/BHTasksContainer.h"

#include "platform/core/Text.h"
#include "profile/ProfileValueReading.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Group index -> ids joined by ","; an id that does not parse (the empty one included) reads as -1.
std::map<BHTaskGroup, std::vector<int64_t>> readCurrentTasks(const BHProfileStorage& storage) {
  std::map<BHTaskGroup, std::vector<int64_t>> groups;
  for (const auto& [key, ids] :
       profile_values::stringEntries(storage.objectForKey("kCurrentTasks")).value_or(Entries{})) {
    auto index = profile_values::parseDecimal(key);
    if (!index || (*index != 0 && *index != 1)) continue;
    std::vector<int64_t> list;
    for (const auto& piece : plat::text::split(ids, ","))
      list.push_back(profile_values::parseDecimal(piece).value_or(-1));
    groups.insert_or_assign(static_cast<BHTaskGroup>(*index), std::move(list));
  }
  return groups;
}

std::map<int64_t, std::string> readStates(const BHProfileStorage& storage, std::string_view key) {
  std::map<int64_t, std::string> states;
  for (const auto& [id, state] : profile_values::stringEntries(storage.objectForKey(key)).value_or(Entries{})) {
    states.insert_or_assign(profile_values::parseDecimal(id).value_or(-1), state);
  }
  return states;
}

}  // namespace

void BHProfile::loadTasksContainer() {
  auto& tasks = *tasksContainer;
  tasks.currentTasks = readCurrentTasks(storage());
  tasks.taskStates = readStates(storage(), "kTaskStates");
  tasks.taskGeneratorStates = readStates(storage(), "kTaskGeneratorStates");
}
