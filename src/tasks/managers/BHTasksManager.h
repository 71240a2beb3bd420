#pragma once
// The one door between the game and its tasks. Every gameplay subsystem hands its task events to the feed, which
// passes each to the tasks of the board on screen and stores what changed; a task that completes reports back
// here, and the completion pays its experience, announces itself (taskCompleteSubject, which the root screen
// follows) and is recorded for analytics. The manager owns the controller and the two boards, and tells the
// screens through tasksSubject that the boards may have changed.
//
// Main thread only. The steps nest: a completion runs inside the feed, and its own feed of the stores' totals
// may complete further tasks.
#include <memory>

#include "platform/core/Subjects.h"
#include "tasks/BHCurrentTasks.h"
#include "tasks/BHTaskEvent.h"

// A task was completed: the board's tasks as they stood then, the completed one among them.
struct BHNotificationTaskComplete {
  BHTaskList tasks;
};

class BHTasksManager : public BHTaskDelegate, public std::enable_shared_from_this<BHTasksManager> {
 public:
  static BHTasksManager& shared();
  ~BHTasksManager() override;

  // The controller and the boards are made when first needed (they read the configuration): before the boards
  // were loaded, an event finds no task and the manager reads nothing.
  BHTaskController& taskController();
  // The player's own board, and the one shown on a visited friend's farm.
  BHCurrentTasks& userTasks();
  BHCurrentTasks& friendsTasks();
  // True whenever the tasks of a board may have changed. Delivered synchronously.
  plat::PassthroughSubject<bool> tasksSubject;
  // Delivered synchronously, in the middle of the completion.
  plat::PassthroughSubject<BHNotificationTaskComplete> taskCompleteSubject;

  // The board of the profile on screen: the player's own at home, the friend board during a visit.
  BHCurrentTasks& currentTasks();

  // The feed. Every event is first recorded in the journal (channel "tasks", the case's name with its numeric
  // payload), where tests of its raisers look; then the board's tasks apply it, changed tasks are stored, the
  // board is topped up unless a completed task waits on it, and tasksSubject sends when anything changed.
  void handleEvent(const BHTaskEvent& event);
  // The completion: the notification, the experience, the stores announced again, the stores' totals fed
  // to the tasks, "missionCompleted", tasksSubject.
  void taskCompleted(BHTask& task) override;

  // After start-up and after every rebuild of the player's profile: every task and generator takes its stored
  // state, the board on screen its stored tasks, and the screens redraw.
  void loadBoards();
  // On leaving the foreground: the board on screen keeps its ids, the controller every state.
  void saveBoards();

 private:
  struct Boards;
  BHTasksManager();
  Boards& boards();

  std::unique_ptr<Boards> boards_;
};
