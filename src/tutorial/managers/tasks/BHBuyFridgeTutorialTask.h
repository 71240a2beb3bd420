#pragma once
// Leads a new player to energy: asks for it, brings Ryan to the weed room's door to sell a fridge (pointing back to
// the door while it is scrolled away), then to the other items and to taking energy from the fridge. The step
// survives restarts ("BHBuyFridgeTutorialTaskStepIndex") and only grows; a step entered again in the same task does
// nothing, so Ryan is bound at most once per task. A client's screen closes the bubble as it opens: once the client has
// gone, the step still waiting for the fridge or its first use says so again.
#include <cstdint>
#include <memory>

#include "tutorial/BHTutorialTask.h"

class BHBuyFridgeTutorialTask : public BHTutorialTask {
 public:
  static constexpr const char* kStepIndexKey = "BHBuyFridgeTutorialTaskStepIndex";

  // Reads the stored step.
  BHBuyFridgeTutorialTask();

  BHTutorialTaskType type() const override { return BHTutorialTaskType::BuyFridge; }
  void process(const BHTutorialEvent& event) override;
  void enterStep(int64_t n);

  // The bubble a scroll hint replaced; kept, never shown again.
  std::shared_ptr<BHTutorialBubbleText> hiddenBubble;
  const std::shared_ptr<BHTutorialBubbleText> doorOffScreenBubble;
  const std::shared_ptr<BHTutorialBubbleText> buyEnergyBubble;
  int64_t stepIndex = 0;

 private:
  void followScroll(const BHTutorialEvent& event);
};
