#pragma once
// An outlined label that counts from one number to another, once per screen frame, along an easing curve
// (the experience and coin counters of the mini-games' result screens).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/BHOutlineLabel.h"

namespace plat {
class Timer;
}

class BHCountingLabel : public BHOutlineLabel {
 public:
  enum class CountingMethod { easeInOut, easeIn, easeOut, linear };
  enum class DecimalPoints { zero, one, two, ridiculous };
  enum class AnimationDuration { laborious, plodding, strolling, brisk, noAnimation };

  using BHOutlineLabel::BHOutlineLabel;
  ~BHCountingLabel() override;

  // Run once when counting ends.
  std::function<void()> completion;
  DecimalPoints decimalPoints = DecimalPoints::zero;
  CountingMethod countingMethod = CountingMethod::easeInOut;
  // Returns the printf format for the value (one floating-point conversion); unset: decimalPoints' format.
  std::function<std::string()> customFormatBlock;

  // Starts counting (a running count stops first). With noAnimation the destination shows at once;
  // otherwise the text is first written on the next frame. The label must be owned by a shared_ptr: the
  // frame timer keeps it alive until counting ends.
  void countFromTo(float start, float destination, AnimationDuration duration);
  // One frame of counting.
  void updateValueWithTimer();

  // 20, 15, 8 and 1 seconds; 0 for noAnimation.
  static double seconds(AnimationDuration);
  static const char* format(DecimalPoints);
  // The easing curve at t (0...1) with exponent `rate`.
  static float eased(CountingMethod, float t, float rate);

  float rate() const { return rate_; }
  float startingValue() const { return startingValue_; }
  float destinationValue() const { return destinationValue_; }
  double progress() const { return progress_; }
  double totalTime() const { return totalTime_; }
  bool isCounting() const { return timer_ != nullptr; }

 private:
  void stopTimer();
  void show(float value);

  float rate_ = 0;
  float startingValue_ = 0, destinationValue_ = 0;
  double progress_ = 0;
  double lastUpdate_ = 0;
  double totalTime_ = 0;
  std::shared_ptr<plat::Timer> timer_;
};
