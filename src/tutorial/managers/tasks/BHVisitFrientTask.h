#pragma once
// A friend's farm explained on the first visit: six bubbles in the friend's weed room, two in the locker room,
// read by closing them. Going home or to the friend's other room before the end drops the walk-through unrecorded,
// so the next visit starts it over.
#include <memory>
#include <vector>

#include "tutorial/tasks/BHBubbleSequenceTask.h"

class BHVisitFrientTask : public BHBubbleSequenceTask {
 public:
  void process(const BHTutorialEvent& event) override;

 protected:
  // Starts over and leaves the manager without completing.
  void reset();
};

class BHVisitFriendWeedRoomTask : public BHVisitFrientTask {
 public:
  BHTutorialTaskType type() const override { return BHTutorialTaskType::VisitFriendRoom1Task; }
  void process(const BHTutorialEvent& event) override;

 protected:
  std::vector<std::shared_ptr<BHTutorialBubbleText>> series() const override;
};

class BHVisitFriendLockerRoomTask : public BHVisitFrientTask {
 public:
  BHTutorialTaskType type() const override { return BHTutorialTaskType::VisitFriendRoom2Task; }
  void process(const BHTutorialEvent& event) override;

 protected:
  std::vector<std::shared_ptr<BHTutorialBubbleText>> series() const override;
};
