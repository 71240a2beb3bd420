#pragma once
// The chalkboard on which the player reads the current tasks: one row per task with a chalk bullet, its text and
// the experience it pays, completed tasks struck through, and a refresh button that, after a confirmation,
// replaces the board's tasks. It keeps no game state: the screen that shows it hands it the tasks and asks it to
// redraw. The weed room hangs one on its wall; the blackboard pop-up shows another, larger.
#include <memory>

#include "platform/view/Controls.h"
#include "platform/view/ImageView.h"
#include "platform/view/View.h"
#include "tasks/BHTaskController.h"

class BHBlackboardView : public plat::View {
 public:
  // Accessibility ids of the board's parts; the rows are "blackboard.row.0", "blackboard.row.1", ...
  static constexpr char kTitleId[] = "blackboard.title";
  static constexpr char kTaskListId[] = "blackboard.tasks";
  static constexpr char kRefreshId[] = "blackboard.refresh";
  // The size whose rows write at 10 points with 10 points between them; a board of another size scales both.
  static constexpr double kDesignWidth = 230, kDesignHeight = 130;

  explicit BHBlackboardView(const plat::Rect& frame);
  // A board of that frame with its title, row area and refresh button laid out on it.
  static std::shared_ptr<BHBlackboardView> make(const plat::Rect& frame);

  // Connected by whoever lays the board out; the rows need the row area, the other two may be missing.
  std::weak_ptr<plat::ImageView> titleImageView;
  std::weak_ptr<plat::View> taskListView;
  std::weak_ptr<plat::Button> refreshButton;
  // The player's level (raw) from which the refresh button shows.
  int refreshButtonAppearanceLevel = 3;
  // The tasks to draw, in board order; set them, then reloadTasks.
  BHTaskList tasks;

  // Rebuilds the rows from `tasks` at the board's present size.
  void reloadTasks();
  // The title and the rows show only once the tutorial shows the tasks.
  void refreshVisibility();
  // Every layout pass redraws the rows at the new size.
  void layoutSubviews() override;
  // Marks the refresh hint as seen and asks, in an alert, whether to replace the tasks.
  void refreshTasksAction();
};
