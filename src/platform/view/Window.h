#pragma once
// The root of a view tree on screen. For now it holds the root view controller, knows which window is key and
// tells the front end whether it needs painting; event dispatch and controllers come with the touch layer.
#include <memory>

#include "platform/view/View.h"

namespace plat {

class ViewController;
using ViewControllerPtr = std::shared_ptr<ViewController>;

class Window : public View {
 public:
  Window();  // covers the main screen's bounds
  explicit Window(const Rect& frame);
  ~Window() override;

  const ViewControllerPtr& rootViewController() const { return rootViewController_; }
  virtual void setRootViewController(ViewControllerPtr);
  // Shows the window and makes it the key window.
  void makeKeyAndVisible();
  bool isKey() const { return key() == this; }
  static Window* key();

  // Something in the tree changed since the last render, or something in it is animating.
  bool needsDisplay() const;

  Role role() const override { return Role::Window; }

  static void resetKeyForTesting();

 private:
  ViewControllerPtr rootViewController_;
};

}  // namespace plat
