#pragma once
// What the task boards remember between launches: the task ids on each board, and the state strings of the
// tasks and task generators by id (their format is the tasks' own).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "profile/BHProfile.h"
#include "tasks/BHTaskGroup.h"

class BHProfile::BHTasksContainer {
 public:
  std::map<BHTaskGroup, std::vector<int64_t>> currentTasks;  // "kCurrentTasks"
  std::map<int64_t, std::string> taskStates;                 // "kTaskStates"
  std::map<int64_t, std::string> taskGeneratorStates;        // "kTaskGeneratorStates"
};
