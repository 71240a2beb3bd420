#include "tasks/classes/BHCountedTask.h"

#include "tasks/BHTaskStateText.h"

void BHCountedTask::reset() {
  BHTask::reset();
  currentCount = 0;
}

void BHCountedTask::restore(std::string_view text) {
  task_state::restoreCounted(text, currentCount, completed, "current");
}

std::string BHCountedTask::state() const { return task_state::countedState(completed, currentCount); }
