#pragma once
// Tutorial tasks that only talk: a fixed series of closeable bubbles, one after the other, done when the last one is
// closed; and the single remarks of the spacebar and the UFO pad. A series counts its bubbles in memory only: made
// again after a restart, it starts from its first bubble.
#include <memory>
#include <vector>

#include "tutorial/tasks/BHSingleBubbleTask.h"

class BHBubbleSequenceTask : public BHTutorialTask {
 public:
  BHBubbleSequenceTask();

  // Shows the first bubble.
  void activate() override;
  // Closing a bubble (or its running out) brings the next one, or ends the series.
  void process(const BHTutorialEvent& event) override;

  int currentBubbleIndex = 0;

 protected:
  // The series, built afresh each time a bubble of it is needed.
  virtual std::vector<std::shared_ptr<BHTutorialBubbleText>> series() const = 0;
  void nextBubble();
};

// Three messages about what the player's new level brings, the texts "new_level_started_<level>_message_<i>".
class BHNewLevelTutorialTask : public BHBubbleSequenceTask {
 public:
  BHTutorialTaskType type() const override { return BHTutorialTaskType::NewLevelStarted; }

 protected:
  std::vector<std::shared_ptr<BHTutorialBubbleText>> series() const override;
};

// The RV's three bubbles; tapping the grinder or the oven shows the player has understood, and ends them.
class BHRVOpenTask : public BHBubbleSequenceTask {
 public:
  BHTutorialTaskType type() const override { return BHTutorialTaskType::RVOpen; }
  void process(const BHTutorialEvent& event) override;

 protected:
  std::vector<std::shared_ptr<BHTutorialBubbleText>> series() const override;
};

using BHSpacebarInfoTutorialTask = BHSingleBubble<BHTutorialTaskType::SpacebarInfo, BHTutorialText::SpacebarInfo>;

// One of three remarks, picked when the task is made.
using BHTapOnUfoPadRaysTutorialTask = BHRandomBubble<BHTutorialTaskType::UfoPadRaysTap, BHTutorialText::UfoPadRaysTap1,
                                                     BHTutorialText::UfoPadRaysTap2, BHTutorialText::UfoPadRaysTap3>;
