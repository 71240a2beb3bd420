#pragma once
// A short lesson of bubbles in a row, each moved on by closing it or by one game event. The highest step reached
// survives restarts under the lesson's own key; the task made again shows that step's bubble again. A stored
// step past the last one (a damaged store) completes the lesson at once rather than leaving it stuck, which
// would hold back every other lesson; the stored number stays.
#include <cstdint>
#include <optional>
#include <span>

#include "tutorial/BHTutorialTask.h"

struct BHLessonStep {
  BHTutorialText text;
  bool closeable;
  // Closing the bubble moves the lesson on.
  bool closingAdvances;
  // The event that moves the lesson on, if any.
  std::optional<BHTutorialEvent::Kind> advancedBy;
};

class BHStepTutorialTask : public BHTutorialTask {
 public:
  void process(const BHTutorialEvent& event) override;
  // Shows step n's bubble unless shown already (past the last step: completes), raises and stores the step index.
  void showStep(int64_t n);

  int64_t stepIndex = 0;

 protected:
  BHStepTutorialTask(const char* stepIndexKey, std::span<const BHLessonStep> steps);
  // After every step: what the lesson opens of the display.
  virtual void stepShown() {}

 private:
  const char* key_;
  std::span<const BHLessonStep> steps_;
};

// Keep growing, the map and the friends; opens the later elements of the display.
class BHLevel2TutorialTask : public BHStepTutorialTask {
 public:
  static constexpr const char* kStepIndexKey = "BHLevel2TutorialTaskStepIndex";
  BHLevel2TutorialTask();
  BHTutorialTaskType type() const override { return BHTutorialTaskType::Level2; }

 protected:
  void stepShown() override;
};

// The coin rack, in five bubbles.
class BHLevel3TutorialTask : public BHStepTutorialTask {
 public:
  static constexpr const char* kStepIndexKey = "BHLevel3TutorialTaskStepIndex";
  BHLevel3TutorialTask();
  BHTutorialTaskType type() const override { return BHTutorialTaskType::Level3; }
};
