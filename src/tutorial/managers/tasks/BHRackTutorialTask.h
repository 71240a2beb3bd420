#pragma once
// One-bubble tips about the weed machine and the coin racks, shown when the player buys or taps them. Three pick
// their remark at random from three.
#include "tutorial/tasks/BHOneBubbleTask.h"

// Goes by itself after a few seconds, so that a tap on the working machine soon after can bring its own tip.
class BHWeedMachineBoughtTutorialTask : public BHOneBubbleTask {
 public:
  BHWeedMachineBoughtTutorialTask();
};

class BHWeedMachineTapProgressTutorialTask : public BHOneBubbleTask {
 public:
  BHWeedMachineTapProgressTutorialTask();
};

class BHRackTutorialTask : public BHOneBubbleTask {
 public:
  BHRackTutorialTask();
};

// A tap on an empty rack slot.
class BHTapOnEmptyRack : public BHOneBubbleTask {
 public:
  BHTapOnEmptyRack();
};

// Reminds the player to start a rack; once closed, the rack manager's reminders start afresh.
class BHStartRackReminderTutorialTask : public BHOneBubbleTask {
 public:
  BHStartRackReminderTutorialTask();
  void finish() override;
};
