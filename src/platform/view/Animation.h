#pragma once
// Explicit layer animations. An animation describes a change over time; Layer::addAnimation runs it against
// the clock. Nothing here changes the model: presentation() shows the animated values, and when an animation
// ends its layer falls back to the model (or holds the last frame with a forwards fill).
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/view/LayerState.h"
#include "platform/view/Timing.h"

namespace plat {

struct Animation;
using AnimationPtr = std::shared_ptr<Animation>;

struct Animation {
  // Seconds after the moment the animation is added (a delay); inside a group, after the group's start.
  double beginTime = 0;
  double duration = 0.25;
  float repeatCount = 0;  // 0 plays once; HUGE_VALF repeats forever
  bool autoreverses = false;
  FillMode fillMode = FillMode::Removed;
  bool removedOnCompletion = true;
  // Explicit animations move linearly unless told otherwise, as on the phone platform.
  Curve curve = Curve::Linear;
  // Steps a second for motion too slow or small for a player to tell from the display's full rate (a gentle pulse):
  // the value shown holds through each step, so a window draws no frame for it between them. 0 moves at every
  // frame. Read on the animation a layer runs, not on a group's children.
  double framesPerSecond = 0;
  // Once, on the main run loop: true when it ran to its end, false when it was removed or replaced first.
  std::function<void(bool finished)> onStop;

  Animation() = default;
  Animation(const Animation&) = default;
  Animation& operator=(const Animation&) = default;
  virtual ~Animation();

  Timing timing() const;
  // The whole active span after beginTime (repeats included); infinity for an endless animation.
  double activeDuration() const { return timing().activeDuration(); }
  // Applies this animation's value `t` seconds after its start to `state` (the model with the animations added
  // before it already applied). Does nothing where the timing says the animation has no effect.
  virtual void applyAt(LayerState& state, double t) const;
  // Seconds from `t` (as applyAt counts) until the value may next differ from its value at `t`: 0 while it moves
  // continuously, infinity once nothing further changes. A renderer need not look again before then.
  virtual double secondsUntilChange(double t) const;
  // The instant, as applyAt counts, whose value shows at `t`: the start of its step.
  double shownTime(double t) const;
  // The key path of a property animation; Invalid for groups and transitions.
  virtual KeyPath keyPathId() const { return KeyPath::Invalid; }
  // Explains why the animation cannot run (an unknown key path), or nothing.
  virtual std::optional<std::string> problem() const { return std::nullopt; }

 protected:
  // The curve's value at linear progress p of one iteration.
  virtual double eased(double p) const { return ease(curve, p); }
  virtual void applyProgress(LayerState&, double /*eased*/) const {}
};

// From a value to another. Missing ends follow the platform: from alone runs to the underlying value, to alone
// from it, by alone from it to it plus by; from and by, or by and to, imply the other end.
struct BasicAnimation : Animation {
  std::string keyPath;
  std::optional<AnimValue> from, to, by;
  bool additive = false;  // the value is added to the underlying one

  BasicAnimation() = default;
  explicit BasicAnimation(std::string keyPath, std::optional<AnimValue> from = std::nullopt,
                          std::optional<AnimValue> to = std::nullopt, double duration = 0.25);
  KeyPath keyPathId() const override { return parseKeyPath(keyPath); }
  std::optional<std::string> problem() const override;

 protected:
  void applyProgress(LayerState&, double eased) const override;
};

// A damped spring between the ends of a basic animation; the curve is ignored. The spring runs in real seconds
// for `duration` and then snaps to its end: set duration to settlingDuration() to see it come to rest.
struct SpringAnimation : BasicAnimation {
  double damping = 10, stiffness = 100, mass = 1, initialVelocity = 0;

  SpringAnimation() = default;
  explicit SpringAnimation(std::string keyPath, std::optional<AnimValue> from = std::nullopt,
                           std::optional<AnimValue> to = std::nullopt);
  Spring spring() const { return {mass, stiffness, damping, initialVelocity}; }
  double settlingDuration() const { return spring().settlingDuration(); }

 protected:
  double eased(double p) const override;
};

// Through a list of values at key times (0...1 of the duration; evenly spread when absent or of another
// length). Linear between neighbours, or holding each value until the next key time when discrete.
struct KeyframeAnimation : Animation {
  std::string keyPath;
  std::vector<AnimValue> values;
  std::vector<double> keyTimes;
  bool discrete = false;
  bool additive = false;

  KeyframeAnimation() = default;
  explicit KeyframeAnimation(std::string keyPath, std::vector<AnimValue> values = {},
                             std::vector<double> keyTimes = {});
  KeyPath keyPathId() const override { return parseKeyPath(keyPath); }
  std::optional<std::string> problem() const override;
  // The value at progress p (after the curve), or nothing without values.
  std::optional<AnimValue> valueAt(double p) const;
  // A discrete animation at an even pace holds each value until the next key time.
  double secondsUntilChange(double t) const override;

 protected:
  void applyProgress(LayerState&, double eased) const override;

 private:
  double keyTimeAt(size_t i) const;
};

// Children run on the group's clock (their beginTime is relative to it) and are cut off at its end.
// Only the group's onStop is called.
struct AnimationGroup : Animation {
  std::vector<AnimationPtr> animations;
  void applyAt(LayerState& state, double t) const override;
  std::optional<std::string> problem() const override;
};

// Cross-fades from how the layer looked when the transition was added to how it looks now.
struct FadeTransition : Animation {
  // Fade progress of the new look at `t` seconds after the start, or nothing when not running.
  std::optional<double> fadeAt(double t) const;
};

}  // namespace plat
