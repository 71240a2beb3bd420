// The portal's three pictures turn endlessly at their own speeds and directions, in steps; the container stretches
// with the view's aspect.
#include "rooms_outer/BHPortalView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/view/Tuning.h"
#include "support/GameTest.h"

namespace rooms_outer_test {
namespace {

class BHPortalViewTest : public testing_support::GameTest {
 protected:
  // The angle a picture shows now.
  static double angle(const std::weak_ptr<plat::ImageView>& picture) {
    const auto value = picture.lock()->layer().presentation().value("transform.rotation");
    return value ? std::get<double>(*value) : 0;
  }

  std::shared_ptr<BHPortalView> portal = std::make_shared<BHPortalView>(plat::Rect{{0, 0}, {200, 100}});
};

TEST_F(BHPortalViewTest, EachPictureTurnsAtItsOwnSpeedAndDirection) {
  constexpr double kTurn = 2 * std::numbers::pi;
  constexpr double kSeconds = 5;  // a whole number of steps of each picture, less than half a turn of the swirl
  portal->startAnimating();
  advance(kSeconds);
  EXPECT_NEAR(angle(portal->innerView), -kTurn * kSeconds / 12, 1e-6);
  EXPECT_NEAR(angle(portal->glowView), kTurn * kSeconds / 12, 1e-6);
  EXPECT_NEAR(angle(portal->starsView), -kTurn * kSeconds / 60, 1e-6);
  advance(60);
  EXPECT_NEAR(angle(portal->starsView), -kTurn * kSeconds / 60, 1e-6) << "endless";
}

// Each picture turns by one angle a step, the swirl at the rate of the slow turns in steps (the daily gift's rays step
// in its frames) and the star field at a fifth of it: between its steps a picture holds still, so the portal is drawn
// again only at them.
TEST_F(BHPortalViewTest, EachPictureTurnsInStepsAtTheRateOfTheSlowTurns) {
  constexpr double kSwirlStep = 1 / plat::tuning::kTurnStepsPerSecond, kStarsStep = 5 * kSwirlStep;
  constexpr double kStep = 2 * std::numbers::pi * kSwirlStep / 12;
  portal->startAnimating();
  advance(kSwirlStep - 0.01);
  EXPECT_EQ(angle(portal->innerView), 0);
  advance(0.02);
  EXPECT_NEAR(angle(portal->innerView), -kStep, 1e-9);
  EXPECT_NEAR(angle(portal->glowView), kStep, 1e-9);
  EXPECT_EQ(angle(portal->starsView), 0);
  advance(kStarsStep - kSwirlStep);
  EXPECT_NEAR(angle(portal->starsView), -kStep, 1e-9);
  EXPECT_NEAR(angle(portal->innerView), -5 * kStep, 1e-9);
}

TEST_F(BHPortalViewTest, StartingAgainKeepsThePhaseAndOnlyAStopRestartsFromZero) {
  portal->startAnimating();
  advance(3);
  const double turned = angle(portal->innerView);
  portal->startAnimating();
  EXPECT_EQ(portal->innerView.lock()->layer().animationKeys().size(), 1u);
  EXPECT_DOUBLE_EQ(angle(portal->innerView), turned);

  portal->stopAnimating();
  EXPECT_FALSE(portal->innerView.lock()->layer().hasAnimations());
  EXPECT_EQ(angle(portal->glowView), 0);
  portal->startAnimating();
  EXPECT_NEAR(angle(portal->innerView), 0, 1e-9);
  EXPECT_TRUE(portal->starsView.lock()->layer().hasAnimations());
}

TEST_F(BHPortalViewTest, TheContainerStretchesSidewaysByTheAspect) {
  portal->layoutIfNeeded();
  auto container = portal->portalContainer.lock();
  EXPECT_EQ(container->transform(), plat::AffineTransform::scale(2, 1));
  EXPECT_EQ(container->frame(), (plat::Rect{{0, 0}, {200, 100}}));
  portal->setFrame({{0, 0}, {90, 120}});
  portal->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(container->transform().a, 0.75);
  EXPECT_EQ(container->frame(), (plat::Rect{{0, 0}, {90, 120}}));
}

}  // namespace
}  // namespace rooms_outer_test
