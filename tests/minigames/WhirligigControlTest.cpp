// The wheel control driven by synthetic touches on the manual clock: which wedge stands under the pointer, the
// fling velocity, the slowing and the snap, when it reports, and the ticks.
#include "minigames/WhirligigControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "app/AppShellFixture.h"
#include "catalogue/BHSound.h"
#include "platform/core/Journal.h"
#include "platform/view/Window.h"
#include "support/SoundChecks.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kFrame = 1.0 / 60;

class Wedges : public WhirligigControlDataSource, public WhirligigControlDelegate {
 public:
  size_t count = 9;
  bool spinning = false;
  size_t numberOfWedges() override { return count; }
  std::shared_ptr<WhirligigWedge> wedgeAtIndex(size_t index) override {
    auto wedge = std::make_shared<WhirligigWedge>();
    wedge->imageview->imageName = "prize_" + std::to_string(index);
    return wedge;
  }
  void setWheelIsSpining(bool value) override { spinning = value; }
};

class WhirligigControlTest : public app_test::AppShellTest {
 protected:
  void SetUp() override {
    AppShellTest::SetUp();
    auto host = std::make_shared<plat::ViewController>();
    app.setRoot(host);
    app.drain();
    wheel = std::make_shared<WhirligigControl>(plat::Rect{{20, 100}, {300, 300}});
    host->view().addSubview(wheel);
    wheel->dataSource = wedges;
    wheel->delegate = wedges;
    wheel->addAction(this, "report", plat::ControlEvent::ValueChanged, [this](plat::Control&) { ++reports; });
    wheel->buildWheel();
  }

  double perWedge() const { return 2 * kPi / static_cast<double>(wedges->count); }
  // A window point at `angle` about the wheel's centre, `radius` points out.
  plat::Point at(double angle, double radius = 100) const {
    const plat::Point c = wheel->convert(plat::Point{150, 150}, nullptr);
    return {c.x + radius * std::cos(angle), c.y + radius * std::sin(angle)};
  }
  void touch(plat::TouchPhase phase, plat::Point where) {
    app.window().sendEvent(plat::TouchEvent::single(1, phase, where));
  }
  // Down at `from`, a move to `from + turn1` and, `seconds` later, to `from + turn1 + turn2`; then up.
  void fling(double from, double turn1, double turn2, double seconds) {
    touch(plat::TouchPhase::Began, at(from));
    touch(plat::TouchPhase::Moved, at(from + turn1));
    app.advance(seconds);
    touch(plat::TouchPhase::Moved, at(from + turn1 + turn2));
    touch(plat::TouchPhase::Ended, at(from + turn1 + turn2));
  }
  // Frames until the wheel rests (at most a minute of them).
  int framesUntilIdle() {
    int frames = 0;
    while (wheel->currentStatus != WhirligigStatus::idle && frames < 3600) {
      app.advance(kFrame);
      ++frames;
    }
    return frames;
  }
  // How far the rotation lies from the nearest rotation with a wedge's middle under the pointer.
  double offWedgeMiddle() const {
    const double k = (wheel->rotation() + kPi / 2 + perWedge() / 2) / perWedge();
    return std::abs(k - std::round(k)) * perWedge();
  }
  static size_t ticks() { return plat::Journal::shared().entries("sound").size(); }

  std::shared_ptr<Wedges> wedges = std::make_shared<Wedges>();
  std::shared_ptr<WhirligigControl> wheel;
  int reports = 0;
};

TEST_F(WhirligigControlTest, WedgeZeroStartsUnderThePointerAndTheStopAngleNamesTheWedge) {
  ASSERT_TRUE(wheel->whirligigView);
  EXPECT_EQ(wheel->whirligigView->subviews().size(), 9u);
  EXPECT_NEAR(wheel->rotation(), -perWedge() / 2 - kPi / 2, 1e-12);
  wheel->finishSnap();
  EXPECT_EQ(wheel->selectedIndex, 0);
  // The stop of three wedges' turn clockwise from the start shows wedge 6 under the pointer.
  wheel->whirligigView->setTransform(plat::AffineTransform::rotation(perWedge() * 3 - kPi / 2 - perWedge() / 2));
  wheel->finishSnap();
  EXPECT_EQ(wheel->selectedIndex, 6);
  EXPECT_EQ(reports, 0) << "no spin, no report";

  // Each wedge's picture lies on the ray through its middle, outside the centre.
  auto& picture = *std::dynamic_pointer_cast<WhirligigWedge>(wheel->whirligigView->subviews()[2])->imageview;
  EXPECT_EQ(picture.imageName, "prize_2");
  EXPECT_NEAR(picture.transform().rotationAngle(), 2.5 * perWedge() + kPi - 2 * kPi, 1e-9);
}

TEST_F(WhirligigControlTest, FewerThanTwoWedgesOrNoSourceBuildNoWheel) {
  wedges->count = 1;
  wheel->removeWedges();
  wheel->buildWheel();
  EXPECT_TRUE(wheel->subviews().empty());
  wheel->dataSource.reset();
  wheel->removeWedges();
  wheel->buildWheel();
  EXPECT_FALSE(wheel->whirligigView);
}

TEST_F(WhirligigControlTest, ReleaseVelocityHasADeadZoneAClampAndTakesTheShortWayAcrossTheHalfTurn) {
  struct Case {
    const char* what;
    double from, turn, seconds;
    double velocity;
  };
  for (const Case& c : {
           Case{"a slow release is no fling", 0.3, 0.09, 0.1, 0},
           Case{"clockwise turns the wheel with a negative velocity", 0.3, 0.5, 0.1, -5},
           Case{"anticlockwise", 0.3, -0.5, 0.1, 5},
           Case{"clamped", 0.3, 1.0, 0.01, -40},
           Case{"clamped the other way", 0.3, -1.0, 0.01, 40},
           // From just above the half-turn line left of the centre to just below it: 0.3 rad, not a turn less.
           Case{"across the half turn", kPi - 0.35, 0.3, 0.1, -3},
       }) {
    SCOPED_TRACE(c.what);
    fling(c.from, 0.2, c.turn, c.seconds);
    ASSERT_TRUE(wheel->currentDecelerationVelocity);
    EXPECT_NEAR(*wheel->currentDecelerationVelocity, c.velocity, 1e-4);
    framesUntilIdle();
  }
}

TEST_F(WhirligigControlTest, AFlingSlowsByTwoPercentAFrameSnapsInTenFramesAndReportsOnlyAfterNineSlowingFrames) {
  struct Case {
    double velocity;
    int slowingFrames;  // until |v| ≤ 0.6
    int reports;
  };
  // 0.667 × 0.98^6 ≤ 0.6; 0.74 × 0.98^11 ≤ 0.6; 10 × 0.98^140 ≤ 0.6.
  for (const Case& c : {Case{0.1 / 0.15, 6, 0}, Case{0.74, 11, 1}, Case{10, 140, 1}}) {
    SCOPED_TRACE(c.velocity);
    reports = 0;
    fling(0.5, 0.1, -0.2, 0.2 / c.velocity);
    const double released = *wheel->currentDecelerationVelocity;
    ASSERT_NEAR(released, c.velocity, 1e-4);
    EXPECT_EQ(wheel->currentStatus, WhirligigStatus::decelerating);
    while (wheel->currentStatus == WhirligigStatus::decelerating) {
      app.advance(kFrame / 4);
      if (wheel->currentStatus != WhirligigStatus::decelerating) break;
      EXPECT_NEAR(*wheel->currentDecelerationVelocity, released * std::pow(0.98, wheel->decelerationSteps), 1e-12);
    }
    EXPECT_EQ(wheel->decelerationSteps, c.slowingFrames);
    EXPECT_EQ(wheel->currentStatus, WhirligigStatus::snapping);
    int snapMoves = 0;
    for (double turned = wheel->rotation(); wheel->currentStatus != WhirligigStatus::idle; app.advance(kFrame / 4)) {
      if (wheel->rotation() != turned) ++snapMoves;
      turned = wheel->rotation();
    }
    EXPECT_EQ(snapMoves, 10);
    EXPECT_LT(offWedgeMiddle(), 0.001);
    EXPECT_FALSE(wedges->spinning);
    EXPECT_EQ(reports, c.reports);
    // At rest, the wheel changes nothing more and so asks the window for no frame.
    app.window().layer().clearRenderMarks();
    app.advance(1);
    EXPECT_FALSE(app.window().layer().needsRender());
  }
}

TEST_F(WhirligigControlTest, TapsAndTouchesAtTheCentreNeitherTurnNorReport) {
  const double start = wheel->rotation();
  touch(plat::TouchPhase::Began, at(0.4));
  touch(plat::TouchPhase::Ended, at(0.4));
  app.advance(1);
  EXPECT_EQ(wheel->rotation(), start) << "a tap";
  touch(plat::TouchPhase::Began, at(0.4, 20));
  touch(plat::TouchPhase::Moved, at(1.4, 25));
  touch(plat::TouchPhase::Ended, at(1.4, 25));
  app.advance(1);
  EXPECT_EQ(wheel->rotation(), start) << "within 30 points of the centre";
  EXPECT_EQ(reports, 0);
  EXPECT_EQ(wheel->currentStatus, WhirligigStatus::idle);
}

TEST_F(WhirligigControlTest, AutoSpinAlwaysReportsAndTicksAtEveryWedgeOnlyWithADelegate) {
  for (int spin = 0; spin < 3; ++spin) {
    plat::Journal::shared().clear();
    reports = 0;
    wheel->autoSpin();
    ASSERT_LE(*wheel->currentDecelerationVelocity, -12.7);
    framesUntilIdle();
    EXPECT_EQ(reports, 1);
    EXPECT_GT(ticks(), 9u) << "more than a turn, a tick a wedge";
    EXPECT_TRUE(testing_support::soundAsked(name(BHSound::SpintTik2)));
  }
  plat::Journal::shared().clear();
  wheel->delegate.reset();
  wheel->autoSpin();
  framesUntilIdle();
  EXPECT_EQ(ticks(), 0u);
}

TEST_F(WhirligigControlTest, AFingerOnATurningWheelStopsItAtAWedgeAndAReleaseCancelledStillSnaps) {
  wheel->autoSpin();
  for (int frame = 0; frame < 20; ++frame) app.advance(kFrame);
  touch(plat::TouchPhase::Began, at(0.4));
  EXPECT_EQ(wheel->currentStatus, WhirligigStatus::idle);
  EXPECT_EQ(reports, 1) << "20 frames slowed";
  touch(plat::TouchPhase::Moved, at(0.5));
  EXPECT_TRUE(wedges->spinning);
  app.window().cancelAllTouches();
  framesUntilIdle();
  EXPECT_FALSE(wedges->spinning) << "a taken-away finger does not leave the wheel between wedges";
  EXPECT_LT(offWedgeMiddle(), 0.001);
}

}  // namespace
