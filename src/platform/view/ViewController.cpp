#include "platform/view/ViewController.h"

#include <algorithm>
#include <atomic>
#include <typeinfo>

#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/view/NavigationController.h"
#include "platform/view/Screen.h"
#include "platform/view/Transition.h"
#include "platform/view/Window.h"

namespace plat {

namespace {

uint64_t nextPresentationSerial = 1;

std::string viewControllerDescribe(const ViewController& vc) {
  if (!vc.sceneId().empty()) return vc.sceneId();
  return text::typeName(typeid(vc));
}

void later(std::function<void()> fn) {
  if (fn) dispatch::main(std::move(fn));
}

}  // namespace

struct ViewController::Presentation {
  enum class Phase { Presenting, Shown, Dismissing };
  ViewControllerPtr presented;
  ViewPtr container;
  Phase phase = Phase::Presenting;
  bool fullScreen = false;
  uint64_t serial = 0;
  std::function<void()> presentDone;
  // A dismissal asked for while the presentation was still coming in.
  bool dismissQueued = false;
  bool queuedAnimated = false;
  std::vector<std::function<void()>> dismissDone;
  std::shared_ptr<AnimatedTransitioning> animator;
  std::shared_ptr<TransitionContext> context;  // of the latest transition, for animators that keep a reference
  // Where the presenter's view sat before a full-screen presentation took it off screen.
  bool detached = false;
  std::weak_ptr<View> detachedFrom;
  size_t detachedIndex = 0;
  // During a dismissal: where the presenter's view must be afterwards, and the containers of the controllers
  // between the presenter and the top, hidden meanwhile.
  std::weak_ptr<View> restoreTo;
  size_t restoreIndex = 0;
  std::vector<ViewPtr> hiddenContainers;
};

namespace {
std::atomic<int64_t> liveControllers{0};
}  // namespace

int64_t ViewController::liveCount() { return liveControllers.load(std::memory_order_relaxed); }

ViewController::ViewController() { liveControllers.fetch_add(1, std::memory_order_relaxed); }

ViewController::~ViewController() {
  liveControllers.fetch_sub(1, std::memory_order_relaxed);
  if (auto* hook = dynamic_cast<ControllerViewHook*>(view_.get())) hook->owner_ = nullptr;
  for (auto& child : children_) child->parent_ = nullptr;
  if (presentation_) {
    if (presentation_->presented) presentation_->presented->presenting_ = nullptr;
    if (presentation_->container) presentation_->container->removeFromSuperview();
  }
}

// ---- The view

View& ViewController::view() { return *viewPtr(); }

const ViewPtr& ViewController::viewPtr() {
  if (!view_) {
    if (loadingView_) {
      logError("ViewController: the view was asked for inside loadView before setView; a plain view is used");
      setView(std::make_shared<RootView<View>>(Screen::main().bounds));
    } else {
      loadViewIfNeeded();
    }
  }
  return view_;
}

void ViewController::loadViewIfNeeded() {
  if (view_ || loadingView_) return;
  auto keep = weak_from_this().lock();
  loadingView_ = true;
  loadView();
  if (!view_) {
    logError("ViewController: loadView of " + viewControllerDescribe(*this) + " set no view; a plain view is used");
    setView(std::make_shared<RootView<View>>(Screen::main().bounds));
  }
  loadingView_ = false;
  runEmbedSegues();
  viewDidLoad();
}

void ViewController::setView(ViewPtr v) {
  if (auto* old = dynamic_cast<ControllerViewHook*>(view_.get())) old->owner_ = nullptr;
  view_ = std::move(v);
  if (auto* hook = dynamic_cast<ControllerViewHook*>(view_.get())) hook->owner_ = this;
}

void ViewController::loadView() { setView(std::make_shared<RootView<View>>(Screen::main().bounds)); }

void ViewController::layoutWillRun() { viewWillLayoutSubviews(); }
void ViewController::layoutDidRun() { viewDidLayoutSubviews(); }

// ---- Appearance

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
  if (appearing && (appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared)) return;
  if (!appearing && (appearance_ == Appearance::Disappearing || appearance_ == Appearance::Disappeared)) return;
  auto keep = weak_from_this().lock();
  if (appearing) loadViewIfNeeded();
  appearance_ = appearing ? Appearance::Appearing : Appearance::Disappearing;
  appearanceAnimated_ = animated;
  if (appearing) {
    viewWillAppear(animated);
  } else {
    viewWillDisappear(animated);
  }
  forwardAppearance(true, appearing, animated);
}

void ViewController::endAppearanceTransition() {
  auto keep = weak_from_this().lock();
  if (appearance_ == Appearance::Appearing) {
    appearance_ = Appearance::Appeared;
    viewDidAppear(appearanceAnimated_);
  } else if (appearance_ == Appearance::Disappearing) {
    appearance_ = Appearance::Disappeared;
    viewDidDisappear(appearanceAnimated_);
  } else {
    return;
  }
  forwardAppearance(false, false, false);
}

void ViewController::forwardAppearance(bool begin, bool appearing, bool animated) {
  auto children = children_;
  for (auto& child : children) {
    if (child->parent_ != this) continue;
    if (begin) {
      // Only children shown inside this controller's tree come and go with it.
      if (child->isViewLoaded() && view_ && child->view_->isDescendant(*view_)) {
        child->beginAppearanceTransition(appearing, animated);
      }
    } else if (child->appearance_ == Appearance::Appearing || child->appearance_ == Appearance::Disappearing) {
      child->endAppearanceTransition();
    }
  }
}

// ---- Children

void ViewController::addChild(ViewControllerPtr child) {
  if (!child || child.get() == this) {
    logWarning("ViewController::addChild: refused: no controller, or the controller itself");
    return;
  }
  for (ViewController* a = this; a; a = a->parent_) {
    if (a == child.get()) {
      logWarning("ViewController::addChild: refused: the child is an ancestor of its new parent");
      return;
    }
  }
  if (child->presenting_) {
    logWarning("ViewController::addChild: refused: " + viewControllerDescribe(*child) + " is presented");
    return;
  }
  if (child->parent_ == this) return;
  if (child->parent_) child->removeFromParent();
  child->willMoveToParent(this);
  children_.push_back(child);
  child->parent_ = this;
  child->didMoveToParent(this);
}

void ViewController::removeFromParent() {
  ViewController* p = parent_;
  if (!p) return;
  auto keep = weak_from_this().lock();
  willMoveToParent(nullptr);
  auto it = std::find_if(p->children_.begin(), p->children_.end(), [&](const auto& c) { return c.get() == this; });
  ViewControllerPtr self;
  if (it != p->children_.end()) {
    self = std::move(*it);
    p->children_.erase(it);
  }
  parent_ = nullptr;
  didMoveToParent(nullptr);
}

NavigationController* ViewController::navigationController() const {
  for (ViewController* p = parent_; p; p = p->parent_) {
    if (auto* nav = dynamic_cast<NavigationController*>(p)) return nav;
  }
  return nullptr;
}

// ---- Presentation

ViewController* ViewController::presentationRoot() {
  ViewController* c = this;
  while (c->parent_) c = c->parent_;
  return c;
}

const ViewController* ViewController::presentationRoot() const {
  const ViewController* c = this;
  while (c->parent_) c = c->parent_;
  return c;
}

ViewControllerPtr ViewController::presented() const {
  const ViewController* root = presentationRoot();
  return root->presentation_ ? root->presentation_->presented : nullptr;
}

ViewController* ViewController::presenting() const { return presentationRoot()->presenting_; }

bool ViewController::isBeingPresented() const {
  const ViewController* root = presentationRoot();
  return root->presenting_ && root->presenting_->presentation_ &&
         root->presenting_->presentation_->phase == Presentation::Phase::Presenting;
}

bool ViewController::isBeingDismissed() const {
  const ViewController* root = presentationRoot();
  return root->presenting_ && root->presenting_->presentation_ &&
         root->presenting_->presentation_->phase == Presentation::Phase::Dismissing;
}

void ViewController::present(ViewControllerPtr vc, bool animated, std::function<void()> done) {
  auto refuse = [](const std::string& why) { logWarning("ViewController::present: refused: " + why); };
  if (!vc) return refuse("no controller to present");
  ViewController* host = presentationRoot();
  auto hostPtr = host->weak_from_this().lock();
  if (!hostPtr) return refuse("the presenting controller is not held by a shared_ptr");
  if (vc->parent_ || vc->presenting_ || vc.get() == host) {
    return refuse(viewControllerDescribe(*vc) + " is already a child, presented, or the presenter itself");
  }
  if (vc->isViewLoaded() && vc->view_->window()) return refuse(viewControllerDescribe(*vc) + " is already on screen");
  if (host->presentation_) {
    return refuse(viewControllerDescribe(*host) + " already presents " +
                  viewControllerDescribe(*host->presentation_->presented));
  }
  if (host->isBeingDismissed()) return refuse(viewControllerDescribe(*host) + " is being dismissed");
  Window* window = host->isViewLoaded() ? host->view_->window() : nullptr;
  if (!window) return refuse(viewControllerDescribe(*host) + " is not in a window");

  auto p = std::make_unique<Presentation>();
  p->presented = vc;
  p->serial = nextPresentationSerial++;
  p->fullScreen = vc->modalStyle_ == ModalStyle::FullScreen;
  p->presentDone = std::move(done);
  p->container = std::make_shared<View>(window->bounds());
  p->container->setAutoresizing(autoresize::FlexibleWidth | autoresize::FlexibleHeight);
  window->addBelowOverlays(p->container);
  const uint64_t serial = p->serial;
  const bool fullScreen = p->fullScreen;
  ViewPtr container = p->container;
  vc->presenting_ = host;
  host->presentation_ = std::move(p);

  vc->loadViewIfNeeded();
  // viewDidLoad may have undone the presentation.
  if (!host->presentation_ || host->presentation_->serial != serial) return;

  if (fullScreen) host->beginAppearanceTransition(false, animated);
  vc->beginAppearanceTransition(true, animated);
  if (!host->presentation_ || host->presentation_->serial != serial) return;

  std::shared_ptr<AnimatedTransitioning> animator;
  if (vc->transitioningDelegate) animator = vc->transitioningDelegate->forPresented(*vc, *host);
  if (!animator) animator = builtInTransition(vc->transitionStyle_, true);
  host->presentation_->animator = animator;

  std::weak_ptr<ViewController> weakHost = hostPtr;
  auto onComplete = [weakHost, serial](bool completed) {
    dispatch::main([weakHost, serial, completed] {
      auto h = weakHost.lock();
      if (h && h->presentation_ && h->presentation_->serial == serial &&
          h->presentation_->phase == Presentation::Phase::Presenting) {
        h->finishPresent(completed);
      }
    });
  };
  const bool custom = vc->modalStyle_ == ModalStyle::Custom;
  auto ctx = std::make_shared<TransitionContext>(container, hostPtr, vc, custom ? nullptr : host->view_, vc->view_,
                                                 animated, true, onComplete);
  TransitionContext::keepUntilComplete(ctx);
  host->presentation_->context = ctx;
  animator->animate(*ctx);
}

void ViewController::finishPresent(bool completed) {
  auto keep = weak_from_this().lock();
  Presentation& p = *presentation_;
  ViewControllerPtr vc = p.presented;
  auto animator = std::move(p.animator);
  if (completed) {
    p.phase = Presentation::Phase::Shown;
    if (vc->appearance_ == Appearance::Appearing) vc->endAppearanceTransition();
    if (p.fullScreen) {
      if (view_ && view_->superview()) {
        View* from = view_->superview();
        const auto& siblings = from->subviews();
        auto it = std::find(siblings.begin(), siblings.end(), view_);
        p.detached = true;
        p.detachedFrom = from->weak_from_this();
        p.detachedIndex = static_cast<size_t>(it - siblings.begin());
        view_->removeFromSuperview();
      }
      if (appearance_ == Appearance::Disappearing) endAppearanceTransition();
    }
    if (animator) animator->animationEnded(true);
    auto done = std::move(p.presentDone);
    const bool queued = p.dismissQueued;
    const bool queuedAnimated = p.queuedAnimated;
    const uint64_t serial = p.serial;
    auto queuedDone = std::move(p.dismissDone);
    p.dismissDone.clear();
    p.dismissQueued = false;
    if (done) done();
    if (queued && presentation_ && presentation_->serial == serial) {
      dismissPresented(queuedAnimated, [queuedDone] {
        for (auto& fn : queuedDone) {
          if (fn) fn();
        }
      });
    }
    return;
  }
  // Cancelled: everything goes back to how it was.
  logInfo("ViewController: the presentation of " + viewControllerDescribe(*vc) + " was cancelled");
  vc->beginAppearanceTransition(false, false);
  vc->endAppearanceTransition();
  if (p.fullScreen) {
    beginAppearanceTransition(true, false);
    endAppearanceTransition();
  }
  if (p.container) p.container->removeFromSuperview();
  auto queuedDone = std::move(p.dismissDone);
  vc->presenting_ = nullptr;
  presentation_.reset();
  if (animator) animator->animationEnded(false);
  for (auto& fn : queuedDone) {
    if (fn) fn();
  }
}

void ViewController::dismiss(bool animated, std::function<void()> done) {
  ViewController* root = presentationRoot();
  ViewController* host = root->presentation_ ? root : root->presenting_;
  if (!host) {
    logDebug("ViewController::dismiss: " + viewControllerDescribe(*this) + " presents nothing and was not presented");
    later(std::move(done));
    return;
  }
  host->dismissPresented(animated, std::move(done));
}

void ViewController::dismissPresented(bool animated, std::function<void()> done) {
  Presentation* p = presentation_.get();
  if (!p) {
    later(std::move(done));
    return;
  }
  if (p->phase == Presentation::Phase::Presenting) {
    p->dismissQueued = true;
    p->queuedAnimated = animated;
    if (done) p->dismissDone.push_back(std::move(done));
    return;
  }
  if (p->phase == Presentation::Phase::Dismissing) {
    if (done) p->dismissDone.push_back(std::move(done));
    return;
  }
  auto hostPtr = weak_from_this().lock();
  if (!hostPtr) {
    logWarning("ViewController::dismiss: refused: the presenting controller is not held by a shared_ptr");
    return;
  }
  p->phase = Presentation::Phase::Dismissing;
  if (done) p->dismissDone.push_back(std::move(done));

  // The chain of presented controllers above this one; only the top one animates away.
  std::vector<ViewController*> chain;
  for (ViewController* c = p->presented.get(); c; c = c->presentation_ ? c->presentation_->presented.get() : nullptr) {
    chain.push_back(c);
  }
  ViewController* top = chain.back();
  ViewController* topPresenter = chain.size() > 1 ? chain[chain.size() - 2] : this;
  ViewPtr topContainer = topPresenter->presentation_->container;
  p->hiddenContainers.clear();
  for (size_t i = 0; i + 1 < chain.size(); ++i) {
    Presentation& inner = *(i == 0 ? p : chain[i - 1]->presentation_.get());
    inner.phase = Presentation::Phase::Dismissing;
    if (inner.container && !inner.container->isHidden()) {
      inner.container->setHidden(true);
      p->hiddenContainers.push_back(inner.container);
    }
  }
  topPresenter->presentation_->phase = Presentation::Phase::Dismissing;

  // The presenter comes back where it was.
  if (p->detached) {
    p->detached = false;
    if (auto from = p->detachedFrom.lock()) {
      from->insertSubview(view_, std::min(p->detachedIndex, from->subviews().size()));
    }
  }
  p->restoreTo.reset();
  if (view_ && view_->superview()) {
    View* sv = view_->superview();
    const auto& siblings = sv->subviews();
    p->restoreTo = sv->weak_from_this();
    p->restoreIndex = static_cast<size_t>(std::find(siblings.begin(), siblings.end(), view_) - siblings.begin());
  }

  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->beginAppearanceTransition(false, animated);
  beginAppearanceTransition(true, animated);
  if (!presentation_ || presentation_.get() != p || p->phase != Presentation::Phase::Dismissing) return;

  std::shared_ptr<AnimatedTransitioning> animator;
  if (top->transitioningDelegate) animator = top->transitioningDelegate->forDismissed(*top);
  if (!animator) animator = builtInTransition(top->transitionStyle_, false);
  p->animator = animator;

  const uint64_t serial = p->serial;
  std::weak_ptr<ViewController> weakHost = hostPtr;
  auto onComplete = [weakHost, serial](bool completed) {
    dispatch::main([weakHost, serial, completed] {
      auto h = weakHost.lock();
      if (h && h->presentation_ && h->presentation_->serial == serial &&
          h->presentation_->phase == Presentation::Phase::Dismissing) {
        h->finishDismiss(completed);
      }
    });
  };
  auto topPtr = top->weak_from_this().lock();
  const bool custom = top->modalStyle_ == ModalStyle::Custom;
  auto ctx = std::make_shared<TransitionContext>(topContainer, topPtr, hostPtr, top->view_, custom ? nullptr : view_,
                                                 animated, false, onComplete);
  TransitionContext::keepUntilComplete(ctx);
  p->context = ctx;
  animator->animate(*ctx);
}

void ViewController::finishDismiss(bool completed) {
  auto keep = weak_from_this().lock();
  Presentation& p = *presentation_;
  auto animator = std::move(p.animator);
  std::vector<ViewControllerPtr> chain;
  for (ViewControllerPtr c = p.presented; c; c = c->presentation_ ? c->presentation_->presented : nullptr) {
    chain.push_back(c);
  }
  if (!completed) {
    logInfo("ViewController: the dismissal of " + viewControllerDescribe(*chain.back()) + " was cancelled");
    for (auto& c : p.hiddenContainers) c->setHidden(false);
    p.hiddenContainers.clear();
    p.phase = Presentation::Phase::Shown;
    for (auto& c : chain) {
      if (c->presentation_) c->presentation_->phase = Presentation::Phase::Shown;
    }
    chain.back()->beginAppearanceTransition(true, false);
    chain.back()->endAppearanceTransition();
    beginAppearanceTransition(false, false);
    endAppearanceTransition();
    if (p.fullScreen && view_ && view_->superview()) {
      View* from = view_->superview();
      const auto& siblings = from->subviews();
      p.detached = true;
      p.detachedFrom = from->weak_from_this();
      p.detachedIndex = static_cast<size_t>(std::find(siblings.begin(), siblings.end(), view_) - siblings.begin());
      view_->removeFromSuperview();
    }
    if (animator) animator->animationEnded(false);
    return;
  }

  // Take the whole chain off screen, deepest first.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    ViewController& c = **it;
    if (c.presentation_) {
      if (c.presentation_->container) c.presentation_->container->removeFromSuperview();
      c.presentation_.reset();
    }
    c.presenting_ = nullptr;
  }
  if (p.container) p.container->removeFromSuperview();
  // An animator may have moved the presenter's view into the container: put it back.
  if (auto to = p.restoreTo.lock(); to && view_ && view_->superview() != to.get()) {
    to->insertSubview(view_, std::min(p.restoreIndex, to->subviews().size()));
  }
  auto done = std::move(p.dismissDone);
  presentation_.reset();

  if (appearance_ == Appearance::Appearing) endAppearanceTransition();
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if ((*it)->appearance_ == Appearance::Disappearing) (*it)->endAppearanceTransition();
  }
  if (animator) animator->animationEnded(true);
  for (auto& fn : done) {
    if (fn) fn();
  }
}

void ViewController::tearDownPresentations() {
  if (!presentation_) return;
  auto keep = weak_from_this().lock();
  std::vector<ViewControllerPtr> chain;
  for (ViewControllerPtr c = presentation_->presented; c;
       c = c->presentation_ ? c->presentation_->presented : nullptr) {
    chain.push_back(c);
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    ViewController& c = **it;
    c.beginAppearanceTransition(false, false);
    c.endAppearanceTransition();
    if (c.presentation_) {
      if (c.presentation_->container) c.presentation_->container->removeFromSuperview();
      c.presentation_.reset();
    }
    c.presenting_ = nullptr;
  }
  if (presentation_->detached) {
    if (auto from = presentation_->detachedFrom.lock()) {
      from->insertSubview(view_, std::min(presentation_->detachedIndex, from->subviews().size()));
    }
  }
  if (presentation_->container) presentation_->container->removeFromSuperview();
  presentation_.reset();
}

// ---- Unwinding registration (the search itself lives with the segues)

bool ViewController::canPerformUnwind(std::string_view action, ViewController&, const std::any&) {
  return unwindActions_.find(action) != unwindActions_.end();
}

void ViewController::onUnwind(std::string action, std::function<void(Segue&)> handler) {
  unwindActions_[std::move(action)] = std::move(handler);
}

}  // namespace plat
