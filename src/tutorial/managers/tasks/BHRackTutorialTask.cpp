#include "tutorial/tasks/BHRackTutorialTask.h"

#include <array>

#include "devices/BHRackManager.h"

namespace {

using Type = BHTutorialTaskType;
using Text = BHTutorialText;

constexpr std::array kWeedMachineTapRemarks{Text::WeedMachineTapInProgress1, Text::WeedMachineTapInProgress2,
                                            Text::WeedMachineTapInProgress3};
constexpr std::array kRackTapRemarks{Text::RackTap1, Text::RackTap2, Text::RackTap3};
constexpr std::array kEmptyRackRemarks{Text::TapOnRack1, Text::TapOnRack2, Text::TapOnRack3};

}  // namespace

BHWeedMachineBoughtTutorialTask::BHWeedMachineBoughtTutorialTask()
    : BHOneBubbleTask(Type::WeedMachineBought,
                      std::make_shared<BHTutorialBubbleText>(BHTutorialBubbleText{
                          .closeable = true, .disappearing = true, .tutorialText = Text::WeedMachineBought})) {}

BHWeedMachineTapProgressTutorialTask::BHWeedMachineTapProgressTutorialTask()
    : BHOneBubbleTask(Type::WeedMachineTapInProgess, anyOf(kWeedMachineTapRemarks)) {}

BHRackTutorialTask::BHRackTutorialTask() : BHOneBubbleTask(Type::RackTap, anyOf(kRackTapRemarks)) {}

BHTapOnEmptyRack::BHTapOnEmptyRack() : BHOneBubbleTask(Type::TapOnRack, anyOf(kEmptyRackRemarks)) {}

BHStartRackReminderTutorialTask::BHStartRackReminderTutorialTask()
    : BHOneBubbleTask(Type::RackStartReminder, Text::RackStartReminder) {}

void BHStartRackReminderTutorialTask::finish() {
  BHOneBubbleTask::finish();
  BHRackManager::shared().resetTimers();
}
