#pragma once
// Tasks that wait for a store to hold a target: the totals come with Accumulate whenever a store grew (0 for a
// store that did not), and the first report at or above the target completes the task, once.
#include "tasks/BHTask.h"

class BHAccumulateTask : public BHTask {
 public:
  enum class Store : uint8_t { Cash, Weed, AlienWeed };
  BHAccumulateTask(int64_t id, int64_t xp, BHLevel level, std::string descriptionPatternKey, Store store,
                   int64_t target);
  const Store store;
  const int64_t target;

  // The target.
  std::string taskDescription(const BHTaskPlayer& player) const override;

 protected:
  bool apply(const BHTaskEvent& event, const BHTaskPlayer& player) override;
};

// An accumulating task class fixed to one store.
template <BHAccumulateTask::Store Kind>
class BHAccumulateTaskOf : public BHAccumulateTask {
 public:
  BHAccumulateTaskOf(int64_t taskId, int64_t taskXp, BHLevel taskLevel, std::string patternKey, int64_t amount)
      : BHAccumulateTask(taskId, taskXp, taskLevel, std::move(patternKey), Kind, amount) {}
};

using BHAccumulateCashTask = BHAccumulateTaskOf<BHAccumulateTask::Store::Cash>;
using BHAccumulateWeedTask = BHAccumulateTaskOf<BHAccumulateTask::Store::Weed>;
using BHAccumulateAlienWeedTask = BHAccumulateTaskOf<BHAccumulateTask::Store::AlienWeed>;
