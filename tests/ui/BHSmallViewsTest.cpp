#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/core/Journal.h"
#include "platform/view/Controls.h"
#include "platform/view/Render.h"
#include "support/GameTest.h"
#include "ui/BHDiskRotatedView.h"
#include "ui/BHHashFlyView.h"
#include "ui/BHNewBadgeView.h"
#include "ui/BHRotatedImage.h"
#include "ui/BHTouchContainers.h"

namespace {

using SmallViewsTest = testing_support::GameTest;

TEST_F(SmallViewsTest, TheDiskTurnsOnceInstalledUntilItsOwnerStopsIt) {
  auto disk = std::make_shared<BHDiskRotatedView>(plat::Rect{{10, 10}, {80, 80}});
  disk->setupDiskImageView();
  disk->layoutIfNeeded();
  EXPECT_EQ(disk->diskImageView->frame(), disk->bounds());
  disk->diskImageView->layer().setValue("transform.rotation", 0.5);
  disk->animationDuration = 3;

  disk->startRotating();
  auto* turn = dynamic_cast<plat::BasicAnimation*>(disk->diskImageView->layer().animation("transform.rotation").get());
  ASSERT_NE(turn, nullptr);
  disk->startRotating();
  EXPECT_EQ(disk->diskImageView->layer().animationKeys().size(), 1u);
  EXPECT_EQ(disk->diskImageView->layer().animation("transform.rotation").get(), turn);
  EXPECT_EQ(turn->duration, 3);
  EXPECT_EQ(turn->curve, plat::Curve::Linear);
  EXPECT_EQ(std::get<double>(*turn->from), 0.5);
  EXPECT_EQ(std::get<double>(*turn->to), 0.5 + 2 * std::numbers::pi);
  advance(3000);
  EXPECT_TRUE(disk->diskImageView->layer().isAnimating());

  disk->animating = false;  // the owner's stop
  disk->diskImageView->layer().removeAllAnimations();
  disk->startRotating();
  EXPECT_NE(disk->diskImageView->layer().animation("transform.rotation"), nullptr);
}

TEST_F(SmallViewsTest, HashLeavesPopUpFlyAwayAndAreGoneWithinTwoSeconds) {
  auto fly = std::make_shared<BHHashFlyView>(plat::Rect{{0, 0}, {100, 150}});
  fly->startFlight();
  const auto leaves = fly->subviews();
  ASSERT_GE(leaves.size(), 6u);
  ASSERT_LE(leaves.size(), 10u);
  for (const auto& leaf : leaves) {
    EXPECT_EQ(leaf->bounds().size, (plat::Size{20, 20}));
    EXPECT_GE(leaf->center().x, -29 + 10);
    EXPECT_LT(leaf->center().x, 29 + 10);
    EXPECT_GT(leaf->center().y, 150 - 31 + 10 - 1e-9);
    EXPECT_EQ(leaf->layer().presentation().transform, plat::AffineTransform::scale(0, 0));
  }
  advance(0.316);  // the first leaf has grown: all fly to the top right now
  drain();
  EXPECT_EQ(leaves.front()->transform(), plat::AffineTransform::scale(0.07, 0.07));
  EXPECT_EQ(leaves.front()->center(), (plat::Point{100, 20}));
  EXPECT_FALSE(fly->subviews().empty());
  advance(1.575 + 0.01);
  drain();
  EXPECT_TRUE(fly->subviews().empty());
}

TEST_F(SmallViewsTest, TheNewRibbonShadesTheUpperLeftTriangle) {
  auto badge = std::make_shared<BHNewBadgeView>(plat::Rect{{0, 0}, {100, 100}});
  plat::ImagePtr picture = plat::Renderer::snapshot(*badge, 1);
  ASSERT_NE(picture, nullptr);
  plat::Color top = picture->pixel({50, 1});
  plat::Color bottom = picture->pixel({1, 95});
  EXPECT_GT(top.a, 0.99);
  EXPECT_NEAR(top.r, 0x72 / 255.0, 0.03);  // darker at the top edge
  EXPECT_NEAR(bottom.r, 0xBA / 255.0, 0.03);
  EXPECT_EQ(picture->pixel({90, 90}).a, 0);  // below the long edge nothing is drawn
  EXPECT_FALSE(plat::Journal::shared().has("string", "missing"));
}

TEST_F(SmallViewsTest, ANinetyDegreeAngleTurnsAQuarterClockwise) {
  BHRotatedImage image(plat::Rect{{0, 0}, {40, 20}});
  BHRotatedLabel label(plat::Rect{{0, 0}, {40, 20}});
  EXPECT_EQ(image.transform(), plat::AffineTransform{});
  image.setRotationAngle(90);
  label.setRotationAngle(90);
  for (const plat::AffineTransform& t : {image.transform(), label.transform()}) {
    plat::Point right = t.apply(plat::Point{1, 0});
    EXPECT_NEAR(right.x, 0, 1e-12);
    EXPECT_NEAR(right.y, 1, 1e-12);  // y points down: right turns to down
  }
  EXPECT_EQ(label.rotationAngle(), 90);
}

TEST_F(SmallViewsTest, ANoTouchViewPassesTouchesOnItsEmptyAreaThrough) {
  auto root = std::make_shared<plat::View>(plat::Rect{{0, 0}, {200, 200}});
  auto behind = std::make_shared<plat::View>(plat::Rect{{0, 0}, {200, 200}});
  auto cover = std::make_shared<BHNoTouchView>(plat::Rect{{0, 0}, {200, 200}});
  auto button = std::make_shared<plat::Button>(plat::Rect{{10, 10}, {40, 40}});
  root->addSubview(behind);
  root->addSubview(cover);
  cover->addSubview(button);
  EXPECT_EQ(root->hitTest({100, 100}), behind.get());
  EXPECT_EQ(root->hitTest({20, 20}), button.get());

  plat::View* found = nullptr;
  cover->hitTestFunction = [&](plat::Point, const plat::TouchEvent*, plat::View* v) {
    found = v;
    return cover.get();
  };
  EXPECT_EQ(root->hitTest({20, 20}), cover.get());
  EXPECT_EQ(found, button.get());
}

TEST_F(SmallViewsTest, ScrollingContainersAndTheirTouches) {
  BHIgnoringButtonsScrollView scroll(plat::Rect{{0, 0}, {100, 100}});
  plat::Button button;
  plat::Slider slider;
  plat::View plain;
  EXPECT_TRUE(scroll.touchesShouldCancel(&button));
  EXPECT_FALSE(scroll.touchesShouldCancel(&slider));
  EXPECT_TRUE(scroll.touchesShouldCancel(&plain));

  auto table = std::make_shared<BHTableView>(plat::Rect{{0, 0}, {100, 100}});
  auto holder = std::make_shared<plat::View>();
  auto inner = std::make_shared<plat::ScrollView>();
  holder->addSubview(inner);
  table->addSubview(holder);
  table->awakeFromBuild();
  EXPECT_FALSE(table->delaysContentTouches());
  EXPECT_FALSE(inner->delaysContentTouches());
}

TEST_F(SmallViewsTest, ThePickerStripIsStyledAndSizesItsItemsForTheScreen) {
  BHPickerView picker;
  EXPECT_TRUE(picker.isHidden());
  EXPECT_FALSE(picker.scrollsToTop());
  EXPECT_FALSE(picker.showsVerticalIndicator());
  EXPECT_TRUE(picker.showsHorizontalIndicator());
  EXPECT_TRUE(picker.delaysContentTouches());
  EXPECT_TRUE(picker.clipsToBounds());
  EXPECT_EQ(picker.layer().cornerRadius(), 10);
  EXPECT_EQ(picker.backgroundColor(), plat::Color::white(0.7));
  EXPECT_EQ(picker.layer().borderWidth(), 2);
  EXPECT_EQ(picker.frame(), plat::Rect{});
  // The default screen is a phone 375 points wide: 375 / 320 = 1.171875.
  EXPECT_EQ(BHPickerView::itemSize(), (plat::Size{61 * 1.171875, 86 * 1.171875}));

  picker.addSubview(std::make_shared<plat::Button>());
  picker.addSubview(std::make_shared<plat::Button>());
  picker.removeAllItems();
  EXPECT_TRUE(picker.subviews().empty());
}

}  // namespace
