#include "ui/BHOutlineLabel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "catalogue/BHConfig.h"
#include "platform/draw/Image.h"
#include "platform/view/Render.h"
#include "support/GameTest.h"

namespace {

using plat::Color;
using plat::Rect;
using plat::TextAlignment;

class BHOutlineLabelTest : public testing_support::GameTest {
 protected:
  // Pixels of the view at scale 1 whose colour is near `c` (opaque ones only).
  static int countNear(const plat::Image& image, Color c, double tol = 0.1) {
    int n = 0;
    for (int y = 0; y < image.pixelHeight(); ++y)
      for (int x = 0; x < image.pixelWidth(); ++x) {
        Color p = image.pixel({x + 0.5, y + 0.5});
        if (p.a > 0.95 && std::abs(p.r - c.r) < tol && std::abs(p.g - c.g) < tol && std::abs(p.b - c.b) < tol) ++n;
      }
    return n;
  }
  // Pixels of `area` that differ from the background.
  static int ink(const plat::Image& image, Rect area, Color background) {
    int n = 0;
    for (double y = area.origin.y; y < area.maxY(); ++y)
      for (double x = area.origin.x; x < area.maxX(); ++x) n += image.pixel({x + 0.5, y + 0.5}) != background;
    return n;
  }
};

TEST(BHOutlineLabelGeometry, OutlineIsFifteenHundredthsOfThePointSizeRoundedHalfAway) {
  struct Row {
    double size, width;
  } rows[] = {{20, 3}, {10, 2}, {12, 2}, {18, 3}, {30, 5}, {6, 1}, {3, 0}};
  for (const auto& row : rows) EXPECT_EQ(BHOutlineLabel::outlineWidth(row.size), row.width) << row.size;
}

TEST(BHOutlineLabelGeometry, PassesMoveATenthOfThePointSizeInwardsByAlignment) {
  const Rect rect{{10.5, 5.5}, {100.2, 30.1}};
  struct Row {
    TextAlignment alignment;
    double x;
  } rows[] = {
      {TextAlignment::Left, 12}, {TextAlignment::Right, 8}, {TextAlignment::Center, 10}, {TextAlignment::Natural, 10}};
  for (const auto& row : rows) {
    EXPECT_EQ(BHOutlineLabel::passRect(rect, row.alignment, 20), (Rect{{row.x, 5}, {101, 31}})) << int(row.alignment);
  }
}

TEST(BHOutlineLabelGeometry, LineRangesNeverReachPastTheText) {
  struct Row {
    std::string text;
    std::vector<plat::Range16> lines;
  } rows[] = {
      {"ab\ncd", {{0, 2}, {3, 2}}},
      {"ab\n", {{0, 2}, {3, 0}}},
      {"", {{0, 0}}},
      {"\n\nx", {{0, 0}, {1, 0}, {2, 1}}},
      {"\xF0\x9F\x98\x80\nx", {{0, 2}, {3, 1}}},  // an emoji takes two units
  };
  for (const auto& row : rows) {
    plat::AttributedString text(row.text);
    EXPECT_EQ(attributedLineRanges(text), row.lines) << row.text;
    for (const auto& range : row.lines) EXPECT_LE(range.end(), text.length16());
  }
}

TEST_F(BHOutlineLabelTest, AdjustedLabelTakesItsOutlineFromTheShrunkSize) {
  // Lines are 1.2 × the point size high: a 30-point text in a 20-point-high label shrinks to 16 points unless
  // the minimum scale stops it first.
  plat::TextMeasurer::install(std::make_shared<plat::FixedAdvanceMeasurer>());
  struct Row {
    double minimumScale, height, size;
  } rows[] = {{0.5, 20, 16}, {0.6, 20, 18}, {0.5, 40, 30}, {0, 0.5, 1}};
  for (const auto& row : rows) {
    BHAdjustedOunlinedLabel label(Rect{{0, 0}, {200, row.height}});
    label.setFont(plat::Font::named("DINPro-Black", 30));
    label.setMinimumScaleFactor(row.minimumScale);
    label.setText("Score");
    EXPECT_EQ(label.outlinePointSize(), row.size) << row.minimumScale << " " << row.height;
  }
}

TEST_F(BHOutlineLabelTest, DrawsABlackOutlineUnderTheFilledTextAndTheStrikeThrough) {
  auto label = std::make_shared<BHOutlineLabel>(Rect{{0, 0}, {200, 40}});
  label->setFont(plat::Font::named("DINPro-Black", 20));
  label->setTextColor(Color::white());
  label->setAlignment(TextAlignment::Center);
  label->setBackgroundColor(Color::rgb255(40, 120, 200));
  label->setText("OUTLINED 123");
  label->setCrossedLine(true);

  const auto path = std::filesystem::path(::testing::TempDir()) / "outline_label.png";
  ASSERT_TRUE(plat::Renderer::writePng(*label, path).ok());
  EXPECT_GT(std::filesystem::file_size(path), 200u);

  auto picture = plat::Renderer::snapshot(*label, 1);
  ASSERT_NE(picture, nullptr);
  EXPECT_GT(countNear(*picture, Color::black()), 40);
  EXPECT_GT(countNear(*picture, Color::white()), 40);
  // The strike-through starts low on the left edge, in the configuration's red.
  EXPECT_GT(countNear(*picture, BHConfig::darkRed(), 0.15), 100);
  Color lowLeft = picture->pixel({1.5, 24.5});
  EXPECT_NEAR(lowLeft.r, BHConfig::darkRed().r, 0.2);

  // A plain label of the same text has no outline.
  auto plain = std::make_shared<plat::Label>(Rect{{0, 0}, {200, 40}});
  plain->setFont(label->font());
  plain->setTextColor(Color::white());
  plain->setBackgroundColor(Color::rgb255(40, 120, 200));
  plain->setText("OUTLINED 123");
  EXPECT_EQ(countNear(*plat::Renderer::snapshot(*plain, 1), Color::black()), 0);
}

TEST_F(BHOutlineLabelTest, StrokedAttributedTextDrawsLineByLineCentredFromTheTop) {
  auto label = std::make_shared<BHOutlineLabel>(Rect{{0, 0}, {200, 120}});
  plat::TextAttributes stroked;
  stroked.font = plat::Font::named("DINPro-Black", 20);
  stroked.foreground = Color::white();
  stroked.strokeColor = Color::black();
  stroked.strokeWidth = 15;
  label->setAttributedText(plat::AttributedString("WIDE LINE\nX", stroked));
  label->setBackgroundColor(Color::rgb255(40, 120, 200));

  auto picture = plat::Renderer::snapshot(*label, 1);
  ASSERT_NE(picture, nullptr);
  EXPECT_GT(countNear(*picture, Color::black()), 20);
  EXPECT_GT(countNear(*picture, Color::white()), 20);
  const Color background = picture->pixel({0.5, 119.5});
  // The lines stack from the top (24 points each), and the short second line is centred.
  EXPECT_GT(ink(*picture, Rect{{0, 0}, {200, 24}}, background), 0);
  EXPECT_GT(ink(*picture, Rect{{85, 24}, {30, 24}}, background), 0);
  EXPECT_EQ(ink(*picture, Rect{{0, 26}, {60, 24}}, background), 0);
  EXPECT_EQ(ink(*picture, Rect{{0, 70}, {200, 50}}, background), 0);
}

}  // namespace
