#include "platform/view/NavigationController.h"

#include <algorithm>

#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/view/Screen.h"
#include "platform/view/Transition.h"
#include "platform/view/ViewAnimation.h"

namespace plat {

namespace {
uint64_t nextTransitionSerial = 1;
// How far the screen underneath moves while another slides over it, as a share of the width.
constexpr double kUnderlapShare = 0.3;
}  // namespace

struct NavigationController::Transition {
  ViewControllerPtr from, to;
  uint64_t serial = 0;
  bool appearanceCalls = false;
};

NavigationController::NavigationController(ViewControllerPtr root) {
  if (root) addChild(std::move(root));
}

NavigationController::~NavigationController() = default;

ViewControllerPtr NavigationController::top() const { return children().empty() ? nullptr : children().back(); }

ViewControllerPtr NavigationController::visible() const {
  if (auto p = presented()) return p;
  return top();
}

void NavigationController::loadView() {
  setView(std::make_shared<RootView<View>>(Screen::main().bounds));
  shownTop_ = top();
  if (shownTop_) {
    View& v = shownTop_->view();
    place(v);
    view().addSubview(shownTop_->viewPtr());
  }
}

void NavigationController::place(View& v) const {
  v.setFrame(viewIfLoaded()->bounds());
  v.setAutoresizing(autoresize::FlexibleWidth | autoresize::FlexibleHeight);
}

void NavigationController::push(ViewControllerPtr vc, bool animated) {
  if (!vc || vc.get() == this || vc->parent() || vc->presenting()) {
    logWarning("NavigationController::push: refused: no controller, or one already in a stack, a child or presented");
    return;
  }
  addChild(vc);
  if (vc->parent() != this) return;
  show(animated, true);
}

ViewControllerPtr NavigationController::pop(bool animated) {
  if (children().size() < 2) return nullptr;
  ViewControllerPtr popped = top();
  popped->removeFromParent();
  show(animated, false);
  return popped;
}

std::vector<ViewControllerPtr> NavigationController::popTo(const ViewController& target, bool animated) {
  const auto& stack = children();
  auto it = std::find_if(stack.begin(), stack.end(), [&](const auto& c) { return c.get() == &target; });
  if (it == stack.end()) {
    logWarning("NavigationController::popTo: the controller is not in the stack");
    return {};
  }
  std::vector<ViewControllerPtr> popped(it + 1, stack.end());
  if (popped.empty()) return {};
  for (auto p = popped.rbegin(); p != popped.rend(); ++p) (*p)->removeFromParent();
  show(animated, false);
  return popped;
}

std::vector<ViewControllerPtr> NavigationController::popToRoot(bool animated) {
  if (children().empty()) return {};
  return popTo(*children().front(), animated);
}

void NavigationController::setViewControllers(std::vector<ViewControllerPtr> list, bool animated) {
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& vc = list[i];
    bool duplicate = std::find(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(i), vc) !=
                     list.begin() + static_cast<std::ptrdiff_t>(i);
    if (!vc || vc.get() == this || duplicate || (vc->parent() && vc->parent() != this) || vc->presenting()) {
      logWarning("NavigationController::setViewControllers: refused: an empty, repeated, foreign or presented entry");
      return;
    }
  }
  ViewControllerPtr oldTop = top();
  const bool forward = !list.empty() && list.back() != oldTop &&
                       std::find(children().begin(), children().end(), list.back()) == children().end();
  auto current = children();
  for (auto& c : current) {
    if (std::find(list.begin(), list.end(), c) == list.end()) c->removeFromParent();
  }
  for (auto& c : list) {
    if (c->parent() != this) addChild(c);
  }
  // The stack takes the order of the list.
  auto& kids = children_;
  std::vector<ViewControllerPtr> ordered;
  for (auto& c : list) {
    if (std::find(kids.begin(), kids.end(), c) != kids.end()) ordered.push_back(c);
  }
  kids = std::move(ordered);
  show(animated, forward);
}

void NavigationController::show(bool animated, bool forward) {
  if (transition_) finishTransition();
  ViewControllerPtr from = shownTop_;
  ViewControllerPtr to = top();
  if (to == from) return;
  shownTop_ = to;
  if (!isViewLoaded()) return;  // loadView places the top

  auto t = std::make_unique<Transition>();
  t->from = from;
  t->to = to;
  t->serial = nextTransitionSerial++;
  t->appearanceCalls = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
  const uint64_t serial = t->serial;
  View& container = view();
  const Rect bounds = container.bounds();
  View* fromView =
      from && from->isViewLoaded() && from->viewIfLoaded()->superview() == &container ? from->viewIfLoaded() : nullptr;
  if (to) {
    View& tv = to->view();  // loads it first: viewDidLoad comes before the appearance calls
    anim::withoutAnimation([&] {
      place(tv);
      if (fromView && !forward) {
        container.insertSubviewBelow(to->viewPtr(), *fromView);
      } else {
        container.addSubview(to->viewPtr());
      }
    });
  }
  if (t->appearanceCalls) {
    if (from) from->beginAppearanceTransition(false, animated);
    if (to) to->beginAppearanceTransition(true, animated);
  }
  transition_ = std::move(t);

  std::weak_ptr<ViewController> weak = weak_from_this();
  auto finish = [weak, serial](bool) {
    auto self = std::static_pointer_cast<NavigationController>(weak.lock());
    if (self && self->transition_ && self->transition_->serial == serial) self->finishTransition();
  };
  if (animated && to && fromView) {
    const double w = bounds.width();
    anim::withoutAnimation([&] { to->view().setFrame(bounds.offsetBy(forward ? w : -w * kUnderlapShare, 0)); });
    AnimOptions options;
    options.duration = transition::kPushDuration;
    options.curve = Curve::EaseInOut;
    ViewPtr tv = to->viewPtr();
    anim::animate(
        options,
        [&] {
          tv->setFrame(bounds);
          fromView->setFrame(bounds.offsetBy(forward ? -w * kUnderlapShare : w, 0));
        },
        finish);
  } else {
    dispatch::main([finish] { finish(true); });
  }
}

void NavigationController::finishTransition() {
  auto t = std::move(transition_);
  transition_.reset();
  if (!t) return;
  auto keep = weak_from_this().lock();
  if (t->from && t->from != shownTop_ && t->from->isViewLoaded()) {
    View* fv = t->from->viewIfLoaded();
    if (isViewLoaded() && fv->superview() == viewIfLoaded()) fv->removeFromSuperview();
    anim::withoutAnimation([&] { fv->setFrame(viewIfLoaded() ? viewIfLoaded()->bounds() : fv->frame()); });
  }
  if (t->appearanceCalls) {
    if (t->from && t->from->appearance() == Appearance::Disappearing) t->from->endAppearanceTransition();
    if (t->to && t->to->appearance() == Appearance::Appearing) t->to->endAppearanceTransition();
  }
}

}  // namespace plat
