#pragma once
// The vinyl lessons: buying records (four bubbles read one after the other) and, once both turntable and speakers
// are owned, playing one (two bubbles, then the shelf tap and the drop on the turntable lead to the boost). Their
// steps live in memory only: a lesson made again starts over.
#include <cstdint>

#include "tutorial/BHTutorialTask.h"

class BHBuyVinylTutorialTask : public BHTutorialTask {
 public:
  BHBuyVinylTutorialTask();
  BHTutorialTaskType type() const override { return BHTutorialTaskType::BuyVinyl; }
  void process(const BHTutorialEvent& event) override;

  int64_t stepIndex = 0;

 private:
  void showStep(int64_t n);
};

class BHPlayVinylTutorialTask : public BHTutorialTask {
 public:
  BHPlayVinylTutorialTask();
  BHTutorialTaskType type() const override { return BHTutorialTaskType::PlayVinyl; }
  void process(const BHTutorialEvent& event) override;

  int64_t stepIndex = 0;

 private:
  void showStep(int64_t n);
};
