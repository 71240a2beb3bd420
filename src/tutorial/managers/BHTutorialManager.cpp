#include "tutorial/BHTutorialManager.h"

#include <string>
#include <utility>

#include "common/Shared.h"
#include "platform/core/Clock.h"
#include "platform/core/Journal.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHTasksContainer.h"
#include "tasks/BHTasksTutorial.h"
#include "tutorial/BHTutorialTaskFactory.h"

namespace {

using Kind = BHTutorialEvent::Kind;

void record(const BHTutorialEvent& event) {
  plat::Value::Dict args;
  if (event.kind == Kind::HighChanged) {
    args.emplace("high", event.high);
    args.emplace("prevHight", event.prevHight);
  }
  plat::Journal::shared().record("tutorial", std::string(name(event.kind)), std::move(args));
}

// The alien-weed tasks whose own steps wait for the plants being watered and harvested: those events must reach
// them instead of dropping them, or their last bubbles never come.
// A client waits at the door less than this: one who leaves sooner after a lesson or a warning came while it held
// the player, who could not have served him.
constexpr double kMissWarningRest = 60;

bool waitsForAlienPlants(const BHTutorialTask& task) {
  return task.type() == BHTutorialTaskType::GrowAlienWeedTask || task.type() == BHTutorialTaskType::AlienPlantGrown;
}

// What the task boards ask of the tutorial.
class TutorialOfTheBoards final : public BHTasksTutorial {
 public:
  bool pointsAtBlackboard() const override {
    auto manager = game::Shared<BHTutorialManager>::ifMade();
    return manager && manager->isActiveTaskStep(BHTutorialTaskType::Level1, BHTutorialText::TapChalkboard,
                                                BHTutorialText::TasksAreBestWayToLevelup);
  }
};

}  // namespace

BHTutorialManager& BHTutorialManager::shared() {
  return game::Shared<BHTutorialManager>::get(
      [] { return new BHTutorialManager(); },
      [](BHTutorialManager&) { BHTasksTutorial::install(std::make_shared<TutorialOfTheBoards>()); });
}

BHTutorialManager::BHTutorialManager() : taskFactory(makeNextTutorialTask) {}

BHTutorialManager::~BHTutorialManager() { showBubbleEvents.finish(); }

void BHTutorialManager::handleEvent(const BHTutorialEvent& event) {
  record(event);
  const auto user = BHProfile::user();
  if (user && user->disableTutorial) {
    if (auto task = activeTask) {
      task->complete();
      dropActiveTask();
    }
    return;
  }
  if (event.kind == Kind::PotOnScreen || event.kind == Kind::PotOffScreen) lastPotEvent = event;
  forwardToRecurrentTask(event);
  if (user) visibility.update(event, user->level(), user->tasksContainer->completedTutorialTasks);

  // Each step reads the fields afresh: a task's process() may have handed the manager further events.
  if (auto task = activeTask) {
    task->process(event);
    if (task->completed && activeTask == task) dropActiveTask();
  }
  if (event.kind == Kind::NewLevel) waitNewLevelDismiss = true;
  if (event.kind == Kind::NewLevelControllerDismissed) waitNewLevelDismiss = false;
  if (event.kind == Kind::GameStarted && user && user->level() == BHLevel::Tutorial) {
    if (auto task = activeTask) task->complete();
    dropActiveTask();
  }
  if (activeTask || waitNewLevelDismiss) return;
  if (event.kind == Kind::ClientMissed && lastTaskLeft_ && plat::now().sinceEpoch - *lastTaskLeft_ < kMissWarningRest)
    return;

  auto task = makeNextTask(event);
  activeTask = task;
  if (!task) return;
  task->delegate = weak_from_this();
  if (!task->activated) {
    task->activated = true;
    task->activate();
  }
  // A task made on a bubble event does not see that event: the bubble it concerned belonged to another task.
  if (event.kind == Kind::BubbleClose || event.kind == Kind::BubbleDisappear) return;
  if (activeTask == task) task->process(event);
}

void BHTutorialManager::forwardToRecurrentTask(const BHTutorialEvent& event) {
  if (event.kind == Kind::AlienPlantWatered || event.kind == Kind::AlienPlantHarvested) {
    if (auto reminder = activeRecurrentTask) reminder->task->complete();
    activeRecurrentTask.reset();
    if (!activeTask || !waitsForAlienPlants(*activeTask)) dropActiveTask();
    return;
  }
  if (!activeRecurrentTask) return;
  const auto reminder = activeRecurrentTask->task;
  // A waiting reminder shows no bubble: a bubble that closes or runs out is the active task's, unless that is the
  // reminder itself.
  if ((event.kind == Kind::BubbleClose || event.kind == Kind::BubbleDisappear) && activeTask != reminder) return;
  reminder->process(event);
  if (activeRecurrentTask && activeRecurrentTask->task->completed) {
    const auto again = activeRecurrentTask->task;
    dropActiveTask();
    arm(again);
  }
}

void BHTutorialManager::arm(std::shared_ptr<BHTutorialTask> reminder) {
  reminder->completed = false;
  reminder->activated = false;
  reminder->showedTexts.clear();
  reminder->currentText.reset();
  const double due = plat::now().sinceEpoch + reminder->recurrenceInterval();
  activeRecurrentTask = RecurrentTask{std::move(reminder), due};
}

std::shared_ptr<BHTutorialTask> BHTutorialManager::makeNextTask(const BHTutorialEvent& event) {
  if (taskFactory) {
    if (auto task = taskFactory(event)) return task;
  }
  // During a friend's visit only the visit's own tasks come.
  if (BHProfile::current() != BHProfile::user()) return nullptr;
  if (activeRecurrentTask && activeRecurrentTask->time < plat::now().sinceEpoch) return activeRecurrentTask->task;
  return nullptr;
}

// Cleared before the bubble hides, so that whoever follows the bubble already sees no task.
void BHTutorialManager::dropActiveTask() {
  if (activeTask) lastTaskLeft_ = plat::now().sinceEpoch;
  activeTask.reset();
  showBubble(nullptr);
}

bool BHTutorialManager::isActiveTaskStep(BHTutorialTaskType type, std::optional<BHTutorialText> shown,
                                         std::optional<BHTutorialText> notShown) const {
  if (!activeTask || activeTask->type() != type) return false;
  if (!shown || !notShown) return true;
  return activeTask->wasShown(*shown) && !activeTask->wasShown(*notShown);
}

void BHTutorialManager::showBubble(std::shared_ptr<BHTutorialBubbleText> text) {
  shownBubble_ = std::move(text);
  if (paused_) return;
  if (!openings_.empty() && onScreen_ && shownBubble_ != onScreen_) {
    openNext();
    return;
  }
  onScreen_ = shownBubble_;
  showBubbleEvents.send(shownBubble_);
}

void BHTutorialManager::pauseAtBubbleEnd(std::function<void()> opening) {
  openings_.push_back(std::move(opening));
  if (!onScreen_ && !paused_) openNext();
}

void BHTutorialManager::pauseNow() {
  paused_ = true;
  if (!onScreen_) return;
  onScreen_.reset();
  showBubbleEvents.send(nullptr);
}

void BHTutorialManager::openNext() {
  pauseNow();
  const auto opening = std::move(openings_.front());
  openings_.pop_front();
  opening();
}

void BHTutorialManager::endPause() {
  if (!paused_) return;
  // Pop-ups asked for while this one was open come first, one after the other; the held bubble after the last.
  if (!openings_.empty()) {
    openNext();
    return;
  }
  paused_ = false;
  onScreen_ = shownBubble_;
  if (onScreen_) showBubbleEvents.send(onScreen_);
}

void BHTutorialManager::taskFinished(BHTutorialTask& task) {
  if (!activeTask || activeTask.get() != &task) return;
  const auto finished = activeTask;
  dropActiveTask();
  if (auto reminder = finished->recurrentTask()) arm(std::move(reminder));
}

void BHTutorialManager::dropTask(const BHTutorialTask& task) {
  if (activeTask.get() == &task) dropActiveTask();
}
