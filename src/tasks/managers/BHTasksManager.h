#pragma once
// The tasks' single entry for game events. Until the task boards exist, the manager records each event it is
// handed in the journal (channel "tasks", the case's name, with its numeric payload), so raisers can already
// be checked; no task reacts, so tasksSubject stays quiet.
#include "platform/core/Subjects.h"
#include "tasks/BHTaskEvent.h"

// A task was completed: the root screen opens the task-complete screen, which reads the boards itself; during
// the tutorial the boards are only drawn again.
struct BHNotificationTaskComplete {};

class BHTasksManager {
 public:
  static BHTasksManager& shared();

  // Main thread. Feeds the event to the board shown: the player's own, or the visited friend's.
  void handleEvent(const BHTaskEvent& event);

  // True when the boards changed and should be drawn again.
  plat::PassthroughSubject<bool> tasksSubject;
  plat::PassthroughSubject<BHNotificationTaskComplete> taskCompleteSubject;

 private:
  BHTasksManager() = default;
};
