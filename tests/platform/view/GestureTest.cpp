#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ViewFixture.h"
#include "platform/view/Controls.h"
#include "platform/view/Gestures.h"
#include "platform/view/Window.h"

namespace {

using plat::GestureRecognizer;
using plat::GestureState;
using plat::Point;
using plat::Rect;
using plat::TouchPhase;
using plat::View;
using view_testing::drag;
using view_testing::tap;
using view_testing::touch;

// A view that writes down the touch calls it gets.
class GestureRecorder : public View {
 public:
  using View::View;
  std::vector<std::string> calls;
  void touchesBegan(const plat::TouchSet&, const plat::TouchEvent&) override { calls.push_back("began"); }
  void touchesMoved(const plat::TouchSet&, const plat::TouchEvent&) override { calls.push_back("moved"); }
  void touchesEnded(const plat::TouchSet&, const plat::TouchEvent&) override { calls.push_back("ended"); }
  void touchesCancelled(const plat::TouchSet&, const plat::TouchEvent&) override { calls.push_back("cancelled"); }
};

class AllowBoth : public plat::GestureDelegate {
 public:
  bool simultaneously(GestureRecognizer&, GestureRecognizer&) override { return true; }
};

template <class G>
std::shared_ptr<G> attach(View& v, int* fired) {
  // Counts gestures: a continuous one when it begins, a discrete one when it is recognised.
  auto g = std::make_shared<G>();
  auto began = std::make_shared<bool>(false);
  g->addAction([fired, began](GestureRecognizer& r) {
    if (r.state() == GestureState::Began) {
      *began = true;
      ++*fired;
    } else if (r.state() == GestureState::Ended || r.state() == GestureState::Cancelled) {
      if (!*began && r.state() == GestureState::Ended) ++*fired;
      *began = false;
    }
  });
  v.addGestureRecognizer(g);
  return g;
}

class GestureTest : public view_testing::ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    window = std::make_shared<plat::Window>(Rect(0, 0, 400, 400));
    parent = std::make_shared<GestureRecorder>(Rect(0, 0, 400, 400));
    child = std::make_shared<GestureRecorder>(Rect(100, 100, 100, 100));
    window->addSubview(parent);
    parent->addSubview(child);
  }
  std::shared_ptr<plat::Window> window;
  std::shared_ptr<GestureRecorder> parent, child;
};

TEST_F(GestureTest, EachTouchIsHitTestedWhenItBeginsAndKeepsItsView) {
  touch(*window, TouchPhase::Began, {150, 150});
  touch(*window, TouchPhase::Moved, {350, 350});  // far outside the child
  touch(*window, TouchPhase::Ended, {350, 350});
  EXPECT_EQ(child->calls, (std::vector<std::string>{"began", "moved", "ended"}));
  EXPECT_TRUE(parent->calls.empty());

  tap(*window, {20, 20});
  EXPECT_EQ(parent->calls, (std::vector<std::string>{"began", "ended"}));

  // Moves of a touch that never began, and touches outside every view, go nowhere.
  touch(*window, TouchPhase::Moved, {150, 150}, 7);
  tap(*window, {500, 500});
  EXPECT_EQ(child->calls.size(), 3u);
}

TEST_F(GestureTest, QuickTapsAtOnePlaceCountUp) {
  std::vector<int> counts;
  struct Counter : View {
    std::vector<int>* out;
    void touchesBegan(const plat::TouchSet& t, const plat::TouchEvent&) override {
      out->push_back(t.front()->tapCount);
    }
  };
  auto v = std::make_shared<Counter>();
  v->out = &counts;
  v->setFrame(Rect(0, 0, 50, 50));
  window->addSubview(v);
  tap(*window, {10, 10});
  advance(0.2);
  tap(*window, {14, 12});
  advance(1);
  tap(*window, {14, 12});
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 1}));
}

TEST_F(GestureTest, ATapCancelsTheViewsTouchesUnlessToldNot) {
  int fired = 0;
  auto t = attach<plat::TapGesture>(*parent, &fired);
  tap(*window, {150, 150});
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(child->calls, (std::vector<std::string>{"began", "cancelled"}));
  EXPECT_EQ(t->view(), parent.get());

  child->calls.clear();
  t->setCancelsTouchesInView(false);
  tap(*window, {150, 150});
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(child->calls, (std::vector<std::string>{"began", "ended"}));

  // Moving past the slop is no tap.
  drag(*window, {150, 150}, {150, 165}, 0.1, 3);
  EXPECT_EQ(fired, 2);
}

TEST_F(GestureTest, AControlWinsTheTapOverAnAncestorsRecogniser) {
  int fired = 0;
  attach<plat::TapGesture>(*parent, &fired);
  auto button = std::make_shared<plat::Button>(Rect(10, 10, 80, 40));
  parent->addSubview(button);
  int pressed = 0;
  button->addAction(this, "press", plat::ControlEvent::TouchUpInside, [&](plat::Control&) { ++pressed; });

  tap(*window, {30, 30});
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(fired, 0);

  // A disabled control takes no tap of its own, so the ancestor's recogniser gets it.
  button->setEnabled(false);
  tap(*window, {30, 30});
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(fired, 1);
}

TEST_F(GestureTest, RequireToFailHoldsTheSingleTapUntilTheDoubleTapGivesUp) {
  int singles = 0, doubles = 0;
  auto single = attach<plat::TapGesture>(*child, &singles);
  auto twice = attach<plat::TapGesture>(*child, &doubles);
  twice->setTapsRequired(2);
  single->requireToFail(twice);

  tap(*window, {150, 150});
  EXPECT_EQ(singles, 0);  // the double tap may still come
  advance(0.36);
  EXPECT_EQ(singles, 1);

  tap(*window, {150, 150});
  advance(0.1);
  tap(*window, {152, 151});
  advance(1);
  EXPECT_EQ(doubles, 1);
  EXPECT_EQ(singles, 1);
}

TEST_F(GestureTest, WithoutRequireToFailSingleAndDoubleTapsBothFire) {
  int singles = 0, doubles = 0;
  attach<plat::TapGesture>(*child, &singles);
  attach<plat::TapGesture>(*child, &doubles)->setTapsRequired(2);
  tap(*window, {150, 150});
  advance(0.1);
  tap(*window, {150, 150});
  EXPECT_EQ(singles, 2);
  EXPECT_EQ(doubles, 1);
}

TEST_F(GestureTest, TheInnermostRecogniserWinsUnlessADelegateAllowsBoth) {
  int inner = 0, outer = 0;
  auto innerPan = attach<plat::PanGesture>(*child, &inner);
  auto outerPan = attach<plat::PanGesture>(*parent, &outer);
  drag(*window, {150, 150}, {150, 190});
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(outer, 0);

  auto both = std::make_shared<AllowBoth>();
  outerPan->delegate = both;
  drag(*window, {150, 150}, {150, 190});
  EXPECT_EQ(inner, 2);
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(innerPan->state(), GestureState::Possible);  // back to rest once the touches are gone
}

TEST_F(GestureTest, ADelegateCanKeepTouchesFromARecogniserOrStopItBeginning) {
  struct Gate : plat::GestureDelegate {
    bool receive = true, begin = true;
    bool shouldReceive(GestureRecognizer&, const plat::Touch&) override { return receive; }
    bool shouldBegin(GestureRecognizer&) override { return begin; }
  };
  auto gate = std::make_shared<Gate>();
  int fired = 0;
  auto t = attach<plat::TapGesture>(*parent, &fired);
  t->delegate = gate;
  gate->begin = false;
  tap(*window, {150, 150});
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(child->calls, (std::vector<std::string>{"began", "ended"}));
  gate->begin = true;
  gate->receive = false;
  tap(*window, {150, 150});
  EXPECT_EQ(fired, 0);
  gate->receive = true;
  tap(*window, {150, 150});
  EXPECT_EQ(fired, 1);
}

TEST_F(GestureTest, DelaysTouchesBeganHoldsTheViewUntilTheRecogniserFails) {
  int fired = 0;
  auto pan = attach<plat::PanGesture>(*parent, &fired);
  pan->setDelaysTouchesBegan(true);
  touch(*window, TouchPhase::Began, {150, 150});
  touch(*window, TouchPhase::Moved, {152, 150});
  EXPECT_TRUE(child->calls.empty());
  touch(*window, TouchPhase::Ended, {152, 150});  // no pan: the view gets the whole touch now
  EXPECT_EQ(child->calls, (std::vector<std::string>{"began", "moved", "ended"}));

  child->calls.clear();
  drag(*window, {150, 150}, {150, 200});  // a pan: the view never hears of it
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(child->calls.empty());
}

TEST_F(GestureTest, LongPressBeginsAfterItsDurationUnderTheManualClock) {
  int fired = 0;
  std::vector<GestureState> states;
  auto press = attach<plat::LongPressGesture>(*child, &fired);
  press->addAction([&](GestureRecognizer& g) { states.push_back(g.state()); });
  touch(*window, TouchPhase::Began, {150, 150});
  advance(0.49);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(child->calls, (std::vector<std::string>{"began"}));
  advance(0.02);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(child->calls, (std::vector<std::string>{"began", "cancelled"}));
  touch(*window, TouchPhase::Moved, {170, 150});
  touch(*window, TouchPhase::Ended, {170, 150});
  EXPECT_EQ(states, (std::vector<GestureState>{GestureState::Began, GestureState::Changed, GestureState::Ended}));

  // Moving away before the time is up is no long press.
  touch(*window, TouchPhase::Began, {150, 150});
  advance(0.2);
  touch(*window, TouchPhase::Moved, {150, 165});
  advance(1);
  touch(*window, TouchPhase::Ended, {150, 165});
  EXPECT_EQ(fired, 1);
}

TEST_F(GestureTest, SwipeNeedsDistanceSpeedAndAnAllowedDirection) {
  struct Case {
    const char* name;
    Point to;
    double seconds;
    uint8_t directions;
    bool recognised;
  };
  const Case cases[] = {
      {"fifty points right", {200, 150}, 0.2, plat::SwipeGesture::Right, true},
      {"forty-nine points", {199, 150}, 0.2, plat::SwipeGesture::Right, false},
      {"too slow", {200, 150}, 0.6, plat::SwipeGesture::Right, false},
      {"wrong direction", {50, 150}, 0.2, plat::SwipeGesture::Right, false},
      {"left allowed", {50, 150}, 0.2, plat::SwipeGesture::Left | plat::SwipeGesture::Right, true},
      {"mostly down", {170, 220}, 0.2, plat::SwipeGesture::Down, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int fired = 0;
    auto swipe = attach<plat::SwipeGesture>(*parent, &fired);
    swipe->setDirections(c.directions);
    drag(*window, {150, 150}, c.to, c.seconds, 6);
    EXPECT_EQ(fired, c.recognised ? 1 : 0);
    parent->removeGestureRecognizer(*swipe);
    advance(1);
  }
}

TEST_F(GestureTest, PanFollowsTheFingerInTheViewsCoordinates) {
  int fired = 0;
  auto pan = attach<plat::PanGesture>(*child, &fired);
  std::vector<Point> seen;
  Point endVelocity{-1, -1};
  pan->addAction([&](GestureRecognizer& g) {
    seen.push_back(pan->translation(nullptr));
    if (g.state() == GestureState::Ended) endVelocity = pan->velocity(nullptr);
  });
  child->setTransform(plat::AffineTransform::scale(2, 2));
  drag(*window, {150, 150}, {250, 150}, 0.5, 10, false);
  ASSERT_FALSE(seen.empty());
  EXPECT_TRUE(view_testing::near(seen.front(), {10, 0}));  // began at the 10-point threshold
  EXPECT_TRUE(view_testing::near(pan->translation(nullptr), {100, 0}));
  EXPECT_TRUE(view_testing::near(pan->translation(child.get()), {50, 0}));
  EXPECT_NEAR(pan->velocity(nullptr).x, 200, 1e-3);
  pan->setTranslation({0, 0}, nullptr);
  touch(*window, TouchPhase::Moved, {260, 150});
  EXPECT_TRUE(view_testing::near(pan->translation(nullptr), {10, 0}));
  advance(0.5);  // the finger rests before lifting: no speed left
  touch(*window, TouchPhase::Ended, {260, 150});
  EXPECT_EQ(pan->state(), GestureState::Possible);
  EXPECT_TRUE(view_testing::near(endVelocity, {0, 0}));
}

TEST_F(GestureTest, PinchScalesWithTheDistanceBetweenTwoFingers) {
  int fired = 0;
  auto pinch = attach<plat::PinchGesture>(*parent, &fired);
  double last = 0;
  pinch->addAction([&](GestureRecognizer&) { last = pinch->scale(); });
  using plat::Touch;
  auto two = [&](TouchPhase phase, double half) {
    Touch a, b;
    a.id = 1, b.id = 2;
    a.phase = b.phase = phase;
    a.inWindow = {200 - half, 200};
    b.inWindow = {200 + half, 200};
    window->sendEvent(plat::TouchEvent::of({a, b}));
  };
  two(TouchPhase::Began, 50);
  two(TouchPhase::Moved, 52);  // within the hysteresis
  EXPECT_EQ(fired, 0);
  advance(0.1);
  two(TouchPhase::Moved, 100);
  EXPECT_EQ(fired, 1);
  EXPECT_DOUBLE_EQ(last, 2.0);
  EXPECT_GT(pinch->velocity(), 0);
  two(TouchPhase::Ended, 100);
  EXPECT_EQ(pinch->state(), GestureState::Possible);
}

TEST_F(GestureTest, DisablingOrRemovingARecogniserMidGestureCancelsIt) {
  int fired = 0;
  std::vector<GestureState> states;
  auto pan = attach<plat::PanGesture>(*parent, &fired);
  pan->addAction([&](GestureRecognizer& g) { states.push_back(g.state()); });
  drag(*window, {150, 150}, {150, 200}, 0.2, 4, false);
  pan->setEnabled(false);
  touch(*window, TouchPhase::Moved, {150, 220});
  touch(*window, TouchPhase::Ended, {150, 220});
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.back(), GestureState::Cancelled);

  pan->setEnabled(true);
  states.clear();
  drag(*window, {150, 150}, {150, 200}, 0.2, 4, false);
  parent->removeGestureRecognizer(*pan);
  touch(*window, TouchPhase::Ended, {150, 220});
  EXPECT_EQ(states.back(), GestureState::Cancelled);
  EXPECT_EQ(pan->view(), nullptr);
}

}  // namespace
