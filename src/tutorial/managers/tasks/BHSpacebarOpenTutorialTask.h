#pragma once
// The spacebar opens in two stages, each with a three-bubble story read by closing the bubbles; when a story ends
// the spacebar screen goes on with its own opening (it listens for BHNotificationSpacebarOpenComplete).
#include <cstdint>
#include <memory>
#include <vector>

#include "tutorial/BHTutorialTask.h"

// A story of the spacebar's opening has been told to its end.
struct BHNotificationSpacebarOpenComplete {};

class BHSpacebarOpenTutorialTask : public BHTutorialTask {
 public:
  BHSpacebarOpenTutorialTask();
  BHTutorialTaskType type() const override { return BHTutorialTaskType::SpacebarOpen; }
  void activate() override;
  void process(const BHTutorialEvent& event) override;
  // The story's bubbles, new objects on every call.
  virtual std::vector<std::shared_ptr<BHTutorialBubbleText>> bubbleSequence() const;
  // Shows the bubble, or with none finishes and then announces the end of the story.
  virtual void showNextOrFinish(const std::shared_ptr<BHTutorialBubbleText>& bubbleText);

  int64_t currentBubbleIndex = 0;

 private:
  void advance();
};

class BHSpacebarUnlockTutorialTask : public BHSpacebarOpenTutorialTask {
 public:
  BHTutorialTaskType type() const override { return BHTutorialTaskType::SpacebarUnlock; }
  std::vector<std::shared_ptr<BHTutorialBubbleText>> bubbleSequence() const override;
};
