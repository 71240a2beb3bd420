#pragma once
// The second lesson, after the welcome: selling and respect with three summoned clients (Bob and Jane to serve,
// Ian to send away, or to serve when the player kept the weed he asks for), then growing for real (seeds and a pot from
// the shop, planting, watering, fertiliser), the task blackboard and the leaf, and back to the normal flow of clients.
// Each step shows one bubble and opens a little more of the head-up display; the step survives restarts
// ("Level1StepIndex"), and a resumed step repeats its side effects, so a summoned client comes again. While the door is
// scrolled out of view with a called client waiting there, the current bubble gives way to a "back to the door"
// reminder.
#include <cstdint>
#include <memory>

#include "tutorial/BHTutorialTask.h"

class BHLevel1TutorialTask : public BHTutorialTask {
 public:
  static constexpr const char* kStepIndexKey = "Level1StepIndex";
  // Past the last bubble: the lesson is complete.
  static constexpr int64_t kLastStep = 25;

  // Reads the stored step.
  BHLevel1TutorialTask();

  BHTutorialTaskType type() const override { return BHTutorialTaskType::Level1; }
  void process(const BHTutorialEvent& event) override;

  int64_t stepIndex = 0;
  // The bubble that gave way to the door reminder, shown again when the door is back in view.
  std::shared_ptr<BHTutorialBubbleText> hiddenBubble;
  const std::shared_ptr<BHTutorialBubbleText> doorOffScreenBubble;
  // While the row of seeds a tapped pot offers is open, the planting step asks for a choice in it.
  const std::shared_ptr<BHTutorialBubbleText> pickSeedBubble;

  // Shows step n's bubble with its side effect unless shown already, raises and stores the step index and opens
  // the display to it.
  void showStep(int64_t n);

 private:
  // Whether the event moved the lesson on (and nothing else is to be done with it).
  bool advance(const BHTutorialEvent& event);
  void followScroll(const BHTutorialEvent& event);
  void reportCompletion();
  bool reported_ = false;
};
