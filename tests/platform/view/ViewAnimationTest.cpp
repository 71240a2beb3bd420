#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ViewFixture.h"
#include "platform/core/Clock.h"
#include "platform/view/View.h"
#include "platform/view/ViewAnimation.h"

namespace {

using plat::AffineTransform;
using plat::AnimOptions;
using plat::Curve;
using plat::Point;
using plat::Rect;
using plat::View;
using view_testing::near;
namespace anim = plat::anim;

AnimOptions linear(double duration, double delay = 0) {
  AnimOptions o;
  o.duration = duration;
  o.delay = delay;
  o.curve = Curve::Linear;
  return o;
}

class ViewAnimationTest : public view_testing::ViewFixture {
 protected:
  std::shared_ptr<View> view = std::make_shared<View>(Rect(0, 0, 10, 10));
  plat::Date start = plat::now();
  double elapsed() { return plat::now() - start; }
  Point shownCenter() const { return view->layer().presentation().position; }
  double shownAlpha() const { return view->layer().presentation().opacity; }

  // Appends "<name> <finished> @<seconds>" when called.
  std::function<void(bool)> log(std::string name) {
    return [this, name](bool f) { events.push_back(name + (f ? " done" : " cut") + " @" + std::to_string(elapsed())); };
  }
  std::vector<std::string> events;
};

TEST_F(ViewAnimationTest, TheModelChangesAtOnceAndTheScreenFollowsTheCurve) {
  AnimOptions o;
  o.duration = 1;  // ease in-out
  anim::animate(
      o,
      [&] {
        view->setAlpha(0);
        view->setCenter({105, 5});
        view->setBackgroundColor(plat::Color{1, 0, 0, 1});
      },
      log("block"));
  EXPECT_EQ(view->alpha(), 0);
  EXPECT_EQ(view->center(), (Point{105, 5}));
  advance(0.25);
  const double k = plat::ease(Curve::EaseInOut, 0.25);
  EXPECT_NEAR(shownAlpha(), 1 - k, 1e-6);
  EXPECT_TRUE(near(shownCenter(), {5 + 100 * k, 5}, 1e-6));
  advance(0.7);
  EXPECT_TRUE(events.empty());
  advance(1);
  EXPECT_EQ(events, (std::vector<std::string>{"block done @1.000000"}));
  EXPECT_FALSE(view->layer().hasAnimations());
}

TEST_F(ViewAnimationTest, EveryBlockCompletesOnALaterTurnEvenWithNothingToAnimate) {
  anim::animate(
      linear(0), [&] { view->setAlpha(0.5); }, log("zero"));
  anim::animate(
      linear(3), [] {}, log("empty"));
  anim::animate(
      linear(3), [&] { view->setAlpha(0.5); }, log("same value"));
  anim::animate(
      linear(1), [&] { anim::withoutAnimation([&] {
                         view->setCenter({50, 50});
                       }); }, log("without"));
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(view->layer().hasAnimations());
  EXPECT_EQ(view->alpha(), 0.5);
  drain();
  EXPECT_EQ(events, (std::vector<std::string>{"zero done @0.000000", "empty done @0.000000",
                                              "same value done @0.000000", "without done @0.000000"}));
}

TEST_F(ViewAnimationTest, ALaterBlockOnThePropertyCutsTheEarlierOne) {
  anim::animate(
      linear(1),
      [&] {
        view->setCenter({105, 5});
      },
      log("first"));
  advance(0.5);
  anim::animate(
      linear(1),
      [&] {
        view->setCenter({205, 5});
      },
      log("second"));
  EXPECT_TRUE(near(shownCenter(), {105, 5}));  // from the old model value, not from the screen
  advance(0.5);
  EXPECT_TRUE(near(shownCenter(), {155, 5}));
  advance(1);
  EXPECT_EQ(events, (std::vector<std::string>{"first cut @0.500000", "second done @1.500000"}));
}

TEST_F(ViewAnimationTest, BeginFromCurrentStateStartsWhereTheScreenIs) {
  anim::animate(linear(1), [&] { view->setCenter({105, 5}); });
  advance(0.5);
  AnimOptions o = linear(1);
  o.beginFromCurrentState = true;
  anim::animate(o, [&] { view->setCenter({205, 5}); });
  EXPECT_TRUE(near(shownCenter(), {55, 5}, 1e-6));
  advance(0.5);
  EXPECT_TRUE(near(shownCenter(), {130, 5}, 1e-6));
}

TEST_F(ViewAnimationTest, CompletionsRunInTheOrderTheirAnimationsEnd) {
  auto other = std::make_shared<View>(Rect(0, 0, 10, 10));
  anim::animate(
      linear(2), [&] { view->setAlpha(0); }, log("long"));
  anim::animate(
      linear(1), [&] { other->setAlpha(0); }, log("short"));
  anim::animate(
      linear(1),
      [&] {
        view->setCenter({0, 0});
      },
      log("short too"));
  anim::animate(
      linear(1, 0.5),
      [&] {
        other->setCenter({0, 0});
      },
      log("delayed"));
  advance(3);
  EXPECT_EQ(events, (std::vector<std::string>{"short done @1.000000", "short too done @1.000000",
                                              "delayed done @1.500000", "long done @2.000000"}));
}

TEST_F(ViewAnimationTest, ADelayShowsTheOldValueUntilItBegins) {
  anim::animate(linear(1, 0.5), [&] { view->setAlpha(0); });
  advance(0.25);
  EXPECT_EQ(view->alpha(), 0);
  EXPECT_NEAR(shownAlpha(), 1, 1e-6);
  advance(0.75);
  EXPECT_NEAR(shownAlpha(), 0.5, 1e-6);
}

TEST_F(ViewAnimationTest, RepeatsAndAutoreversesAsTold) {
  AnimOptions o = linear(0.075);
  o.repeat = true;
  o.autoreverse = true;
  anim::animate(
      o,
      [&] {
        anim::setRepeatCount(3);
        view->setTransform(AffineTransform::scale(1.2, 1.2));
      },
      log("pulse"));
  // Dates near 2023 in seconds resolve to about 0.2 µs, so short spans are checked to a few millionths.
  advance(0.075);
  EXPECT_NEAR(view->layer().presentation().transform.a, 1.2, 1e-5);
  advance(0.075);
  EXPECT_NEAR(view->layer().presentation().transform.a, 1.0, 1e-5);
  advance(1);
  EXPECT_EQ(events, (std::vector<std::string>{"pulse done @0.450000"}));
  EXPECT_NEAR(view->transform().a, 1.2, 1e-6);  // the model kept the new value

  o.repeat = true;
  anim::animate(
      o, [&] { view->setAlpha(0.5); }, log("forever"));
  advance(100);
  EXPECT_EQ(events.size(), 1u);  // a repeating block completes only when removed
  view->layer().removeAllAnimations();
  drain();
  EXPECT_EQ(events.back(), "forever cut @101.150000");
}

TEST_F(ViewAnimationTest, SpringsSettleWithinTheDuration) {
  view->setTransform(AffineTransform::scale(0.001, 0.001));
  AnimOptions o;
  o.duration = 0.5;
  double peak = 0;
  anim::animateSpring(
      o, 0.5, 0.5, [&] { view->setTransform(AffineTransform{}); }, log("spring"));
  for (int i = 0; i < 60; ++i) {
    advance(0.01);
    if (view->layer().hasAnimations()) peak = std::max(peak, view->layer().presentation().transform.a);
  }
  EXPECT_GT(peak, 1.05);  // it overshoots before it settles
  EXPECT_EQ(events, (std::vector<std::string>{"spring done @0.500000"}));
}

TEST_F(ViewAnimationTest, KeyframesHoldBetweenTheirSpans) {
  anim::animateKeyframes(
      linear(2),
      [&](plat::KeyframeBuilder& k) {
        k.add(0, 0.25, [&] { view->setAlpha(0.5); });
        k.add(0.5, 0.5, [&] { view->setAlpha(0); });
        k.add(0.5, 0.25, [&] { view->setCenter({25, 5}); });
      },
      log("keys"));
  EXPECT_EQ(view->alpha(), 0);
  advance(0.25);
  EXPECT_NEAR(shownAlpha(), 0.75, 1e-6);
  advance(0.5);
  EXPECT_NEAR(shownAlpha(), 0.5, 1e-6);  // held until 1 s
  EXPECT_TRUE(near(shownCenter(), {5, 5}));
  advance(0.5);
  EXPECT_NEAR(shownAlpha(), 0.375, 1e-6);
  EXPECT_TRUE(near(shownCenter(), {15, 5}, 1e-6));
  advance(1);
  EXPECT_EQ(events, (std::vector<std::string>{"keys done @2.000000"}));
}

TEST_F(ViewAnimationTest, LayoutInsideABlockAnimatesTheFramesItMoves) {
  struct Mover : View {
    double x = 0;
    void layoutSubviews() override {
      for (auto& s : subviews()) s->setFrame(Rect(x, 0, 10, 10));
    }
  };
  auto parent = std::make_shared<Mover>();
  auto child = std::make_shared<View>();
  parent->addSubview(child);
  parent->layoutIfNeeded();
  anim::animate(linear(1), [&] {
    parent->x = 100;
    parent->setNeedsLayout();
    parent->layoutIfNeeded();
  });
  EXPECT_TRUE(near(child->frame(), {100, 0, 10, 10}));
  advance(0.5);
  EXPECT_TRUE(near(child->layer().presentation().frame(), {50, 0, 10, 10}, 1e-6));
}

TEST_F(ViewAnimationTest, APropertyAnimatorStopsWhereTheScreenIs) {
  plat::PropertyAnimator a(1, Curve::Linear, [&] { view->setCenter({105, 5}); });
  a.addCompletion(log("animator"));
  EXPECT_FALSE(a.isRunning());
  a.start();
  EXPECT_TRUE(a.isRunning());
  advance(0.25);
  a.stop();
  EXPECT_TRUE(near(view->center(), {30, 5}, 1e-6));
  EXPECT_FALSE(view->layer().hasAnimations());
  drain();
  EXPECT_EQ(events, (std::vector<std::string>{"animator cut @0.250000"}));
  EXPECT_FALSE(a.isRunning());

  plat::PropertyAnimator b(0.5, Curve::EaseOut, [&] { view->setAlpha(0); });
  b.addCompletion(log("second"));
  b.start(0.5);
  advance(2);
  EXPECT_EQ(events.back(), "second done @1.250000");
}

TEST_F(ViewAnimationTest, CrossDissolveFadesFromTheOldLookAndCompletes) {
  anim::crossDissolve(
      *view, linear(0.5),
      [&] {
        view->setBackgroundColor(plat::Color{0, 0, 1, 1});
      },
      log("fade"));
  EXPECT_EQ(view->backgroundColor(), (plat::Color{0, 0, 1, 1}));
  ASSERT_EQ(view->layer().runningAnimations().size(), 1u);
  EXPECT_NE(view->layer().runningAnimations()[0].snapshot, nullptr);
  advance(1);
  EXPECT_EQ(events, (std::vector<std::string>{"fade done @0.500000"}));
}

}  // namespace
