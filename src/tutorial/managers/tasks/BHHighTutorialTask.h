#pragma once
// Warnings that the player's high fell below 25, 10 or 5, in the words of the room shown. A warning stays while the
// high stays in the band it warned of and goes three seconds after the high leaves it (or when closed).
#include <cstdint>

#include "tutorial/tasks/BHSingleBubbleTask.h"

class BHHighWarningTask : public BHSingleBubbleTask {
 public:
  static constexpr double kLeaveDelay = 3.0;

  // threshold: 25, 10 or 5; the band is the high values from just above the next lower threshold up to it.
  BHHighWarningTask(BHTutorialTaskType type, BHTutorialText text, int threshold);
  void process(const BHTutorialEvent& event) override;
  bool inBand(int64_t high) const;

 private:
  int threshold_;
};

template <BHTutorialTaskType Type, BHTutorialText Text, int Threshold>
class BHHighWarning : public BHHighWarningTask {
 public:
  BHHighWarning() : BHHighWarningTask(Type, Text, Threshold) {}
};

// The spacebar's warning text: Christmas words in their season; at 5 the disco-ball owner hears either the plain
// warning or the advice to use the ball.
BHTutorialText spacebarHighText(int threshold);

template <BHTutorialTaskType Type, int Threshold>
class BHHighSpacebarWarning : public BHHighWarningTask {
 public:
  BHHighSpacebarWarning() : BHHighWarningTask(Type, spacebarHighText(Threshold), Threshold) {}
};

using BHHigh25TutorialTask = BHHighWarning<BHTutorialTaskType::HighLower25, BHTutorialText::HighLower25, 25>;
using BHHigh10TutorialTask = BHHighWarning<BHTutorialTaskType::HighLower10, BHTutorialText::HighLower10, 10>;
using BHHigh5TutorialTask = BHHighWarning<BHTutorialTaskType::HighLower5, BHTutorialText::HighLower5, 5>;
using BHHigh25LockerTutorialTask =
    BHHighWarning<BHTutorialTaskType::HighLower25Locker, BHTutorialText::HighLower25Locker, 25>;
using BHHigh10LockerTutorialTask =
    BHHighWarning<BHTutorialTaskType::HighLower10Locker, BHTutorialText::HighLower10Locker, 10>;
using BHHigh5LockerTutorialTask =
    BHHighWarning<BHTutorialTaskType::HighLower5Locker, BHTutorialText::HighLower5Locker, 5>;
using BHHigh25FriendsTutorialTask =
    BHHighWarning<BHTutorialTaskType::HighLowerFriends25, BHTutorialText::HighLowerFriends25, 25>;
using BHHigh10FriendsTutorialTask =
    BHHighWarning<BHTutorialTaskType::HighLowerFriends10, BHTutorialText::HighLowerFriends10, 10>;
using BHHigh25SpacebarTutorialTask = BHHighSpacebarWarning<BHTutorialTaskType::HighLower25Spacebar, 25>;
using BHHigh10SpacebarTutorialTask = BHHighSpacebarWarning<BHTutorialTaskType::HighLower10Spacebar, 10>;
using BHHigh5SpacebarTutorialTask = BHHighSpacebarWarning<BHTutorialTaskType::HighLower5Spacebar, 5>;
