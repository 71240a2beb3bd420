#pragma once
// What the tutorial and the task boards remember between launches: the finished tutorial steps, the task ids
// on each board, and the state strings of the tasks and task generators by id (their format is the tasks'
// own).
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "profile/BHProfile.h"
#include "tasks/BHTaskGroup.h"
#include "tutorial/BHTutorialTaskType.h"

class BHProfile::BHTasksContainer {
 public:
  std::set<BHTutorialTaskType> completedTutorialTasks;       // "kCompletedTutorialTasks"
  std::map<BHTaskGroup, std::vector<int64_t>> currentTasks;  // "kCurrentTasks"
  std::map<int64_t, std::string> taskStates;                 // "kTaskStates"
  std::map<int64_t, std::string> taskGeneratorStates;        // "kTaskGeneratorStates"
};
