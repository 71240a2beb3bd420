#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ViewFixture.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/view/Animation.h"
#include "platform/view/Layer.h"
#include "platform/view/Timing.h"

namespace {

using plat::AffineTransform;
using plat::BasicAnimation;
using plat::Curve;
using plat::FillMode;
using plat::Layer;
using plat::Point;

TEST(Curves, MatchTheCubicBeziersOfThePlatform) {
  struct Case {
    Curve curve;
    double at, want;
  };
  // Reference values of these Béziers (x1 y1 x2 y2 as the platform names them) at x = 0.25 and 0.5.
  const Case cases[] = {
      {Curve::Linear, 0.5, 0.5},           {Curve::EaseInOut, 0.5, 0.5},     {Curve::EaseIn, 0.5, 0.3153568},
      {Curve::EaseOut, 0.5, 0.6846432},    {Curve::Default, 0.5, 0.8024034}, {Curve::Default, 0.25, 0.4085106},
      {Curve::EaseInOut, 0.25, 0.1291619}, {Curve::EaseIn, 1.5, 1},          {Curve::EaseOut, -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    EXPECT_NEAR(plat::ease(c.curve, c.at), c.want, 1e-6);
  }
}

TEST(Timing, RepeatsAutoreversesAndFills) {
  plat::Timing t;
  t.duration = 1;
  t.autoreverses = true;
  t.repeatCount = 1.5;  // there, back, there again
  EXPECT_DOUBLE_EQ(t.activeDuration(), 3);
  EXPECT_DOUBLE_EQ(*t.progressAt(0.25), 0.25);
  EXPECT_DOUBLE_EQ(*t.progressAt(1.25), 0.75);
  EXPECT_DOUBLE_EQ(*t.progressAt(2.5), 0.5);
  EXPECT_FALSE(t.progressAt(3));
  EXPECT_FALSE(t.progressAt(-0.1));
  t.fillMode = FillMode::Both;
  EXPECT_DOUBLE_EQ(*t.progressAt(3), 1);
  EXPECT_DOUBLE_EQ(*t.progressAt(-0.1), 0);
  t.repeatCount = 2;  // ends back at the start
  EXPECT_DOUBLE_EQ(*t.progressAt(10), 0);
  t.repeatCount = HUGE_VALF;
  EXPECT_TRUE(std::isinf(t.activeDuration()));
  EXPECT_DOUBLE_EQ(*t.progressAt(1000.5), 0.5);
}

TEST(Springs, SettleAtTheTargetAndOvershootWhenUnderdamped) {
  plat::Spring bouncy{1, 100, 5, 0};  // damping ratio 0.25
  EXPECT_NEAR(bouncy.dampingRatio(), 0.25, 1e-12);
  double peak = 0;
  for (double t = 0; t < 1; t += 0.01) peak = std::max(peak, bouncy.position(t));
  EXPECT_GT(peak, 1.3);
  const double settle = bouncy.settlingDuration();
  EXPECT_GT(settle, 0.5);
  for (double t = settle; t < settle + 3; t += 0.01) EXPECT_NEAR(bouncy.position(t), 1, 1.001e-3);

  plat::Spring critical{1, 100, 20, 0}, over{1, 100, 60, 0};
  for (double t = 0; t < 3; t += 0.01) {
    EXPECT_LE(critical.position(t), 1 + 1e-12);
    EXPECT_LE(over.position(t), 1 + 1e-12);
  }
  EXPECT_LT(critical.settlingDuration(), over.settlingDuration());

  // Each setting asked twice, the others between: every answer is the spring of its own setting.
  for (int pass = 0; pass < 2; ++pass) {
    for (double ratio : {0.3, 0.5, 1.0, 2.0}) {
      SCOPED_TRACE(ratio);
      plat::Spring s = plat::Spring::settling(0.5, ratio, 0.5);
      EXPECT_NEAR(s.settlingDuration(), 0.5, 0.01);
      EXPECT_NEAR(s.velocity(0), 0.5, 1e-9);
      EXPECT_NEAR(s.dampingRatio(), ratio, 1e-9);
    }
  }
}

class LayerAnimationTest : public view_testing::ViewFixture {
 protected:
  std::shared_ptr<Layer> layer = std::make_shared<Layer>();
  double elapsed() { return plat::now() - start; }
  plat::Date start = plat::now();

  std::shared_ptr<BasicAnimation> opacity(double from, double to, double duration) {
    auto a = std::make_shared<BasicAnimation>("opacity", from, to, duration);
    return a;
  }
  double shownOpacity() const { return layer->presentation().opacity; }
};

TEST_F(LayerAnimationTest, PresentationFollowsTheClockAndTheEndComesThroughTheRunLoop) {
  std::vector<std::pair<bool, double>> stops;
  auto a = opacity(0, 1, 2);
  a->onStop = [&](bool finished) { stops.emplace_back(finished, elapsed()); };
  layer->addAnimation(a, "fade");
  EXPECT_EQ(layer->opacity(), 1);  // the model is untouched
  EXPECT_NEAR(shownOpacity(), 0, 1e-6);
  advance(0.5);
  EXPECT_NEAR(shownOpacity(), 0.25, 1e-6);
  EXPECT_TRUE(Layer::anythingAnimating());
  advance(5);
  EXPECT_EQ(stops, (std::vector<std::pair<bool, double>>{{true, 2.0}}));
  EXPECT_FALSE(layer->hasAnimations());
  EXPECT_FALSE(Layer::anythingAnimating());
  EXPECT_NEAR(shownOpacity(), 1, 1e-6);
}

// A slow motion at fewer steps a second than the display's shows each step's value until the next, then its end.
TEST_F(LayerAnimationTest, ASteppedAnimationHoldsEachStepsValue) {
  auto a = opacity(0, 1, 1);
  a->framesPerSecond = 4;
  a->fillMode = FillMode::Forwards;
  a->removedOnCompletion = false;
  layer->addAnimation(a, "pulse");
  struct Step {
    double at, shown;
  };
  double now = 0;
  for (const Step& step : {Step{0.1, 0}, {0.24, 0}, {0.25, 0.25}, {0.6, 0.5}, {0.99, 0.75}, {1.5, 1}}) {
    advance(step.at - now);
    now = step.at;
    EXPECT_NEAR(shownOpacity(), step.shown, 1e-6) << "at " << step.at;
  }
}

// Motions in steps at one rate step at the same instants however far apart they were added (two pictures of one
// portal, started a moment apart): one frame a step draws both, not two frames a step each drawing one.
TEST_F(LayerAnimationTest, SteppedAnimationsAtOneRateStepTogether) {
  auto other = std::make_shared<Layer>();
  for (const auto& [target, wait] : {std::pair{layer, 0.0}, std::pair{other, 0.1}}) {
    advance(wait);
    auto a = opacity(0, 1, 1);
    a->framesPerSecond = 4;
    target->addAnimation(a, "pulse");
  }
  const auto shown = [](const Layer& l) { return l.presentation().opacity; };
  advance(0.25 - elapsed() - 0.01);
  EXPECT_EQ(shown(*layer), 0);
  EXPECT_EQ(shown(*other), 0);
  advance(0.02);
  EXPECT_NEAR(shown(*layer), 0.25, 1e-6);
  EXPECT_NEAR(shown(*other), 0.25, 1e-6) << "added 0.1 s later, it steps with the first";
}

TEST_F(LayerAnimationTest, AnAnimationUnderAHiddenOrTransparentLayerIsNotSeenInTheTree) {
  auto root = std::make_shared<Layer>();
  auto parent = std::make_shared<Layer>();
  root->addSublayer(parent);
  parent->addSublayer(layer);
  layer->addAnimation(opacity(0, 1, 2), "fade");
  EXPECT_TRUE(std::isfinite(root->secondsUntilAnimationChange()));
  parent->setHidden(true);
  EXPECT_FALSE(std::isfinite(root->secondsUntilAnimationChange())) << "nothing of it can show";
  EXPECT_TRUE(Layer::anythingAnimating()) << "it still runs";
  parent->setHidden(false);
  parent->setOpacity(0);
  EXPECT_FALSE(std::isfinite(root->secondsUntilAnimationChange())) << "a transparent parent shows nothing";
  parent->setOpacity(1);
  layer->setOpacity(0);
  EXPECT_TRUE(std::isfinite(root->secondsUntilAnimationChange())) << "its own fade shows while it runs";
}

// A renderer need not look again before an animation can show something new: frames hold between key times.
TEST(AnimationChanges, FramesHoldBetweenKeyTimesAndOtherAnimationsMoveEveryInstant) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  auto frames = std::make_shared<plat::KeyframeAnimation>("opacity", std::vector<plat::AnimValue>{0.1, 0.2, 0.3, 0.4});
  frames->discrete = true;
  frames->duration = 2;  // a frame each half second
  frames->repeatCount = 2;
  auto fade = std::make_shared<BasicAnimation>("opacity", 0.0, 1.0, 2);
  auto eased = std::make_shared<plat::KeyframeAnimation>(*frames);
  eased->curve = plat::Curve::EaseIn;
  auto pulse = std::make_shared<BasicAnimation>("opacity", 0.0, 1.0, 1.05);  // steps at 0, 0.1, ..., 1.0
  pulse->framesPerSecond = 10;
  struct Case {
    const char* what;
    std::shared_ptr<plat::Animation> animation;
    double t, expected;
  } cases[] = {
      {"frames at their start", frames, 0, 0.5},
      {"frames inside the second", frames, 0.6, 0.4},
      {"frames in the last, before the next pass", frames, 1.9, 0.1},
      {"frames in the last pass", frames, 3.75, 0.25},
      {"frames, waiting out a delay", frames, -0.3, 0.3},
      {"frames after their end", frames, 4.5, kInf},
      {"eased frames", eased, 0.6, 0},
      {"a fade", fade, 1, 0},
      {"a fade after its end", fade, 2, kInf},
      {"a stepped fade at a step", pulse, 0.3, 0.1},
      {"a stepped fade inside a step", pulse, 0.36, 0.04},
      {"a stepped fade in its last step, shorter than the rest", pulse, 1.02, 0.03},
      {"a stepped fade after its end", pulse, 1.05, kInf},
  };
  for (const auto& c : cases) {
    const double got = c.animation->secondsUntilChange(c.t);
    if (std::isinf(c.expected)) {
      EXPECT_EQ(got, c.expected) << c.what;
    } else {
      EXPECT_NEAR(got, c.expected, 1e-6) << c.what;
    }
  }
}

TEST_F(LayerAnimationTest, TheTreeWaitsForItsSoonestVisibleChange) {
  auto root = std::make_shared<Layer>();
  auto parent = std::make_shared<Layer>();
  root->addSublayer(parent);
  parent->addSublayer(layer);
  EXPECT_EQ(root->secondsUntilAnimationChange(), std::numeric_limits<double>::infinity());
  auto frames = std::make_shared<plat::KeyframeAnimation>("opacity", std::vector<plat::AnimValue>{0.1, 0.2});
  frames->discrete = true;
  frames->duration = 1;
  frames->repeatCount = HUGE_VALF;
  layer->addAnimation(frames, "frames");
  advance(0.2);
  EXPECT_NEAR(root->secondsUntilAnimationChange(), 0.3, 1e-6);
  auto sibling = std::make_shared<Layer>();
  root->addSublayer(sibling);
  sibling->addAnimation(opacity(0, 1, 2), "fade");
  EXPECT_EQ(root->secondsUntilAnimationChange(), 0) << "a fade moves every instant";
  sibling->setHidden(true);
  EXPECT_NEAR(root->secondsUntilAnimationChange(), 0.3, 1e-6) << "a hidden fade shows nothing";
  parent->setHidden(true);
  EXPECT_EQ(root->secondsUntilAnimationChange(), std::numeric_limits<double>::infinity());
}

TEST_F(LayerAnimationTest, SameKeyReplacesAndTheOldOneStopsUnfinishedOnALaterTurn) {
  std::vector<std::string> stops;
  auto first = opacity(0, 1, 1), second = opacity(1, 0.5, 1);
  first->onStop = [&](bool f) { stops.push_back(f ? "first finished" : "first stopped"); };
  second->onStop = [&](bool f) { stops.push_back(f ? "second finished" : "second stopped"); };
  layer->addAnimation(first, "k");
  advance(0.5);
  layer->addAnimation(second, "k");
  EXPECT_TRUE(stops.empty());  // never inside the call
  EXPECT_EQ(layer->animation("k"), second);
  drain();
  EXPECT_EQ(stops, (std::vector<std::string>{"first stopped"}));
  advance(1);
  EXPECT_EQ(stops, (std::vector<std::string>{"first stopped", "second finished"}));

  auto unnamed1 = opacity(0, 1, 1), unnamed2 = opacity(0, 1, 1);
  layer->addAnimation(unnamed1);
  layer->addAnimation(unnamed2);
  EXPECT_EQ(layer->runningAnimations().size(), 2u);  // no key never replaces
  layer->removeAllAnimations();
  EXPECT_FALSE(layer->hasAnimations());
}

TEST_F(LayerAnimationTest, DelayFillsAndKeptAnimations) {
  auto filled = std::make_shared<Layer>();
  auto delayed = opacity(0.2, 0.4, 1), delayedFilled = opacity(0.2, 0.4, 1);
  delayed->beginTime = delayedFilled->beginTime = 1;
  delayedFilled->fillMode = FillMode::Backwards;
  layer->addAnimation(delayed);
  filled->addAnimation(delayedFilled);
  advance(0.5);
  EXPECT_NEAR(shownOpacity(), 1, 1e-6);  // without a backwards fill the model shows during the delay
  EXPECT_NEAR(filled->presentation().opacity, 0.2, 1e-6);
  advance(1);
  EXPECT_NEAR(shownOpacity(), 0.3, 1e-6);
  EXPECT_NEAR(filled->presentation().opacity, 0.3, 1e-6);

  layer->removeAllAnimations();
  auto kept = opacity(0, 0.5, 1), keptUnfilled = opacity(0, 0.5, 1);
  kept->removedOnCompletion = keptUnfilled->removedOnCompletion = false;
  kept->fillMode = FillMode::Forwards;
  layer->addAnimation(kept, "kept");
  filled->addAnimation(keptUnfilled, "kept");
  advance(2);
  EXPECT_EQ(layer->animation("kept"), kept);
  EXPECT_FALSE(layer->isAnimating());
  EXPECT_NEAR(shownOpacity(), 0.5, 1e-6);
  EXPECT_EQ(filled->animation("kept"), keptUnfilled);  // still attached, but shows nothing after its end
  EXPECT_NEAR(filled->presentation().opacity, 1, 1e-6);
}

TEST_F(LayerAnimationTest, RepeatingAndAutoreversingEndAfterEveryPass) {
  double endedAt = -1;
  auto a = opacity(0, 1, 0.5);
  a->autoreverses = true;
  a->repeatCount = 3;
  a->curve = Curve::EaseInOut;
  a->onStop = [&](bool) { endedAt = elapsed(); };
  layer->addAnimation(a);
  advance(0.75);  // on the way back, halfway
  EXPECT_NEAR(shownOpacity(), 0.5, 1e-6);
  advance(0.125);  // three quarters of the way back down
  EXPECT_NEAR(shownOpacity(), plat::ease(Curve::EaseInOut, 0.25), 1e-6);
  advance(10);
  EXPECT_NEAR(endedAt, 3, 1e-6);

  auto forever = opacity(0, 1, 1);
  forever->repeatCount = HUGE_VALF;
  bool stopped = false;
  forever->onStop = [&](bool f) { stopped = !f; };
  layer->addAnimation(forever, "spin");
  advance(1000.25);
  EXPECT_NEAR(shownOpacity(), 0.25, 1e-6);
  layer->removeAnimation("spin");
  drain();
  EXPECT_TRUE(stopped);
}

TEST_F(LayerAnimationTest, FromToAndByCombineWithTheUnderlyingValue) {
  layer->setPosition({100, 0});
  struct Case {
    const char* name;
    std::optional<plat::AnimValue> from, to, by;
    bool additive;
    double want;  // position.x halfway
  };
  const Case cases[] = {
      {"from and to", 0.0, 10.0, std::nullopt, false, 5},
      {"to alone starts from the model", std::nullopt, 50.0, std::nullopt, false, 75},
      {"from alone ends at the model", 0.0, std::nullopt, std::nullopt, false, 50},
      {"by alone", std::nullopt, std::nullopt, 20.0, false, 110},
      {"from and by", 10.0, std::nullopt, 20.0, false, 20},
      {"by and to", std::nullopt, 40.0, 20.0, false, 30},
      {"additive", 0.0, 10.0, std::nullopt, true, 105},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto a = std::make_shared<BasicAnimation>("position.x", c.from, c.to, 2);
    a->by = c.by;
    a->additive = c.additive;
    layer->addAnimation(a, "x");
    advance(1);
    EXPECT_NEAR(layer->presentation().position.x, c.want, 1e-6);
    layer->removeAllAnimations();
  }
}

TEST_F(LayerAnimationTest, TransformSubPathsActOnTheDecomposition) {
  layer->setTransform(AffineTransform::scale(2, 2).then(AffineTransform::translation(5, 0)));
  auto spin = std::make_shared<BasicAnimation>("transform.rotation.z", 0.0, 2 * M_PI, 4);
  layer->addAnimation(spin, "spin");
  advance(1);  // a quarter turn
  AffineTransform t = layer->presentation().transform;
  EXPECT_NEAR(t.a, 0, 1e-6);
  EXPECT_NEAR(t.b, 2, 1e-6);
  EXPECT_NEAR(t.c, -2, 1e-6);
  EXPECT_NEAR(t.d, 0, 1e-6);
  EXPECT_NEAR(t.tx, 5, 1e-6);
  auto rotation = layer->presentation().value("transform.rotation");
  ASSERT_TRUE(rotation);
  EXPECT_NEAR(std::get<double>(*rotation), M_PI / 2, 1e-6);

  auto pulse = std::make_shared<BasicAnimation>("transform.scale", 1.0, 3.0, 2);
  layer->addAnimation(pulse, "pulse");
  advance(1);  // half a turn, scale 2 halfway from 1 to 3
  t = layer->presentation().transform;
  EXPECT_NEAR(t.a, -2, 1e-6);
  EXPECT_NEAR(t.d, -2, 1e-6);
  EXPECT_NEAR(t.b, 0, 1e-6);
}

TEST_F(LayerAnimationTest, KeyframesPassThroughTheirValuesAtTheirKeyTimes) {
  auto k = std::make_shared<plat::KeyframeAnimation>("position.y", std::vector<plat::AnimValue>{0.0, 10.0, 4.0},
                                                     std::vector<double>{0, 0.25, 1});
  k->duration = 2;
  layer->addAnimation(k);
  auto y = [&] { return layer->presentation().position.y; };
  advance(0.25);
  EXPECT_NEAR(y(), 5, 1e-6);
  advance(0.25);
  EXPECT_NEAR(y(), 10, 1e-6);
  advance(0.75);
  EXPECT_NEAR(y(), 7, 1e-6);

  auto steps = std::make_shared<plat::KeyframeAnimation>("opacity", std::vector<plat::AnimValue>{0.1, 0.2, 0.3});
  steps->discrete = true;
  steps->duration = 3;
  layer->addAnimation(steps);
  advance(0.99);
  EXPECT_NEAR(shownOpacity(), 0.1, 1e-6);
  advance(0.02);
  EXPECT_NEAR(shownOpacity(), 0.2, 1e-6);
}

TEST_F(LayerAnimationTest, GroupChildrenRunOnTheGroupClock) {
  auto group = std::make_shared<plat::AnimationGroup>();
  group->duration = 3;
  auto late = opacity(0, 1, 1);
  late->beginTime = 1;
  auto fill = std::make_shared<BasicAnimation>("position", Point{0, 0}, Point{10, 20}, 1);
  fill->fillMode = FillMode::Forwards;
  group->animations = {late, fill};
  bool ended = false;
  group->onStop = [&](bool f) { ended = f; };
  layer->addAnimation(group, "g");
  advance(0.5);
  EXPECT_NEAR(shownOpacity(), 1, 1e-6);
  EXPECT_TRUE(view_testing::near(layer->presentation().position, {5, 10}));
  advance(1);
  EXPECT_NEAR(shownOpacity(), 0.5, 1e-6);
  EXPECT_TRUE(view_testing::near(layer->presentation().position, {10, 20}));
  advance(1.5);
  EXPECT_TRUE(ended);
  EXPECT_FALSE(layer->hasAnimations());
}

TEST_F(LayerAnimationTest, AnimationsThatCannotRunAreLoggedAndIgnored) {
  plat::LogCapture log;
  layer->addAnimation(std::make_shared<BasicAnimation>("no.such.path", 0.0, 1.0));
  layer->addAnimation(nullptr, "x");
  auto wrongType = std::make_shared<BasicAnimation>("opacity", Point{1, 2}, Point{3, 4});
  layer->addAnimation(wrongType, "w");
  advance(0.1);
  EXPECT_EQ(layer->runningAnimations().size(), 1u);
  EXPECT_NEAR(shownOpacity(), 1, 1e-6);  // values of another kind change nothing
  EXPECT_TRUE(log.contains("unknown key path"));
}

TEST_F(LayerAnimationTest, ADestroyedLayerStillReportsItsAnimationsStopped) {
  bool finished = true;
  auto a = opacity(0, 1, 1);
  a->onStop = [&](bool f) { finished = f; };
  layer->addAnimation(a, "k");
  layer.reset();
  drain();
  EXPECT_FALSE(finished);
}

}  // namespace
