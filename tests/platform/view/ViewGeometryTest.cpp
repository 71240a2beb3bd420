#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ViewFixture.h"
#include "platform/core/Log.h"
#include "platform/view/View.h"
#include "platform/view/Window.h"

namespace {

using plat::AffineTransform;
using plat::Point;
using plat::Rect;
using plat::Size;
using plat::View;
using view_testing::near;

class ViewGeometryTest : public view_testing::ViewFixture {};

struct FrameCase {
  const char* name;
  Size size;
  Point center;
  Point anchor;
  AffineTransform transform;
  Rect frame;
};

TEST_F(ViewGeometryTest, FrameDerivesFromCenterSizeTransformAndAnchor) {
  const FrameCase cases[] = {
      {"identity", {100, 60}, {50, 50}, {0.5, 0.5}, {}, {0, 20, 100, 60}},
      {"scaled about the center", {40, 20}, {100, 100}, {0.5, 0.5}, AffineTransform::scale(2, 2), {60, 80, 80, 40}},
      {"quarter turn", {40, 20}, {100, 100}, {0.5, 0.5}, AffineTransform::rotation(M_PI / 2), {90, 80, 20, 40}},
      {"translated", {10, 10}, {20, 20}, {0.5, 0.5}, AffineTransform::translation(5, -5), {20, 10, 10, 10}},
      {"top-left anchor", {40, 20}, {10, 10}, {0, 0}, {}, {10, 10, 40, 20}},
      {"scaled about the top-left anchor", {40, 20}, {10, 10}, {0, 0}, AffineTransform::scale(2, 2), {10, 10, 80, 40}},
      {"anchor outside the bounds", {10, 10}, {0, 0}, {2, 0}, {}, {-20, 0, 10, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto v = std::make_shared<View>();
    v->setAnchorPoint(c.anchor);
    v->setBounds(Rect(Point{}, c.size));
    v->setCenter(c.center);
    v->setTransform(c.transform);
    EXPECT_TRUE(near(v->frame(), c.frame, 1e-9));
  }
}

TEST_F(ViewGeometryTest, SettingTheFrameSetsCenterAndBoundsSizeEvenUnderATransform) {
  auto v = std::make_shared<View>(Rect(0, 0, 10, 10));
  v->setBounds(Rect(5, 7, 10, 10));  // the bounds origin is kept by frame changes
  v->setFrame(Rect(10, 20, 40, 30));
  EXPECT_TRUE(near(v->center(), {30, 35}));
  EXPECT_TRUE(near(v->bounds(), {5, 7, 40, 30}));

  v->setTransform(AffineTransform::scale(2, 2));
  v->setFrame(Rect(10, 10, 40, 20));
  EXPECT_TRUE(near(v->center(), {30, 20}));
  EXPECT_EQ(v->bounds().size, (Size{40, 20}));
  EXPECT_TRUE(near(v->frame(), {-10, 0, 80, 40}));
}

TEST_F(ViewGeometryTest, ChangingTheAnchorKeepsTheCenterAndMovesTheFrame) {
  auto v = std::make_shared<View>(Rect(0, 0, 20, 10));
  v->setAnchorPoint({0, 0});
  EXPECT_TRUE(near(v->center(), {10, 5}));
  EXPECT_TRUE(near(v->frame(), {10, 5, 20, 10}));
}

TEST_F(ViewGeometryTest, ConvertsPointsAndRectsThroughBoundsOriginsAndTransforms) {
  auto root = std::make_shared<View>(Rect(0, 0, 400, 400));
  auto scroller = std::make_shared<View>(Rect(100, 100, 200, 200));
  scroller->setBounds(Rect(0, 50, 200, 200));  // scrolled down by 50
  auto child = std::make_shared<View>(Rect(10, 60, 20, 20));
  root->addSubview(scroller);
  scroller->addSubview(child);

  EXPECT_TRUE(near(child->convert(Point{0, 0}, nullptr), {110, 110}));
  EXPECT_TRUE(near(child->convert(Point{0, 0}, root.get()), {110, 110}));
  EXPECT_TRUE(near(child->convertFrom(Point{110, 110}, nullptr), {0, 0}));
  EXPECT_TRUE(near(root->convert(Rect(110, 110, 5, 5), child.get()), {0, 0, 5, 5}));

  auto turned = std::make_shared<View>(Rect(0, 0, 20, 10));
  turned->setTransform(AffineTransform::rotation(M_PI / 2));  // about its center (10, 5)
  root->addSubview(turned);
  EXPECT_TRUE(near(turned->convert(Point{0, 0}, nullptr), {15, -5}, 1e-9));
  EXPECT_TRUE(near(turned->convert(Rect(0, 0, 20, 10), nullptr), turned->frame(), 1e-9));
}

TEST_F(ViewGeometryTest, SubviewOrderAndLayersFollowEachOther) {
  auto root = std::make_shared<View>();
  auto a = std::make_shared<View>(), b = std::make_shared<View>(), c = std::make_shared<View>();
  root->addSubview(a);
  root->addSubview(c);
  root->insertSubviewBelow(b, *c);
  auto order = [&] {
    std::vector<View*> views;
    for (auto& v : root->subviews()) views.push_back(v.get());
    return views;
  };
  auto layers = [&] {
    std::vector<plat::Layer*> out;
    for (auto& l : root->layer().sublayers()) out.push_back(l.get());
    return out;
  };
  EXPECT_EQ(order(), (std::vector<View*>{a.get(), b.get(), c.get()}));
  root->bringSubviewToFront(*a);
  EXPECT_EQ(order(), (std::vector<View*>{b.get(), c.get(), a.get()}));
  EXPECT_EQ(layers(), (std::vector<plat::Layer*>{&b->layer(), &c->layer(), &a->layer()}));
  root->sendSubviewToBack(*c);
  root->insertSubview(b, 99);
  EXPECT_EQ(order(), (std::vector<View*>{c.get(), a.get(), b.get()}));
  EXPECT_EQ(layers(), (std::vector<plat::Layer*>{&c->layer(), &a->layer(), &b->layer()}));

  b->removeFromSuperview();
  EXPECT_EQ(b->superview(), nullptr);
  EXPECT_EQ(b->layer().superlayer(), nullptr);
  auto other = std::make_shared<View>();
  other->addSubview(a);  // moving a view takes it out of its old superview
  EXPECT_EQ(order(), (std::vector<View*>{c.get()}));
  EXPECT_EQ(a->superview(), other.get());
}

TEST_F(ViewGeometryTest, FindsViewsDepthFirstByTagAndAccessibilityId) {
  auto root = std::make_shared<View>();
  auto branch = std::make_shared<View>(), deep = std::make_shared<View>(), late = std::make_shared<View>();
  root->addSubview(branch);
  branch->addSubview(deep);
  root->addSubview(late);
  deep->setTag(7);
  late->setTag(7);
  deep->setAccessibilityId("x");
  late->setAccessibilityId("x");
  root->setAccessibilityId("root");
  EXPECT_EQ(root->viewWithTag(7), deep.get());
  EXPECT_EQ(root->find("x"), deep.get());
  EXPECT_EQ(root->find("root"), root.get());
  EXPECT_EQ(root->find("none"), nullptr);
}

TEST_F(ViewGeometryTest, MisuseIsLoggedAndIgnored) {
  plat::LogCapture log;
  auto root = std::make_shared<View>(Rect(0, 0, 10, 10));
  auto child = std::make_shared<View>();
  root->addSubview(child);
  child->addSubview(root);  // a cycle
  root->addSubview(root);
  root->addSubview(nullptr);
  root->setFrame(Rect(NAN, 0, 10, 10));
  root->setAlpha(INFINITY);
  EXPECT_EQ(root->superview(), nullptr);
  EXPECT_EQ(root->subviews().size(), 1u);
  EXPECT_TRUE(near(root->frame(), {0, 0, 10, 10}));
  EXPECT_EQ(root->alpha(), 1);
  EXPECT_TRUE(log.contains("subview of itself"));
}

class ViewGeometryRecorder : public View {
 public:
  std::vector<plat::Window*> windows;
  int superviewMoves = 0;
  void didMoveToWindow() override { windows.push_back(window()); }
  void didMoveToSuperview() override { ++superviewMoves; }
};

TEST_F(ViewGeometryTest, ToldWhenMovingInAndOutOfAWindow) {
  auto window = std::make_shared<plat::Window>();
  auto holder = std::make_shared<View>();
  auto rec = std::make_shared<ViewGeometryRecorder>();
  holder->addSubview(rec);
  EXPECT_TRUE(rec->windows.empty());
  window->addSubview(holder);
  holder->removeFromSuperview();
  EXPECT_EQ(rec->windows, (std::vector<plat::Window*>{window.get(), nullptr}));
  EXPECT_EQ(rec->superviewMoves, 1);

  window->makeKeyAndVisible();
  EXPECT_EQ(plat::Window::key(), window.get());
  EXPECT_EQ(window->frame(), plat::Screen::main().bounds);
  window.reset();
  EXPECT_EQ(plat::Window::key(), nullptr);
}

TEST_F(ViewGeometryTest, OwnTimersRunOnlyWhileTheViewIsOnScreenAndEndWithIt) {
  auto window = std::make_shared<plat::Window>();
  auto holder = std::make_shared<View>();
  auto view = std::make_shared<View>();
  holder->addSubview(view);
  int ticks = 0, flashes = 0;
  auto tick = view->scheduleTimer(1, true, [&](plat::Timer&) { ++ticks; });
  view->scheduleTimer(2.5, false, [&](plat::Timer&) { ++flashes; });  // handle dropped: the view keeps it
  advance(3);
  EXPECT_EQ(ticks + flashes, 0);  // in no window

  window->addSubview(holder);  // the subtree comes on screen: what fell due fires once
  advance(0.5);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(flashes, 1);
  advance(2);
  EXPECT_EQ(ticks, 3);

  plat::Window::setScreenShown(false);  // nobody looks: the view's timers wait, a plain timer goes on
  int plain = 0;
  plat::Timer::schedule(1, true, [&](plat::Timer&) { ++plain; });
  advance(5);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(plain, 5);
  auto late = view->scheduleTimer(1, false, [&](plat::Timer&) { ++flashes; });
  EXPECT_TRUE(late->isPaused());
  plat::Window::setScreenShown(true);
  advance(1);
  EXPECT_EQ(ticks, 5);  // once at once for the missed ones, then on its grid
  EXPECT_EQ(flashes, 2);

  holder->removeFromSuperview();
  EXPECT_TRUE(tick->isPaused());
  view.reset();
  holder.reset();
  EXPECT_FALSE(tick->isValid());
}

TEST_F(ViewGeometryTest, AutoresizingSpreadsASizeChangeOverTheFlexibleParts) {
  auto root = std::make_shared<View>(Rect(0, 0, 100, 100));
  auto stretch = std::make_shared<View>(Rect(10, 10, 80, 20));
  stretch->setAutoresizing(plat::autoresize::FlexibleWidth | plat::autoresize::FlexibleBottomMargin);
  auto pinned = std::make_shared<View>(Rect(70, 70, 20, 20));
  pinned->setAutoresizing(plat::autoresize::FlexibleLeftMargin | plat::autoresize::FlexibleTopMargin);
  root->addSubview(stretch);
  root->addSubview(pinned);
  root->setFrame(Rect(0, 0, 200, 150));
  EXPECT_TRUE(near(stretch->frame(), {10, 10, 180, 20}));
  EXPECT_TRUE(near(pinned->frame(), {170, 120, 20, 20}));
}

}  // namespace
