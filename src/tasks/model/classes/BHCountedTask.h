#pragma once
// A task whose progress is one number, stored as {"s", "c"} (older texts wrote "current"); reset clears it.
#include "tasks/BHTask.h"

class BHCountedTask : public BHTask {
 public:
  using BHTask::BHTask;

  int64_t currentCount = 0;

  void reset() override;
  void restore(std::string_view state) override;
  std::string state() const override;
};
