#include "tutorial/BHTutorialTaskFactory.h"

#include <array>

#include "profile/BHProfile.h"
#include "profile/containers/BHTasksContainer.h"
#include "tutorial/BHWelcomeTutorialTask.h"

namespace {

using Kind = BHTutorialEvent::Kind;
using Type = BHTutorialTaskType;

bool done(const BHProfile& player, Type type) { return player.tasksContainer->completedTutorialTasks.contains(type); }

template <class Task>
std::shared_ptr<BHTutorialTask> makeTask() {
  return std::make_shared<Task>();
}

constexpr std::array kTutorialRules{
    BHTutorialRule{Kind::GameStarted,
                   [](const BHProfile& p) { return !done(p, Type::Welcome) && p.level() == BHLevel::Tutorial; },
                   makeTask<BHWelcomeTutorialTask>},
    // A new game starts its welcome from the intro comic's end (GameStarted), not from the first room.
    BHTutorialRule{
        Kind::RoomChanged,
        [](const BHProfile& p) { return !done(p, Type::Welcome) && !p.newGame() && p.level() == BHLevel::Tutorial; },
        makeTask<BHWelcomeTutorialTask>},
};

}  // namespace

std::span<const BHTutorialRule> tutorialRules() { return kTutorialRules; }

std::shared_ptr<BHTutorialTask> makeNextTutorialTask(const BHTutorialEvent& event) {
  const auto player = BHProfile::user();
  if (!player) return nullptr;
  // A friend's visit has tasks of its own, and no others.
  if (BHProfile::current() != player) return nullptr;
  for (const auto& rule : kTutorialRules) {
    if (rule.event == event.kind && rule.applies(*player)) return rule.make();
  }
  return nullptr;
}
