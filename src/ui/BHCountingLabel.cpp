#include "ui/BHCountingLabel.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

double secondsSinceReferenceDate() { return plat::now().sinceEpoch - plat::Date::kReferenceDateOffset; }

}  // namespace

BHCountingLabel::~BHCountingLabel() { stopTimer(); }

double BHCountingLabel::seconds(AnimationDuration duration) {
  switch (duration) {
    case AnimationDuration::laborious: return 20;
    case AnimationDuration::plodding: return 15;
    case AnimationDuration::strolling: return 8;
    case AnimationDuration::brisk: return 1;
    case AnimationDuration::noAnimation: return 0;
  }
  return 0;
}

const char* BHCountingLabel::format(DecimalPoints points) {
  switch (points) {
    case DecimalPoints::zero: return "%.0f";
    case DecimalPoints::one: return "%.1f";
    case DecimalPoints::two: return "%.2f";
    case DecimalPoints::ridiculous: return "%f";
  }
  return "%.0f";
}

float BHCountingLabel::eased(CountingMethod method, float t, float rate) {
  switch (method) {
    case CountingMethod::linear: return t;
    case CountingMethod::easeIn: return std::pow(t, rate);
    case CountingMethod::easeOut: return 1.0f - std::pow(1.0f - t, rate);
    case CountingMethod::easeInOut: {
      const float u = t * 2;
      if (u < 1) return 0.5f * std::pow(u, rate);
      const float sign = (int(rate) % 2 == 1) ? 1.0f : -1.0f;
      return 0.5f * sign * (std::pow(u - 2, rate) + 2 * sign);
    }
  }
  return t;
}

void BHCountingLabel::stopTimer() {
  if (!timer_) return;
  timer_->invalidate();
  timer_.reset();
}

void BHCountingLabel::countFromTo(float start, float destination, AnimationDuration duration) {
  startingValue_ = start;
  destinationValue_ = destination;
  stopTimer();
  if (duration == AnimationDuration::noAnimation) {
    show(destination);
    if (completion) completion();
    return;
  }
  rate_ = 3;
  progress_ = 0;
  totalTime_ = seconds(duration);
  lastUpdate_ = secondsSinceReferenceDate();
  // Common mode: the count goes on while the player drags a scroll view. The timer holds the label.
  auto self = std::static_pointer_cast<BHCountingLabel>(shared_from_this());
  timer_ = plat::Timer::schedule(
      kFrameSeconds, true, [self](plat::Timer&) { self->updateValueWithTimer(); }, plat::Mode::Common);
}

void BHCountingLabel::updateValueWithTimer() {
  const double now = secondsSinceReferenceDate();
  progress_ += now - lastUpdate_;
  lastUpdate_ = now;
  if (progress_ >= totalTime_) {
    stopTimer();
    progress_ = totalTime_;
  }
  const bool done = progress_ >= totalTime_;
  const float t = float(totalTime_ > 0 ? progress_ / totalTime_ : 1);
  show(done ? destinationValue_
            : startingValue_ + eased(countingMethod, t, rate_) * (destinationValue_ - startingValue_));
  if (done && completion) completion();
}

void BHCountingLabel::show(float value) {
  const std::string custom = customFormatBlock ? customFormatBlock() : std::string();
  const char* pattern = customFormatBlock ? custom.c_str() : format(decimalPoints);
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, pattern, double(value));
  setText(buffer);
}
