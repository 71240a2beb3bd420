#pragma once
// What the task tests share: a board stand-in that records completions, the player as the profiles hold it,
// short builders of events, and clients picked from the groups as the catalogue forms them.
#include <memory>
#include <vector>

#include "catalogue/BHClient.h"
#include "profile/BHClientProfileRules.h"
#include "profile/BHProfileTaskPlayer.h"
#include "support/GameTest.h"
#include "tasks/BHTask.h"

namespace tasks_test {

class RecordingBoard : public BHTaskDelegate {
 public:
  void taskCompleted(BHTask& task) override { completed.push_back(task.id); }
  std::vector<int64_t> completed;
};

// One event fed to a task and what handle should answer.
struct Step {
  BHTaskEvent event;
  bool handled;
};

inline BHTaskEvent sale(BHClient client, int64_t units = 1) { return BHTaskEvent::SellToClient{client, 10, units, 0}; }
inline BHTaskEvent sendAway(BHClient client) { return BHTaskEvent::PissOffClient{client, 50, 40}; }
inline BHTaskEvent open(BHClient client) { return BHTaskEvent::OpenClient{client}; }
inline BHTaskEvent joint(BHClient client) { return BHTaskEvent::RollJointWithClient{client, 0}; }
inline BHTaskEvent bong(BHClient client) { return BHTaskEvent::HitBongWithClient{client, 0}; }

inline BHClient male(size_t n = 0) { return members(BHClientGroup::Males).at(n); }
inline BHClient female(size_t n = 0) { return members(BHClientGroup::Females).at(n); }
inline BHClient alien() { return members(BHClientGroup::Aliens).at(0); }

class TaskTest : public testing_support::GameTest {
 protected:
  // Feeds the steps to a task on the board, checking each answer.
  void feed(BHTask& task, const std::vector<Step>& steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
      EXPECT_EQ(task.handle(steps[i].event, player), steps[i].handled)
          << "step " << i << " (" << name(steps[i].event) << ")";
    }
  }
  template <class Task>
  std::shared_ptr<Task> onBoard(std::shared_ptr<Task> task) {
    task->delegate = board;
    return task;
  }

  // The tasks ask the game's profiles.
  BHProfileTaskPlayer player;
  std::shared_ptr<RecordingBoard> board = std::make_shared<RecordingBoard>();
};

}  // namespace tasks_test
