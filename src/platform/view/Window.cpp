#include "platform/view/Window.h"

#include <algorithm>

#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/view/Render.h"
#include "platform/view/Screen.h"
#include "platform/view/ViewController.h"

namespace plat {

namespace {
Window* keyWindow = nullptr;
bool screenIsShown = true;
std::vector<Window*> liveWindows;
}  // namespace

Window::Window() : Window(Screen::main().bounds) {}

Window::Window(const Rect& frame) : View(frame) { liveWindows.push_back(this); }

Window::~Window() {
  if (keyWindow == this) keyWindow = nullptr;
  std::erase(liveWindows, this);
}

void Window::setScreenShown(bool shown) {
  if (shown == screenIsShown) return;
  screenIsShown = shown;
  const auto follow = [](const auto& self, View& view) -> void {
    view.followScreen();
    for (const auto& sub : view.subviews()) self(self, *sub);
  };
  for (Window* window : std::vector<Window*>(liveWindows)) follow(follow, *window);
}

bool Window::screenShown() { return screenIsShown; }

void Window::setRootViewController(ViewControllerPtr vc) {
  if (vc == rootViewController_) return;
  if (vc && (vc->parent() || vc->presenting())) {
    logWarning("Window::setRootViewController: refused: the controller is a child or presented");
    return;
  }
  if (vc && vc->isViewLoaded() && vc->viewIfLoaded()->window() && vc->viewIfLoaded()->window() != this) {
    logWarning("Window::setRootViewController: refused: the controller is the root of another window");
    return;
  }
  ViewControllerPtr old = std::move(rootViewController_);
  rootViewController_ = vc;
  if (old) {
    old->tearDownPresentations();
    if (shown_) old->beginAppearanceTransition(false, false);
    if (old->isViewLoaded() && old->viewIfLoaded()->superview() == this) old->viewIfLoaded()->removeFromSuperview();
    if (shown_) old->endAppearanceTransition();
  }
  if (!vc || rootViewController_ != vc) return;  // the old root's callbacks may have replaced it again
  View& v = vc->view();
  v.setFrame(bounds());
  v.setAutoresizing(autoresize::FlexibleWidth | autoresize::FlexibleHeight);
  // Below the containers of anything presented.
  insertSubview(vc->viewPtr(), 0);
  if (shown_) rootAppears(vc);
}

void Window::rootAppears(const ViewControllerPtr& vc) {
  vc->beginAppearanceTransition(true, false);
  std::weak_ptr<ViewController> weak = vc;
  dispatch::main([weak] {
    auto c = weak.lock();
    if (c && c->appearance() == Appearance::Appearing) c->endAppearanceTransition();
  });
}

void Window::keepAboveScreens(const View& subview) {
  if (subview.superview() != this) return;
  overlays_.push_back(std::const_pointer_cast<View>(subview.shared_from_this()));
}

void Window::addBelowOverlays(ViewPtr view) {
  std::erase_if(overlays_, [this](const std::weak_ptr<View>& overlay) {
    auto alive = overlay.lock();
    return !alive || alive->superview() != this;
  });
  const auto& views = subviews();
  for (size_t i = 0; i < views.size(); ++i) {
    const bool overlay = std::any_of(overlays_.begin(), overlays_.end(),
                                     [&](const std::weak_ptr<View>& o) { return o.lock() == views[i]; });
    if (overlay && views[i] != view) {
      insertSubview(std::move(view), i);
      return;
    }
  }
  addSubview(std::move(view));
}

void Window::makeKeyAndVisible() {
  setHidden(false);
  keyWindow = this;
  if (shown_) return;
  shown_ = true;
  if (rootViewController_) rootAppears(rootViewController_);
}

Window* Window::key() { return keyWindow; }

bool Window::needsDisplay() const { return Renderer::needsDisplay(*this); }

void Window::resetKeyForTesting() { keyWindow = nullptr; }

}  // namespace plat
