#include "tutorial/tasks/BHHighTutorialTask.h"

#include <memory>

#include "catalogue/Holiday.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Random.h"
#include "profile/BHProfile.h"

BHHighWarningTask::BHHighWarningTask(BHTutorialTaskType type, BHTutorialText text, int threshold)
    : BHSingleBubbleTask(type, text), threshold_(threshold) {}

bool BHHighWarningTask::inBand(int64_t high) const {
  const int below = threshold_ == 25 ? 10 : threshold_ == 10 ? 5 : INT32_MIN;
  return high > below && high <= threshold_;
}

void BHHighWarningTask::process(const BHTutorialEvent& event) {
  BHTutorialTask::process(event);
  if (event.kind != BHTutorialEvent::Kind::HighChanged || inBand(event.high)) return;
  // Finished, not merely completed: the manager then hides the bubble at once instead of at some later event.
  plat::dispatch::mainAfter(kLeaveDelay, [weak = weak_from_this()] {
    if (auto task = weak.lock(); task && !task->completed) task->finish();
  });
}

BHTutorialText spacebarHighText(int threshold) {
  const bool christmas = Holiday::isActive(HolidayKind::christmas);
  if (threshold == 25)
    return christmas ? BHTutorialText::HighLower25SpacebarChristmas : BHTutorialText::HighLower25Spacebar;
  if (threshold == 10)
    return christmas ? BHTutorialText::HighLower10SpacebarChristmas : BHTutorialText::HighLower10Spacebar;
  const auto player = BHProfile::user();
  if (player && player->items().contains(BHItem::Discoball)) {
    return plat::Random::shared().coin() ? BHTutorialText::HighLower5SpacebarBuyDiscoball
                                         : BHTutorialText::HighLower5Spacebar;
  }
  return christmas ? BHTutorialText::HighLower5SpacebarChristmas : BHTutorialText::HighLower5Spacebar;
}
