#include "clients/BHEdibleButton.h"

#include <gtest/gtest.h>

#include <string>

#include "audio/AudioFixture.h"

namespace {

using plat::Rect;

class BHEdibleButtonTest : public audio_test::AudioTest {
 protected:
  // As the owners configure it: the edible's icon as background and the count as title, appearance last.
  static std::shared_ptr<BHEdibleButton> configured(const std::string& title, bool dashboard) {
    auto button = std::make_shared<BHEdibleButton>(Rect{{0, 0}, {60, 60}});
    button->edible = BHEdible::hash;
    button->setBackgroundImage(plat::Image::placeholder("icon_hash", {30, 30}));
    button->setTitle(title);
    button->isDashboard = dashboard;
    button->updateAppearance();
    button->layoutIfNeeded();
    return button;
  }
};

TEST_F(BHEdibleButtonTest, StartsWithoutAnEdibleOffTheDashboard) {
  for (const auto& button :
       {std::make_shared<BHEdibleButton>(), std::make_shared<BHEdibleButton>(Rect{{0, 0}, {9, 9}})}) {
    EXPECT_EQ(button->edible, std::nullopt);
    EXPECT_FALSE(button->isDashboard);
  }
}

TEST_F(BHEdibleButtonTest, CountSitsAtTwoThirdsOfTheHeightNearTheRightEdgeOnlyOnTheDashboard) {
  struct Case {
    bool dashboard;
    plat::Point center;
  };
  for (const Case& c : {Case{true, {45, 40}}, Case{false, {30, 40}}}) {
    auto button = configured("12", c.dashboard);
    ASSERT_NE(button->buttonTitleLabel, nullptr);
    EXPECT_EQ(button->buttonTitleLabel->center(), c.center) << c.dashboard;
    EXPECT_EQ(button->buttonTitleLabel->textColor(), plat::Color::white());
  }
}

TEST_F(BHEdibleButtonTest, SwitchedToTheDashboardMovesTheCountOnTheNextLayout) {
  auto button = configured("3", false);
  button->isDashboard = true;
  button->setNeedsLayout();
  button->layoutIfNeeded();
  EXPECT_EQ(button->buttonTitleLabel->center(), (plat::Point{45, 40}));
}

TEST_F(BHEdibleButtonTest, UpdatingTwiceKeepsOneWhiteCountAndNoTitleMeansNoCount) {
  auto button = configured("7", true);
  const auto first = button->buttonTitleLabel;
  button->updateAppearance();
  EXPECT_EQ(first->superview(), nullptr) << "the former count is taken away";
  EXPECT_EQ(button->buttonTitleLabel->superview(), button.get());
  EXPECT_EQ(button->buttonTitleLabel->textColor(), plat::Color::white());
  EXPECT_EQ(configured("", true)->buttonTitleLabel, nullptr);
}

}  // namespace
