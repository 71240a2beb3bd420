#include "tutorial/tasks/BHMissClientTutorialTask.h"

#include <array>

#include "profile/BHProfile.h"
#include "profile/containers/BHTasksContainer.h"

namespace {

using Kind = BHTutorialEvent::Kind;
using Type = BHTutorialTaskType;

using Rung = std::shared_ptr<BHTutorialTask> (*)();

template <class Task>
std::shared_ptr<BHTutorialTask> rung() {
  return std::make_shared<Task>();
}

// The rung after the highest completed one: a player who skipped a rung is not sent back to it.
std::shared_ptr<BHTutorialTask> nextRung(const std::array<Type, 5>& types, const std::array<Rung, 5>& rungs) {
  const auto player = BHProfile::user();
  if (!player) return nullptr;
  const auto& done = player->tasksContainer->completedTutorialTasks;
  for (size_t i = types.size(); i-- > 0;) {
    if (done.contains(types[i])) return i + 1 < rungs.size() ? rungs[i + 1]() : nullptr;
  }
  return rungs[0]();
}

}  // namespace

std::shared_ptr<BHTutorialTask> makeNextClientMissTask() {
  return nextRung({Type::ClientMiss1, Type::ClientMiss2, Type::ClientMiss3, Type::ClientMiss4, Type::ClientMiss5},
                  {rung<BHMissClient1TutorialTask>, rung<BHMissClient2TutorialTask>, rung<BHMissClient3TutorialTask>,
                   rung<BHMissClient4TutorialTask>, rung<BHMissClient5TutorialTask>});
}

std::shared_ptr<BHTutorialTask> makeNextAlienMissTask() {
  return nextRung({Type::AlienMiss1, Type::AlienMiss2, Type::AlienMiss3, Type::AlienMiss4, Type::AlienMiss5},
                  {rung<BHMissAlien1TutorialTask>, rung<BHMissAlien2TutorialTask>, rung<BHMissAlien3TutorialTask>,
                   rung<BHMissAlien4TutorialTask>, rung<BHMissAlien5TutorialTask>});
}

BHLockerRoomLockedTutorialTask::BHLockerRoomLockedTutorialTask()
    : BHTutorialTask({{Kind::KnockTheDoor, closeableBubble(BHTutorialText::LockerRoomLocked)}}, true) {}

BHPotCrackedTutorialTask::BHPotCrackedTutorialTask()
    : BHTutorialTask({{Kind::OnActivate, closeableBubble(BHTutorialText::PotCracked)},
                      {Kind::BubbleClose, closeableBubble(BHTutorialText::RemovePot)}},
                     false) {}

void BHPotCrackedTutorialTask::process(const BHTutorialEvent& event) {
  const auto current = currentText.lock();
  if (event.kind == Kind::BubbleClose && current && current->tutorialText == BHTutorialText::PotCracked) {
    showBubbleForEvent(event);
  } else if (event.kind == Kind::BubbleClose && current && current->tutorialText == BHTutorialText::RemovePot) {
    complete();
  } else if (event.kind == Kind::ShowRemovePotDialog) {
    complete();
  } else {
    BHTutorialTask::process(event);
  }
}

void BHPotCrackedLaterTask::process(const BHTutorialEvent& event) {
  BHTutorialTask::process(event);
  if (event.kind == Kind::ShowRemovePotDialog && !completed) complete();
}
