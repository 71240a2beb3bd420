#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ViewFixture.h"
#include "platform/view/View.h"
#include "platform/view/ViewAnimation.h"

namespace {

using plat::AffineTransform;
using plat::Point;
using plat::Rect;
using plat::View;

class HitTestTest : public view_testing::ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    root = std::make_shared<View>(Rect(0, 0, 300, 300));
    back = std::make_shared<View>(Rect(0, 0, 100, 100));
    front = std::make_shared<View>(Rect(50, 50, 100, 100));
    root->addSubview(back);
    root->addSubview(front);
  }
  std::shared_ptr<View> root, back, front;
};

TEST_F(HitTestTest, SubviewsAreAskedFrontToBackAndFlagsAreReadAtEachCall) {
  auto expectHit = [&](const char* name, const std::function<void()>& change, Point at, View* want) {
    SCOPED_TRACE(name);
    back->setHidden(false), front->setHidden(false);
    back->setAlpha(1), front->setAlpha(1);
    back->setUserInteractionEnabled(true), front->setUserInteractionEnabled(true);
    if (change) change();
    EXPECT_EQ(root->hitTest(at), want);
  };
  expectHit("overlap goes to the front view", {}, {75, 75}, front.get());
  expectHit("only the back view there", {}, {25, 25}, back.get());
  expectHit("nothing but the root", {}, {200, 10}, root.get());
  expectHit(
      "front hidden", [&] { front->setHidden(true); }, {75, 75}, back.get());
  expectHit(
      "front nearly transparent", [&] { front->setAlpha(0.009); }, {75, 75}, back.get());
  expectHit(
      "front faint but visible", [&] { front->setAlpha(0.02); }, {75, 75}, front.get());
  expectHit(
      "front not interactive", [&] { front->setUserInteractionEnabled(false); }, {75, 75}, back.get());
  expectHit("min edge inside", {}, {0, 0}, back.get());
  expectHit("max edge outside", {}, {100, 20}, root.get());
  expectHit("just below the max edge", {}, {99.999, 20}, back.get());
  expectHit("outside the root", {}, {300, 10}, nullptr);
  expectHit(
      "root not interactive", [&] { root->setUserInteractionEnabled(false); }, {75, 75}, nullptr);
  root->setUserInteractionEnabled(true);
}

TEST_F(HitTestTest, TransformedViewsAreHitWhereTheyAreDrawn) {
  auto grown = std::make_shared<View>(Rect(200, 200, 20, 20));
  grown->setTransform(AffineTransform::scale(3, 3));  // covers 180...240 around its center (210, 210)
  root->addSubview(grown);
  EXPECT_EQ(root->hitTest({185, 235}), grown.get());
  EXPECT_EQ(root->hitTest({245, 210}), root.get());

  auto turned = std::make_shared<View>(Rect(200, 20, 80, 10));
  turned->setTransform(AffineTransform::rotation(M_PI / 2));  // now 10 wide, 80 tall around (240, 25)
  root->addSubview(turned);
  EXPECT_EQ(root->hitTest({240, 60}), turned.get());
  EXPECT_EQ(root->hitTest({205, 25}), root.get());

  auto collapsed = std::make_shared<View>(Rect(0, 200, 50, 50));
  collapsed->setTransform(AffineTransform::scale(0, 0));
  root->addSubview(collapsed);
  EXPECT_EQ(root->hitTest({25, 225}), root.get());
}

TEST_F(HitTestTest, SubviewsOutsideTheirSuperviewCannotBeHit) {
  auto poking = std::make_shared<View>(Rect(80, 10, 50, 30));
  back->addSubview(poking);  // reaches past back's bounds
  EXPECT_EQ(root->hitTest({90, 20}), poking.get());
  EXPECT_EQ(root->hitTest({120, 20}), root.get());
}

TEST_F(HitTestTest, ViewsInAnAnimationBlockLetTouchesThroughUnlessAllowed) {
  plat::AnimOptions o;
  o.duration = 1;
  plat::anim::animate(o, [&] { front->setAlpha(0.5); });
  EXPECT_TRUE(front->animationBlocksTouches());
  EXPECT_EQ(root->hitTest({75, 75}), back.get());
  advance(1);
  EXPECT_FALSE(front->animationBlocksTouches());
  EXPECT_EQ(root->hitTest({75, 75}), front.get());

  o.allowUserInteraction = true;
  plat::anim::animate(o, [&] { front->setAlpha(1); });
  EXPECT_TRUE(front->layer().isAnimating());
  EXPECT_EQ(root->hitTest({75, 75}), front.get());
}

}  // namespace
