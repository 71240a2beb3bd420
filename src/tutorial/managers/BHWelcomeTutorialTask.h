#pragma once
// The first thing a new player meets: seven steps through planting, watering and harvesting the first plant,
// the first client at the door and the first deal, each step opening a little more of the head-up display. The
// step survives restarts ("WelcomeStepIndex"); while the pot or the door is scrolled out of view the current
// bubble gives way to a short reminder and comes back with the view.
#include <array>
#include <cstdint>
#include <memory>

#include "tutorial/BHTutorialTask.h"

class BHWelcomeTutorialTask : public BHTutorialTask {
 public:
  static constexpr const char* kStepIndexKey = "WelcomeStepIndex";
  static constexpr int kLastStep = 6;

  // Reads the stored step.
  BHWelcomeTutorialTask();

  BHTutorialTaskType type() const override { return BHTutorialTaskType::Welcome; }
  void process(const BHTutorialEvent& event) override;

  int64_t stepIndex = 0;
  // The bubble that gave way to a reminder, shown again when the view returns.
  std::shared_ptr<BHTutorialBubbleText> hidedBubble;
  const std::shared_ptr<BHTutorialBubbleText> offScreenBubble;
  const std::shared_ptr<BHTutorialBubbleText> clientOffScreenBubble;
  const std::shared_ptr<BHTutorialBubbleText> tapTheClientBubble;
  const std::array<std::shared_ptr<BHTutorialBubbleText>, 4> noWaterBubbles;
  int noWaterBubbleIndex = 0;

  // Shows step n's bubble unless shown already, raises and stores the step index and opens the display to it.
  void showStep(int64_t n);

 private:
  void processStep(const BHTutorialEvent& event);
  // The step's own bubble was closed or ran out.
  void stepBubbleEnded();
};
