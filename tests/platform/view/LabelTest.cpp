#include <gtest/gtest.h>

#include <memory>

#include "ViewFixture.h"
#include "platform/draw/Text.h"
#include "platform/view/Label.h"

namespace {

using plat::AttributedString;
using plat::Font;
using plat::Label;
using plat::Rect;
using plat::Size;
using plat::TextAttributes;

class LabelTest : public view_testing::ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    plat::TextMeasurer::install(std::make_shared<plat::FixedAdvanceMeasurer>());
  }
  void TearDown() override {
    plat::TextMeasurer::install(nullptr);
    ViewFixture::TearDown();
  }
  std::shared_ptr<Label> label(std::string text, double size = 10) {
    auto l = std::make_shared<Label>(std::move(text));
    l->setFont(Font::system(size));
    return l;
  }
  static std::vector<double> fontSizes(const AttributedString& s) {
    std::vector<double> sizes;
    for (const auto& run : s.runs()) sizes.push_back(run.attributes.font ? run.attributes.font->pointSize() : -1);
    return sizes;
  }
};

TEST_F(LabelTest, MeasuresOneLineOrWrappedLinesUpToItsLimit) {
  auto l = label("Hello");
  EXPECT_EQ(l->sizeThatFits({5, 5}), (Size{30, 12}));  // one line ignores the width
  l->sizeToFit();
  EXPECT_EQ(l->bounds().size, (Size{30, 12}));

  auto wrapped = label("aaa bbb ccc");
  wrapped->setNumberOfLines(0);
  EXPECT_EQ(wrapped->sizeThatFits({40, 1000}), (Size{24, 36}));
  wrapped->setNumberOfLines(2);
  EXPECT_EQ(wrapped->sizeThatFits({40, 1000}), (Size{24, 24}));
  EXPECT_EQ(label("")->sizeThatFits({40, 40}), (Size{0, 0}));
}

TEST_F(LabelTest, TheTextTakesTheLabelsAttributesUnderItsOwn) {
  auto l = label("");
  l->setTextColor(plat::Color{1, 0, 0, 1});
  l->setAlignment(plat::TextAlignment::Center);
  TextAttributes green;
  green.foreground = plat::Color{0, 1, 0, 1};
  AttributedString text("ab", {});
  text.append("cd", green);
  l->setAttributedText(text);
  EXPECT_EQ(l->text(), "abcd");
  AttributedString shown = l->effectiveText();
  ASSERT_EQ(shown.runs().size(), 2u);
  EXPECT_EQ(shown.runs()[0].attributes.foreground, (plat::Color{1, 0, 0, 1}));
  EXPECT_EQ(shown.runs()[1].attributes.foreground, (plat::Color{0, 1, 0, 1}));
  EXPECT_EQ(shown.runs()[1].attributes.font, Font::system(10));
  EXPECT_EQ(shown.runs()[1].attributes.paragraph->alignment, plat::TextAlignment::Center);
  l->setText("plain");
  EXPECT_FALSE(l->attributedText());
  EXPECT_FALSE(l->userInteractionEnabled());
}

TEST_F(LabelTest, ShrinkingScalesEveryFontByOneFactorDownToTheMinimum) {
  TextAttributes big;
  big.font = Font::system(20);
  AttributedString text("ABCDE", {});
  text.append("FGHIJ", big);  // 30 + 60 points wide
  auto l = label("");
  l->setAttributedText(text);
  l->setFrame(Rect(0, 0, 45, 30));
  EXPECT_EQ(fontSizes(l->effectiveText()), (std::vector<double>{10, 20}));  // no shrink unless asked

  l->setAdjustsFontSizeToFitWidth(true);
  l->setMinimumScaleFactor(0.4);
  EXPECT_NEAR(l->fontScale(), 0.5, 1e-9);
  auto sizes = fontSizes(l->effectiveText());
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_NEAR(sizes[0], 5, 1e-9);
  EXPECT_NEAR(sizes[1], 10, 1e-9);

  l->setMinimumScaleFactor(0.6);
  EXPECT_NEAR(l->fontScale(), 0.6, 1e-9);
  l->setFrame(Rect(0, 0, 200, 30));
  EXPECT_EQ(l->fontScale(), 1);

  auto lines = label("aaa bbb");
  lines->setNumberOfLines(0);
  lines->setFrame(Rect(0, 0, 30, 12));  // two lines at full size, one fits only smaller
  lines->setAdjustsFontSizeToFitWidth(true);
  lines->setMinimumScaleFactor(0.1);
  EXPECT_NEAR(lines->fontScale(), 30.0 / 42.0, 0.01);
  EXPECT_LE(lines->fontScale(), 30.0 / 42.0);
}

}  // namespace
