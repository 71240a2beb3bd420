#include "ui/BHAddValuesAnimator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/BHAppWindow.h"
#include "catalogue/BHConfig.h"
#include "platform/draw/Text.h"
#include "platform/view/Window.h"
#include "support/GameTest.h"
#include "ui/BHOutlineLabel.h"

namespace {

class BHAddValuesAnimatorTest : public testing_support::GameTest {
 protected:
  BHAddValuesAnimatorTest() {
    plat::TextMeasurer::install(std::make_shared<plat::FixedAdvanceMeasurer>());
    BHAppWindow::install(std::make_shared<BHFixedAppWindow>(window));
  }

  std::vector<BHOutlineLabel*> labels() const {
    std::vector<BHOutlineLabel*> found;
    for (const auto& view : window->subviews())
      if (auto* label = dynamic_cast<BHOutlineLabel*>(view.get())) found.push_back(label);
    return found;
  }
  // Where a label stands on screen: its animation moves the model at once and waits 0.2 s before it starts.
  static plat::Point shownCenter(const BHOutlineLabel& label) {
    plat::Rect frame = label.layer().presentation().frame();
    return {frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2};
  }

  std::shared_ptr<plat::Window> window = std::make_shared<plat::Window>(plat::Rect{{0, 0}, {375, 667}});
};

TEST_F(BHAddValuesAnimatorTest, NothingToShowAddsNoLabel) {
  BHAddValuesAnimator::animateValues(0, 0, 0, 0, 0, 0);
  EXPECT_TRUE(labels().empty());
  EXPECT_FALSE(std::isfinite(window->layer().secondsUntilAnimationChange()));
}

TEST_F(BHAddValuesAnimatorTest, OneAmountStandsOnTheCentreSizedAroundItsOutlinedText) {
  BHAddValuesAnimator::animateValues(0, 0, 5, 0, 0, 0);
  auto shown = labels();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->text(), "+5 weed");
  EXPECT_EQ(shown[0]->textColor(), BHConfig::weedGreen());
  EXPECT_EQ(shown[0]->font(), BHAddValuesAnimator::font());
  EXPECT_EQ(shown[0]->alignment(), plat::TextAlignment::Center);
  // 7 characters of 10.8 points, one line of 21.6: (ceil + 5) each way.
  EXPECT_EQ(shown[0]->bounds().size, (plat::Size{81, 27}));
  EXPECT_EQ(shownCenter(*shown[0]), (plat::Point{188, 334}));  // 187.5 and 333.5 rounded away from zero
}

TEST_F(BHAddValuesAnimatorTest, SeveralAmountsGoClockwiseRoundTheCentreFromTheBottom) {
  BHAddValuesAnimator::animateValues(3, -100, 7, 2, 4, 9);
  auto shown = labels();
  ASSERT_EQ(shown.size(), 6u);
  const char* texts[] = {"+3 xp", "+7 weed", "+2 alien weed", "-100 cash", "+4 energy", "+9 coins"};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(shown[i]->text(), texts[i]);
    double angle = std::numbers::pi / 3 * double(i) + std::numbers::pi / 2;
    EXPECT_EQ(shownCenter(*shown[i]),
              (plat::Point{std::round(70 * std::cos(angle) + 187.5), std::round(70 * std::sin(angle) + 333.5)}))
        << texts[i];
  }
  EXPECT_EQ(shownCenter(*shown[0]), (plat::Point{188, 404}));  // experience at the bottom
  EXPECT_EQ(shownCenter(*shown[3]), (plat::Point{188, 264}));  // cash at the top
}

TEST_F(BHAddValuesAnimatorTest, TwoAmountsStandSeventyPointsBelowAndAbove) {
  BHAddValuesAnimator::animateValues(3, 25, 0, 0, 0, 0);
  auto shown = labels();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shownCenter(*shown[0]), (plat::Point{188, 404}));
  EXPECT_EQ(shown[1]->text(), "+25 cash");
  EXPECT_EQ(shownCenter(*shown[1]), (plat::Point{188, 264}));
}

TEST_F(BHAddValuesAnimatorTest, LabelsWaitThenRiseAndFadeForThreeSecondsAndLeave) {
  BHAddValuesAnimator::animateValues(3, 25, 0, 0, 0, 0);
  BHAddValuesAnimator::animateItems(12, 1, " vinyl");
  BHAddValuesAnimator::animateText("Well done", plat::Color::white(), BHAddValuesAnimator::font());
  auto shown = labels();
  ASSERT_EQ(shown.size(), 4u);
  std::vector<double> startY;
  for (auto* label : shown) {
    startY.push_back(label->layer().presentation().frame().origin.y);
    EXPECT_EQ(label->frame().origin.y, startY.back() - 75);  // where the model already is
  }
  advance(0.1);  // still in the delay
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i]->layer().presentation().frame().origin.y, startY[i]);
    EXPECT_EQ(shown[i]->layer().presentation().opacity, 1);
  }
  advance(1.7);  // half way through the ease-in: less than half of the way
  for (size_t i = 0; i < shown.size(); ++i) {
    double risen = startY[i] - shown[i]->layer().presentation().frame().origin.y;
    EXPECT_GT(risen, 0);
    EXPECT_LT(risen, 75.0 / 2);
  }
  advance(1.45);
  drain();
  EXPECT_TRUE(labels().empty());
}

TEST_F(BHAddValuesAnimatorTest, ItemsStackBelowTheCentreAndANegativeAmountHasNoPlus) {
  BHAddValuesAnimator::animateItems(12, 3, " vinyl");
  auto shown = labels();
  ASSERT_EQ(shown.size(), 3u);
  for (int i = 1; i <= 3; ++i) {
    const BHOutlineLabel& label = *shown[size_t(i - 1)];
    EXPECT_EQ(label.text(), "+12 vinyl xp");
    EXPECT_EQ(label.textColor(), BHConfig::xpGreen());
    double h = label.bounds().size.height;
    EXPECT_EQ(shownCenter(label), (plat::Point{188, std::round(333.5 + 70 + h / 1.6 * i)}));
  }
  BHAddValuesAnimator::animateItems(-5, 1, "");
  EXPECT_EQ(labels().back()->text(), "-5 xp");
}

TEST_F(BHAddValuesAnimatorTest, TextOfSeveralLinesSitsOnTheCentre) {
  BHAddValuesAnimator::animateText("Found\na bag", BHConfig::cashYellow(), BHAddValuesAnimator::font());
  auto shown = labels();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->numberOfLines(), 0);
  EXPECT_EQ(shown[0]->lineBreakMode(), plat::LineBreak::Clip);
  EXPECT_EQ(shownCenter(*shown[0]), (plat::Point{188, 334}));
  EXPECT_GT(shown[0]->bounds().size.height, 2 * 18);
}

TEST(BHAddValuesAnimatorWithoutWindow, ShowsNothing) {
  game::testing::reset();
  plat::Window elsewhere(plat::Rect{{0, 0}, {375, 667}});
  elsewhere.makeKeyAndVisible();  // a window, but not the game's
  BHAddValuesAnimator::animateValues(1, 2, 3, 4, 5, 6);
  BHAddValuesAnimator::animateItems(1, 2, "");
  BHAddValuesAnimator::animateText("x", plat::Color::white(), BHAddValuesAnimator::font());
  EXPECT_TRUE(elsewhere.subviews().empty());
  plat::testing::reset();
}

}  // namespace
