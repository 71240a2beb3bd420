#pragma once
// Plane geometry in points: y grows downwards and positive angles turn clockwise on screen, as views see it.
// Pure value types with no drawing library behind them; the painter replays paths onto Cairo.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace plat {

struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
  Point operator+(Point o) const { return {x + o.x, y + o.y}; }
  Point operator-(Point o) const { return {x - o.x, y - o.y}; }
  Point operator*(double k) const { return {x * k, y * k}; }
};

struct Size {
  double width = 0, height = 0;
  bool operator==(const Size&) const = default;
  Size operator*(double k) const { return {width * k, height * k}; }
};

struct EdgeInsets {
  double top = 0, left = 0, bottom = 0, right = 0;
  bool operator==(const EdgeInsets&) const = default;
};

struct Rect {
  Point origin;
  Size size;

  Rect() = default;
  Rect(Point o, Size s) : origin(o), size(s) {}
  Rect(double x, double y, double w, double h) : origin{x, y}, size{w, h} {}
  bool operator==(const Rect&) const = default;

  // Edges of the standardized rect, so a negative width still reads left to right.
  double minX() const;
  double midX() const;
  double maxX() const;
  double minY() const;
  double midY() const;
  double maxY() const;
  double width() const;   // never negative
  double height() const;  // never negative
  Point center() const { return {midX(), midY()}; }

  Rect standardized() const;                 // width and height made non-negative
  bool isEmpty() const;                      // no area: width or height is zero (or NaN)
  bool contains(Point) const;                // min edges included, max edges excluded
  bool contains(const Rect&) const;          // every point of a non-empty rect lies within
  bool intersects(const Rect&) const;        // the overlap has area
  Rect inset(EdgeInsets) const;              // may come out empty; never negative
  Rect insetBy(double dx, double dy) const;  // negative values grow the rect
  Rect offsetBy(double dx, double dy) const;
  Rect unionWith(const Rect&) const;     // an empty rect adds nothing
  Rect intersection(const Rect&) const;  // Rect{} (empty) when they do not overlap
  Rect integral() const;                 // the smallest rect on whole numbers that holds this one
};

// Maps (x, y) to (a·x + c·y + tx, b·x + d·y + ty).
struct AffineTransform {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  bool operator==(const AffineTransform&) const = default;

  static AffineTransform identity() { return {}; }
  static AffineTransform scale(double sx, double sy);
  static AffineTransform rotation(double radians);  // clockwise on screen for positive angles
  static AffineTransform translation(double dx, double dy);

  // This transform first, then `next`.
  AffineTransform then(const AffineTransform& next) const;
  // The new step applies BEFORE the existing ones: translatedBy on a scale moves in scaled units.
  AffineTransform scaledBy(double sx, double sy) const;
  AffineTransform translatedBy(double dx, double dy) const;
  AffineTransform rotatedBy(double radians) const;

  // A singular transform has no inverse and comes back unchanged, as the phone platform does.
  AffineTransform inverted() const;
  bool isInvertible() const;
  bool isIdentity() const { return *this == AffineTransform{}; }
  Point apply(Point) const;
  Size apply(Size) const;         // the linear part only, no translation
  Rect apply(const Rect&) const;  // bounding box of the four mapped corners
  double rotationAngle() const;   // atan2(b, a)
};

struct Color {
  double r = 0, g = 0, b = 0, a = 1;
  bool operator==(const Color&) const = default;

  static Color rgb255(int r, int g, int b, double a = 1);
  static Color white(double alpha = 1) { return {1, 1, 1, alpha}; }
  static Color black(double alpha = 1) { return {0, 0, 0, alpha}; }
  static Color clear() { return {0, 0, 0, 0}; }
  // The phone platform's light grey (two thirds white), the colour of its placeholder texts.
  static Color lightGray(double alpha = 1) { return {2.0 / 3, 2.0 / 3, 2.0 / 3, alpha}; }
  Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
  // Each channel moved `t` of the way towards `to` (t = 0 gives this colour).
  Color lerp(const Color& to, double t) const;
};

enum class FillRule { NonZero, EvenOdd };

struct PathElement {
  enum class Kind : uint8_t { Move, Line, Quad, Cubic, Close };
  Kind kind = Kind::Move;
  // Move and Line use p[0]; Quad: control p[0], end p[1]; Cubic: controls p[0], p[1], end p[2]; Close none.
  std::array<Point, 3> p{};
  bool operator==(const PathElement&) const = default;
};

// Which corners addRoundedRect rounds.
enum Corner : uint8_t {
  CornerTopLeft = 1,
  CornerTopRight = 2,
  CornerBottomLeft = 4,
  CornerBottomRight = 8,
  AllCorners = 15,
};

// A list of subpaths made of lines and Bézier curves. Arcs, ellipses and rounded corners are stored as cubic
// curves, so the element list is all a painter needs to replay the path.
class Path {
 public:
  Path() = default;
  static Path fromElements(std::vector<PathElement>);
  static Path rect(const Rect&);
  static Path roundedRect(const Rect&, double radius, uint8_t corners = AllCorners);
  static Path ellipse(const Rect&);
  bool operator==(const Path&) const = default;

  void moveTo(Point);
  // Lines and curves drawn with no current point start a subpath at their first point.
  void lineTo(Point);
  void quadTo(Point control, Point end);
  void curveTo(Point control1, Point control2, Point end);
  void close();
  // From angle `start` to `end` (radians, 0 along +x). Clockwise on screen means growing angles; a sweep of a
  // full turn or more draws the whole circle. Joins the current point with a line, if there is one.
  void arc(Point center, double radius, double start, double end, bool clockwise);
  void addPolygon(std::span<const Point>);                                        // closed
  void addRect(const Rect&);                                                      // clockwise from the top-left corner
  void addRoundedRect(const Rect&, double radius, uint8_t corners = AllCorners);  // radius capped at half a side
  void addEllipse(const Rect&);
  void addPath(const Path&);

  bool isEmpty() const { return elements_.empty(); }
  std::optional<Point> currentPoint() const;
  const std::vector<PathElement>& elements() const { return elements_; }

  // Tight bounds of the drawn outline (curve extremes, not control points; moves that start nothing left
  // out); Rect{} when empty, an empty rect at the point when only moves.
  Rect bounds() const;
  // Each subpath is taken as closed; curves are flattened finely enough for hit testing.
  bool contains(Point, FillRule = FillRule::NonZero) const;
  void apply(const AffineTransform&);
  Path transformed(const AffineTransform&) const;
  // Each subpath as a closed polygon; `tolerance` is the largest distance from the true curve.
  std::vector<std::vector<Point>> flattened(double tolerance = 0.01) const;

 private:
  void ensureStarted(Point);
  std::vector<PathElement> elements_;
  Point start_{};      // where the open subpath began
  bool open_ = false;  // a subpath has a current point
};

}  // namespace plat
