#pragma once
// The blackboard pop-up: a large blackboard in front of the room with a close button. After a completion the
// root screen opens it with the board as it stood then (the completed task struck through, its experience
// floating up); the weed room and the dashboard open it to show the current tasks large. It follows the live
// board from the first change on. Closing it lets the board fill the freed places, brings the room back and
// tells the tutorial.
#include <memory>
#include <optional>

#include "platform/core/Subjects.h"
#include "platform/view/Controls.h"
#include "platform/view/ViewController.h"
#include "tasks/BHBlackboardView.h"
#include "tutorial/BHHand.h"

class BHTaskCompleteViewController : public plat::ViewController {
 public:
  static constexpr char kIdentifier[] = "BHTaskCompleteViewController";
  static constexpr char kCloseId[] = "taskComplete.close";

  BHTaskCompleteViewController();

  std::weak_ptr<BHBlackboardView> blackboardView;
  std::weak_ptr<plat::Button> closeButton;
  // The tutorial's hand for the close button, not shown until a first-level step asks for it.
  const std::shared_ptr<BHHand> rightHand;

  const std::optional<BHTaskList>& tasks() const { return tasks_; }
  // Keeps the list and, once the board is there, draws it.
  void setTasks(std::optional<BHTaskList> tasks);
  // What the weed room and the dashboard hand over as the player opens it: the board on screen, drawn at once when
  // the pop-up is already loaded. The lesson's bubble goes as it opens, and the lesson waits until it closes.
  void showCurrentBoard();

  void loadView() override;
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void closeAction();

 private:
  // Whether the handed-in list holds a completed task.
  bool showsCompletion() const;
  void drawBoard(const BHTaskList& tasks);

  std::optional<BHTaskList> tasks_;
  // Opened by the player, it pauses the lessons itself until it closes; after a completion the root screen opened it
  // in a pause of its own.
  bool pausesLessons_ = false;
  plat::CancellableSet cancellables;
};
