#include "platform/view/Timing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace plat {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kSettleEpsilon = 1e-3;
constexpr double kNeverSettles = 600;

double finiteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

CubicBezier CubicBezier::of(Curve curve) {
  switch (curve) {
    case Curve::Linear: return {0, 0, 1, 1};
    case Curve::EaseIn: return {0.42, 0, 1, 1};
    case Curve::EaseOut: return {0, 0, 0.58, 1};
    case Curve::EaseInOut: return {0.42, 0, 0.58, 1};
    case Curve::Default: return {0.25, 0.1, 0.25, 1};
  }
  return {};
}

double CubicBezier::operator()(double x) const {
  if (!(x > 0)) return 0;
  if (x >= 1) return 1;
  if (x1 == y1 && x2 == y2) return x;  // a straight line
  // Polynomial coefficients of the curve in the parameter s.
  const double cx = 3 * x1, bx = 3 * (x2 - x1) - cx, ax = 1 - cx - bx;
  const double cy = 3 * y1, by = 3 * (y2 - y1) - cy, ay = 1 - cy - by;
  auto sampleX = [&](double s) { return ((ax * s + bx) * s + cx) * s; };
  auto slopeX = [&](double s) { return (3 * ax * s + 2 * bx) * s + cx; };
  // Newton from s = x first; x(s) is monotone for control points inside 0...1, so bisection always finishes.
  double s = x;
  for (int i = 0; i < 8; ++i) {
    double err = sampleX(s) - x;
    if (std::fabs(err) < 1e-9) return ((ay * s + by) * s + cy) * s;
    double d = slopeX(s);
    if (std::fabs(d) < 1e-9) break;
    s -= err / d;
  }
  double lo = 0, hi = 1;
  s = x;
  for (int i = 0; i < 60; ++i) {
    double v = sampleX(s);
    if (std::fabs(v - x) < 1e-9) break;
    if (v < x)
      lo = s;
    else
      hi = s;
    s = (lo + hi) / 2;
  }
  return ((ay * s + by) * s + cy) * s;
}

double ease(Curve curve, double progress) { return CubicBezier::of(curve)(progress); }

double Timing::cycle() const {
  double d = finiteOr(duration, 0);
  if (d <= 0) return 0;
  return autoreverses ? 2 * d : d;
}

double Timing::activeDuration() const {
  double c = cycle();
  if (c == 0) return 0;
  double n = std::isnan(repeatCount) || repeatCount <= 0 ? 1 : repeatCount;
  if (std::isinf(n)) return kInf;
  return n * c;
}

std::optional<double> Timing::progressAt(double t) const {
  const bool back = fillMode == FillMode::Backwards || fillMode == FillMode::Both;
  const bool fwd = fillMode == FillMode::Forwards || fillMode == FillMode::Both;
  if (std::isnan(t)) return std::nullopt;
  if (t < 0) return back ? std::optional<double>(0.0) : std::nullopt;
  const double active = activeDuration();
  const double c = cycle();
  const double d = c == 0 ? 0 : (autoreverses ? c / 2 : c);
  // Where in its cycle a point in time falls, and the linear progress there.
  auto at = [&](double time, bool atEnd) -> double {
    if (c == 0) return 1;
    double pos = std::fmod(time, c);
    if (atEnd && pos == 0 && time > 0) pos = c;  // the end of a whole cycle, not the start of the next
    if (autoreverses && pos > d) return std::clamp((c - pos) / d, 0.0, 1.0);
    return std::clamp(pos / d, 0.0, 1.0);
  };
  if (t >= active) {
    if (!fwd || std::isinf(active)) return std::nullopt;
    return at(active, true);
  }
  return at(t, false);
}

// ---- Spring ----

namespace {

struct SpringSolution {
  enum class Kind { Still, Under, Critical, Over } kind = Kind::Still;
  double w0 = 0, zeta = 0, wd = 0;
  double c1 = 0, c2 = 0;  // under/critical coefficients; over: A and B
  double r1 = 0, r2 = 0;  // over: the slow and the fast rate

  explicit SpringSolution(const Spring& s) {
    double m = finiteOr(s.mass, 0), k = finiteOr(s.stiffness, 0), c = std::max(0.0, finiteOr(s.damping, 0));
    double v0 = finiteOr(s.initialVelocity, 0);
    if (m <= 0 || k <= 0) return;
    w0 = std::sqrt(k / m);
    zeta = c / (2 * std::sqrt(k * m));
    if (std::fabs(zeta - 1) < 1e-9) {
      kind = Kind::Critical;
      c1 = -1;
      c2 = v0 - w0;
    } else if (zeta < 1) {
      kind = Kind::Under;
      wd = w0 * std::sqrt(1 - zeta * zeta);
      c1 = -1;
      c2 = (v0 - zeta * w0) / wd;
    } else {
      kind = Kind::Over;
      double root = std::sqrt(zeta * zeta - 1);
      r1 = -w0 * (zeta - root);
      r2 = -w0 * (zeta + root);
      c1 = (v0 + r2) / (r1 - r2);
      c2 = -1 - c1;
    }
  }

  // Displacement from the rest point (x - 1) and its rate.
  double offset(double t) const {
    switch (kind) {
      case Kind::Still: return 0;
      case Kind::Under: return std::exp(-zeta * w0 * t) * (c1 * std::cos(wd * t) + c2 * std::sin(wd * t));
      case Kind::Critical: return (c1 + c2 * t) * std::exp(-w0 * t);
      case Kind::Over: return c1 * std::exp(r1 * t) + c2 * std::exp(r2 * t);
    }
    return 0;
  }
  double rate(double t) const {
    switch (kind) {
      case Kind::Still: return 0;
      case Kind::Under: {
        double e = std::exp(-zeta * w0 * t), cs = std::cos(wd * t), sn = std::sin(wd * t);
        return e * ((-zeta * w0 * c1 + wd * c2) * cs + (-zeta * w0 * c2 - wd * c1) * sn);
      }
      case Kind::Critical: return (c2 - w0 * (c1 + c2 * t)) * std::exp(-w0 * t);
      case Kind::Over: return c1 * r1 * std::exp(r1 * t) + c2 * r2 * std::exp(r2 * t);
    }
    return 0;
  }

  // A time after which |offset| can no longer reach epsilon, from an envelope of the motion.
  double bound() const {
    switch (kind) {
      case Kind::Still: return 0;
      case Kind::Under: {
        if (zeta <= 0) return kInf;
        double amp = std::hypot(c1, c2);
        return std::max(0.0, std::log(amp / kSettleEpsilon) / (zeta * w0));
      }
      case Kind::Critical: {
        auto env = [&](double t) { return (std::fabs(c1) + std::fabs(c2) * t) * std::exp(-w0 * t); };
        double t = 1 / w0;
        while (env(t) >= kSettleEpsilon && t < 1e7) t *= 1.5;
        return t;
      }
      case Kind::Over: {
        double amp = std::fabs(c1) + std::fabs(c2);
        return std::max(0.0, std::log(amp / kSettleEpsilon) / (-r1));
      }
    }
    return 0;
  }

  double settle() const {
    if (kind == Kind::Still) return 0;
    double end = bound();
    if (!std::isfinite(end)) return kNeverSettles;
    if (end <= 0) return 0;
    // Walk back from the bound to the last instant still outside epsilon, then narrow it down.
    constexpr int kSteps = 1500;
    const double step = end / kSteps;
    for (int i = kSteps; i > 0; --i) {
      double t = i * step;
      if (std::fabs(offset(t - step)) >= kSettleEpsilon) {
        double lo = t - step, hi = t;
        for (int j = 0; j < 40; ++j) {
          double mid = (lo + hi) / 2;
          if (std::fabs(offset(mid)) >= kSettleEpsilon)
            lo = mid;
          else
            hi = mid;
        }
        return std::min(hi, kNeverSettles);
      }
    }
    return 0;
  }
};

}  // namespace

double Spring::position(double t) const { return 1 + SpringSolution(*this).offset(std::max(0.0, t)); }
double Spring::velocity(double t) const { return SpringSolution(*this).rate(std::max(0.0, t)); }

double Spring::dampingRatio() const {
  double m = finiteOr(mass, 0), k = finiteOr(stiffness, 0);
  if (m <= 0 || k <= 0) return 0;
  return std::max(0.0, finiteOr(damping, 0)) / (2 * std::sqrt(k * m));
}

double Spring::settlingDuration() const { return SpringSolution(*this).settle(); }

namespace {

// The spring that settles in the duration, worked out afresh (a few settling searches).
Spring springSettling(double duration, double dampingRatio, double initialVelocity) {
  double d = finiteOr(duration, 0);
  double zeta = std::max(0.0, finiteOr(dampingRatio, 0));
  double v0 = finiteOr(initialVelocity, 0);
  if (d <= 0) d = 1e-3;
  Spring s;
  s.mass = 1;
  s.initialVelocity = v0;
  if (zeta == 0) {
    double w = 4 * M_PI / d;  // undamped: two swings inside the span, then the end snaps into place
    s.stiffness = w * w;
    s.damping = 0;
    return s;
  }
  // In time scaled by w0 the motion depends only on the ratio and on v0 / w0, so the settling time at w0 is
  // T(v0 / w0) / w0; a few fixed-point steps find the w0 that settles in `d`.
  double w = 1;
  for (int i = 0; i < 8; ++i) {
    Spring unit{1, 1, 2 * zeta, v0 / w};
    double t = unit.settlingDuration();
    if (!(t > 0)) break;
    double next = t / d;
    if (std::fabs(next - w) < 1e-6 * w) {
      w = next;
      break;
    }
    w = next;
  }
  w = std::clamp(w, 1e-3, 1e5);
  s.stiffness = w * w;
  s.damping = 2 * zeta * w;
  return s;
}

}  // namespace

Spring Spring::settling(double duration, double dampingRatio, double initialVelocity) {
  // Screens start their springs with a handful of settings again and again: each thread keeps the springs it
  // worked out last, found by the exact bits of what was asked.
  struct Found {
    std::array<uint64_t, 3> asked;
    Spring spring;
  };
  constexpr size_t kKept = 16;
  thread_local std::array<std::optional<Found>, kKept> found;
  thread_local size_t next = 0;
  const std::array<uint64_t, 3> asked{std::bit_cast<uint64_t>(duration), std::bit_cast<uint64_t>(dampingRatio),
                                      std::bit_cast<uint64_t>(initialVelocity)};
  for (const auto& kept : found) {
    if (kept && kept->asked == asked) return kept->spring;
  }
  const Spring spring = springSettling(duration, dampingRatio, initialVelocity);
  found[next++ % kKept] = Found{asked, spring};
  return spring;
}

}  // namespace plat
