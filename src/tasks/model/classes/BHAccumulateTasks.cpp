#include "tasks/classes/BHAccumulateTasks.h"

#include "common/Helpers.h"

BHAccumulateTask::BHAccumulateTask(int64_t taskId, int64_t taskXp, BHLevel taskLevel, std::string patternKey,
                                   Store storeKind, int64_t amount)
    : BHTask(taskId, taskXp, taskLevel, std::move(patternKey)), store(storeKind), target(amount) {}

std::string BHAccumulateTask::taskDescription(const BHTaskPlayer&) const {
  return fillingPlaceholders(localizedDescription(), {target});
}

bool BHAccumulateTask::apply(const BHTaskEvent& event, const BHTaskPlayer&) {
  const auto* totals = event.as<BHTaskEvent::Accumulate>();
  if (!totals) return false;
  const int64_t total = store == Store::Cash ? totals->cash : store == Store::Weed ? totals->weed : totals->alienWeed;
  if (total < target) return false;
  complete();
  return true;
}
