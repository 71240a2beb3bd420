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

// The tip reaches the manager through this, apart from the active task: its bubble stands over the task's, and its
// end gives the task's back.
class BHTutorialManager::TipDelegate final : public BHTutorialTaskDelegate {
 public:
  explicit TipDelegate(BHTutorialManager& manager) : manager_(manager) {}
  void showBubble(std::shared_ptr<BHTutorialBubbleText> text) override { manager_.showTip(std::move(text)); }
  void taskFinished(BHTutorialTask& task) override {
    if (manager_.tip_.get() == &task) manager_.closeTip();
  }

 private:
  BHTutorialManager& manager_;
};

BHBubbleHold::~BHBubbleHold() {
  if (auto manager = manager_.lock()) manager->releaseHold();
}

BHTutorialManager::BHTutorialManager()
    : taskFactory(makeNextTutorialTask), tipDelegate_(std::make_shared<TipDelegate>(*this)) {}

BHTutorialManager::~BHTutorialManager() { showBubbleEvents.finish(); }

bool BHTutorialManager::isTip(Kind kind) {
  switch (kind) {
    case Kind::VibroNoneTip:
    case Kind::VibroNoDoorTip:
    case Kind::VibroAllTip:
    case Kind::SpeakersWhatsNewTip:
    case Kind::SpeakersMaxXpTip:
    case Kind::SpeakersCustomizeChangeTip:
    case Kind::BasementHashTip:
    case Kind::BasementBubbleHashTip:
    case Kind::BasementHashSwipeTip:
    case Kind::BasementHashpotsSwipeTip:
    case Kind::BasementCodeTip:
    case Kind::BasementNoCodeTip:
    case Kind::NoFriendMoneyCollect:
    case Kind::RVTap:
    case Kind::FixAndroidSign:
    case Kind::HintOnTapSafe:
    case Kind::HintOnTapGun:
    case Kind::HintOnTapLicense:
    case Kind::HintOnTapBurner:
    case Kind::HintOnTapAlienGun:
    case Kind::HintOnTapUniversalTranslator:
    case Kind::HintOnTapAlienSafe:
    case Kind::HintOnTapSeveredHand: return true;
    default: return false;
  }
}

void BHTutorialManager::handleEvent(const BHTutorialEvent& event) {
  record(event);
  handle(event);
}

void BHTutorialManager::handle(const BHTutorialEvent& event) {
  const auto user = BHProfile::user();
  if (user && user->disableTutorial) {
    if (auto task = activeTask) {
      task->complete();
      dropActiveTask();
    }
    return;
  }
  if (isTip(event.kind)) {
    bringUpTip(event);
    if (activeTask) return;
  }
  // The bubble on screen is the tip's: closing it, or its running out, is the tip's business alone.
  if (tip_ && (event.kind == Kind::BubbleClose || event.kind == Kind::BubbleDisappear)) {
    const auto tip = tip_;
    tip->process(event);
    if (tip_ == tip && tip->completed) closeTip();
    return;
  }
  if (event.kind == Kind::PotOnScreen || event.kind == Kind::PotOffScreen) lastPotEvent = event;
  forwardToRecurrentTask(event);
  if (user) visibility.update(event, user->level(), user->tasksContainer->completedTutorialTasks);

  // Each step reads the fields afresh: a task's process() may have handed the manager further events.
  if (auto task = activeTask) {
    task->process(event);
    if (task->completed && activeTask == task) letGo();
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
    if (!activeTask || !waitsForAlienPlants(*activeTask)) letGo();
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
    letGo();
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

void BHTutorialManager::dropActiveTask() {
  dismissTip();
  letGo();
}

// Cleared before the bubble hides, so that whoever follows the bubble already sees no task.
void BHTutorialManager::letGo() {
  if (activeTask) lastTaskLeft_ = plat::now().sinceEpoch;
  activeTask.reset();
  showBubble(nullptr);
}

void BHTutorialManager::bringUpTip(const BHTutorialEvent& event) {
  // The tip or note on screen gives way to it; a tip over the active task, with no flash of the task's bubble
  // between the two.
  const bool tipUp = tip_ != nullptr;
  if (tipUp) {
    dismissTip();
  } else {
    closeTip();
  }
  // Not the reminder waiting: a tip comes only of its own event.
  auto tip = activeTask && taskFactory ? taskFactory(event) : nullptr;
  if (!tip) {
    if (tipUp) present();
    return;
  }
  tip_ = tip;
  tip->delegate = tipDelegate_;
  tip->activated = true;
  tip->activate();
  if (tip_ == tip) tip->process(event);
}

void BHTutorialManager::showTip(std::shared_ptr<BHTutorialBubbleText> text) {
  if (!text) {
    dismissTip();
  } else {
    tipBubble_ = std::move(text);
  }
  present();
}

void BHTutorialManager::dismissTip() {
  const auto tip = std::exchange(tip_, nullptr);
  tipBubble_.reset();
  if (tip && !tip->completed) tip->complete();
}

void BHTutorialManager::closeTip() {
  if (tip_) {
    dismissTip();
    present();
  } else if (activeTask && activeTask->completeOnCloseBubble) {
    // Not one the game raised: the journal keeps those alone.
    handle(Kind::BubbleClose);
  }
}

bool BHTutorialManager::isActiveTaskStep(BHTutorialTaskType type, std::optional<BHTutorialText> shown,
                                         std::optional<BHTutorialText> notShown) const {
  if (!activeTask || activeTask->type() != type) return false;
  if (!shown || !notShown) return true;
  return activeTask->wasShown(*shown) && !activeTask->wasShown(*notShown);
}

void BHTutorialManager::showBubble(std::shared_ptr<BHTutorialBubbleText> text) {
  shownBubble_ = std::move(text);
  if (shownBubble_ && tip_) dismissTip();
  present();
}

void BHTutorialManager::present() {
  if (paused()) {
    // A bubble that comes under a screen before any pop-up falls due keeps that order when the screen goes.
    if (!paused_ && openings_.empty() && wanted()) heldBubbleFirst_ = true;
    return;
  }
  const auto& next = wanted();
  // A tip coming over the lesson's bubble, or going from it, leaves the lesson's bubble where it was: the pop-ups
  // waiting for it to go wait on.
  const bool lessonsBubbleStays =
      shownBubble_ && shownBubble_ == lessonOnScreen_ && (next == tipBubble_ || next == shownBubble_);
  if (!openings_.empty() && onScreen_ && next != onScreen_ && !lessonsBubbleStays) {
    // The bubble that follows the one the pop-up waited for is next in line: the pop-ups that fall due while it
    // is up wait for it in turn, as they would have had it come first.
    heldBubbleFirst_ = openings_.size() == 1 && next;
    openNext();
    return;
  }
  putOnScreen(next);
}

void BHTutorialManager::putOnScreen(std::shared_ptr<BHTutorialBubbleText> bubble) {
  onScreen_ = std::move(bubble);
  lessonOnScreen_ = shownBubble_;
  showBubbleEvents.send(onScreen_);
}

void BHTutorialManager::hideOnScreen() {
  if (!onScreen_) return;
  onScreen_.reset();
  showBubbleEvents.send(nullptr);
}

std::unique_ptr<BHBubbleHold> BHTutorialManager::holdBubble() {
  if (holds_++ == 0 && !paused_) {
    takenBubble_ = onScreen_;
    openingsWaitingForIt_ = openings_.size();
  }
  hideOnScreen();
  return std::unique_ptr<BHBubbleHold>(new BHBubbleHold(weak_from_this()));
}

void BHTutorialManager::releaseHold() {
  if (holds_ == 0) return;
  --holds_;
  resume();
}

void BHTutorialManager::pauseAtBubbleEnd(std::function<void()> opening) {
  openings_.push_back(std::move(opening));
  if (!onScreen_ && !paused()) openNext();
}

void BHTutorialManager::pauseNow() {
  paused_ = true;
  hideOnScreen();
}

void BHTutorialManager::openNext() {
  pauseNow();
  const auto opening = std::move(openings_.front());
  openings_.pop_front();
  opening();
}

void BHTutorialManager::endPause() {
  if (!paused_) return;
  paused_ = false;
  resume();
}

void BHTutorialManager::resume() {
  if (paused()) return;
  // Pop-ups asked for meanwhile come first, one after the other, and the bubble kept back after the last; but a
  // bubble that came under a screen before them comes first, and they wait for it to go.
  const bool bubbleFirst = std::exchange(heldBubbleFirst_, false) && wanted();
  // The bubble a screen took comes back as it was when nothing fell due meanwhile: the pop-ups that were waiting
  // for it to go wait on, as it was taken, not closed.
  const auto taken = std::exchange(takenBubble_, nullptr);
  const size_t waitingForIt = std::exchange(openingsWaitingForIt_, 0);
  const bool takenComesBack = taken && taken == wanted() && openings_.size() <= waitingForIt;
  if (!openings_.empty() && !bubbleFirst && !takenComesBack) {
    openNext();
    return;
  }
  if (wanted()) putOnScreen(wanted());
}

void BHTutorialManager::taskFinished(BHTutorialTask& task) {
  if (!activeTask || activeTask.get() != &task) return;
  const auto finished = activeTask;
  letGo();
  if (auto reminder = finished->recurrentTask()) arm(std::move(reminder));
}

void BHTutorialManager::dropTask(const BHTutorialTask& task) {
  if (activeTask.get() == &task) letGo();
}
