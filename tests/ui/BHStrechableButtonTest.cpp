#include "ui/BHStrechableButton.h"

#include <gtest/gtest.h>

#include "audio/AudioFixture.h"

namespace {

using plat::Rect;

class BHStrechableButtonTest : public audio_test::AudioTest {
 protected:
  // 100 × 80 with 10-point content insets: the content box is (10, 10, 80, 60).
  std::shared_ptr<BHStrechableButton> button(bool titled, bool background) {
    auto b = std::make_shared<BHStrechableButton>(Rect{{30, 40}, {100, 80}});
    b->setContentInsets({10, 10, 10, 10});
    b->setImage(plat::Image::placeholder("icon", {20, 20}));
    if (titled) b->setTitle("Hi");
    if (background) b->setBackgroundImage(plat::Image::placeholder("back", {30, 30}));
    b->updateAppearance();
    b->layoutIfNeeded();
    return b;
  }
};

TEST_F(BHStrechableButtonTest, BackgroundsStretchWithTheInsetsNeverNegative) {
  BHStrechableButton b;
  b.setTopStrech(5);
  b.setLeftStrech(-3);
  b.setBottomStrech(6);
  b.setRightStrech(7);
  EXPECT_EQ(b.strechEdgeInsets(), (plat::EdgeInsets{5, 0, 6, 7}));
  b.setBackgroundImage(plat::Image::placeholder("back", {30, 30}), plat::ControlState::Highlighted);
  auto stored = b.backgroundImage(plat::ControlState::Highlighted);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->caps(), (plat::EdgeInsets{5, 0, 6, 7}));
  EXPECT_EQ(stored->resizeMode(), plat::ResizeMode::Stretch);
  b.setBackgroundImage(nullptr);
  EXPECT_EQ(b.backgroundImage(plat::ControlState::Normal), nullptr);

  // A builder sets pictures before the insets: waking up stretches them again and builds the own views.
  BHStrechableButton built(Rect{{0, 0}, {60, 40}});
  built.plat::Button::setBackgroundImage(plat::Image::placeholder("back", {30, 30}));
  built.setTitle("Go");
  built.setTopStrech(4);
  built.awakeFromBuild();
  EXPECT_EQ(built.backgroundImage(plat::ControlState::Normal)->caps(), (plat::EdgeInsets{4, 0, 0, 0}));
  ASSERT_NE(built.buttonTitleLabel, nullptr);
  EXPECT_EQ(built.buttonTitleLabel->text(), "Go");
  EXPECT_EQ(built.buttonTitleLabel->font().pointSize(), 14);
  EXPECT_TRUE(built.titleLabel().isHidden());
}

TEST_F(BHStrechableButtonTest, IconTakesItsShareOfTheContentBox) {
  struct Row {
    bool titled, background;
    Rect icon;
    bool hidden;
  } rows[] = {
      {false, false, {{10, 10}, {80, 60}}, false},
      {true, false, {{10, 10}, {80, 36}}, false},
      {false, true, {{22, 19}, {56, 42}}, true},
      {true, true, {{22, 14.8}, {56, 30}}, true},
  };
  for (const auto& row : rows) {
    auto b = button(row.titled, row.background);
    SCOPED_TRACE(std::to_string(row.titled) + " " + std::to_string(row.background));
    ASSERT_NE(b->buttonImageView, nullptr);
    EXPECT_EQ(b->buttonImageView->frame().origin.x, row.icon.origin.x);
    EXPECT_NEAR(b->buttonImageView->frame().origin.y, row.icon.origin.y, 1e-9);
    EXPECT_NEAR(b->buttonImageView->frame().size.width, row.icon.size.width, 1e-9);
    EXPECT_NEAR(b->buttonImageView->frame().size.height, row.icon.size.height, 1e-9);
    EXPECT_EQ(b->buttonImageView->isHidden(), row.hidden);
    EXPECT_EQ(b->buttonImageView->layer().shadowOpacity(), 0.3);
    EXPECT_TRUE(b->imageView().isHidden());
  }
}

TEST_F(BHStrechableButtonTest, CaptionSitsUnderTheIconFiftyPointsWiderThanItsText) {
  plat::TextMeasurer::install(std::make_shared<plat::FixedAdvanceMeasurer>());
  auto b = button(true, false);
  ASSERT_NE(b->buttonTitleLabel, nullptr);
  // "Hi" at 14 points: 16.8 × 16.8.
  EXPECT_EQ(b->buttonTitleLabel->frame(), (Rect{{16.5, 46}, {67, 19}}));
  EXPECT_EQ(b->buttonTitleLabel->minimumScaleFactor(), 0.3);
  EXPECT_EQ(b->buttonTitleLabel->numberOfLines(), 0);
}

TEST_F(BHStrechableButtonTest, PressingShiftsEverythingAndDropsTheIconShadow) {
  auto b = button(true, false);
  const Rect icon = b->buttonImageView->frame();
  b->setHighlighted(true);
  b->layoutIfNeeded();
  for (const auto& subview : b->subviews())
    EXPECT_EQ(subview->transform(), plat::AffineTransform::translation(2.5, 2.5));
  EXPECT_EQ(b->buttonImageView->frame(), icon.offsetBy(2.5, 2.5));
  EXPECT_EQ(b->buttonImageView->layer().shadowOpacity(), 0);
  b->layoutIfNeeded();  // another pass does not move it further
  EXPECT_EQ(b->buttonImageView->frame(), icon.offsetBy(2.5, 2.5));
  b->setHighlighted(false);
  b->layoutIfNeeded();
  EXPECT_EQ(b->buttonImageView->frame(), icon);
  EXPECT_EQ(b->buttonImageView->layer().shadowOpacity(), 0.3);
}

}  // namespace
