#pragma once
// What the full-screen trip scenes (the car to and from a friend, the spaceship between rooms) share: the
// presenter hands over the end of the trip as `completion`; a one-shot timer, started when the storyboard made
// the screen, runs it when the presenter enabled that, and the application's return runs it at once. Both hold
// the screen weakly, so a screen that has gone never calls back. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/RunLoop.h"
#include "platform/core/Subjects.h"
#include "platform/view/ViewController.h"

class BHTripViewController : public plat::ViewController {
 public:
  // Lets the timer run the completion; the application's return runs it regardless.
  bool enableCompletion = false;
  std::function<void()> completion;
  // True once the timer has fired.
  bool completed = false;
  // The cancel button's handler, where the trip has one.
  std::function<void()> cancelAction;
  // The trip earns the visit's experience (the car then hides its "friend visited" text).
  bool shouldChargeXp = false;

  ~BHTripViewController() override;
  void awakeFromBuild() override;

 protected:
  explicit BHTripViewController(double seconds) : seconds_(seconds) {}
  // Runs the completion when there is one; a trip that ends once clears it here.
  virtual void runCompletion();
  // The dark panel telling that the friend plays on another device, `width` points wide near the top.
  static std::shared_ptr<plat::View> androidWarningPanel(double width, const std::string& id);

 private:
  double seconds_;
  std::shared_ptr<plat::Timer> completionTimer_;
  plat::CancellableSet cancellables_;
};
