#pragma once
// One board: the (at most) three tasks the blackboard shows for one group, in display order. The board is the
// delegate of every task it holds and passes a completion on to its own delegate, the tasks manager, after
// remembering which generators stood on it. Its tasks change only through load, refill and refresh.
#include <cstddef>
#include <memory>

#include "tasks/BHTaskController.h"

class BHCurrentTasks : public BHTaskDelegate, public std::enable_shared_from_this<BHCurrentTasks> {
 public:
  static constexpr size_t kCount = 3;

  BHCurrentTasks(BHTaskController& controller, BHTaskGroup type);

  std::weak_ptr<BHTaskDelegate> delegate;
  BHTaskController& controller;
  const BHTaskGroup type;

  const BHTaskList& tasks() const { return tasks_; }

  // The board of the stored ids (those that still name a live task), topped up.
  void load();
  // Stores the ids of the board, in order.
  void saveTaskIds();
  // Drops completed tasks and tops the board up.
  void refill();
  // Replaces the board's tasks.
  void refresh();

  void taskCompleted(BHTask& task) override;

 private:
  void take(BHTaskList tasks);

  BHTaskList tasks_;
};
