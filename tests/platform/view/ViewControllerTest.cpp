#include <gtest/gtest.h>

#include <memory>

#include "ControllerProbe.h"
#include "platform/view/NavigationController.h"
#include "platform/view/Transition.h"

namespace {

using plat::ModalStyle;
using plat::ViewController;
using view_testing::Calls;

class ViewControllerTest : public view_testing::ControllerFixture {};

TEST_F(ViewControllerTest, LoadsItsViewOnceAndReportsLayoutPasses) {
  auto a = probe("A");
  EXPECT_FALSE(a->isViewLoaded());
  plat::View& v1 = a->view();
  plat::View& v2 = a->view();
  EXPECT_EQ(&v1, &v2);
  v1.setNeedsLayout();
  v1.layoutIfNeeded();
  EXPECT_EQ(*calls, (Calls{"A.viewDidLoad", "A.willLayout", "A.didLayout"}));
}

TEST_F(ViewControllerTest, TheWindowRootAppearsAndDidAppearComesOnALaterTurn) {
  auto a = probe("A");
  window->setRootViewController(a);
  EXPECT_TRUE(inWindow(*a));
  EXPECT_EQ(a->view().frame(), window->bounds());
  EXPECT_EQ(take(), (Calls{"A.viewDidLoad", "A.willAppear"}));
  drain();
  EXPECT_EQ(take(), (Calls{"A.didAppear"}));

  auto b = probe("B");
  window->setRootViewController(b);
  drain();
  EXPECT_FALSE(inWindow(*a));
  EXPECT_EQ(take(), (Calls{"A.willDisappear", "A.didDisappear", "B.viewDidLoad", "B.willAppear", "B.didAppear"}));
}

TEST_F(ViewControllerTest, FullScreenTakesThePresenterOffScreenAndBringsItBack) {
  for (bool animated : {false, true}) {
    SCOPED_TRACE(animated ? "animated" : "not animated");
    auto a = shownRoot();
    auto b = probe("B");
    bool presentedDone = false, dismissedDone = false;
    a->present(b, animated, [&] { presentedDone = true; });
    EXPECT_EQ(a->presented(), b);
    EXPECT_EQ(b->presenting(), a.get());
    EXPECT_EQ(take(), (Calls{"B.viewDidLoad", "A.willDisappear", "B.willAppear"}));
    EXPECT_FALSE(presentedDone) << "completion runs on a later turn";
    advance(1);
    EXPECT_TRUE(presentedDone);
    EXPECT_EQ(take(), (Calls{"B.didAppear", "A.didDisappear"}));
    EXPECT_FALSE(inWindow(*a));
    EXPECT_TRUE(inWindow(*b));

    b->dismiss(animated, [&] { dismissedDone = true; });
    EXPECT_TRUE(inWindow(*a));
    EXPECT_EQ(take(), (Calls{"B.willDisappear", "A.willAppear"}));
    EXPECT_FALSE(dismissedDone);
    advance(1);
    EXPECT_TRUE(dismissedDone);
    EXPECT_EQ(take(), (Calls{"A.didAppear", "B.didDisappear"}));
    EXPECT_EQ(a->presented(), nullptr);
    EXPECT_EQ(b->presenting(), nullptr);
    EXPECT_FALSE(inWindow(*b));
    EXPECT_EQ(window->subviews().size(), 1u) << "the presentation's container is gone";
  }
}

TEST_F(ViewControllerTest, OverFullScreenAndCustomKeepThePresenterAsItIs) {
  for (ModalStyle style : {ModalStyle::OverFullScreen, ModalStyle::Custom}) {
    auto a = shownRoot();
    auto b = probe("B");
    b->setModalStyle(style);
    a->present(b, true);
    advance(1);
    EXPECT_EQ(take(), (Calls{"B.viewDidLoad", "B.willAppear", "B.didAppear"}));
    EXPECT_TRUE(inWindow(*a));
    a->dismiss(true);
    advance(1);
    EXPECT_EQ(take(), (Calls{"B.willDisappear", "B.didDisappear"}));
  }
}

TEST_F(ViewControllerTest, PresentingIsRefusedWhileSomethingIsPresentedOrOffScreen) {
  plat::LogCapture log;
  auto a = shownRoot();
  auto b = probe("B");
  a->present(b, false);
  auto c = probe("C");
  bool done = false;
  a->present(c, false, [&] { done = true; });
  EXPECT_EQ(a->presented(), b) << "refused even before the first presentation finished";
  EXPECT_TRUE(log.contains("already presents"));

  auto loose = probe("Loose");
  loose->present(probe("D"), false);
  EXPECT_TRUE(log.contains("not in a window"));
  advance(1);
  EXPECT_FALSE(done);
  EXPECT_FALSE(c->isViewLoaded());

  // The presented screen may present in turn: the chain grows.
  b->present(c, false);
  advance(1);
  EXPECT_EQ(b->presented(), c);
  // Dismissing from the bottom takes the whole chain away.
  a->dismiss(false);
  advance(1);
  EXPECT_EQ(a->presented(), nullptr);
  EXPECT_EQ(b->presented(), nullptr);
  EXPECT_TRUE(inWindow(*a));
  EXPECT_FALSE(inWindow(*b) || inWindow(*c));
}

TEST_F(ViewControllerTest, ADismissalAskedForDuringThePresentationRunsAfterIt) {
  auto a = shownRoot();
  auto b = probe("B");
  std::vector<std::string> order;
  a->present(b, true, [&] { order.push_back("presented"); });
  b->dismiss(true, [&] { order.push_back("dismissed"); });
  EXPECT_TRUE(b->isBeingPresented());
  advance(2);
  EXPECT_EQ(order, (std::vector<std::string>{"presented", "dismissed"}));
  EXPECT_EQ(a->presented(), nullptr);

  bool nothing = false;
  a->dismiss(true, [&] { nothing = true; });
  EXPECT_FALSE(nothing);
  drain();
  EXPECT_TRUE(nothing) << "with nothing to dismiss the completion still comes, on a later turn";
}

// An animator that finishes only when the test says so.
struct ManualAnimator : plat::AnimatedTransitioning {
  plat::TransitionContext* ctx = nullptr;
  bool hadFromView = false, ended = false;
  double duration(plat::TransitionContext&) override { return 0.5; }
  void animate(plat::TransitionContext& c) override {
    ctx = &c;
    hadFromView = c.fromView() != nullptr;
    if (c.isPresenting()) c.container().addSubview(c.toView());
  }
  void animationEnded(bool) override { ended = true; }
};

struct ManualDelegate : plat::TransitioningDelegate {
  std::shared_ptr<ManualAnimator> in = std::make_shared<ManualAnimator>();
  std::shared_ptr<ManualAnimator> out = std::make_shared<ManualAnimator>();
  std::shared_ptr<plat::AnimatedTransitioning> forPresented(ViewController&, ViewController&) override { return in; }
  std::shared_ptr<plat::AnimatedTransitioning> forDismissed(ViewController&) override { return out; }
};

TEST_F(ViewControllerTest, ACustomTransitionLastsUntilItsAnimatorCompletes) {
  auto a = shownRoot();
  auto b = probe("B");
  auto delegate = std::make_shared<ManualDelegate>();
  b->transitioningDelegate = delegate;
  b->setModalStyle(ModalStyle::Custom);
  bool done = false;
  a->present(b, true, [&] { done = true; });
  ASSERT_NE(delegate->in->ctx, nullptr);
  EXPECT_FALSE(delegate->in->hadFromView) << "the presenter's view is not the animator's under the custom style";
  EXPECT_EQ(delegate->in->ctx->toController(), b);
  advance(5);
  EXPECT_FALSE(done);
  EXPECT_EQ(take(), (Calls{"B.viewDidLoad", "B.willAppear"}));
  delegate->in->ctx->completeTransition(true);
  EXPECT_FALSE(done);
  drain();
  EXPECT_TRUE(done);
  EXPECT_TRUE(delegate->in->ended);
  EXPECT_EQ(take(), (Calls{"B.didAppear"}));

  b->dismiss(true);
  ASSERT_NE(delegate->out->ctx, nullptr);
  EXPECT_EQ(delegate->out->ctx->fromController(), b);
  delegate->out->ctx->completeTransition(true);
  drain();
  EXPECT_EQ(a->presented(), nullptr);
  EXPECT_EQ(take(), (Calls{"B.willDisappear", "B.didDisappear"}));
}

TEST_F(ViewControllerTest, ACancelledPresentationIsUndone) {
  auto a = shownRoot();
  auto b = probe("B");
  auto delegate = std::make_shared<ManualDelegate>();
  b->transitioningDelegate = delegate;
  bool done = false;
  a->present(b, true, [&] { done = true; });
  delegate->in->ctx->completeTransition(false);
  delegate->in->ctx->completeTransition(true);  // a second report is ignored
  drain();
  EXPECT_FALSE(done);
  EXPECT_EQ(a->presented(), nullptr);
  EXPECT_TRUE(inWindow(*a));
  EXPECT_FALSE(inWindow(*b));
  EXPECT_EQ(take(), (Calls{"B.viewDidLoad", "A.willDisappear", "B.willAppear", "B.willDisappear", "B.didDisappear",
                           "A.willAppear", "A.didAppear"}));
}

TEST_F(ViewControllerTest, ChildrenInTheParentsTreeFollowItsAppearance) {
  auto parent = probe("P");
  auto shown = probe("S");
  auto offTree = probe("O");
  parent->addChild(shown);
  parent->addChild(offTree);
  EXPECT_EQ(shown->parent(), parent.get());
  parent->view().addSubview(shown->viewPtr());
  window->setRootViewController(parent);
  drain();
  EXPECT_EQ(take(),
            (Calls{"P.viewDidLoad", "S.viewDidLoad", "P.willAppear", "S.willAppear", "P.didAppear", "S.didAppear"}));

  // A child presents through the controller holding it.
  auto modal = probe("M");
  shown->present(modal, false);
  EXPECT_EQ(parent->presented(), modal);
  EXPECT_EQ(modal->presenting(), parent.get());
  drain();
  EXPECT_EQ(take(), (Calls{"M.viewDidLoad", "P.willDisappear", "S.willDisappear", "M.willAppear", "M.didAppear",
                           "P.didDisappear", "S.didDisappear"}));

  shown->removeFromParent();
  EXPECT_EQ(shown->parent(), nullptr);
  EXPECT_EQ(parent->children().size(), 1u);
  parent->addChild(parent);  // refused
  EXPECT_EQ(parent->children().size(), 1u);
}

TEST_F(ViewControllerTest, NavigationPushesAndPopsWithAppearanceCalls) {
  for (bool animated : {false, true}) {
    SCOPED_TRACE(animated ? "animated" : "not animated");
    auto a = probe("A");
    auto nav = std::make_shared<plat::NavigationController>(a);
    window->setRootViewController(nav);
    drain();
    take();
    EXPECT_EQ(a->navigationController(), nav.get());

    auto b = probe("B");
    nav->push(b, animated);
    EXPECT_EQ(nav->top(), b);
    EXPECT_EQ(take(), (Calls{"B.viewDidLoad", "A.willDisappear", "B.willAppear"}));
    advance(1);
    EXPECT_EQ(take(), (Calls{"A.didDisappear", "B.didAppear"}));
    EXPECT_FALSE(inWindow(*a));
    EXPECT_TRUE(inWindow(*b));

    auto c = probe("C");
    nav->present(c, false);
    EXPECT_EQ(nav->visible(), c);
    nav->dismiss(false);
    advance(1);
    take();

    EXPECT_EQ(nav->pop(animated), b);
    EXPECT_EQ(take(), (Calls{"B.willDisappear", "A.willAppear"}));
    advance(1);
    EXPECT_EQ(take(), (Calls{"B.didDisappear", "A.didAppear"}));
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(nav->pop(animated), nullptr) << "the root stays";

    nav->setViewControllers({a, b, c}, false);
    drain();
    EXPECT_EQ(nav->viewControllers(), (std::vector<plat::ViewControllerPtr>{a, b, c}));
    EXPECT_EQ(nav->popToRoot(false).size(), 2u);
    drain();
    take();
    window->setRootViewController(nullptr);
    take();
  }
}

}  // namespace
