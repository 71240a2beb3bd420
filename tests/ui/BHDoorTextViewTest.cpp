#include "ui/BHDoorTextView.h"

#include <gtest/gtest.h>

#include "platform/draw/Text.h"
#include "platform/view/Storyboard.h"
#include "support/GameTest.h"

namespace {

// Every text measures the same box, whatever the font, unless the width limit is narrower.
class BoxMeasurer : public plat::TextMeasurer {
 public:
  explicit BoxMeasurer(plat::Size box) : box_(box) {}
  plat::Rect measure(const plat::AttributedString&, plat::Size maxSize, plat::MeasureOptions) override {
    return {{0, 0}, {std::min(box_.width, maxSize.width), box_.height}};
  }

 private:
  plat::Size box_;
};

class BHDoorTextViewTest : public testing_support::GameTest {
 protected:
  void measureEveryTextAs(plat::Size box) { plat::TextMeasurer::install(std::make_shared<BoxMeasurer>(box)); }
};

TEST_F(BHDoorTextViewTest, EachClassWrapsItsTextInItsOwnMargins) {
  measureEveryTextAs({100, 20});
  struct Row {
    std::shared_ptr<BHDoorTextView> bubble;
    plat::Size size;
    plat::Point labelOrigin;
  };
  const Row rows[] = {
      {BHDoorTextView::loadFromNib<BHDoorTextView>("Hey"), {134, 42}, {10, 10}},
      {BHDoorTextView::loadFromNib<BHDoorTextBottomView>("Hey"), {120, 54}, {10, 10}},
      {BHDoorTextView::loadFromNib<BHDoorTextViewFlipped>("Hey"), {134, 42}, {24, 10}},
      {BHDoorTextView::loadFromNib<BHRVDoorTextView>("Hey"), {128, 55}, {15, 23}},
  };
  for (const Row& row : rows) {
    ASSERT_NE(row.bubble, nullptr);
    SCOPED_TRACE(row.size.width * 1000 + row.size.height);
    EXPECT_EQ(row.bubble->frame().size, row.size);
    auto label = row.bubble->textLabel.lock();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->frame(), (plat::Rect{row.labelOrigin, {102, 22}}));
    EXPECT_EQ(label->text(), "Hey");
  }
  EXPECT_NE(dynamic_cast<BHRVDoorTextView*>(rows[3].bubble.get()), nullptr);
}

TEST_F(BHDoorTextViewTest, CustomMarginsReplaceTheClassMarginsAndTheOriginStays) {
  measureEveryTextAs({100, 20});
  for (auto bubble :
       {BHDoorTextView::loadFromNib<BHDoorTextView>("Hey"), BHDoorTextView::loadFromNib<BHRVDoorTextView>("Hey")}) {
    bubble->setFrame({{40, 70}, bubble->frame().size});
    bubble->customOffset = plat::EdgeInsets{5, 5, 9, 19};
    bubble->updateText();
    EXPECT_EQ(bubble->frame(), (plat::Rect{{40, 70}, {124, 34}}));
    EXPECT_EQ(bubble->textLabel.lock()->frame().origin, (plat::Point{5, 5}));
  }
}

TEST_F(BHDoorTextViewTest, ANarrowWidthWrapsTheTextTaller) {
  plat::TextMeasurer::install(std::make_shared<plat::FixedAdvanceMeasurer>());
  auto bubble = BHDoorTextView::loadFromNib<BHDoorTextView>(std::nullopt);
  bubble->font = plat::Font::system(10);  // 6 points a character, 12 a line
  bubble->text = "aaaa bbbb cccc dddd";   // 19 characters: 114 points on one line
  bubble->updateText();
  EXPECT_EQ(bubble->frame().size, (plat::Size{148, 34}));
  bubble->maxWidth = 60;
  bubble->updateText();
  EXPECT_LE(bubble->frame().size.width, 60 + 34);
  EXPECT_EQ(bubble->frame().size.height, 2 * 12 + 22);
}

TEST_F(BHDoorTextViewTest, NoTextAppliesTheFontAndClearsTheLabelButKeepsTheSize) {
  measureEveryTextAs({100, 20});
  auto bubble = BHDoorTextView::loadFromNib<BHDoorTextView>("Hey");
  plat::Size before = bubble->frame().size;
  bubble->text.reset();
  bubble->font = plat::Font::system(21);
  bubble->updateText();
  EXPECT_EQ(bubble->frame().size, before);
  EXPECT_EQ(bubble->textLabel.lock()->text(), "");
  EXPECT_EQ(bubble->textLabel.lock()->font().pointSize(), 21);
}

TEST_F(BHDoorTextViewTest, TheFontComesFromTheNibAndTheCloseButtonStaysHidden) {
  auto bubble = BHDoorTextView::loadFromNib<BHDoorTextView>("Hey");
  ASSERT_TRUE(bubble->font.has_value());
  EXPECT_EQ(*bubble->font, bubble->textLabel.lock()->font());
  ASSERT_NE(bubble->closeButton.lock(), nullptr);
  EXPECT_TRUE(bubble->closeButton.lock()->isHidden());
}

struct NotABubble {
  static std::string_view nibName() { return "BHDoorTextViewTest.NotABubble"; }
};
struct NoSuchNib {
  static std::string_view nibName() { return "BHDoorTextViewTest.Missing"; }
};

TEST_F(BHDoorTextViewTest, AMissingOrMismatchedNibGivesNoBubble) {
  plat::Nibs::define(std::string(NotABubble::nibName()),
                     [](const std::any&) { return std::vector<plat::ViewPtr>{std::make_shared<plat::View>()}; });
  EXPECT_EQ(BHDoorTextView::loadFromNib<NotABubble>("Hey"), nullptr);
  EXPECT_EQ(BHDoorTextView::loadFromNib<NoSuchNib>("Hey"), nullptr);
}

}  // namespace
