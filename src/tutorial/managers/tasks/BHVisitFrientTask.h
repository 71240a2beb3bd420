#pragma once
// A friend's farm explained on the first visit: six bubbles in the friend's weed room, two in the locker room,
// read by closing them. Going home or to the friend's other room before the end drops the walk-through unrecorded,
// so the next visit starts it over.
#include <cstdint>
#include <memory>
#include <vector>

#include "tutorial/BHTutorialTask.h"

class BHVisitFrientTask : public BHTutorialTask {
 public:
  BHVisitFrientTask();
  // Shows the first bubble (not through OnActivate).
  void activate() override;
  void process(const BHTutorialEvent& event) override;
  // The walk-through's bubbles, new objects on every call.
  virtual std::vector<std::shared_ptr<BHTutorialBubbleText>> bubbleSequence() const = 0;

  int64_t currentBubbleIndex = 0;

 protected:
  // Starts over and leaves the manager without completing.
  void reset();

 private:
  void showNextOrFinish();
};

class BHVisitFriendWeedRoomTask : public BHVisitFrientTask {
 public:
  BHTutorialTaskType type() const override { return BHTutorialTaskType::VisitFriendRoom1Task; }
  std::vector<std::shared_ptr<BHTutorialBubbleText>> bubbleSequence() const override;
  void process(const BHTutorialEvent& event) override;
};

class BHVisitFriendLockerRoomTask : public BHVisitFrientTask {
 public:
  BHTutorialTaskType type() const override { return BHTutorialTaskType::VisitFriendRoom2Task; }
  std::vector<std::shared_ptr<BHTutorialBubbleText>> bubbleSequence() const override;
  void process(const BHTutorialEvent& event) override;
};
