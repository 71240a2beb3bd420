#include "ui/BHCountingLabel.h"

#include <gtest/gtest.h>

#include "support/GameTest.h"

namespace {

using Method = BHCountingLabel::CountingMethod;
using Duration = BHCountingLabel::AnimationDuration;

class BHCountingLabelTest : public testing_support::GameTest {
 protected:
  std::shared_ptr<BHCountingLabel> label = std::make_shared<BHCountingLabel>(plat::Rect{{0, 0}, {100, 30}});
  int completions = 0;
  void SetUp() override {
    label->completion = [this] { ++completions; };
  }
};

TEST(BHCountingLabelCurve, EasesWithTheCubicCurves) {
  struct Row {
    Method method;
    float t, value;
  } rows[] = {
      {Method::easeInOut, 0.5f, 0.5f}, {Method::easeIn, 0.5f, 0.125f},      {Method::easeOut, 0.5f, 0.875f},
      {Method::linear, 0.5f, 0.5f},    {Method::easeInOut, 0.25f, 0.0625f}, {Method::easeInOut, 0.75f, 0.9375f},
      {Method::easeInOut, 1.0f, 1.0f}, {Method::easeIn, 0.0f, 0.0f},
  };
  for (const auto& row : rows)
    EXPECT_FLOAT_EQ(BHCountingLabel::eased(row.method, row.t, 3), row.value) << int(row.method) << " " << row.t;
  // An even exponent takes the other sign in the second half.
  EXPECT_FLOAT_EQ(BHCountingLabel::eased(Method::easeInOut, 0.75f, 2), 0.875f);
}

TEST_F(BHCountingLabelTest, CountsFrameByFrameAndEndsExactlyOnTheDestination) {
  label->setText("start");
  label->countFromTo(0, 100, Duration::brisk);
  EXPECT_EQ(label->text(), "start");  // nothing until the first frame
  EXPECT_EQ(label->rate(), 3);
  advance(1.0 / 60);
  EXPECT_EQ(label->text(), "0");
  advance(0.5 - 1.0 / 60);
  EXPECT_EQ(label->text(), "50");
  EXPECT_EQ(completions, 0);
  advance(0.5 + 1e-6);
  EXPECT_EQ(label->text(), "100");
  EXPECT_EQ(label->progress(), label->totalTime());
  EXPECT_FALSE(label->isCounting());
  advance(2);
  EXPECT_EQ(completions, 1);
}

TEST_F(BHCountingLabelTest, NoAnimationShowsTheDestinationAndCompletesAtOnce) {
  label->countFromTo(3, 42, Duration::noAnimation);
  EXPECT_EQ(label->text(), "42");
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(label->isCounting());
}

TEST_F(BHCountingLabelTest, ANewCountRestartsFromItsOwnStart) {
  label->countFromTo(0, 100, Duration::brisk);
  advance(0.5);
  label->countFromTo(200, 300, Duration::brisk);
  advance(1.0 / 60);
  EXPECT_EQ(label->text(), "200");
  advance(1);
  EXPECT_EQ(label->text(), "300");
  EXPECT_EQ(completions, 1);
}

TEST_F(BHCountingLabelTest, FormatsByDecimalPointsOrTheCustomBlock) {
  struct Row {
    BHCountingLabel::DecimalPoints points;
    std::string text;
  } rows[] = {{BHCountingLabel::DecimalPoints::zero, "13"},
              {BHCountingLabel::DecimalPoints::one, "12.8"},
              {BHCountingLabel::DecimalPoints::two, "12.75"},
              {BHCountingLabel::DecimalPoints::ridiculous, "12.750000"}};
  for (const auto& row : rows) {
    label->decimalPoints = row.points;
    label->countFromTo(0, 12.75f, Duration::noAnimation);
    EXPECT_EQ(label->text(), row.text);
  }
  label->customFormatBlock = [] { return std::string("+%.0f XP"); };
  label->countFromTo(0, 7, Duration::noAnimation);
  EXPECT_EQ(label->text(), "+7 XP");
}

}  // namespace
