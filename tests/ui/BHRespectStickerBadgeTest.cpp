#include <gtest/gtest.h>

#include "platform/draw/Text.h"
#include "profile/ProfileFixture.h"
#include "support/GameTest.h"
#include "ui/BHBadgeView.h"
#include "ui/BHRespectView.h"
#include "ui/BHStickerView.h"

namespace {

class BHRespectViewTest : public testing_support::GameTest {
 protected:
  std::shared_ptr<BHRespectView> makeMeter() {
    auto meter = std::make_shared<BHRespectView>(plat::Rect{{0, 0}, {40, 113}});
    meter->respectImage = plat::Image::placeholder("respect_frame", {40, 113});
    meter->fullRespectImage = plat::Image::placeholder("respect_full", {30, 103});
    meter->awakeFromBuild();
    return meter;
  }
};

TEST_F(BHRespectViewTest, TheBarStandsOnTheInnerBottomEdgeAndRisesWithTheRespect) {
  auto meter = makeMeter();
  struct Row {
    double respect;
    plat::Rect fill;
  };
  // Inset ceil(113 × 0.039823009) = 5; the inner height 103; 0.5 × 103 = 51.5 rounds up to 52.
  const Row rows[] = {{0, {{5, 108}, {30, 0}}}, {0.5, {{5, 56}, {30, 52}}}, {0.25, {{5, 82}, {30, 26}}}};
  for (const Row& row : rows) {
    meter->setRespect(row.respect);
    EXPECT_EQ(meter->fillView()->frame(), row.fill) << row.respect;
    EXPECT_FALSE(meter->fillView()->isHidden());
    EXPECT_TRUE(meter->fullRespectImageView()->isHidden());
  }
}

TEST_F(BHRespectViewTest, TheBarMovesInAFractionOfASecond) {
  auto meter = makeMeter();
  meter->setRespect(0);
  advance(1);
  meter->setRespect(1 / 1.03);  // 100 points of bar
  ASSERT_TRUE(meter->fillView()->layer().hasAnimations());
  advance(0.175);
  double midway = meter->fillView()->layer().presentation().bounds.size.height;
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 100);
  advance(0.2);
  EXPECT_FALSE(meter->fillView()->layer().isAnimating());
  EXPECT_EQ(meter->fillView()->layer().presentation().bounds.size.height, 100);
}

TEST_F(BHRespectViewTest, FullRespectShowsTheFullPictureOnePointLargerThanTheInnerArea) {
  auto meter = makeMeter();
  meter->setRespect(1);
  EXPECT_TRUE(meter->fillView()->isHidden());
  EXPECT_FALSE(meter->fullRespectImageView()->isHidden());
  EXPECT_EQ(meter->fullRespectImageView()->frame(), (plat::Rect{{4, 4}, {32, 105}}));
  // The frame picture lies on top of the full picture, which lies on top of the bar.
  const auto& layers = meter->subviews();
  ASSERT_EQ(layers.size(), 3u);
  EXPECT_EQ(layers[0], meter->fillView());
  EXPECT_EQ(layers[1], meter->fullRespectImageView());
  EXPECT_EQ(layers[2], meter->backRespectImageView());
  meter->layoutIfNeeded();
  EXPECT_EQ(meter->backRespectImageView()->frame(), meter->bounds());
  EXPECT_TRUE(meter->clipsToBounds());
}

class BHStickerViewTest : public profile_test::ProfileFixture {};

TEST_F(BHStickerViewTest, ShownOnlyForAWholeEntryOfTheEarnedAchievements) {
  BHProfile::current()->setAchievements("bh2_achievement_open_rv,bh2_achievement_open_backyard");
  struct Row {
    std::optional<std::string> raw;
    bool shown;
  };
  const Row rows[] = {
      {"bh2_achievement_open_rv", true},
      {"bh2_achievement_open_backyard", true},
      {"bh2_achievement_open", false},  // inside longer earned keys, but not earned itself
      {"open_rv", false},
      {"bh2_achievement_open_spacebar", false},
      {std::nullopt, false},
  };
  for (const Row& row : rows) {
    BHStickerView sticker(plat::Image::placeholder("sticker_6", {40, 40}));
    sticker.achievementRawValue = row.raw;
    sticker.awakeFromBuild();
    EXPECT_EQ(!sticker.isHidden(), row.shown) << row.raw.value_or("(none)");
  }
}

class BHBadgeViewTest : public testing_support::GameTest {
 protected:
  BHBadgeViewTest() { plat::TextMeasurer::install(std::make_shared<plat::FixedAdvanceMeasurer>()); }
};

TEST_F(BHBadgeViewTest, KeepsTheMinimumForOneCharacterAndWidensForLongerCounts) {
  struct Row {
    std::string text;
    double width;
  };
  // 4.8 points a character and 9.6 a line at 8 points: the height stays 16.
  const Row rows[] = {{"", 16}, {"!", 16}, {"7", 16}, {"123", 22}, {"12345", 31}};
  for (const Row& row : rows) {
    BHBadgeView badge;
    badge.setFrame({{30, 4}, {0, 0}});
    badge.text = row.text;
    badge.layoutText();
    EXPECT_EQ(badge.frame(), (plat::Rect{{30, 4}, {row.width, 16}})) << row.text;
    EXPECT_EQ(badge.layer().cornerRadius(), 8);
    EXPECT_EQ(badge.textLabel()->frame(), badge.bounds());
    EXPECT_EQ(badge.textLabel()->text(), row.text);
  }
}

TEST_F(BHBadgeViewTest, ARedPillWithWhiteCentredTextAndAHardShadow) {
  BHBadgeView badge;
  EXPECT_EQ(badge.backgroundColor(), plat::Color::rgb255(185, 0, 1));
  ASSERT_EQ(badge.subviews().size(), 1u);
  EXPECT_EQ(badge.textLabel()->textColor(), plat::Color::white());
  EXPECT_EQ(badge.textLabel()->alignment(), plat::TextAlignment::Center);
  EXPECT_EQ(badge.textLabel()->font().pointSize(), 8);
  EXPECT_EQ(badge.layer().shadowOffset(), (plat::Size{-1, 1}));
  EXPECT_EQ(badge.layer().shadowOpacity(), 0.3);
  EXPECT_EQ(badge.layer().shadowRadius(), 0);
}

}  // namespace
