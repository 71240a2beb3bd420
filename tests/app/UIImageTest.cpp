#include "app/UIImage.h"

#include <gtest/gtest.h>

#include <numbers>

#include "platform/draw/Painter.h"

namespace {

using plat::Color;
using plat::Rect;
using plat::Size;

const Color kRed = Color::rgb255(200, 40, 40);
const Color kBlue = Color::rgb255(40, 40, 200);

// Red on the left half, blue on the right, a transparent band along the bottom.
plat::ImagePtr sample(Size size = {40, 20}, double scale = 1) {
  return plat::ImageRenderer::render(size, scale, false, [&](plat::Painter& p) {
    p.fillRect(Rect{{0, 0}, {size.width / 2, size.height * 0.75}}, kRed);
    p.fillRect(Rect{{size.width / 2, 0}, {size.width / 2, size.height * 0.75}}, kBlue);
  });
}

::testing::AssertionResult near(Color a, Color b, double tol = 0.02) {
  if (std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
      std::abs(a.a - b.a) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") vs (" << b.r
                                       << ", " << b.g << ", " << b.b << ", " << b.a << ")";
}

TEST(UIImage, TintScalesEachChannelByTheColourAndIgnoresItsAlpha) {
  auto source = sample();
  const plat::Point red{5, 5}, clear{5, 19};
  EXPECT_TRUE(near(UIImage::tinted(source, Color::white())->pixel(red), kRed));
  EXPECT_TRUE(near(UIImage::tinted(source, Color::black())->pixel(red), Color::black()));
  EXPECT_TRUE(near(UIImage::tinted(source, Color::black())->pixel(clear), Color::clear()));
  auto halfGreen = UIImage::tinted(source, Color{0.5, 1, 0.5, 0.3});
  EXPECT_TRUE(near(halfGreen->pixel(red), Color{kRed.r * 0.5, kRed.g, kRed.b * 0.5, 1}));
  EXPECT_EQ(UIImage::tinted(nullptr, Color::white()), nullptr);
}

TEST(UIImage, TintedCopiesAreOfScaleOneWhileSaturationKeepsTheSourceScale) {
  auto retina = sample({40, 20}, 2);
  auto tinted = UIImage::tinted(retina, Color::white());
  EXPECT_EQ(tinted->scale(), 1);
  EXPECT_EQ(tinted->size(), (Size{80, 40}));
  for (auto copy :
       {UIImage::withSaturation(retina), UIImage::saturated(retina), UIImage::saturationRedrawn(retina, 0)}) {
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->scale(), 2);
    EXPECT_EQ(copy->size(), (Size{40, 20}));
  }
}

TEST(UIImage, GreyscaleAndFadedCopiesMoveColoursTowardsGrey) {
  auto source = sample();
  Color grey = UIImage::saturated(source)->pixel({5, 5});
  EXPECT_NEAR(grey.r, grey.g, 0.01);
  EXPECT_NEAR(grey.g, grey.b, 0.01);
  Color faded = UIImage::withSaturation(source)->pixel({5, 5});
  EXPECT_GT(faded.r, faded.g);
  EXPECT_LT(faded.r - faded.g, kRed.r - kRed.g);
  EXPECT_EQ(UIImage::saturated(nullptr), nullptr);
  EXPECT_EQ(UIImage::withSaturation(nullptr), nullptr);
}

TEST(UIImage, ColourMaskKeepsEachPixelsOpacity) {
  auto masked = UIImage::maskedWithColor(sample(), Color::white());
  EXPECT_TRUE(near(masked->pixel({5, 5}), Color::white()));
  EXPECT_TRUE(near(masked->pixel({35, 5}), Color::white()));
  EXPECT_TRUE(near(masked->pixel({5, 19}), Color::clear()));
}

TEST(UIImage, RotatedCopiesSitOnTheTurnedCanvas) {
  auto source = sample({40, 20}, 2);
  auto same = UIImage::rotated(source, 0);
  EXPECT_EQ(same->size(), (Size{40, 20}));
  EXPECT_EQ(same->scale(), 1);
  EXPECT_TRUE(near(same->pixel({5, 5}), kRed));
  auto quarter = UIImage::rotated(source, std::numbers::pi / 2);
  EXPECT_EQ(quarter->size(), (Size{20, 40}));
  auto eighth = UIImage::rotated(sample({10, 10}), std::numbers::pi / 4);
  EXPECT_EQ(eighth->size(), (Size{16, 15}));  // from -7.07...7.07 and 0...14.14, widened to whole points

  auto mirrored = UIImage::imageRotatedByDegrees(source, 0, true);
  EXPECT_EQ(mirrored->size(), (Size{40, 20}));
  EXPECT_TRUE(near(mirrored->pixel({5, 5}), kBlue));
  EXPECT_TRUE(near(mirrored->pixel({35, 5}), kRed));
  auto upright = UIImage::imageRotatedByDegrees(source, 0, false);
  EXPECT_TRUE(near(upright->pixel({5, 5}), kRed));
  auto turned = UIImage::imageRotatedByDegrees(source, 90, false);
  EXPECT_NEAR(turned->size().width, 20, 1e-9);
  EXPECT_NEAR(turned->size().height, 40, 1e-9);
  // Clockwise: the left (red) half ends at the top.
  EXPECT_TRUE(near(turned->pixel({10, 5}), kRed));
}

}  // namespace
