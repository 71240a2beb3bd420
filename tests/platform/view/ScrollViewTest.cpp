#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ViewFixture.h"
#include "platform/core/RunLoop.h"
#include "platform/view/Controls.h"
#include "platform/view/DragHandover.h"
#include "platform/view/ScrollView.h"
#include "platform/view/Tuning.h"
#include "platform/view/Window.h"

namespace {

using plat::Point;
using plat::Rect;
using plat::RunLoop;
using plat::ScrollView;
using plat::TouchPhase;
using view_testing::drag;
using view_testing::tap;
using view_testing::touch;

class Events : public plat::ScrollViewDelegate {
 public:
  std::vector<std::string> log;
  int scrolls = 0;
  void didScroll(ScrollView&) override { ++scrolls; }
  void willBeginDragging(ScrollView&) override { log.push_back("begin"); }
  void didEndDragging(ScrollView&, bool decelerate) override { log.push_back(decelerate ? "end+" : "end"); }
  void didEndDecelerating(ScrollView&) override { log.push_back("stopped"); }
  void didEndScrollingAnimation(ScrollView&) override { log.push_back("animated"); }
};

class ScrollViewTest : public view_testing::ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    window = std::make_shared<plat::Window>(Rect(0, 0, 375, 667));
    scroll = std::make_shared<ScrollView>(Rect(0, 0, 375, 667));
    scroll->setContentSize({375, 5000});
    window->addSubview(scroll);
    events = std::make_shared<Events>();
    scroll->delegate = events;
  }
  bool tracking() const { return RunLoop::main().currentMode() == plat::Mode::Tracking; }
  std::shared_ptr<plat::Window> window;
  std::shared_ptr<ScrollView> scroll;
  std::shared_ptr<Events> events;
};

TEST_F(ScrollViewTest, AFlingDeceleratesInTrackingModeAndADefaultTimerWaits) {
  bool fired = false;
  drag(*window, {100, 500}, {100, 400}, 0.1, 5, false);  // 1000 points a second upwards
  EXPECT_TRUE(scroll->isDragging());
  EXPECT_TRUE(tracking());
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 90);  // the first 10 points only start the pan
  plat::Timer::schedule(0.05, false, [&](plat::Timer&) { fired = true; });
  touch(*window, TouchPhase::Ended, {100, 400});
  EXPECT_TRUE(scroll->isDecelerating());
  advance(1);
  EXPECT_FALSE(fired);
  EXPECT_TRUE(tracking());
  // v0 / λ for λ = −1000 ln 0.998, stopping at kDecelerationStopSpeed.
  const double lambda = -1000 * std::log(plat::tuning::kDecelerationRate);
  const double expected = 90 + (1000 - plat::tuning::kDecelerationStopSpeed) / lambda;
  advance(3);
  EXPECT_FALSE(scroll->isDecelerating());
  EXPECT_FALSE(tracking());
  EXPECT_NEAR(scroll->contentOffset().y, expected, 0.5);
  EXPECT_EQ(events->log, (std::vector<std::string>{"begin", "end+", "stopped"}));
  advance(0.01);
  EXPECT_TRUE(fired);
}

TEST_F(ScrollViewTest, SlowReleasesStopAtOnceAndEdgesBounceBack) {
  drag(*window, {100, 500}, {100, 400}, 1, 10, false);
  advance(0.3);  // the finger rests
  touch(*window, TouchPhase::Ended, {100, 400});
  EXPECT_EQ(events->log, (std::vector<std::string>{"begin", "end"}));
  EXPECT_FALSE(tracking());

  // Past the top the content follows the finger less and less, then returns in kBounceDuration.
  scroll->setContentOffset({0, 0});
  events->log.clear();
  drag(*window, {100, 100}, {100, 400}, 0.5, 10, false);
  const double shown = -scroll->contentOffset().y;
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, 290);
  advance(0.3);
  touch(*window, TouchPhase::Ended, {100, 400});
  advance(plat::tuning::kBounceDuration / 2);
  EXPECT_LT(-scroll->contentOffset().y, shown);
  EXPECT_GT(-scroll->contentOffset().y, 0);
  advance(plat::tuning::kBounceDuration / 2 + 0.02);
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
  EXPECT_EQ(events->log, (std::vector<std::string>{"begin", "end+", "stopped"}));

  // Without bouncing the content stops at the edge.
  scroll->setBounces(false);
  drag(*window, {100, 100}, {100, 400}, 0.3, 10);
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
}

TEST_F(ScrollViewTest, PagingSnapsToTheNearestPageInTheFlicksDirection) {
  scroll->setFrame(Rect(0, 0, 300, 200));
  scroll->setContentSize({1500, 200});
  scroll->setPagingEnabled(true);
  struct Case {
    const char* name;
    double distance;  // finger movement to the left
    double seconds;
    double rest;  // before lifting
    double page;
  };
  const Case cases[] = {
      {"short flick moves on", 60, 0.1, 0, 1},
      {"short slow drag falls back", 140, 0.7, 0.2, 0},
      {"past half a page stays there", 170, 0.85, 0.2, 1},
      {"flick back from the middle of a page", -60, 0.1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scroll->setContentOffset({c.distance > 0 ? 0.0 : 150.0, 0});
    events->log.clear();
    drag(*window, {200, 100}, {200 - c.distance, 100}, c.seconds, 7, false);
    advance(c.rest);
    touch(*window, TouchPhase::Ended, {200 - c.distance, 100});
    advance(plat::tuning::kPagingSnapDuration - 0.02);
    EXPECT_TRUE(scroll->isDecelerating());
    advance(0.04);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().x, c.page * 300);
    EXPECT_EQ(events->log, (std::vector<std::string>{"begin", "end+", "stopped"}));
  }
}

TEST_F(ScrollViewTest, AHorizontalStripPassesVerticalDragsToTheOuterScroller) {
  auto strip = std::make_shared<ScrollView>(Rect(0, 100, 375, 120));
  strip->setContentSize({2000, 120});
  scroll->addSubview(strip);
  auto tile = std::make_shared<plat::View>(Rect(0, 0, 2000, 120));
  strip->addSubview(tile);

  drag(*window, {200, 160}, {200, 60});
  EXPECT_GT(scroll->contentOffset().y, 0);
  EXPECT_DOUBLE_EQ(strip->contentOffset().x, 0);
  advance(5);

  scroll->setContentOffset({0, 0});
  drag(*window, {300, 160}, {100, 160});
  EXPECT_GT(strip->contentOffset().x, 0);
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
}

TEST_F(ScrollViewTest, ContentTouchesWaitForThePanAndControlsAreNotCancelledByDefault) {
  auto button = std::make_shared<plat::Button>(Rect(50, 50, 100, 50));
  scroll->addSubview(button);
  int presses = 0, cancels = 0;
  button->addAction(this, "tap", plat::ControlEvent::TouchUpInside, [&](plat::Control&) { ++presses; });
  button->addAction(this, "cancel", plat::ControlEvent::TouchCancel, [&](plat::Control&) { ++cancels; });

  tap(*window, {100, 75});  // released before the delay: delivered whole at the end
  EXPECT_EQ(presses, 1);

  touch(*window, TouchPhase::Began, {100, 75});
  EXPECT_FALSE(button->isHighlighted());
  advance(plat::tuning::kContentTouchDelay + 0.01);
  EXPECT_TRUE(button->isHighlighted());
  // Dragging from a control the content already has does not scroll.
  for (int i = 1; i <= 5; ++i) touch(*window, TouchPhase::Moved, {100, 75.0 - 10 * i});
  touch(*window, TouchPhase::Ended, {100, 25});
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
  EXPECT_EQ(presses, 2);

  // A fast drag starts scrolling before the button ever hears of the touch.
  drag(*window, {100, 75}, {100, 20}, 0.1, 5);
  EXPECT_GT(scroll->contentOffset().y, 0);
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(cancels, 0);
  advance(5);
}

class ButtonsScroll : public ScrollView {
 public:
  using ScrollView::ScrollView;
  bool touchesShouldCancel(plat::View*) override { return true; }
};

TEST_F(ScrollViewTest, AScrollViewThatCancelsButtonsScrollsFromThem) {
  auto scroller = std::make_shared<ButtonsScroll>(Rect(0, 0, 375, 667));
  scroller->setContentSize({375, 2000});
  window->addSubview(scroller);
  auto button = std::make_shared<plat::Button>(Rect(50, 50, 100, 50));
  scroller->addSubview(button);
  int cancels = 0, presses = 0;
  button->addAction(this, "cancel", plat::ControlEvent::TouchCancel, [&](plat::Control&) { ++cancels; });
  button->addAction(this, "tap", plat::ControlEvent::TouchUpInside, [&](plat::Control&) { ++presses; });
  touch(*window, TouchPhase::Began, {100, 75});
  advance(0.2);
  for (int i = 1; i <= 5; ++i) touch(*window, TouchPhase::Moved, {100, 75.0 - 10 * i});
  touch(*window, TouchPhase::Ended, {100, 25});
  EXPECT_GT(scroller->contentOffset().y, 0);
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(presses, 0);
}

TEST_F(ScrollViewTest, AButtonStandingOverTheScrollViewHandsItsDragsToItAndKeepsItsTaps) {
  // Beside the scroll view in the window, over its content: the button's touches never pass through the scroll view.
  auto button = std::make_shared<plat::Button>(Rect(50, 50, 100, 50));
  window->addSubview(button);
  plat::handDragsTo(*button, scroll);
  int presses = 0, cancels = 0;
  button->addAction(this, "tap", plat::ControlEvent::TouchUpInside, [&](plat::Control&) { ++presses; });
  button->addAction(this, "cancel", plat::ControlEvent::TouchCancel, [&](plat::Control&) { ++cancels; });

  tap(*window, {100, 75});
  EXPECT_EQ(presses, 1);
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);

  // A flick from the button scrolls, and the content glides on after the finger lifted.
  drag(*window, {100, 75}, {100, 20}, 0.1, 5);
  const double released = scroll->contentOffset().y;
  EXPECT_GT(released, 0);
  EXPECT_TRUE(scroll->isDecelerating());
  advance(5);
  EXPECT_GT(scroll->contentOffset().y, released);
  EXPECT_EQ(events->log, (std::vector<std::string>{"begin", "end+", "stopped"}));

  // The finger rests until the button lights, then drags: the button gives the touch up to the scroll view.
  const double rested = scroll->contentOffset().y;
  touch(*window, TouchPhase::Began, {100, 75});
  advance(plat::tuning::kContentTouchDelay + 0.01);
  EXPECT_TRUE(button->isHighlighted());
  for (int i = 1; i <= 5; ++i) touch(*window, TouchPhase::Moved, {100, 75.0 - 10 * i});
  touch(*window, TouchPhase::Ended, {100, 25});
  EXPECT_GT(scroll->contentOffset().y, rested);
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(presses, 1);
  advance(5);
}

TEST_F(ScrollViewTest, CatchingMovingContentStopsItAndTheTouchDoesNotReachTheContent) {
  struct Target : plat::View {
    int touches = 0;
    void touchesEnded(const plat::TouchSet&, const plat::TouchEvent&) override { ++touches; }
  };
  auto target = std::make_shared<Target>();
  target->setFrame(Rect(0, 0, 375, 5000));
  scroll->addSubview(target);
  drag(*window, {100, 600}, {100, 300}, 0.1, 5);
  advance(0.2);
  ASSERT_TRUE(scroll->isDecelerating());
  const double y = scroll->contentOffset().y;
  tap(*window, {100, 300});
  EXPECT_FALSE(scroll->isDecelerating());
  EXPECT_FALSE(tracking());
  advance(1);
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, y);
  EXPECT_EQ(target->touches, 0);
  tap(*window, {100, 300});  // a tap on resting content reaches it
  EXPECT_EQ(target->touches, 1);
}

TEST_F(ScrollViewTest, WheelScrollsClampedAndEndsAfterTheLastNotch) {
  EXPECT_FALSE(scroll->scrollWheel({0, -40}));  // already at the top
  EXPECT_FALSE(scroll->scrollWheel({40, 0}));   // nothing to scroll sideways
  EXPECT_TRUE(scroll->scrollWheel({0, 40}));
  EXPECT_TRUE(tracking());
  advance(0.1);
  EXPECT_TRUE(scroll->scrollWheel({0, 40}));
  advance(0.14);
  EXPECT_EQ(events->log, (std::vector<std::string>{"begin"}));
  advance(0.02);
  EXPECT_EQ(events->log, (std::vector<std::string>{"begin", "end+", "stopped"}));
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 80);
  EXPECT_FALSE(tracking());
  scroll->scrollWheel({0, 1e6});
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 5000 - 667);
  advance(1);

  // A paged view snaps after the wheel stops.
  scroll->setPagingEnabled(true);
  events->log.clear();
  scroll->setContentOffset({0, 667 * 2});
  scroll->scrollWheel({0, 400});
  advance(plat::tuning::kWheelEndDelay + plat::tuning::kPagingSnapDuration + 0.05);
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 667 * 3);
  EXPECT_EQ(events->log, (std::vector<std::string>{"begin", "end+", "stopped"}));
}

TEST_F(ScrollViewTest, AnimatedOffsetArrivesAfterItsDuration) {
  scroll->setContentOffset({0, 300}, true);
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
  advance(plat::tuning::kScrollAnimationDuration / 2);
  EXPECT_GT(scroll->contentOffset().y, 100);
  EXPECT_LT(scroll->contentOffset().y, 200);
  EXPECT_FALSE(tracking());
  advance(plat::tuning::kScrollAnimationDuration / 2 + 0.02);
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 300);
  EXPECT_EQ(events->log, (std::vector<std::string>{"animated"}));
  EXPECT_GT(events->scrolls, 5);

  // Setting an offset directly stops the animation and does not call it finished.
  scroll->setContentOffset({0, 0}, true);
  advance(0.05);
  scroll->setContentOffset({0, 50});
  advance(1);
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 50);
  EXPECT_EQ(events->log.size(), 1u);
}

TEST_F(ScrollViewTest, PullingPastTheTopRefreshesUntilToldToEnd) {
  auto refresh = std::make_shared<plat::RefreshControl>();
  int refreshes = 0;
  refresh->addAction(this, "refresh", plat::ControlEvent::ValueChanged, [&](plat::Control&) { ++refreshes; });
  scroll->setRefreshControl(refresh);
  drag(*window, {100, 100}, {100, 200}, 0.5, 10);  // not far enough past the top
  advance(1);
  EXPECT_EQ(refreshes, 0);
  drag(*window, {100, 100}, {100, 500}, 0.5, 10, false);
  EXPECT_EQ(refreshes, 1);
  EXPECT_TRUE(refresh->isRefreshing());
  touch(*window, TouchPhase::Ended, {100, 500});
  advance(1);
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, -plat::tuning::kRefreshHeight);  // the spinner stays in view
  refresh->endRefreshing();
  advance(1);
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
  EXPECT_DOUBLE_EQ(scroll->contentInset().top, 0);
}

}  // namespace
