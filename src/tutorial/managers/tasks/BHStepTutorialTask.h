#pragma once
// The stepped lessons: bubbles in a row, each moved on by closing it (or by its going away by itself) or by one game
// event; the step after the last one completes the lesson. What a step opens of the display is in place before its
// bubble comes, so that the screens following the bubble find the thing it asks for drawn. A lesson with a key keeps
// the highest step reached under it across restarts, and the task made again shows that step's bubble again; one
// without starts over each time it is made. A stored step past the last one (a damaged store) completes the lesson at
// once rather than leaving it stuck, which would hold back every other lesson; the stored number stays.
#include <cstdint>
#include <optional>
#include <span>

#include "tutorial/BHTutorialTask.h"

struct BHLessonStep {
  BHTutorialText text;
  bool closeable;
  // Closing the bubble, or its going away by itself, moves the lesson on.
  bool closingAdvances;
  // The event that moves the lesson on, if any.
  std::optional<BHTutorialEvent::Kind> advancedBy;
  // The bubble goes away by itself after its time.
  bool disappearing = false;
};

class BHStepTutorialTask : public BHTutorialTask {
 public:
  void process(const BHTutorialEvent& event) override;
  // Shows step n's bubble unless shown already (past the last step: completes), raises the step index and stores
  // it under the lesson's key, if it has one.
  void showStep(int64_t n);

  int64_t stepIndex = 0;

 protected:
  // stepIndexKey: null for a lesson whose step lives in memory only.
  BHStepTutorialTask(const char* stepIndexKey, std::span<const BHLessonStep> steps);
  // At every step, before its bubble: what the lesson opens of the display.
  virtual void stepShown() {}

 private:
  // Step n of the table; none before its first or past its last.
  const BHLessonStep* stepAt(int64_t n) const;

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

// Buying records: four bubbles read one after the other.
class BHBuyVinylTutorialTask : public BHStepTutorialTask {
 public:
  BHBuyVinylTutorialTask();
  BHTutorialTaskType type() const override { return BHTutorialTaskType::BuyVinyl; }
};

// Playing a record, once both turntable and speakers are owned: two bubbles, then the shelf tap and the drop on
// the turntable lead to the boost, whose end ends the lesson.
class BHPlayVinylTutorialTask : public BHStepTutorialTask {
 public:
  BHPlayVinylTutorialTask();
  BHTutorialTaskType type() const override { return BHTutorialTaskType::PlayVinyl; }
};
