#include "rooms_outer/BHDeviceTutorialStep.h"

#include "profile/BHProfile.h"
#include "profile/containers/BHTasksContainer.h"
#include "tutorial/BHTutorialEvents.h"

bool deviceTutorialStep(const BHDevice& device, const std::vector<BHTutorialTaskType>& tasks,
                        const std::vector<BHTutorialEvent::Kind>& events) {
  auto player = BHProfile::user();
  const auto& completed = player->tasksContainer->completedTutorialTasks;
  size_t step = tasks.size();
  while (step > 0 && !completed.count(tasks[step - 1])) --step;
  if (step == tasks.size()) return true;
  const bool inUse = device.isProducing || !device.addedRecipeElements.empty() || device.stateImageIndex > 0 ||
                     device.state != DeviceState::empty;
  if (step == 0 && inUse) {
    player->completeTutorialTask(tasks.back());
    return true;
  }
  if (!device.isProducing && step < events.size()) sendTutorialEvent(events[step]);
  return false;
}
