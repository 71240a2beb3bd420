#pragma once
// A stack of screens: the top one's view fills the navigation controller's view. Pushing slides the new screen
// in from the right, popping slides it back out (or both happen at once when not animated). The stack changes at
// once; the appearance calls and the view swap finish with the transition, viewDidAppear always on a later turn.
// No navigation bar is drawn: the game's screens draw their own.
#include <vector>

#include "platform/view/ViewController.h"

namespace plat {

class NavigationController : public ViewController {
 public:
  explicit NavigationController(ViewControllerPtr root = nullptr);
  ~NavigationController() override;

  // Bottom first. These are the navigation controller's children.
  const std::vector<ViewControllerPtr>& viewControllers() const { return children(); }
  ViewControllerPtr top() const;
  // What the player sees: the presented controller when something is presented, else the top.
  ViewControllerPtr visible() const;

  // A controller that is already in a stack, a child elsewhere or presented is refused with a log line.
  void push(ViewControllerPtr, bool animated);
  // Nothing happens (nullptr) with one screen or none left.
  ViewControllerPtr pop(bool animated);
  std::vector<ViewControllerPtr> popTo(const ViewController&, bool animated);
  std::vector<ViewControllerPtr> popToRoot(bool animated);
  void setViewControllers(std::vector<ViewControllerPtr>, bool animated);

  bool navigationBarHidden() const { return navigationBarHidden_; }
  void setNavigationBarHidden(bool v) { navigationBarHidden_ = v; }
  bool isTransitioning() const { return transition_ != nullptr; }

  void loadView() override;

  struct Transition;

 private:
  // From the shown controller's view to the top's (the stack is already updated).
  void show(bool animated, bool forward);
  void finishTransition();
  void place(View&) const;

  ViewControllerPtr shownTop_;  // the controller whose view is (or is becoming) the visible one
  std::unique_ptr<Transition> transition_;
  bool navigationBarHidden_ = true;
};

}  // namespace plat
