#pragma once
// Animation timing in plain numbers: easing curves, the repeat/autoreverse/fill clock of one animation and the
// damped spring. Nothing here knows layers or the run loop, so the formulas can be checked on their own.
#include <optional>

namespace plat {

// Cubic Béziers from (0,0) to (1,1), as the phone platform names them.
enum class Curve { Linear, EaseIn, EaseOut, EaseInOut, Default };
// Backwards: the first frame shows before the animation begins (during a delay); Forwards: the last frame
// stays after it ends, for animations kept with removedOnCompletion = false.
enum class FillMode { Removed, Forwards, Backwards, Both };

struct CubicBezier {
  double x1 = 0, y1 = 0, x2 = 1, y2 = 1;
  static CubicBezier of(Curve);
  // y for the given x in 0...1 (x outside is clamped).
  double operator()(double x) const;
};

double ease(Curve, double progress);

// The clock of one animation: where in 0...1 of its own span it stands `t` seconds after it began.
struct Timing {
  double duration = 0.25;
  double repeatCount = 0;  // 0 plays once; fractions allowed; infinity repeats forever
  bool autoreverses = false;
  FillMode fillMode = FillMode::Removed;

  // One iteration there (and back when autoreversing); 0 for a non-positive duration.
  double cycle() const;
  // The whole active span: every repetition; infinity when it repeats forever.
  double activeDuration() const;
  // Linear progress (before any curve) at `t`, or nothing when the animation has no effect then
  // (before its start without a backwards fill, from its end on without a forwards fill).
  std::optional<double> progressAt(double t) const;
};

// A damped spring moving a unit distance: x(0) = 0, x'(0) = initialVelocity (unit distances a second),
// settling at 1. Solved in closed form for under-, critically and over-damped cases.
struct Spring {
  double mass = 1, stiffness = 100, damping = 10, initialVelocity = 0;

  double position(double t) const;  // may overshoot 1
  double velocity(double t) const;
  double dampingRatio() const;  // damping / (2 sqrt(stiffness × mass))
  // When the motion stays within a thousandth of the distance for good (seconds); 0 for a spring that
  // cannot move; a bounded answer (10 minutes) for one that never settles.
  double settlingDuration() const;

  // The spring of a view animation: the given damping ratio (0 undamped, 1 critical, above 1 overdamped)
  // and initial velocity, stiff enough to settle in `duration` seconds.
  static Spring settling(double duration, double dampingRatio, double initialVelocity);
};

}  // namespace plat
