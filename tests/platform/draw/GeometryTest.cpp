#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/core/Geometry.h"

using plat::AffineTransform;
using plat::Color;
using plat::EdgeInsets;
using plat::FillRule;
using plat::Path;
using plat::Point;
using plat::Rect;
using plat::Size;

namespace {

constexpr double kPi = std::numbers::pi;

void expectNear(Point a, Point b, double eps = 1e-9) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

void expectNear(const Rect& a, const Rect& b, double eps = 1e-9) {
  EXPECT_NEAR(a.minX(), b.minX(), eps);
  EXPECT_NEAR(a.minY(), b.minY(), eps);
  EXPECT_NEAR(a.width(), b.width(), eps);
  EXPECT_NEAR(a.height(), b.height(), eps);
}

}  // namespace

TEST(GeometryRect, ContainsIncludesMinEdgesExcludesMaxEdges) {
  Rect r(10, 20, 30, 40);
  struct Case {
    Point p;
    bool inside;
  } cases[] = {
      {{10, 20}, true}, {{39.999, 59.999}, true}, {{40, 30}, false}, {{20, 60}, false}, {{9.999, 30}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(r.contains(c.p), c.inside) << c.p.x << "," << c.p.y;
  EXPECT_FALSE(Rect(0, 0, 0, 10).contains(Point{0, 5}));
  // A negative size reads as the same area, standardized.
  EXPECT_TRUE(Rect(40, 60, -30, -40).contains(Point{10, 20}));
}

TEST(GeometryRect, InsetUnionIntersectionIntegral) {
  Rect r(0, 0, 100, 50);
  EXPECT_EQ(r.inset(EdgeInsets{5, 10, 15, 20}), Rect(10, 5, 70, 30));
  EXPECT_TRUE(r.inset(EdgeInsets{30, 0, 30, 0}).isEmpty());
  EXPECT_EQ(r.insetBy(-1, -2), Rect(-1, -2, 102, 54));

  EXPECT_EQ(r.unionWith(Rect(90, 40, 20, 20)), Rect(0, 0, 110, 60));
  EXPECT_EQ(r.unionWith(Rect(500, 500, 0, 0)), r);  // empty rects add nothing
  EXPECT_EQ(r.intersection(Rect(90, 40, 20, 20)), Rect(90, 40, 10, 10));
  EXPECT_TRUE(r.intersection(Rect(100, 0, 10, 10)).isEmpty());  // touching edges share no area
  EXPECT_FALSE(r.intersects(Rect(100, 0, 10, 10)));

  EXPECT_EQ(Rect(0.5, 1.2, 10, 3.3).integral(), Rect(0, 1, 11, 4));
}

TEST(GeometryAffineTransform, StepsAddedLaterApplyFirst) {
  // translatedBy on a scale moves in scaled units.
  AffineTransform t = AffineTransform::scale(2, 3).translatedBy(10, 10);
  expectNear(t.apply(Point{0, 0}), {20, 30});
  expectNear(t.apply(Point{1, 1}), {22, 33});

  // then() is the other way round: this first, then the next.
  AffineTransform u = AffineTransform::scale(2, 3).then(AffineTransform::translation(10, 10));
  expectNear(u.apply(Point{1, 1}), {12, 13});

  // Positive angles turn clockwise on screen (y down): +x goes to +y.
  expectNear(AffineTransform::rotation(kPi / 2).apply(Point{1, 0}), {0, 1});
  AffineTransform r = AffineTransform::translation(100, 0).rotatedBy(kPi / 2);
  expectNear(r.apply(Point{1, 0}), {100, 1});
  EXPECT_NEAR(r.rotationAngle(), kPi / 2, 1e-12);
  EXPECT_NEAR(AffineTransform::rotation(-0.3).scaledBy(2, 2).rotationAngle(), -0.3, 1e-12);
}

TEST(GeometryAffineTransform, InvertedUndoesAndSingularStaysAsIs) {
  AffineTransform t = AffineTransform::translation(5, -7).rotatedBy(0.7).scaledBy(2, 0.5);
  Point p{3, 4};
  expectNear(t.inverted().apply(t.apply(p)), p);
  expectNear(t.then(t.inverted()).apply(Point{-8, 2}), {-8, 2});
  EXPECT_FALSE(t.isIdentity());
  EXPECT_TRUE(AffineTransform{}.isIdentity());

  AffineTransform singular = AffineTransform::scale(0, 2);
  EXPECT_FALSE(singular.isInvertible());
  EXPECT_EQ(singular.inverted(), singular);
}

TEST(GeometryAffineTransform, AppliedToARectGivesTheBoundingBox) {
  Rect r(0, 0, 10, 20);
  expectNear(AffineTransform::rotation(kPi / 2).apply(r), Rect(-20, 0, 20, 10));
  double s = std::sqrt(0.5);
  expectNear(AffineTransform::rotation(kPi / 4).apply(Rect(0, 0, 1, 1)), Rect(-s, 0, 2 * s, 2 * s));
  expectNear(AffineTransform::scale(-2, 1).apply(r), Rect(-20, 0, 20, 20));
}

TEST(GeometryColor, Rgb255AndAlpha) {
  EXPECT_EQ(Color::rgb255(255, 0, 51), (Color{1, 0, 0.2, 1}));
  EXPECT_EQ(Color::rgb255(300, -4, 0, 0.5), (Color{1, 0, 0, 0.5}));
  EXPECT_EQ(Color::white().withAlpha(0.25), (Color{1, 1, 1, 0.25}));
}

TEST(GeometryPath, ContainsFollowsTheFillRule) {
  // Two nested squares drawn the same way round: non-zero fills the hole, even-odd leaves it.
  Path same;
  same.addRect(Rect(0, 0, 100, 100));
  same.addRect(Rect(25, 25, 50, 50));
  EXPECT_TRUE(same.contains({50, 50}, FillRule::NonZero));
  EXPECT_FALSE(same.contains({50, 50}, FillRule::EvenOdd));
  EXPECT_TRUE(same.contains({10, 10}, FillRule::EvenOdd));
  EXPECT_FALSE(same.contains({150, 50}, FillRule::NonZero));

  // The inner one reversed: a hole under both rules.
  Path reversed;
  reversed.addRect(Rect(0, 0, 100, 100));
  Point inner[] = {{25, 25}, {25, 75}, {75, 75}, {75, 25}};
  reversed.addPolygon(inner);
  EXPECT_FALSE(reversed.contains({50, 50}, FillRule::NonZero));
  EXPECT_FALSE(reversed.contains({50, 50}, FillRule::EvenOdd));

  // An open triangle counts as closed.
  Path tri;
  tri.moveTo({0, 0});
  tri.lineTo({100, 0});
  tri.lineTo({0, 100});
  EXPECT_TRUE(tri.contains({20, 20}));
  EXPECT_FALSE(tri.contains({60, 60}));
  EXPECT_FALSE(Path{}.contains({0, 0}));
}

TEST(GeometryPath, CurvesAreHitTestedOnTheirTrueShape) {
  Path circle = Path::ellipse(Rect(0, 0, 100, 100));
  EXPECT_TRUE(circle.contains({50, 1}));
  EXPECT_TRUE(circle.contains({85, 85}));   // inside: distance 49.5 from the centre
  EXPECT_FALSE(circle.contains({86, 86}));  // outside: 50.9
  EXPECT_FALSE(circle.contains({2, 2}));
}

TEST(GeometryPath, RoundedRectBoundsAndCorners) {
  Path p = Path::roundedRect(Rect(10, 20, 100, 40), 15);
  expectNear(p.bounds(), Rect(10, 20, 100, 40), 1e-9);
  EXPECT_FALSE(p.contains({11, 21}));  // the corner is cut off
  EXPECT_TRUE(p.contains({25, 21}));
  EXPECT_TRUE(p.contains({60, 40}));

  // A radius above half the short side is capped: the ends become half circles.
  Path pill = Path::roundedRect(Rect(0, 0, 100, 40), 1000);
  expectNear(pill.bounds(), Rect(0, 0, 100, 40), 1e-9);
  EXPECT_FALSE(pill.contains({3, 3}));
  EXPECT_TRUE(pill.contains({20, 2}));

  // Only the chosen corners are rounded.
  Path top = Path::roundedRect(Rect(0, 0, 100, 100), 30, plat::CornerTopLeft | plat::CornerTopRight);
  EXPECT_FALSE(top.contains({1, 1}));
  EXPECT_TRUE(top.contains({1, 99}));
}

TEST(GeometryPath, ArcDirectionAndBounds) {
  // Clockwise on screen from the top (-pi/2) to the right (0): the upper-right quarter.
  Path cw;
  cw.arc({0, 0}, 10, -kPi / 2, 0, true);
  expectNear(cw.bounds(), Rect(0, -10, 10, 10), 1e-9);
  // The same angles anticlockwise go the long way round.
  Path acw;
  acw.arc({0, 0}, 10, -kPi / 2, 0, false);
  expectNear(acw.bounds(), Rect(-10, -10, 20, 20), 1e-9);
  expectNear(*acw.currentPoint(), {10, 0}, 1e-9);

  // A ring: outer circle clockwise, inner anticlockwise, as a meter mask draws it.
  Path ring;
  ring.arc({50, 50}, 40, -kPi / 2, 3 * kPi / 2, true);
  ring.arc({50, 50}, 30, 3 * kPi / 2, -kPi / 2, false);
  ring.close();
  EXPECT_TRUE(ring.contains({50, 15}));
  EXPECT_FALSE(ring.contains({50, 50}));
  EXPECT_FALSE(ring.contains({50, 5}));
}

TEST(GeometryPath, QuadraticBoundsAreTight) {
  Path p;
  p.moveTo({0, 0});
  p.quadTo({50, 100}, {100, 0});
  // The curve peaks at half the control point's height.
  expectNear(p.bounds(), Rect(0, 0, 100, 50), 1e-9);
  EXPECT_TRUE(p.contains({50, 40}));
  EXPECT_FALSE(p.contains({50, 55}));
}

TEST(GeometryPath, TransformMovesEveryPoint) {
  Path p = Path::rect(Rect(0, 0, 10, 10));
  Path moved = p.transformed(AffineTransform::translation(5, 5).scaledBy(2, 2));
  expectNear(moved.bounds(), Rect(5, 5, 20, 20));
  EXPECT_TRUE(moved.contains({20, 20}));
  EXPECT_FALSE(moved.contains({4, 4}));
  // Rebuilt from its elements it is the same path.
  EXPECT_EQ(Path::fromElements(moved.elements()), moved);
}

TEST(GeometryPath, DrawingAfterCloseStartsAtTheSubpathStart) {
  Path p;
  p.moveTo({10, 10});
  p.lineTo({20, 10});
  p.close();
  p.lineTo({10, 30});
  ASSERT_GE(p.elements().size(), 2u);
  const auto& e = p.elements();
  EXPECT_EQ(e[e.size() - 2].kind, plat::PathElement::Kind::Move);
  EXPECT_EQ(e[e.size() - 2].p[0], (Point{10, 10}));
}
