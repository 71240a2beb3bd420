#pragma once
// The backyard's lessons: the first bush (which waits, bubble closed or not, until a backyard strain is planted),
// the weed stages of a bush, deweeding, and the sprinkler.
#include "tutorial/tasks/BHSingleBubbleTask.h"

class FirstBushTask : public BHTutorialTask {
 public:
  FirstBushTask();
  BHTutorialTaskType type() const override { return BHTutorialTaskType::FirstBush; }
  // Counts only once a backyard strain was planted: leaving earlier brings the lesson back next time.
  void complete() override;
  void process(const BHTutorialEvent& event) override;

  bool planted = false;
};

// The weeds' stages as the backyard tells them; closing "u_weed_stage3", or pulling the player's last weeds, ends it.
class UWeedStagesTask : public BHTutorialTask {
 public:
  UWeedStagesTask();
  BHTutorialTaskType type() const override { return BHTutorialTaskType::UWeedStage; }
  void process(const BHTutorialEvent& event) override;
};

// "deweed1", on its closing "deweed2", and "deweed3" once a bush was deweeded.
class DeweedTask : public BHTutorialTask {
 public:
  DeweedTask();
  BHTutorialTaskType type() const override { return BHTutorialTaskType::Deweed; }
  void process(const BHTutorialEvent& event) override;
};

class SprinklerUseTask : public BHSingleBubbleTask {
 public:
  SprinklerUseTask();
  void process(const BHTutorialEvent& event) override;
};
