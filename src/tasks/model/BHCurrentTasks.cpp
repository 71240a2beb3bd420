#include "tasks/BHCurrentTasks.h"

#include <utility>

BHCurrentTasks::BHCurrentTasks(BHTaskController& taskController, BHTaskGroup group)
    : controller(taskController), type(group) {}

void BHCurrentTasks::take(BHTaskList tasks) {
  tasks_ = std::move(tasks);
  for (const auto& task : tasks_) task->delegate = weak_from_this();
}

void BHCurrentTasks::load() {
  BHTaskList stored;
  for (int64_t id : controller.player().currentTaskIds(type)) {
    if (auto task = controller.taskForId(id)) stored.push_back(std::move(task));
  }
  take(std::move(stored));
  refill();
}

void BHCurrentTasks::saveTaskIds() {
  std::vector<int64_t> ids;
  for (const auto& task : tasks_) ids.push_back(task->id);
  controller.player().setCurrentTaskIds(type, std::move(ids));
}

void BHCurrentTasks::refill() { take(controller.fillTasks(type, BHTaskList(tasks_), kCount)); }

void BHCurrentTasks::refresh() { take(controller.refreshTasks(type, BHTaskList(tasks_), kCount)); }

void BHCurrentTasks::taskCompleted(BHTask& task) {
  controller.recordUsedGenerators(BHTaskList(tasks_), type);
  if (auto manager = delegate.lock()) manager->taskCompleted(task);
}
