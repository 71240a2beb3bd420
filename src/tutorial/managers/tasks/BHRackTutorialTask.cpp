#include "tutorial/tasks/BHRackTutorialTask.h"

#include "devices/BHRackManager.h"

BHWeedMachineBoughtTutorialTask::BHWeedMachineBoughtTutorialTask()
    : BHSingleBubbleTask(
          BHTutorialTaskType::WeedMachineBought,
          std::make_shared<BHTutorialBubbleText>(BHTutorialBubbleText{
              .closeable = true, .disappearing = true, .tutorialText = BHTutorialText::WeedMachineBought})) {}

BHStartRackReminderTutorialTask::BHStartRackReminderTutorialTask()
    : BHSingleBubbleTask(BHTutorialTaskType::RackStartReminder, BHTutorialText::RackStartReminder) {}

void BHStartRackReminderTutorialTask::finish() {
  BHSingleBubbleTask::finish();
  BHRackManager::shared().resetTimers();
}
