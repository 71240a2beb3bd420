#include <gtest/gtest.h>

#include <memory>

#include "ViewFixture.h"
#include "platform/core/Log.h"
#include "platform/draw/Text.h"
#include "platform/view/Constraints.h"
#include "platform/view/Label.h"
#include "platform/view/View.h"
#include "platform/view/ViewAnimation.h"

namespace {

using plat::Attr;
using plat::Constraint;
using plat::Rect;
using plat::View;
using view_testing::near;

class ConstraintsTest : public view_testing::ViewFixture {
 protected:
  std::shared_ptr<View> parent = std::make_shared<View>(Rect(0, 0, 300, 200));
  std::shared_ptr<View> add(Rect frame = {}) {
    auto v = std::make_shared<View>(frame);
    v->setConstraintsDriveFrame(true);
    parent->addSubview(v);
    return v;
  }
};

TEST_F(ConstraintsTest, ConstantsPlaceAViewAxisByAxis) {
  auto pinned = add();
  plat::pinEdges(*pinned, *parent, {10, 20, 30, 40});
  auto centred = add();
  Constraint::make(*centred, Attr::Width, nullptr, Attr::None, 1, 100);
  Constraint::make(*centred, Attr::CenterX, parent.get(), Attr::CenterX);
  Constraint::make(*centred, Attr::Top, parent.get(), Attr::Top, 1, 5);
  Constraint::make(*centred, Attr::Height, parent.get(), Attr::Height, 0.25);
  auto fromTheEnd = add();
  Constraint::make(*fromTheEnd, Attr::Right, parent.get(), Attr::Right, 1, -8);
  Constraint::make(*fromTheEnd, Attr::Left, parent.get(), Attr::CenterX);
  Constraint::make(*fromTheEnd, Attr::Bottom, parent.get(), Attr::Bottom);
  Constraint::make(*fromTheEnd, Attr::CenterY, parent.get(), Attr::Bottom, 1, -10);
  parent->layoutIfNeeded();
  EXPECT_TRUE(near(pinned->frame(), {20, 10, 240, 160}));
  EXPECT_TRUE(near(centred->frame(), {100, 5, 100, 50}));
  EXPECT_TRUE(near(fromTheEnd->frame(), {150, 180, 142, 20}));
}

TEST_F(ConstraintsTest, SiblingsArePlacedAfterWhatTheyDependOn) {
  auto second = add();
  auto first = add();
  auto plain = std::make_shared<View>(Rect(0, 100, 50, 30));  // not driven: read where it is
  parent->addSubview(plain);
  Constraint::make(*second, Attr::Left, first.get(), Attr::Right, 1, 8);
  Constraint::make(*second, Attr::Width, first.get(), Attr::Width, 2);
  Constraint::make(*second, Attr::Top, plain.get(), Attr::Bottom);
  plat::pinEdges(*first, *parent, {0, 10, 190, 250});  // 40 wide, 10 high
  // A constraint with the driven view as its second item works backwards.
  Constraint::make(*parent, Attr::Bottom, second.get(), Attr::Bottom, 1, 0);
  parent->layoutIfNeeded();
  EXPECT_TRUE(near(first->frame(), {10, 0, 40, 10}));
  EXPECT_TRUE(near(second->frame(), {58, 130, 80, 70}));
}

TEST_F(ConstraintsTest, ChangingAConstantLaysOutAgainAndAnimatesInsideABlock) {
  auto bar = add(Rect(0, 0, 10, 10));
  auto width = Constraint::make(*bar, Attr::Width, nullptr, Attr::None, 1, 50);
  Constraint::make(*bar, Attr::Left, parent.get(), Attr::Left);
  Constraint::make(*bar, Attr::Top, parent.get(), Attr::Top);
  Constraint::make(*bar, Attr::Height, nullptr, Attr::None, 1, 10);
  drain();  // the pass at the end of the turn
  EXPECT_TRUE(near(bar->frame(), {0, 0, 50, 10}));

  width->setConstant(150);
  EXPECT_TRUE(parent->needsLayout());
  drain();
  EXPECT_TRUE(near(bar->frame(), {0, 0, 150, 10}));

  plat::AnimOptions o;
  o.duration = 1;
  o.curve = plat::Curve::Linear;
  plat::anim::animate(o, [&] {
    width->setConstant(250);
    parent->layoutIfNeeded();
  });
  EXPECT_TRUE(near(bar->frame(), {0, 0, 250, 10}));
  advance(0.5);
  EXPECT_TRUE(near(bar->layer().presentation().frame(), {0, 0, 200, 10}, 1e-6));

  auto half = width->withMultiplier(2);
  EXPECT_FALSE(half->active());
  EXPECT_EQ(half->constant(), 250);
  width->setActive(false);
  half->setConstant(0);
  Constraint::make(*bar, Attr::Width, parent.get(), Attr::Width, 0.5)->setIdentifier("half");
  drain();
  EXPECT_TRUE(near(bar->frame(), {0, 0, 150, 10}));
}

TEST_F(ConstraintsTest, MissingAndCyclicAxesKeepTheirFramesAndLog) {
  plat::LogCapture log;
  auto a = add(Rect(1, 2, 3, 4));
  auto b = add(Rect(5, 6, 7, 8));
  a->setAccessibilityId("a");
  Constraint::make(*a, Attr::Left, b.get(), Attr::Right);
  Constraint::make(*b, Attr::Left, a.get(), Attr::Right);
  Constraint::make(*a, Attr::Top, parent.get(), Attr::Top, 1, 50);
  Constraint::make(*a, Attr::Top, nullptr, Attr::None, 1, 5);  // a position cannot equal a constant
  parent->layoutIfNeeded();
  EXPECT_TRUE(near(a->frame(), {1, 50, 3, 4}));
  EXPECT_TRUE(near(b->frame(), {5, 6, 7, 8}));
  EXPECT_TRUE(log.contains("\"a\" depends on itself"));
  EXPECT_TRUE(log.contains("nothing places a view vertically"));
  EXPECT_TRUE(log.contains("only a width or a height can equal a constant"));
}

TEST_F(ConstraintsTest, ALabelWithoutASizeTakesItsTextSize) {
  plat::TextMeasurer::install(std::make_shared<plat::FixedAdvanceMeasurer>());
  auto label = std::make_shared<plat::Label>("Hello");
  label->setFont(plat::Font::system(10));
  label->setConstraintsDriveFrame(true);
  parent->addSubview(label);
  Constraint::make(*label, Attr::Left, parent.get(), Attr::Left, 1, 4);
  Constraint::make(*label, Attr::CenterY, parent.get(), Attr::CenterY);
  parent->layoutIfNeeded();
  EXPECT_TRUE(near(label->frame(), {4, 94, 30, 12}));
  label->setText("Hello again");
  drain();
  EXPECT_TRUE(near(label->frame(), {4, 94, 66, 12}));
  plat::TextMeasurer::install(nullptr);
}

TEST_F(ConstraintsTest, AConstraintOutlivesNoneOfItsViews) {
  auto child = add();
  auto c = Constraint::make(*child, Attr::Width, parent.get(), Attr::Width);
  child->removeFromSuperview();
  child.reset();
  EXPECT_FALSE(c->active());
  EXPECT_EQ(c->firstItem(), nullptr);
  EXPECT_TRUE(parent->constraints().empty());
  c->setConstant(3);  // harmless
  c->setActive(true);
  EXPECT_FALSE(c->active());
}

}  // namespace
