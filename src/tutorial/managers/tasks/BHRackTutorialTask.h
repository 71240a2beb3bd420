#pragma once
// One-bubble tips about the weed machine and the coin racks, shown when the player buys or taps them. Three pick
// their remark at random from three.
#include "tutorial/tasks/BHSingleBubbleTask.h"

// Goes by itself after a few seconds, so that a tap on the working machine soon after can bring its own tip.
class BHWeedMachineBoughtTutorialTask : public BHSingleBubbleTask {
 public:
  BHWeedMachineBoughtTutorialTask();
};

using BHWeedMachineTapProgressTutorialTask =
    BHRandomBubble<BHTutorialTaskType::WeedMachineTapInProgess, BHTutorialText::WeedMachineTapInProgress1,
                   BHTutorialText::WeedMachineTapInProgress2, BHTutorialText::WeedMachineTapInProgress3>;

using BHRackTutorialTask = BHRandomBubble<BHTutorialTaskType::RackTap, BHTutorialText::RackTap1,
                                          BHTutorialText::RackTap2, BHTutorialText::RackTap3>;

// A tap on an empty rack slot.
using BHTapOnEmptyRack = BHRandomBubble<BHTutorialTaskType::TapOnRack, BHTutorialText::TapOnRack1,
                                        BHTutorialText::TapOnRack2, BHTutorialText::TapOnRack3>;

// Reminds the player to start a rack; once closed, the rack manager's reminders start afresh.
class BHStartRackReminderTutorialTask : public BHSingleBubbleTask {
 public:
  BHStartRackReminderTutorialTask();
  void finish() override;
};
