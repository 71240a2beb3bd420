#include "tutorial/tasks/BHSpacebarOpenTutorialTask.h"

#include "common/Shared.h"
#include "tutorial/tasks/BHSingleBubbleTask.h"

namespace {

using Kind = BHTutorialEvent::Kind;
using Text = BHTutorialText;

}  // namespace

BHSpacebarOpenTutorialTask::BHSpacebarOpenTutorialTask() : BHTutorialTask({}, true) {}

std::vector<std::shared_ptr<BHTutorialBubbleText>> BHSpacebarOpenTutorialTask::bubbleSequence() const {
  return closeableBubbles({Text::SpacebarOpen1, Text::SpacebarOpen2, Text::SpacebarOpen3});
}

std::vector<std::shared_ptr<BHTutorialBubbleText>> BHSpacebarUnlockTutorialTask::bubbleSequence() const {
  return closeableBubbles({Text::SpacebarUnlock1, Text::SpacebarUnlock2, Text::SpacebarUnlock3});
}

void BHSpacebarOpenTutorialTask::activate() { advance(); }

void BHSpacebarOpenTutorialTask::process(const BHTutorialEvent& event) {
  if (event.kind == Kind::BubbleClose || event.kind == Kind::BubbleDisappear) advance();
}

void BHSpacebarOpenTutorialTask::advance() {
  const auto sequence = bubbleSequence();
  std::shared_ptr<BHTutorialBubbleText> next;
  if (currentBubbleIndex < static_cast<int64_t>(sequence.size()))
    next = sequence[static_cast<size_t>(currentBubbleIndex++)];
  showNextOrFinish(next);
}

void BHSpacebarOpenTutorialTask::showNextOrFinish(const std::shared_ptr<BHTutorialBubbleText>& bubbleText) {
  if (bubbleText) {
    show(bubbleText);
    return;
  }
  // The manager has let go of this task by now: the screen's reaction runs with no tutorial task active.
  const auto self = shared_from_this();
  finish();
  game::sharedSubject<BHNotificationSpacebarOpenComplete>().send({});
}
