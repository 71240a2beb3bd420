#include "platform/view/Animation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace plat {

Animation::~Animation() = default;

Timing Animation::timing() const {
  Timing t;
  t.duration = std::isfinite(duration) && duration > 0 ? duration : 0;
  t.repeatCount = std::isnan(repeatCount) ? 0 : static_cast<double>(repeatCount);
  t.autoreverses = autoreverses;
  t.fillMode = fillMode;
  return t;
}

void Animation::applyAt(LayerState& state, double t) const {
  auto p = timing().progressAt(t);
  if (!p) return;
  applyProgress(state, eased(*p));
}

double Animation::secondsUntilChange(double t) const {
  if (std::isnan(t)) return 0;
  // Before its start it shows nothing or holds its first value; from its end on, its last one or the model's.
  if (t < 0) return -t;
  const double end = activeDuration();
  if (t >= end) return std::numeric_limits<double>::infinity();
  if (!(framesPerSecond > 0)) return 0;
  return std::max(0.0, std::min(shownTime(t) + 1 / framesPerSecond, end) - t);
}

double Animation::shownTime(double t) const {
  if (!(framesPerSecond > 0) || !(t > 0) || !std::isfinite(t)) return t;
  return std::floor(t * framesPerSecond) / framesPerSecond;
}

// ---- BasicAnimation ----

BasicAnimation::BasicAnimation(std::string path, std::optional<AnimValue> f, std::optional<AnimValue> t, double d)
    : keyPath(std::move(path)), from(std::move(f)), to(std::move(t)) {
  duration = d;
}

std::optional<std::string> BasicAnimation::problem() const {
  if (keyPathId() == KeyPath::Invalid) return "unknown key path \"" + keyPath + "\"";
  return std::nullopt;
}

void BasicAnimation::applyProgress(LayerState& state, double e) const {
  const KeyPath key = keyPathId();
  auto under = state.value(key);
  if (!under) return;
  AnimValue a, b;
  if (from && to) {
    a = *from, b = *to;
  } else if (from && by) {
    a = *from, b = animvalue::add(*from, *by);
  } else if (by && to) {
    a = animvalue::subtract(*to, *by), b = *to;
  } else if (from) {
    a = *from, b = *under;
  } else if (to) {
    a = *under, b = *to;
  } else if (by) {
    a = *under, b = animvalue::add(*under, *by);
  } else {
    return;
  }
  auto ca = animvalue::coerce(a, *under);
  if (!ca) return;
  AnimValue v = animvalue::lerp(*ca, b, e);
  if (additive) v = animvalue::add(*under, v);
  state.setValue(key, v);
}

// ---- SpringAnimation ----

SpringAnimation::SpringAnimation(std::string path, std::optional<AnimValue> f, std::optional<AnimValue> t)
    : BasicAnimation(std::move(path), std::move(f), std::move(t)) {}

double SpringAnimation::eased(double p) const {
  double d = timing().duration;
  return spring().position(p * d);
}

// ---- KeyframeAnimation ----

KeyframeAnimation::KeyframeAnimation(std::string path, std::vector<AnimValue> v, std::vector<double> k)
    : keyPath(std::move(path)), values(std::move(v)), keyTimes(std::move(k)) {}

std::optional<std::string> KeyframeAnimation::problem() const {
  if (keyPathId() == KeyPath::Invalid) return "unknown key path \"" + keyPath + "\"";
  return std::nullopt;
}

std::optional<AnimValue> KeyframeAnimation::valueAt(double p) const {
  const size_t n = values.size();
  if (n == 0) return std::nullopt;
  if (n == 1) return values[0];
  auto keyTime = [this](size_t i) { return keyTimeAt(i); };
  if (discrete) {
    size_t idx = 0;
    for (size_t i = 0; i < n; ++i) {
      if (keyTime(i) <= p) idx = i;
    }
    return values[idx];
  }
  if (p <= keyTime(0)) return values[0];
  for (size_t i = 1; i < n; ++i) {
    double t0 = keyTime(i - 1), t1 = keyTime(i);
    if (p <= t1) {
      double span = t1 - t0;
      double local = span > 0 ? (p - t0) / span : 1;
      return animvalue::lerp(values[i - 1], values[i], std::clamp(local, 0.0, 1.0));
    }
  }
  return values[n - 1];
}

double KeyframeAnimation::keyTimeAt(size_t i) const {
  const size_t n = values.size();
  if (keyTimes.size() == n) return keyTimes[i];
  return discrete ? static_cast<double>(i) / static_cast<double>(n)
                  : static_cast<double>(i) / static_cast<double>(n - 1);
}

double KeyframeAnimation::secondsUntilChange(double t) const {
  const double moving = Animation::secondsUntilChange(t);
  const Timing timing = this->timing();
  const double cycle = timing.cycle();
  // Eased or reversing frames map time to key times through the curve: those are looked at every frame.
  if (moving != 0 || !discrete || curve != Curve::Linear || autoreverses || values.size() < 2 || !(cycle > 0) ||
      framesPerSecond > 0) {
    return moving;
  }
  const double p = std::fmod(t, cycle) / cycle;
  double next = 1;  // the cycle's end, where the first value comes back
  for (size_t i = 0; i < values.size(); ++i) {
    const double k = keyTimeAt(i);
    if (k > p && k < next) next = k;
  }
  return std::min((next - p) * cycle, timing.activeDuration() - t);
}

void KeyframeAnimation::applyProgress(LayerState& state, double e) const {
  const KeyPath key = keyPathId();
  auto under = state.value(key);
  if (!under) return;
  auto v = valueAt(e);
  if (!v) return;
  if (additive) v = animvalue::add(*under, *v);
  state.setValue(key, *v);
}

// ---- AnimationGroup ----

void AnimationGroup::applyAt(LayerState& state, double t) const {
  auto p = timing().progressAt(t);
  if (!p) return;
  const double local = eased(*p) * timing().duration;
  for (const auto& child : animations) {
    if (!child) continue;
    const double end = child->beginTime + child->activeDuration();
    const bool fwd = child->fillMode == FillMode::Forwards || child->fillMode == FillMode::Both;
    // Inside a group a finished child keeps its last frame only with a forwards fill.
    if (local >= end && !fwd) continue;
    child->applyAt(state, local - child->beginTime);
  }
}

std::optional<std::string> AnimationGroup::problem() const {
  for (const auto& child : animations) {
    if (!child) return "a group holds an empty animation";
    if (auto p = child->problem()) return p;
  }
  return std::nullopt;
}

// ---- FadeTransition ----

std::optional<double> FadeTransition::fadeAt(double t) const {
  auto p = timing().progressAt(t);
  if (!p) return std::nullopt;
  return std::clamp(eased(*p), 0.0, 1.0);
}

}  // namespace plat
