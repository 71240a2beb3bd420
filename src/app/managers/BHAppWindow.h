#pragma once
// The game's window as the layers under app see it: the window the application shows and the first screen of
// its root navigation. It sits this low because the game's pause asks whether the root presents a screen; the
// app delegate installs its own when it is made, and until then (and after game::testing::reset()) there is no
// window. Main thread only.
#include <memory>
#include <utility>

#include "platform/view/ViewController.h"
#include "platform/view/Window.h"

class BHAppWindow {
 public:
  virtual ~BHAppWindow() = default;

  // The window shown; none before the app shows one.
  virtual std::shared_ptr<plat::Window> window() const = 0;
  // The first screen of the window's root navigation controller; none without a window, with a root that is not
  // a navigation controller, or with an empty one.
  plat::ViewControllerPtr rootController() const;

  // The installed one, else one without a window.
  static const BHAppWindow& shared();
  static void install(std::shared_ptr<const BHAppWindow> window);
};

// A window fixed when made: with none, the stand-in before the app installs its own; with one, how a test shows
// the screens a window of its own.
class BHFixedAppWindow final : public BHAppWindow {
 public:
  explicit BHFixedAppWindow(std::shared_ptr<plat::Window> window = nullptr) : shown_(std::move(window)) {}
  std::shared_ptr<plat::Window> window() const override { return shown_; }

 private:
  std::shared_ptr<plat::Window> shown_;
};
