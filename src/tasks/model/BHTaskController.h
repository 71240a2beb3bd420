#pragma once
// Everything the boards are filled from: the repository of one hundred hand-made tasks that lead a new player
// through the game, and nine generators that deal endless tasks, each over a range of task ids of its own. The
// controller also chooses a board's tasks (the starting boards of a new player, the refill after a completion,
// the refresh the player asks for, a board rebuilt from stored ids) and keeps the progress of tasks and
// generators in the player's profile. One controller serves both boards; only the player's own has content.
//
// Main thread only. A board's tasks may complete while the controller is asked about them, so every list it
// takes is a copy of shared pointers.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "tasks/BHTask.h"
#include "tasks/BHTaskGroup.h"
#include "tasks/generators/BHTaskGenerator.h"

using BHTaskList = std::vector<std::shared_ptr<BHTask>>;

class BHTaskController {
 public:
  // The player answers the level, what is owned, and keeps the stored progress.
  explicit BHTaskController(std::shared_ptr<BHTaskPlayer> player);
  BHTaskController(const BHTaskController&) = delete;
  BHTaskController& operator=(const BHTaskController&) = delete;

  // Keyed by group; the player's friend board has no repository and no generators, so it stays empty.
  std::map<BHTaskGroup, BHTaskList> taskRepo;
  std::map<BHTaskGroup, std::vector<std::shared_ptr<BHTaskGenerator>>> taskGenerators;
  // The first id of each generator's range, index-aligned with taskGenerators.
  std::map<BHTaskGroup, std::vector<int64_t>> startTaskIds;
  // The generators whose tasks stood on the board when a task last completed there: a refill skips them.
  std::map<BHTaskGroup, std::set<size_t>> usedGenerators;

  BHTaskPlayer& player() const { return *player_; }

  // The next board from the current one: the starting boards of a new player, else the current board's open
  // tasks topped up to `count`, at most one hand-made task and one task per generator while they last.
  BHTaskList fillTasks(BHTaskGroup group, const BHTaskList& current, size_t count);
  // A fresh board in place of the current one, whose tasks lose their progress; a new player's board (level
  // raw 0 or 1) stays as it is.
  BHTaskList refreshTasks(BHTaskGroup group, const BHTaskList& current, size_t count);
  // The task a stored id names, while it is neither completed nor outdated; a generated one is rebuilt with
  // its stored progress.
  std::shared_ptr<BHTask> taskForId(int64_t id);
  // A random repository task that may be offered now and whose id is not excluded.
  std::shared_ptr<BHTask> pickRepositoryTask(BHTaskGroup group, const std::set<int64_t>& excludedIds);
  // The generators of these tasks become the group's used generators.
  void recordUsedGenerators(const BHTaskList& tasks, BHTaskGroup group);

  // Stores a task's state after it handled an event or completed; a completed generated task is recorded by
  // its generator instead and keeps no state of its own.
  void taskUpdated(BHTask& task);
  // Stores every repository task (dropping those above the player's level) and every generator, and drops
  // the states of generated tasks of finished slices. Each map is written once.
  void saveStates();
  // Gives every repository task and generator its stored state ("{}" when none), the tasks reset first.
  void restoreStates();

  // The index of the group's generator whose range holds the id; none for any other id.
  std::optional<size_t> generatorIndexOf(BHTaskGroup group, int64_t id) const;

 private:
  // Asks a generator for its next task. An outdated one counts as done and the generator stays in play;
  // otherwise the generator is taken out of `inPlay`, and its task joins `board` when the player may take it.
  void drawFrom(BHTaskGroup group, size_t index, std::vector<size_t>& inPlay, BHTaskList& board);
  // Adds an offerable repository task to the board and excludes its id; false when there is none.
  bool addRepositoryTask(BHTaskGroup group, std::set<int64_t>& excludedIds, BHTaskList& board);
  // The live tasks of these ids, in order, skipping ids that give none.
  BHTaskList liveTasks(std::initializer_list<int64_t> ids);
  BHTaskList generalFill(BHTaskGroup group, const BHTaskList& current, size_t count);
  bool offerable(BHTask& task, const std::set<int64_t>& excludedIds);

  std::shared_ptr<BHTaskPlayer> player_;
};

// The hundred hand-made tasks, in their fixed order.
BHTaskList makeTaskRepository();
// The nine generators with their ids 1 to 9, in their fixed order.
std::vector<std::shared_ptr<BHTaskGenerator>> makeTaskGenerators();
