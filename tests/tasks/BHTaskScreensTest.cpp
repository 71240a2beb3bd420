#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppShellFixture.h"
#include "app/BHAppWindow.h"
#include "app/BHShowRoom.h"
#include "hud/BHDashboardViewController.h"
#include "platform/view/Label.h"
#include "profile/containers/BHTasksContainer.h"
#include "rooms_home/BHWeedRoomViewController.h"
#include "tasks/BHBlackboardView.h"
#include "tasks/BHTaskCompleteViewController.h"
#include "tasks/BHTasksManager.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHAlertView.h"

namespace {

std::vector<int64_t> taskIds(const BHTaskList& tasks) {
  std::vector<int64_t> ids;
  for (const auto& task : tasks) ids.push_back(task->id);
  return ids;
}

class TaskScreensTest : public app_test::AppShellTest {
 protected:
  static BHTasksManager& manager() { return BHTasksManager::shared(); }
  // The player's board at that level, loaded as at start-up.
  static void boardAt(BHLevel level) {
    BHProfile::user()->setLevel(level);
    manager().loadBoards();
  }
  static plat::Label* row(BHBlackboardView& board, size_t index) {
    return dynamic_cast<plat::Label*>(board.find("blackboard.row." + std::to_string(index)));
  }
  // Closes the pop-up, and the tracking question the room's return may bring.
  void closePopup() {
    ASSERT_TRUE(app.tap(BHTaskCompleteViewController::kCloseId));
    app.advance(2);
    if (app.tap("att.proceed")) app.advance(3);
  }
  void useWindow() {
    BHAppWindow::install(
        std::make_shared<BHFixedAppWindow>(std::static_pointer_cast<plat::Window>(app.window().shared_from_this())));
  }
};

TEST_F(TaskScreensTest, RowsScaleWithTheBoardAndCompletedOnesAreStruckThrough) {
  boardAt(BHLevel::Shop);
  const BHTaskList tasks = manager().currentTasks().tasks();
  ASSERT_EQ(tasks.size(), 3u);
  tasks[0]->completed = true;
  struct Case {
    plat::Size size;
    double font, gap;
  };
  for (const Case& c : {Case{{230, 130}, 10, 10}, Case{{345, 195}, 15, 15}}) {
    SCOPED_TRACE(c.size.width);
    auto board = BHBlackboardView::make({{0, 0}, c.size});
    board->tasks = tasks;
    board->reloadTasks();
    auto* first = row(*board, 0);
    auto* second = row(*board, 1);
    ASSERT_TRUE(first && second && row(*board, 2));
    EXPECT_EQ(first->font().pointSize(), c.font);
    EXPECT_DOUBLE_EQ(second->frame().minY() - first->frame().maxY(), c.gap);
    const auto& struck = first->attributedText();
    ASSERT_TRUE(struck);
    EXPECT_TRUE(struck->string().ends_with(" +5xp"));
    for (const auto& run : struck->runs()) EXPECT_EQ(run.attributes.strikethrough, true);
    for (const auto& run : second->attributedText()->runs()) EXPECT_NE(run.attributes.strikethrough, true);
  }
}

TEST_F(TaskScreensTest, TheRefreshButtonShowsFromLevelThreeAtHome) {
  auto board = BHBlackboardView::make({{0, 0}, {230, 130}});
  for (int level = 0; level <= 4; ++level) {
    BHProfile::user()->setLevel(*fromRaw<BHLevel>(level));
    board->reloadTasks();
    EXPECT_EQ(board->refreshButton.lock()->isHidden(), level < 3) << level;
  }
  BHProfile::setCurrent(BHProfile::create(ProfileValue::Dict{}, true));
  board->reloadTasks();
  EXPECT_TRUE(board->refreshButton.lock()->isHidden()) << "never on a friend's farm";
}

TEST_F(TaskScreensTest, TheRefreshAsksFirstAndMarksItsHintSeenEvenWhenCancelled) {
  mainScreen();
  useWindow();
  boardAt(BHLevel::Fertilizers);
  const auto before = taskIds(manager().currentTasks().tasks());
  auto board = BHBlackboardView::make({{0, 0}, {230, 130}});
  int redraws = 0;
  auto counting = manager().tasksSubject.publisher().sink([&](const bool&) { ++redraws; });

  board->refreshTasksAction();
  app.advance(1);
  EXPECT_TRUE(BHProfile::user()->tasksContainer->completedTutorialTasks.contains(BHTutorialTaskType::RefreshInfo));
  ASSERT_TRUE(app.tap(BHAlertView::buttonId(0)));
  app.advance(1);
  EXPECT_EQ(taskIds(manager().currentTasks().tasks()), before);
  EXPECT_EQ(redraws, 0);

  board->refreshTasksAction();
  app.advance(1);
  ASSERT_TRUE(app.tap(BHAlertView::buttonId(1)));
  app.advance(1);
  EXPECT_NE(taskIds(manager().currentTasks().tasks()), before);
  EXPECT_EQ(redraws, 1);
}

// On the phone the pop-up's close button stands on the board's top right corner: a tap anywhere on the refresh
// arrow asks to refresh, and the pop-up stays.
TEST_F(TaskScreensTest, ATapOnThePopupsRefreshArrowAsksToRefreshAndLeavesThePopupOpen) {
  mainScreen();
  useWindow();
  boardAt(BHLevel::Fertilizers);
  auto dashboard = std::dynamic_pointer_cast<BHDashboardViewController>(
      dynamic_cast<BHMainViewController&>(*nav->top()).dashboardViewController.lock());
  ASSERT_TRUE(dashboard);
  dashboard->performSegue(rawValue(BHSegue::BlackboardSegue));
  app.advance(1);
  auto* popup = top<BHTaskCompleteViewController>();
  ASSERT_NE(popup, nullptr);
  auto refresh = popup->blackboardView.lock()->refreshButton.lock();
  ASSERT_FALSE(refresh->isHidden());
  const plat::Rect arrow = refresh->convert(refresh->bounds(), nullptr);
  for (plat::Point at :
       {arrow.center(), plat::Point{arrow.minX() + 3, arrow.minY() + 3},
        plat::Point{arrow.maxX() - 3, arrow.minY() + 3}, plat::Point{arrow.maxX() - 3, arrow.maxY() - 3}}) {
    app.tap(at);
    app.advance(1);
    EXPECT_EQ(top<BHTaskCompleteViewController>(), popup) << at.x << ", " << at.y;
    ASSERT_TRUE(app.tap(BHAlertView::buttonId(0))) << "the refresh question at " << at.x << ", " << at.y;
    app.advance(1);
  }
}

TEST_F(TaskScreensTest, ClosingRefillsDuringTheDismissalThenBringsTheRoomBack) {
  std::vector<std::string> order;
  BHTaskList shown;
  plat::CancellableSet watching;
  watching.insert(manager().tasksSubject.publisher().sink([&](const bool&) {
    if (shown.empty()) return;
    const auto& now = manager().currentTasks().tasks();
    order.push_back(std::string("redraw ") + (!now.empty() && now.front() == shown[0] ? "old" : "new"));
  }));
  watching.insert(showRoomSubject().publisher().sink([&](const BHNotificationShowRoom&) {
    order.push_back(BHAdsPopupManager::shared().needToShowTaskComplete() ? "room after the flag" : "room");
  }));
  // Before the root screen, which follows the same subject, takes the flag.
  auto& main = mainScreen();
  boardAt(BHLevel::Shop);
  shown = manager().currentTasks().tasks();
  shown[0]->completed = true;
  main.performSegue(rawValue(BHSegue::TaskCompleteSegue), shown);
  app.advance(1);
  auto* popup = top<BHTaskCompleteViewController>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(taskIds(*popup->tasks()), taskIds(shown));

  plat::Journal::shared().clear();
  ASSERT_TRUE(app.tap(BHTaskCompleteViewController::kCloseId));
  EXPECT_TRUE(order.empty() || order.front() == "redraw new");
  app.advance(2);
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order[0], "redraw new") << "the board is refilled while the pop-up goes";
  EXPECT_EQ(order[1], "room after the flag");
  EXPECT_NE(manager().currentTasks().tasks().front(), shown[0]);
}

TEST_F(TaskScreensTest, EachOpeningHandsThePopupTheBoard) {
  auto& main = mainScreen();
  boardAt(BHLevel::Fertilizers);
  const auto board = taskIds(manager().currentTasks().tasks());
  ASSERT_EQ(board.size(), 3u);

  // After a completion, the root screen hands over the board the completion was announced with.
  BHTaskList announced = manager().currentTasks().tasks();
  announced.pop_back();
  manager().taskCompleteSubject.send({announced});
  app.advance(1);
  auto* popup = top<BHTaskCompleteViewController>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(taskIds(*popup->tasks()), taskIds(announced));
  plat::Journal::shared().clear();
  closePopup();
  EXPECT_FALSE(plat::Journal::shared().has("tutorial", "BlackboardPopupClose"))
      << "a board that opened by itself answers no lesson that asks the player to open it";

  // The experience bar.
  auto dashboard = std::dynamic_pointer_cast<BHDashboardViewController>(main.dashboardViewController.lock());
  ASSERT_TRUE(dashboard);
  dashboard->performSegue(rawValue(BHSegue::BlackboardSegue));
  app.advance(1);
  popup = top<BHTaskCompleteViewController>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(taskIds(*popup->tasks()), board);
  EXPECT_EQ(taskIds(popup->blackboardView.lock()->tasks), board);
  closePopup();
  EXPECT_TRUE(plat::Journal::shared().has("tutorial", "BlackboardPopupClose"));

  // The wall's board.
  auto room = std::dynamic_pointer_cast<BHWeedRoomViewController>(main.locationViewController.lock());
  ASSERT_TRUE(room);
  EXPECT_EQ(taskIds(room->blackboardView->tasks), board);
  room->performSegue(rawValue(BHSegue::OpenBlackboardSegue));
  app.advance(1);
  popup = top<BHTaskCompleteViewController>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(taskIds(*popup->tasks()), board);
}

}  // namespace
