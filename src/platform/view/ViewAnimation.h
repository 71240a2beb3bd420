#pragma once
// View animation blocks. Inside `changes`, the animatable view setters (frame, bounds, center, transform,
// alpha, background colour, and frames moved by layoutIfNeeded) add layer animations from the old value (or,
// with beginFromCurrentState, from what is on screen) to the new one, keyed by property so a later block
// replaces them; the model takes the new value at once. The completion runs once, on a later run-loop turn,
// after the block's last animation: finished is false when one of them was removed or replaced first. A block
// that changes nothing, or lasts 0 s, completes on the next turn. Completions run in every run-loop mode.
#include <functional>
#include <memory>
#include <vector>

#include "platform/view/Layer.h"
#include "platform/view/Timing.h"

namespace plat {

class View;

struct AnimOptions {
  double duration = 0.2, delay = 0;
  Curve curve = Curve::EaseInOut;
  bool repeat = false;  // forever, unless repeatCount or setRepeatCount says how often
  bool autoreverse = false;
  bool beginFromCurrentState = false;
  bool allowUserInteraction = false;  // otherwise the animated views let touches through
  float repeatCount = 0;
  double framesPerSecond = 0;  // Animation::framesPerSecond: a slow motion's steps a second; 0 every frame
};

class KeyframeBuilder {
 public:
  // The changes made in `changes` happen between relativeStart and relativeStart + relativeDuration (both
  // fractions of the whole duration); between keyframes a property holds its value.
  void add(double relativeStart, double relativeDuration, const std::function<void()>& changes);

  struct Block;
  explicit KeyframeBuilder(Block& b) : block_(b) {}

 private:
  Block& block_;
};

namespace anim {

void animate(const AnimOptions&, const std::function<void()>& changes, std::function<void(bool finished)> done = {});
// A spring that settles in the options' duration: dampingRatio 0 is undamped, 1 critical, above 1 overdamped;
// initialVelocity in whole distances a second.
void animateSpring(const AnimOptions&, double dampingRatio, double initialVelocity,
                   const std::function<void()>& changes, std::function<void(bool finished)> done = {});
// Keyframes move linearly between their values; the curve of the options is not used.
void animateKeyframes(const AnimOptions&, const std::function<void(KeyframeBuilder&)>& build,
                      std::function<void(bool finished)> done = {});
// Fades from how the view looks now to how it looks after `changes` (made without animation).
void crossDissolve(View&, const AnimOptions&, const std::function<void()>& changes,
                   std::function<void(bool finished)> done = {});
void withoutAnimation(const std::function<void()>& changes);
// Inside a block: how often its animations run (overrides the options).
void setRepeatCount(float);
// True inside a block that animates (not inside withoutAnimation).
bool inAnimationBlock();

namespace detail {
// Called by view setters before the model changes: inside a block, remembers the change to animate.
void record(Layer&, KeyPath, const AnimValue& oldValue, const AnimValue& newValue);
struct Added {
  std::weak_ptr<Layer> layer;
  std::string key;
  AnimationPtr animation;
};
// Runs a basic block and returns the animations it added (for PropertyAnimator).
std::vector<Added> runBasic(const AnimOptions&, const std::function<void()>& changes, std::function<void(bool)> done);
void resetForTesting();
}  // namespace detail

}  // namespace anim

// A block animation that is started, and may be stopped, by its owner. Stopping leaves the animated
// properties where they are on screen and completes with atEnd = false.
class PropertyAnimator {
 public:
  PropertyAnimator(double duration, Curve, std::function<void()> changes);
  void addCompletion(std::function<void(bool atEnd)>);
  void start(double delay = 0);  // once; later calls are ignored
  void stop();
  bool isRunning() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace plat
