#pragma once
// The basketball game: a lesson from the purchase to the first shot (or to the shot's bubble closed), whose step
// survives restarts, and the invitation to play that, once closed, comes back every three minutes with another of
// three texts.
#include <cstdint>

#include "tutorial/tasks/BHAlienWeedTutorialTask.h"

class BHBasketballGameTutorialTask : public BHTutorialTask {
 public:
  static constexpr const char* kStepIndexKey = "BHBasketballGameTutorialTaskStepIndex";

  // Reads the stored step.
  BHBasketballGameTutorialTask();
  BHTutorialTaskType type() const override { return BHTutorialTaskType::BasketballGame; }
  void process(const BHTutorialEvent& event) override;

  int64_t stepIndex = 0;
};

class BHRemindBasketballReccurentGameTask
    : public BHRandomBubble<BHTutorialTaskType::BasketballGameStartRemind, BHTutorialText::BasketballGameStartReminder2,
                            BHTutorialText::BasketballGameStartReminder3,
                            BHTutorialText::BasketballGameStartReminder4> {
 public:
  double recurrenceInterval() const override { return 180.0; }
};

using BHRemindBasketballGameTask =
    BHReminder<BHTutorialTaskType::BasketballGameStartRemind, BHTutorialText::BasketballGameStartReminder,
               BHRemindBasketballReccurentGameTask>;
