#include "tasks/BHTaskController.h"

#include <algorithm>
#include <utility>

#include "platform/core/Random.h"
#include "tasks/BHTasksTutorial.h"

namespace {

constexpr BHTaskGroup kGroups[] = {BHTaskGroup::Mine, BHTaskGroup::Friend};
// Ids below this are the repository's; generated tasks take theirs from the generators' ranges above it.
constexpr int64_t kFirstGeneratedId = 1000;

int levelRaw(const BHTaskPlayer& player) { return rawValue(player.level()); }

template <class T>
const T& entryOf(const std::map<BHTaskGroup, T>& table, BHTaskGroup group) {
  static const T none{};
  auto it = table.find(group);
  return it == table.end() ? none : it->second;
}

// A uniform pick of a position in a list of `size` (not empty).
size_t randomPosition(size_t size) { return plat::Random::shared().below(static_cast<uint32_t>(size)); }

void erase(std::vector<size_t>& list, size_t value) {
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

BHTaskController::BHTaskController(std::shared_ptr<BHTaskPlayer> player) : player_(std::move(player)) {
  taskRepo[BHTaskGroup::Mine] = makeTaskRepository();
  taskRepo[BHTaskGroup::Friend] = {};
  taskGenerators[BHTaskGroup::Mine] = makeTaskGenerators();
  taskGenerators[BHTaskGroup::Friend] = {};
  for (BHTaskGroup group : kGroups) {
    auto& starts = startTaskIds[group];
    int64_t start = kFirstGeneratedId;
    for (const auto& generator : taskGenerators[group]) {
      generator->idOffset = start;
      starts.push_back(start);
      start += generator->idCount();
    }
  }
}

std::optional<size_t> BHTaskController::generatorIndexOf(BHTaskGroup group, int64_t id) const {
  const auto& generators = entryOf(taskGenerators, group);
  const auto& starts = entryOf(startTaskIds, group);
  for (size_t i = 0; i < generators.size() && i < starts.size(); ++i) {
    if (starts[i] <= id && id < starts[i] + generators[i]->idCount()) return i;
  }
  return std::nullopt;
}

// ---- choosing ---------------------------------------------------------------------------------------------------

bool BHTaskController::offerable(BHTask& task, const std::set<int64_t>& excludedIds) {
  // isOutdated may mark a task done (a purchase that became pointless), so it is asked last.
  return !task.completed && levelRaw(*player_) >= rawValue(task.level) && !excludedIds.contains(task.id) &&
         task.isAvailable(*player_) && !task.isOutdated(*player_);
}

std::shared_ptr<BHTask> BHTaskController::pickRepositoryTask(BHTaskGroup group, const std::set<int64_t>& excludedIds) {
  BHTaskList candidates;
  for (const auto& task : entryOf(taskRepo, group)) {
    if (offerable(*task, excludedIds)) candidates.push_back(task);
  }
  return candidates.empty() ? nullptr : candidates[randomPosition(candidates.size())];
}

std::shared_ptr<BHTask> BHTaskController::taskForId(int64_t id) {
  if (id < kFirstGeneratedId) {
    for (BHTaskGroup group : kGroups) {
      for (const auto& task : entryOf(taskRepo, group)) {
        if (task->id != id) continue;
        return task->completed || task->isOutdated(*player_) ? nullptr : task;
      }
    }
    return nullptr;
  }
  for (BHTaskGroup group : kGroups) {
    auto index = generatorIndexOf(group, id);
    if (!index) continue;
    const int64_t start = entryOf(startTaskIds, group)[*index];
    auto task = entryOf(taskGenerators, group)[*index]->task(id - start, *player_);
    if (!task || task->completed) return nullptr;
    const auto& states = player_->taskStates();
    auto stored = states.find(id);
    task->restore(stored == states.end() ? "{}" : stored->second);
    return task->isOutdated(*player_) ? nullptr : task;
  }
  return nullptr;
}

BHTaskList BHTaskController::liveTasks(std::initializer_list<int64_t> ids) {
  BHTaskList tasks;
  for (int64_t id : ids) {
    if (auto task = taskForId(id)) tasks.push_back(std::move(task));
  }
  return tasks;
}

void BHTaskController::drawFrom(BHTaskGroup group, size_t index, std::vector<size_t>& inPlay, BHTaskList& board) {
  auto& generator = *entryOf(taskGenerators, group)[index];
  auto task = generator.nextTask(*player_);
  if (!task) {
    erase(inPlay, index);
    return;
  }
  // An outdated task counts as done and the generator moves on; one that cannot move on is out, so the draw
  // always ends.
  if (task->isOutdated(*player_)) {
    if (!generator.taskCompleted(task->id)) erase(inPlay, index);
    return;
  }
  erase(inPlay, index);
  if (levelRaw(*player_) >= rawValue(task->level) && task->isAvailable(*player_)) board.push_back(std::move(task));
}

bool BHTaskController::addRepositoryTask(BHTaskGroup group, std::set<int64_t>& excludedIds, BHTaskList& board) {
  auto task = pickRepositoryTask(group, excludedIds);
  if (!task) return false;
  excludedIds.insert(task->id);
  board.push_back(std::move(task));
  return true;
}

BHTaskList BHTaskController::fillTasks(BHTaskGroup group, const BHTaskList& current, size_t count) {
  const int level = levelRaw(*player_);
  if (group == BHTaskGroup::Mine && level == 0) {
    auto start = liveTasks({1, 2, 3});
    if (start.size() == 3) return start;
  } else if (group == BHTaskGroup::Mine && level == 1) {
    if (BHTasksTutorial::shared().pointsAtBlackboard()) return liveTasks({46});
    auto start = liveTasks({547, 548, 549});
    if (start.size() < 3) {
      if (auto fridge = taskForId(550)) start.push_back(std::move(fridge));
    }
    if (!start.empty()) return start;
  } else if (group == BHTaskGroup::Friend && level == 0) {
    return {};
  }
  return generalFill(group, current, count);
}

BHTaskList BHTaskController::generalFill(BHTaskGroup group, const BHTaskList& current, size_t count) {
  std::vector<size_t> available;
  const auto& used = usedGenerators.find(group);
  for (size_t i = 0; i < entryOf(taskGenerators, group).size(); ++i) {
    if (used == usedGenerators.end() || !used->second.contains(i)) available.push_back(i);
  }
  BHTaskList board;
  for (const auto& task : current) {
    if (!task->completed) board.push_back(task);
  }
  std::set<int64_t> excluded;
  bool hasRepositoryTask = false;
  for (const auto& task : current) {
    if (task->id < kFirstGeneratedId) {
      excluded.insert(task->id);
      hasRepositoryTask = true;
    } else if (auto index = generatorIndexOf(group, task->id)) {
      erase(available, *index);
    }
  }
  if (!hasRepositoryTask && board.size() < count) addRepositoryTask(group, excluded, board);
  while (board.size() < count) {
    if (!available.empty()) {
      drawFrom(group, available[randomPosition(available.size())], available, board);
    } else if (!addRepositoryTask(group, excluded, board)) {
      break;
    }
  }
  return board;
}

BHTaskList BHTaskController::refreshTasks(BHTaskGroup group, const BHTaskList& current, size_t count) {
  const int level = levelRaw(*player_);
  if (level == 0 || level == 1) return current;
  std::vector<size_t> candidates;
  for (size_t i = 0; i < entryOf(taskGenerators, group).size(); ++i) candidates.push_back(i);
  std::vector<size_t> oldGenerators;
  std::set<int64_t> excluded;
  for (const auto& task : current) {
    task->reset();
    taskUpdated(*task);
    excluded.insert(task->id);
    if (auto index = generatorIndexOf(group, task->id)) {
      erase(candidates, *index);
      if (std::find(oldGenerators.begin(), oldGenerators.end(), *index) == oldGenerators.end())
        oldGenerators.push_back(*index);
    }
  }
  BHTaskList board;
  addRepositoryTask(group, excluded, board);
  const size_t withRepository = board.size();
  while (!candidates.empty() && board.size() == withRepository) {
    drawFrom(group, candidates[randomPosition(candidates.size())], candidates, board);
  }
  // When neither a generator nor the repository has anything left: first the old board's generators come
  // back, then its hand-made tasks; after that the board stays short.
  int fallBacks = 0;
  while (board.size() < count) {
    const size_t pick = plat::Random::shared().below(static_cast<uint32_t>(candidates.size() + 1));
    if (pick > 0) {
      drawFrom(group, candidates[pick - 1], candidates, board);
    } else if (!addRepositoryTask(group, excluded, board) && candidates.empty()) {
      ++fallBacks;
      if (fallBacks == 1) {
        candidates = oldGenerators;
      } else if (fallBacks == 2) {
        excluded.clear();
        for (const auto& task : board) excluded.insert(task->id);
      } else {
        break;
      }
    }
  }
  return board;
}

void BHTaskController::recordUsedGenerators(const BHTaskList& tasks, BHTaskGroup group) {
  std::set<size_t> used;
  for (const auto& task : tasks) {
    if (auto index = generatorIndexOf(group, task->id)) used.insert(*index);
  }
  usedGenerators[group] = std::move(used);
}

// ---- stored state -----------------------------------------------------------------------------------------------

void BHTaskController::taskUpdated(BHTask& task) {
  if (task.completed) {
    for (BHTaskGroup group : kGroups) {
      auto index = generatorIndexOf(group, task.id);
      if (!index) continue;
      auto& generator = *entryOf(taskGenerators, group)[*index];
      generator.taskCompleted(task.id);
      player_->updateTaskStates({{task.id, std::nullopt}});
      player_->updateTaskGeneratorStates({{generator.id, generator.state()}});
      return;
    }
  }
  player_->updateTaskStates({{task.id, task.state()}});
}

void BHTaskController::saveStates() {
  const int level = levelRaw(*player_);
  std::map<int64_t, std::optional<std::string>> tasks;
  for (BHTaskGroup group : kGroups) {
    for (const auto& task : entryOf(taskRepo, group)) {
      if (level < rawValue(task->level)) {
        tasks.insert_or_assign(task->id, std::nullopt);
      } else {
        tasks.insert_or_assign(task->id, task->state());
      }
    }
  }
  player_->updateTaskStates(tasks);

  // Generated tasks of finished slices keep no state: their generator remembers them. Only ids of the
  // generator's own range are dropped, however far a stored slice claims to be.
  std::map<int64_t, std::string> generators;
  std::map<int64_t, std::optional<std::string>> finished;
  for (BHTaskGroup group : kGroups) {
    const auto& starts = entryOf(startTaskIds, group);
    const auto& list = entryOf(taskGenerators, group);
    for (size_t i = 0; i < list.size() && i < starts.size(); ++i) {
      generators.insert_or_assign(list[i]->id, list[i]->state());
      const int64_t end = std::min(list[i]->currentSliceStartId(), starts[i] + list[i]->idCount());
      const auto& states = player_->taskStates();
      for (auto it = states.lower_bound(starts[i]); it != states.end() && it->first < end; ++it)
        finished.insert_or_assign(it->first, std::nullopt);
    }
  }
  player_->updateTaskGeneratorStates(generators);
  if (!finished.empty()) player_->updateTaskStates(finished);
}

void BHTaskController::restoreStates() {
  const auto& states = player_->taskStates();
  for (const auto& task : entryOf(taskRepo, BHTaskGroup::Mine)) {
    task->reset();
    auto stored = states.find(task->id);
    task->restore(stored == states.end() ? "{}" : stored->second);
  }
  const auto& generatorStates = player_->taskGeneratorStates();
  for (BHTaskGroup group : kGroups) {
    for (const auto& generator : entryOf(taskGenerators, group)) {
      auto stored = generatorStates.find(generator->id);
      generator->restore(stored == generatorStates.end() ? "{}" : stored->second);
    }
  }
}
