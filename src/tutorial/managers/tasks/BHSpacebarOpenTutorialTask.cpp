#include "tutorial/tasks/BHSpacebarOpenTutorialTask.h"

#include "common/Shared.h"
#include "tutorial/tasks/BHSingleBubbleTask.h"

namespace {

using Text = BHTutorialText;

}  // namespace

std::vector<std::shared_ptr<BHTutorialBubbleText>> BHSpacebarOpenTutorialTask::series() const {
  return closeableBubbles({Text::SpacebarOpen1, Text::SpacebarOpen2, Text::SpacebarOpen3});
}

std::vector<std::shared_ptr<BHTutorialBubbleText>> BHSpacebarUnlockTutorialTask::series() const {
  return closeableBubbles({Text::SpacebarUnlock1, Text::SpacebarUnlock2, Text::SpacebarUnlock3});
}

void BHSpacebarOpenTutorialTask::finish() {
  // The manager has let go of this task by now: the screen's reaction runs with no tutorial task active.
  const auto self = shared_from_this();
  BHBubbleSequenceTask::finish();
  game::sharedSubject<BHNotificationSpacebarOpenComplete>().send({});
}
