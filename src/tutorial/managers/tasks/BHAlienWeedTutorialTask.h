#pragma once
// Alien weed in the locker room: the walk-through when the room first opens, the note when the first alien plant
// is grown, and the reminders, while the player is elsewhere, that an alien plant is ready or thirsty. A closed
// reminder leaves behind a form of itself that the manager brings back every three minutes until the player
// harvests or waters.
#include "tutorial/tasks/BHSingleBubbleTask.h"

// Six bubbles read by closing them; installing a pot or watering it jumps ahead to the words about that step.
class BHAlienWeedTutorialTask : public BHTutorialTask {
 public:
  BHAlienWeedTutorialTask();
  BHTutorialTaskType type() const override { return BHTutorialTaskType::GrowAlienWeedTask; }
  void process(const BHTutorialEvent& event) override;
};

// Ends with its bubble, the harvest or leaving the room.
class BHAlienWeedGrownTutorialTask : public BHTutorialTask {
 public:
  BHAlienWeedGrownTutorialTask();
  BHTutorialTaskType type() const override { return BHTutorialTaskType::AlienPlantGrown; }
  void process(const BHTutorialEvent& event) override;
};

// A reminder that comes back every `kInterval` seconds once its first form was closed.
template <BHTutorialTaskType Type, BHTutorialText Text>
class BHRecurrentReminder : public BHSingleBubble<Type, Text> {
 public:
  static constexpr double kInterval = 180.0;
  double recurrenceInterval() const override { return kInterval; }
};

template <BHTutorialTaskType Type, BHTutorialText Text, class Recurrent>
class BHReminder : public BHSingleBubble<Type, Text> {
 public:
  std::shared_ptr<BHTutorialTask> recurrentTask() const override { return std::make_shared<Recurrent>(); }
};

using BHLockerRoomHarvestRemindRecurrentTutorialTask =
    BHRecurrentReminder<BHTutorialTaskType::LockerRoomHarvestRemindRecurrent,
                        BHTutorialText::LockerRoomHarvestRemindRecurrent>;
using BHLockerRoomHarvestRemindTutorialTask =
    BHReminder<BHTutorialTaskType::LockerRoomHarvestRemind, BHTutorialText::LockerRoomHarvestRemind,
               BHLockerRoomHarvestRemindRecurrentTutorialTask>;
using BHLockerRoomWaterRemindRecurrentTutorialTask =
    BHRecurrentReminder<BHTutorialTaskType::LockerRoomWateringRemindRecurrent,
                        BHTutorialText::LockerRoomWateringRemindRecurrent>;
using BHLockerRoomWaterRemindTutorialTask =
    BHReminder<BHTutorialTaskType::LockerRoomWateringRemind, BHTutorialText::LockerRoomWateringRemind,
               BHLockerRoomWaterRemindRecurrentTutorialTask>;
