#include "platform/core/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace plat {

// ---- Rect ----

double Rect::minX() const { return std::min(origin.x, origin.x + size.width); }
double Rect::maxX() const { return std::max(origin.x, origin.x + size.width); }
double Rect::midX() const { return origin.x + size.width / 2; }
double Rect::minY() const { return std::min(origin.y, origin.y + size.height); }
double Rect::maxY() const { return std::max(origin.y, origin.y + size.height); }
double Rect::midY() const { return origin.y + size.height / 2; }
double Rect::width() const { return std::fabs(size.width); }
double Rect::height() const { return std::fabs(size.height); }

Rect Rect::standardized() const { return Rect(minX(), minY(), width(), height()); }

bool Rect::isEmpty() const {
  return !(size.width != 0 && size.height != 0) || std::isnan(size.width) || std::isnan(size.height);
}

bool Rect::contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }

bool Rect::contains(const Rect& r) const {
  if (r.isEmpty() || isEmpty()) return false;
  return r.minX() >= minX() && r.maxX() <= maxX() && r.minY() >= minY() && r.maxY() <= maxY();
}

bool Rect::intersects(const Rect& r) const { return !intersection(r).isEmpty(); }

Rect Rect::inset(EdgeInsets e) const {
  Rect s = standardized();
  double w = std::max(0.0, s.size.width - e.left - e.right);
  double h = std::max(0.0, s.size.height - e.top - e.bottom);
  return Rect(s.origin.x + e.left, s.origin.y + e.top, w, h);
}

Rect Rect::insetBy(double dx, double dy) const { return inset(EdgeInsets{dy, dx, dy, dx}); }

Rect Rect::offsetBy(double dx, double dy) const { return Rect(origin.x + dx, origin.y + dy, size.width, size.height); }

Rect Rect::unionWith(const Rect& r) const {
  if (r.isEmpty()) return standardized();
  if (isEmpty()) return r.standardized();
  double x0 = std::min(minX(), r.minX()), y0 = std::min(minY(), r.minY());
  double x1 = std::max(maxX(), r.maxX()), y1 = std::max(maxY(), r.maxY());
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect Rect::intersection(const Rect& r) const {
  double x0 = std::max(minX(), r.minX()), y0 = std::max(minY(), r.minY());
  double x1 = std::min(maxX(), r.maxX()), y1 = std::min(maxY(), r.maxY());
  if (!(x1 > x0 && y1 > y0)) return Rect{};
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect Rect::integral() const {
  if (isEmpty()) return Rect(std::floor(minX()), std::floor(minY()), 0, 0);
  double x0 = std::floor(minX()), y0 = std::floor(minY());
  return Rect(x0, y0, std::ceil(maxX()) - x0, std::ceil(maxY()) - y0);
}

// ---- AffineTransform ----

AffineTransform AffineTransform::scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

AffineTransform AffineTransform::rotation(double t) {
  double c = std::cos(t), s = std::sin(t);
  return {c, s, -s, c, 0, 0};
}

AffineTransform AffineTransform::translation(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }

AffineTransform AffineTransform::then(const AffineTransform& n) const {
  return {a * n.a + b * n.c, a * n.b + b * n.d,          c * n.a + d * n.c,
          c * n.b + d * n.d, tx * n.a + ty * n.c + n.tx, tx * n.b + ty * n.d + n.ty};
}

AffineTransform AffineTransform::scaledBy(double sx, double sy) const { return scale(sx, sy).then(*this); }
AffineTransform AffineTransform::translatedBy(double dx, double dy) const { return translation(dx, dy).then(*this); }
AffineTransform AffineTransform::rotatedBy(double t) const { return rotation(t).then(*this); }

bool AffineTransform::isInvertible() const {
  double det = a * d - b * c;
  return det != 0 && std::isfinite(det);
}

AffineTransform AffineTransform::inverted() const {
  double det = a * d - b * c;
  if (det == 0 || !std::isfinite(det)) return *this;
  double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(tx * ia + ty * ic), -(tx * ib + ty * id)};
}

Point AffineTransform::apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

Size AffineTransform::apply(Size s) const { return {a * s.width + c * s.height, b * s.width + d * s.height}; }

Rect AffineTransform::apply(const Rect& r) const {
  Rect s = r.standardized();
  Point corners[4] = {apply(Point{s.minX(), s.minY()}), apply(Point{s.maxX(), s.minY()}),
                      apply(Point{s.maxX(), s.maxY()}), apply(Point{s.minX(), s.maxY()})};
  double x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Point& p : corners) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

double AffineTransform::rotationAngle() const { return std::atan2(b, a); }

// ---- Color ----

Color Color::rgb255(int r, int g, int b, double a) {
  auto ch = [](int v) { return std::clamp(v, 0, 255) / 255.0; };
  return {ch(r), ch(g), ch(b), a};
}

Color Color::lerp(const Color& to, double t) const {
  return {r + (to.r - r) * t, g + (to.g - g) * t, b + (to.b - b) * t, a + (to.a - a) * t};
}

// ---- Path ----

namespace {

using Kind = PathElement::Kind;
constexpr double kPi = std::numbers::pi;

// Control-point distance for a cubic that follows a circular arc of the given sweep (at most a quarter turn).
double arcHandle(double sweep) { return 4.0 / 3.0 * std::tan(sweep / 4); }

Point evalQuad(Point p0, Point p1, Point p2, double t) {
  double u = 1 - t;
  return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

Point evalCubic(Point p0, Point p1, Point p2, Point p3, double t) {
  double u = 1 - t;
  return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

// Parameters in (0, 1) where one coordinate of a cubic has a turning point.
void cubicExtremes(double p0, double p1, double p2, double p3, std::vector<double>& out) {
  // Derivative / 3: a t² + b t + c
  double a = -p0 + 3 * p1 - 3 * p2 + p3;
  double b = 2 * (p0 - 2 * p1 + p2);
  double c = p1 - p0;
  auto keep = [&](double t) {
    if (t > 0 && t < 1) out.push_back(t);
  };
  if (std::fabs(a) < 1e-12) {
    if (std::fabs(b) > 1e-12) keep(-c / b);
    return;
  }
  double disc = b * b - 4 * a * c;
  if (disc < 0) return;
  double r = std::sqrt(disc);
  keep((-b + r) / (2 * a));
  keep((-b - r) / (2 * a));
}

double dist(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

Path Path::fromElements(std::vector<PathElement> elements) {
  Path p;
  for (const PathElement& e : elements) {
    switch (e.kind) {
      case Kind::Move: p.moveTo(e.p[0]); break;
      case Kind::Line: p.lineTo(e.p[0]); break;
      case Kind::Quad: p.quadTo(e.p[0], e.p[1]); break;
      case Kind::Cubic: p.curveTo(e.p[0], e.p[1], e.p[2]); break;
      case Kind::Close: p.close(); break;
    }
  }
  return p;
}

Path Path::rect(const Rect& r) {
  Path p;
  p.addRect(r);
  return p;
}

Path Path::roundedRect(const Rect& r, double radius, uint8_t corners) {
  Path p;
  p.addRoundedRect(r, radius, corners);
  return p;
}

Path Path::ellipse(const Rect& r) {
  Path p;
  p.addEllipse(r);
  return p;
}

void Path::ensureStarted(Point p) {
  if (open_) return;
  // After a close, drawing goes on from the closed subpath's start, as Cairo does.
  bool afterClose = !elements_.empty() && elements_.back().kind == Kind::Close;
  moveTo(afterClose ? start_ : p);
}

void Path::moveTo(Point p) {
  // Consecutive moves collapse into the last one: an empty subpath draws nothing.
  if (!elements_.empty() && elements_.back().kind == Kind::Move) elements_.pop_back();
  elements_.push_back({Kind::Move, {p}});
  start_ = p;
  open_ = true;
}

void Path::lineTo(Point p) {
  ensureStarted(p);
  elements_.push_back({Kind::Line, {p}});
}

void Path::quadTo(Point c, Point e) {
  ensureStarted(c);
  elements_.push_back({Kind::Quad, {c, e}});
}

void Path::curveTo(Point c1, Point c2, Point e) {
  ensureStarted(c1);
  elements_.push_back({Kind::Cubic, {c1, c2, e}});
}

void Path::close() {
  if (!open_) return;
  elements_.push_back({Kind::Close, {}});
  // After a close the current point is the subpath's start, and the next segment begins a new subpath there.
  open_ = false;
}

std::optional<Point> Path::currentPoint() const {
  if (elements_.empty()) return std::nullopt;
  const PathElement& e = elements_.back();
  switch (e.kind) {
    case Kind::Move:
    case Kind::Line: return e.p[0];
    case Kind::Quad: return e.p[1];
    case Kind::Cubic: return e.p[2];
    case Kind::Close: return start_;
  }
  return std::nullopt;
}

void Path::arc(Point center, double radius, double start, double end, bool clockwise) {
  radius = std::fabs(radius);
  double sweep = clockwise ? end - start : start - end;
  if (!std::isfinite(sweep) || !std::isfinite(radius)) return;
  if (sweep >= 2 * kPi) {
    sweep = 2 * kPi;
  } else {
    sweep = std::fmod(sweep, 2 * kPi);
    if (sweep < 0) sweep += 2 * kPi;
  }
  double dir = clockwise ? 1 : -1;
  Point first{center.x + radius * std::cos(start), center.y + radius * std::sin(start)};
  if (open_ || (!elements_.empty() && elements_.back().kind == Kind::Close))
    lineTo(first);
  else
    moveTo(first);
  int pieces = std::max(1, static_cast<int>(std::ceil(sweep / (kPi / 2) - 1e-9)));
  double step = sweep / pieces;
  if (sweep == 0) return;
  double k = arcHandle(step) * radius;
  double angle = start;
  for (int i = 0; i < pieces; ++i) {
    double next = angle + dir * step;
    Point p0{center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
    Point p3{center.x + radius * std::cos(next), center.y + radius * std::sin(next)};
    // Tangent at angle θ, in the direction of travel, is dir · (−sin θ, cos θ).
    Point c1{p0.x - dir * k * std::sin(angle), p0.y + dir * k * std::cos(angle)};
    Point c2{p3.x + dir * k * std::sin(next), p3.y - dir * k * std::cos(next)};
    elements_.push_back({Kind::Cubic, {c1, c2, p3}});
    angle = next;
  }
}

void Path::addPolygon(std::span<const Point> points) {
  if (points.empty()) return;
  moveTo(points[0]);
  for (size_t i = 1; i < points.size(); ++i) lineTo(points[i]);
  close();
}

void Path::addRect(const Rect& r) {
  Rect s = r.standardized();
  Point pts[4] = {{s.minX(), s.minY()}, {s.maxX(), s.minY()}, {s.maxX(), s.maxY()}, {s.minX(), s.maxY()}};
  addPolygon(pts);
}

void Path::addRoundedRect(const Rect& r, double radius, uint8_t corners) {
  Rect s = r.standardized();
  double rad = std::clamp(radius, 0.0, std::min(s.width(), s.height()) / 2);
  if (rad <= 0 || (corners & AllCorners) == 0) {
    addRect(s);
    return;
  }
  auto rr = [&](uint8_t corner) { return (corners & corner) ? rad : 0.0; };
  double tl = rr(CornerTopLeft), tr = rr(CornerTopRight), br = rr(CornerBottomRight), bl = rr(CornerBottomLeft);
  double x0 = s.minX(), y0 = s.minY(), x1 = s.maxX(), y1 = s.maxY();
  // Clockwise on screen: top edge, right edge, bottom edge, left edge, each corner a quarter arc.
  moveTo({x0 + tl, y0});
  lineTo({x1 - tr, y0});
  if (tr > 0) arc({x1 - tr, y0 + tr}, tr, -kPi / 2, 0, true);
  lineTo({x1, y1 - br});
  if (br > 0) arc({x1 - br, y1 - br}, br, 0, kPi / 2, true);
  lineTo({x0 + bl, y1});
  if (bl > 0) arc({x0 + bl, y1 - bl}, bl, kPi / 2, kPi, true);
  lineTo({x0, y0 + tl});
  if (tl > 0) arc({x0 + tl, y0 + tl}, tl, kPi, 3 * kPi / 2, true);
  close();
}

void Path::addEllipse(const Rect& r) {
  Rect s = r.standardized();
  double rx = s.width() / 2, ry = s.height() / 2;
  double cx = s.midX(), cy = s.midY();
  double k = arcHandle(kPi / 2);
  double kx = k * rx, ky = k * ry;
  moveTo({cx + rx, cy});
  curveTo({cx + rx, cy + ky}, {cx + kx, cy + ry}, {cx, cy + ry});
  curveTo({cx - kx, cy + ry}, {cx - rx, cy + ky}, {cx - rx, cy});
  curveTo({cx - rx, cy - ky}, {cx - kx, cy - ry}, {cx, cy - ry});
  curveTo({cx + kx, cy - ry}, {cx + rx, cy - ky}, {cx + rx, cy});
  close();
}

void Path::addPath(const Path& other) {
  for (const PathElement& e : other.elements_) {
    switch (e.kind) {
      case Kind::Move: moveTo(e.p[0]); break;
      case Kind::Line: lineTo(e.p[0]); break;
      case Kind::Quad: quadTo(e.p[0], e.p[1]); break;
      case Kind::Cubic: curveTo(e.p[0], e.p[1], e.p[2]); break;
      case Kind::Close: close(); break;
    }
  }
}

Rect Path::bounds() const {
  if (elements_.empty()) return Rect{};
  double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
  auto add = [&](Point p) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  };
  Point cur{}, start{};
  std::vector<double> ts;
  bool any = false;
  for (const PathElement& e : elements_) {
    // A move counts only once something is drawn from it: a trailing move adds nothing to the outline.
    if (e.kind != Kind::Move && e.kind != Kind::Close) add(cur), any = true;
    switch (e.kind) {
      case Kind::Move: cur = start = e.p[0]; break;
      case Kind::Line:
        cur = e.p[0];
        add(cur);
        break;
      case Kind::Quad: {
        // Raise to a cubic so one extreme finder serves both.
        Point c1 = cur + (e.p[0] - cur) * (2.0 / 3.0), c2 = e.p[1] + (e.p[0] - e.p[1]) * (2.0 / 3.0);
        ts.clear();
        cubicExtremes(cur.x, c1.x, c2.x, e.p[1].x, ts);
        cubicExtremes(cur.y, c1.y, c2.y, e.p[1].y, ts);
        for (double t : ts) add(evalQuad(cur, e.p[0], e.p[1], t));
        cur = e.p[1];
        add(cur);
        break;
      }
      case Kind::Cubic:
        ts.clear();
        cubicExtremes(cur.x, e.p[0].x, e.p[1].x, e.p[2].x, ts);
        cubicExtremes(cur.y, e.p[0].y, e.p[1].y, e.p[2].y, ts);
        for (double t : ts) add(evalCubic(cur, e.p[0], e.p[1], e.p[2], t));
        cur = e.p[2];
        add(cur);
        break;
      case Kind::Close: cur = start; break;
    }
  }
  if (!any) return Rect(elements_.front().p[0], Size{});
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

std::vector<std::vector<Point>> Path::flattened(double tolerance) const {
  tolerance = std::max(tolerance, 1e-6);
  std::vector<std::vector<Point>> polys;
  Point cur{}, start{};
  auto poly = [&]() -> std::vector<Point>& {
    if (polys.empty()) polys.push_back({cur});
    return polys.back();
  };
  // Wang's bound: segments needed so that no point strays more than `tolerance` from the curve.
  auto segments = [&](double m, double degreeFactor) {
    double n = std::ceil(std::sqrt(degreeFactor * m / tolerance));
    return static_cast<int>(std::clamp(std::isfinite(n) ? n : 1.0, 1.0, 1024.0));
  };
  for (const PathElement& e : elements_) {
    switch (e.kind) {
      case Kind::Move:
        cur = start = e.p[0];
        polys.push_back({cur});
        break;
      case Kind::Line:
        cur = e.p[0];
        poly().push_back(cur);
        break;
      case Kind::Quad: {
        double m = dist(cur - e.p[0] * 2 + e.p[1], Point{});
        int n = segments(m, 2.0 / 8.0);
        auto& out = poly();
        for (int i = 1; i <= n; ++i) out.push_back(evalQuad(cur, e.p[0], e.p[1], double(i) / n));
        cur = e.p[1];
        break;
      }
      case Kind::Cubic: {
        double m = std::max(dist(cur - e.p[0] * 2 + e.p[1], Point{}), dist(e.p[0] - e.p[1] * 2 + e.p[2], Point{}));
        int n = segments(m, 6.0 / 8.0);
        auto& out = poly();
        for (int i = 1; i <= n; ++i) out.push_back(evalCubic(cur, e.p[0], e.p[1], e.p[2], double(i) / n));
        cur = e.p[2];
        break;
      }
      case Kind::Close: cur = start; break;
    }
  }
  return polys;
}

bool Path::contains(Point pt, FillRule rule) const {
  if (elements_.empty() || !std::isfinite(pt.x) || !std::isfinite(pt.y)) return false;
  int winding = 0;
  int crossings = 0;
  for (const auto& poly : flattened(0.01)) {
    size_t n = poly.size();
    if (n < 3) continue;
    for (size_t i = 0; i < n; ++i) {
      Point a = poly[i], b = poly[(i + 1) % n];
      // Half-open rule on y so a vertex on the ray is counted once.
      if ((a.y <= pt.y) != (b.y <= pt.y)) {
        double x = a.x + (pt.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (x > pt.x) {
          ++crossings;
          winding += (b.y > a.y) ? 1 : -1;
        }
      }
    }
  }
  return rule == FillRule::EvenOdd ? (crossings % 2) != 0 : winding != 0;
}

void Path::apply(const AffineTransform& t) {
  for (PathElement& e : elements_) {
    size_t used = e.kind == Kind::Close ? 0 : e.kind == Kind::Quad ? 2 : e.kind == Kind::Cubic ? 3 : 1;
    for (size_t i = 0; i < used; ++i) e.p[i] = t.apply(e.p[i]);
  }
  start_ = t.apply(start_);
}

Path Path::transformed(const AffineTransform& t) const {
  Path p = *this;
  p.apply(t);
  return p;
}

}  // namespace plat
