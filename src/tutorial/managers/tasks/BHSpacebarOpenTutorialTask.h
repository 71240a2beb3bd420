#pragma once
// The spacebar opens in two stages, each with a three-bubble story read by closing the bubbles; when a story ends
// the spacebar screen goes on with its own opening (it listens for BHNotificationSpacebarOpenComplete).
#include <memory>
#include <vector>

#include "tutorial/tasks/BHBubbleSequenceTask.h"

// A story of the spacebar's opening has been told to its end.
struct BHNotificationSpacebarOpenComplete {};

class BHSpacebarOpenTutorialTask : public BHBubbleSequenceTask {
 public:
  BHTutorialTaskType type() const override { return BHTutorialTaskType::SpacebarOpen; }
  // Finishes, then announces the end of the story.
  void finish() override;

 protected:
  std::vector<std::shared_ptr<BHTutorialBubbleText>> series() const override;
};

class BHSpacebarUnlockTutorialTask : public BHSpacebarOpenTutorialTask {
 public:
  BHTutorialTaskType type() const override { return BHTutorialTaskType::SpacebarUnlock; }

 protected:
  std::vector<std::shared_ptr<BHTutorialBubbleText>> series() const override;
};
