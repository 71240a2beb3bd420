#include "tasks/BHTaskCompleteViewController.h"

#include <algorithm>
#include <utility>

#include "app/BHShowRoom.h"
#include "audio/BHSoundManager.h"
#include "liveops/BHAdsPopupManager.h"
#include "platform/core/Dispatch.h"
#include "platform/view/Screen.h"
#include "tasks/BHTasksManager.h"
#include "tutorial/BHTutorialEvents.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHAddValuesAnimator.h"
#include "ui/BHPopupPanel.h"

namespace {

// The board fills the screen's width but for this margin, at the shape of the wall's board.
constexpr double kPopupMargin = 15;
constexpr double kBoardAspect = BHBlackboardView::kDesignHeight / BHBlackboardView::kDesignWidth;
constexpr double kCloseSize = 36;

bool handShown() {
  using X = BHTutorialText;
  const auto& tutorial = BHTutorialManager::shared();
  return tutorial.isActiveTaskStep(BHTutorialTaskType::Level1, X::TapChalkboard, X::ChalkBoard) ||
         tutorial.isActiveTaskStep(BHTutorialTaskType::Level1, X::TapTheLeaf, X::BackToPlant);
}

}  // namespace

BHTaskCompleteViewController::BHTaskCompleteViewController() : rightHand(std::make_shared<BHHand>(BHHandStyle::left)) {}

void BHTaskCompleteViewController::loadView() {
  const plat::Rect screen = plat::Screen::main().bounds;
  auto root = std::make_shared<plat::View>(screen);
  root->setBackgroundColor(plat::Color::black(0.6));
  root->setAccessibilityId("taskComplete");

  const double width = screen.size.width - 2 * kPopupMargin;
  const double height = width * kBoardAspect;
  auto board = BHBlackboardView::make({{kPopupMargin, (screen.size.height - height) / 2}, {width, height}});
  root->addSubview(board);
  blackboardView = board;

  // No art ships: the pop-up's drawn close button.
  auto close = BHPopupPanel::addCloseButton(
      *root,
      plat::Rect{{board->frame().maxX() - kCloseSize * 0.75, board->frame().minY() - kCloseSize * 0.25},
                 {kCloseSize, kCloseSize}},
      kCloseId);
  close->addAction(this, "close", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { closeAction(); });
  closeButton = close;
  setView(root);
}

void BHTaskCompleteViewController::setTasks(std::optional<BHTaskList> tasks) {
  tasks_ = std::move(tasks);
  if (blackboardView.lock()) drawBoard(tasks_.value_or(BHTaskList{}));
}

void BHTaskCompleteViewController::showCurrentBoard() {
  const BHTaskList board = BHTasksManager::shared().currentTasks().tasks();
  tasks_ = board;
  if (blackboardView.lock()) drawBoard(board);
  if (!pausesLessons_) BHTutorialManager::shared().pauseNow();
  pausesLessons_ = true;
}

void BHTaskCompleteViewController::drawBoard(const BHTaskList& tasks) {
  auto board = blackboardView.lock();
  if (!board) return;
  board->tasks = tasks;
  board->reloadTasks();
}

void BHTaskCompleteViewController::viewDidLoad() {
  drawBoard(tasks_.value_or(BHTaskList{}));
  // From the first change on, the pop-up shows the live board.
  BHTasksManager::shared()
      .tasksSubject.publisher()
      .receiveOnMain()
      .sink(plat::weakly(std::static_pointer_cast<BHTaskCompleteViewController>(shared_from_this()),
                         [](BHTaskCompleteViewController& screen, const bool&) {
                           screen.drawBoard(BHTasksManager::shared().currentTasks().tasks());
                         }))
      .storeIn(cancellables);
}

bool BHTaskCompleteViewController::showsCompletion() const {
  return tasks_ && std::any_of(tasks_->begin(), tasks_->end(), [](const auto& task) { return task->completed; });
}

void BHTaskCompleteViewController::viewDidAppear(bool) {
  BHSoundManager::shared().play(BHSound::Chalk);
  if (showsCompletion()) {
    int64_t earned = 0;
    for (const auto& task : *tasks_)
      if (task->completed) earned += task->xp;
    // The experience was paid at the completion; this only shows it.
    BHAddValuesAnimator::animateValues(earned, 0, 0, 0, 0, 0);
  }
  auto close = closeButton.lock();
  if (close && handShown()) {
    // The finger in the button's middle (the left hand's finger is its picture's lower right corner): at the
    // button's top, half a hand to the right, it stood off the button and off the screen.
    const plat::Size size = close->bounds().size;
    rightHand->show(*close, size.width / 2 - rightHand->bounds().size.width, size.height / 2);
  } else {
    rightHand->hide();
  }
}

void BHTaskCompleteViewController::viewWillDisappear(bool) {
  auto& manager = BHTasksManager::shared();
  manager.currentTasks().refill();
  manager.tasksSubject.send(true);
}

void BHTaskCompleteViewController::closeAction() {
  BHSoundManager::shared().play(BHSound::Tap);
  const bool completion = showsCompletion();
  dismiss(true, [completion, pausesLessons = std::exchange(pausesLessons_, false)] {
    if (completion) BHAdsPopupManager::shared().setNeedToShowTaskComplete(true);
    showRoom();
    // Only a board the player opened answers a lesson that asks him to open it: one that opened by itself at a task's
    // completion came over that lesson's bubble before he could read it.
    if (!pausesLessons) return;
    sendTutorialEvent(BHTutorialEvent::Kind::BlackboardPopupClose);
    // After the lesson has heard of it: its next bubble comes at once, with no flash of the one it replaces.
    BHTutorialManager::shared().endPause();
  });
}
