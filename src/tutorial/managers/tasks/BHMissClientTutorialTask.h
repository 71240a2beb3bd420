#pragma once
// Warnings for a new player's mishaps: clients and aliens left to walk away (five rungs each, a different warning
// the first five times and then silence), a failed robbery, the still-locked locker room, and cracked pots.
#include <memory>

#include "tutorial/tasks/BHSingleBubbleTask.h"

using BHMissClient1TutorialTask = BHSingleBubble<BHTutorialTaskType::ClientMiss1, BHTutorialText::ClientMiss1>;
using BHMissClient2TutorialTask = BHSingleBubble<BHTutorialTaskType::ClientMiss2, BHTutorialText::ClientMiss2>;
using BHMissClient3TutorialTask = BHSingleBubble<BHTutorialTaskType::ClientMiss3, BHTutorialText::ClientMiss3>;
using BHMissClient4TutorialTask = BHSingleBubble<BHTutorialTaskType::ClientMiss4, BHTutorialText::ClientMiss4>;
using BHMissClient5TutorialTask = BHSingleBubble<BHTutorialTaskType::ClientMiss5, BHTutorialText::ClientMiss5>;
using BHMissAlien1TutorialTask = BHSingleBubble<BHTutorialTaskType::AlienMiss1, BHTutorialText::AlienMiss1>;
using BHMissAlien2TutorialTask = BHSingleBubble<BHTutorialTaskType::AlienMiss2, BHTutorialText::AlienMiss2>;
using BHMissAlien3TutorialTask = BHSingleBubble<BHTutorialTaskType::AlienMiss3, BHTutorialText::AlienMiss3>;
using BHMissAlien4TutorialTask = BHSingleBubble<BHTutorialTaskType::AlienMiss4, BHTutorialText::AlienMiss4>;
using BHMissAlien5TutorialTask = BHSingleBubble<BHTutorialTaskType::AlienMiss5, BHTutorialText::AlienMiss5>;
using BHUnsuccessfulRobberyTask =
    BHSingleBubble<BHTutorialTaskType::UnsuccessfulRobbery, BHTutorialText::UnsuccessfulRobbery>;

// The rung after the highest one the player's own profile has completed, or none once the fifth was.
std::shared_ptr<BHTutorialTask> makeNextClientMissTask();
std::shared_ptr<BHTutorialTask> makeNextAlienMissTask();

// Made on a knock at the locked door or on Dean's coming; speaks only at a knock.
class BHLockerRoomLockedTutorialTask : public BHTutorialTask {
 public:
  BHLockerRoomLockedTutorialTask();
  BHTutorialTaskType type() const override { return BHTutorialTaskType::LockerRoomLocked; }
};

// "pot_cracked", then on its closing "remove_pot"; opening the remove-pot dialog ends it at either step.
class BHPotCrackedTutorialTask : public BHTutorialTask {
 public:
  BHPotCrackedTutorialTask();
  BHTutorialTaskType type() const override { return BHTutorialTaskType::PotCracked; }
  void process(const BHTutorialEvent& event) override;
};

// The later cracked-pot warnings: one bubble, also ended by opening the remove-pot dialog.
class BHPotCrackedLaterTask : public BHSingleBubbleTask {
 public:
  using BHSingleBubbleTask::BHSingleBubbleTask;
  void process(const BHTutorialEvent& event) override;
};

template <BHTutorialTaskType Type, BHTutorialText Text>
class BHPotCrackedLater : public BHPotCrackedLaterTask {
 public:
  BHPotCrackedLater() : BHPotCrackedLaterTask(Type, Text) {}
};

using BHPotCracked2TutorialTask = BHPotCrackedLater<BHTutorialTaskType::PotCracked2, BHTutorialText::PotCracked2>;
using BHPotCracked3TutorialTask = BHPotCrackedLater<BHTutorialTaskType::PotCracked3, BHTutorialText::PotCracked3>;
