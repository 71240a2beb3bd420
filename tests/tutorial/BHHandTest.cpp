#include "tutorial/BHHand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/view/Render.h"
#include "support/GameTest.h"

namespace {

class BHHandTest : public testing_support::GameTest {};

TEST_F(BHHandTest, EachStyleSitsAtItsCornerOfTheTargetAndTapsItsWay) {
  struct Case {
    BHHandStyle style;
    plat::Point origin;  // on a 100 x 40 target, offsets (3, 5), a 60 x 60 hand
    plat::Point tap;
    plat::Point fingertip;  // on the target's edge, moved by the offsets
  };
  for (const Case& c : {Case{BHHandStyle::left, {3, 5 - 60}, {-4, -4}, {63, 5}},
                        Case{BHHandStyle::leftStraight, {3 - 1.4 * 60, 5 + 16}, {8, 0}, {3, 21}},
                        Case{BHHandStyle::leftTop, {103, 45}, {4, 4}, {103, 45}},
                        Case{BHHandStyle::right, {103, 5 - 60}, {4, -4}, {103, 5}},
                        Case{BHHandStyle::rightStraight, {103, 21}, {-8, 0}, {103, 21}}}) {
    auto target = std::make_shared<plat::View>(plat::Rect{{50, 70}, {100, 40}});
    auto hand = std::make_shared<BHHand>(c.style);
    EXPECT_FALSE(hand->isShown());
    hand->show(*target, 3, 5);
    EXPECT_TRUE(hand->isShown());
    EXPECT_EQ(hand->superview(), target.get()) << "the hand is placed in the target's own coordinates";
    // The frame moves with the tap; where the hand sits is its untransformed place.
    EXPECT_EQ(hand->bounds().size, (plat::Size{60, 60}));
    EXPECT_NEAR(hand->center().x - 30, c.origin.x, 1e-9) << static_cast<int>(c.style);
    EXPECT_NEAR(hand->center().y - 30, c.origin.y, 1e-9) << static_cast<int>(c.style);
    EXPECT_EQ(hand->transform(), plat::AffineTransform::translation(c.tap.x, c.tap.y)) << static_cast<int>(c.style);
    EXPECT_NEAR(hand->fingertip().x, c.fingertip.x, 1e-9) << static_cast<int>(c.style);
    EXPECT_NEAR(hand->fingertip().y, c.fingertip.y, 1e-9) << static_cast<int>(c.style);
    const auto keys = hand->layer().animationKeys();
    ASSERT_EQ(keys.size(), 1u);
    const auto tap = hand->layer().animation(keys.front());
    EXPECT_EQ(tap->duration, 0.5);
    EXPECT_TRUE(tap->autoreverses);
    EXPECT_TRUE(std::isinf(tap->repeatCount)) << "it taps until the hand is taken away";
  }
}

TEST_F(BHHandTest, ShowingAShownHandOnAnotherTargetMovesIt) {
  auto first = std::make_shared<plat::View>(plat::Rect{{0, 0}, {50, 50}});
  auto second = std::make_shared<plat::View>(plat::Rect{{0, 0}, {80, 30}});
  auto hand = std::make_shared<BHHand>(BHHandStyle::right);
  hand->show(*first);
  hand->show(*second);
  EXPECT_TRUE(first->subviews().empty());
  EXPECT_EQ(hand->superview(), second.get());
  EXPECT_EQ(hand->center(), (plat::Point{80 + 30, -60 + 30}));
  EXPECT_EQ(hand->layer().animationKeys().size(), 1u);

  hand->hide();
  EXPECT_FALSE(hand->isShown());
  EXPECT_TRUE(second->subviews().empty());
  EXPECT_FALSE(hand->layer().hasAnimations());
  EXPECT_EQ(hand->transform(), plat::AffineTransform::identity());
}

// A hand whose place beside its target would leave the screen comes in just far enough, at either edge; one that fits
// stays at its place.
TEST_F(BHHandTest, ShownInSightAHandComesInFromTheScreensEdges) {
  struct Case {
    BHHandStyle style;
    plat::Rect target;   // on a 375 x 667 screen
    plat::Point origin;  // of the 60 x 60 hand, in the target
  };
  for (const Case& c : {Case{BHHandStyle::leftStraight, {{45, 500}, {60, 60}}, {-45, 24}},
                        Case{BHHandStyle::right, {{300, 300}, {50, 50}}, {15, -60}},
                        Case{BHHandStyle::left, {{100, 20}, {50, 50}}, {0, -20}},
                        Case{BHHandStyle::leftTop, {{100, 100}, {50, 50}}, {50, 50}}}) {
    auto screen = std::make_shared<plat::View>(plat::Rect{{0, 0}, {375, 667}});
    auto target = std::make_shared<plat::View>(c.target);
    screen->addSubview(target);
    auto hand = std::make_shared<BHHand>(c.style);
    hand->showInSight(*target);
    EXPECT_NEAR(hand->center().x - 30, c.origin.x, 1e-9) << static_cast<int>(c.style);
    EXPECT_NEAR(hand->center().y - 30, c.origin.y, 1e-9) << static_cast<int>(c.style);
  }
}

TEST_F(BHHandTest, EveryStyleIsDrawnBesideItsTarget) {
  auto stage = std::make_shared<plat::View>(plat::Rect{{0, 0}, {900, 220}});
  stage->setBackgroundColor(plat::Color::white());
  std::vector<std::shared_ptr<BHHand>> hands;
  for (const auto style : {BHHandStyle::left, BHHandStyle::leftStraight, BHHandStyle::leftTop, BHHandStyle::right,
                           BHHandStyle::rightStraight}) {
    const double x = 90 + 165 * static_cast<double>(hands.size());
    auto target = std::make_shared<plat::View>(plat::Rect{{x + 10, 70}, {60, 40}});
    target->setBackgroundColor(plat::Color::rgb255(80, 140, 200));
    stage->addSubview(target);
    hands.push_back(std::make_shared<BHHand>(style));
    hands.back()->show(*target);
  }
  const auto path = std::filesystem::path(::testing::TempDir()) / "tutorial_hands.png";
  ASSERT_TRUE(plat::Renderer::writePng(*stage, path).ok());
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

}  // namespace
