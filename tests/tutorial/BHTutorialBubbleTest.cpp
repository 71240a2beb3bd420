#include "tutorial/BHTutorialBubble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/core/Journal.h"
#include "platform/draw/Text.h"
#include "platform/view/Controls.h"
#include "platform/view/Render.h"
#include "profile/BHApplicationState.h"
#include "support/GameTest.h"
#include "support/ScreenChecks.h"

namespace {

class BHTutorialBubbleTest : public testing_support::GameTest {
 protected:
  static std::shared_ptr<BHTutorialBubble> make(BHTutorialBubbleText text) {
    return BHTutorialBubble::make(std::make_shared<BHTutorialBubbleText>(std::move(text)));
  }
  static size_t sent(std::string_view event) { return plat::Journal::shared().count("tutorial", event); }
};

// Every character 12 points wide (0.6 of the 20-point font), every line 24 high.
class MeasuredBubbleTest : public BHTutorialBubbleTest {
 protected:
  MeasuredBubbleTest() { plat::TextMeasurer::install(std::make_shared<plat::FixedAdvanceMeasurer>()); }
  ~MeasuredBubbleTest() override { plat::TextMeasurer::install(nullptr); }
};

TEST_F(MeasuredBubbleTest, TheBubbleWrapsItsTextWithFixedMarginsAndCentresItsLeaf) {
  struct Case {
    std::string text;
    double textWidth, textHeight;
    // A closeable card leaves room on the right for the close disc beside the first line.
    bool closeable = false;
  };
  for (const Case& c : {Case{"Hello", 60, 24}, Case{"aaaaaaaaaa bbbbbbbbbb", 132, 48},
                        Case{"abcdefghijklmnopq", 204, 24}, Case{"abcdefghijklmnopq", 204, 24, true}}) {
    auto bubble = make({.closeable = c.closeable, .rawText = c.text});
    ASSERT_TRUE(bubble);
    const double margins = c.closeable ? 44 : 28;
    EXPECT_EQ(bubble->frame().size, (plat::Size{std::ceil(c.textWidth + margins), std::ceil(c.textHeight + 48)}))
        << c.text;
    const auto label = bubble->textLabel.lock();
    EXPECT_EQ(label->frame(), (plat::Rect{{14, 15}, {c.textWidth, c.textHeight}})) << c.text;
    EXPECT_EQ(label->text(), c.text);
    EXPECT_EQ(bubble->leafView.lock()->frame().origin.x, bubble->frame().size.width * 0.5 - 55) << c.text;
    EXPECT_EQ(bubble->leafView.lock()->frame().maxY(), bubble->frame().size.height - 6) << "the leaf stays at the foot";
  }
}

TEST_F(BHTutorialBubbleTest, OnlyACloseableBubbleHasCloseButtonsAndEachTapSendsAClose) {
  for (const bool closeable : {false, true}) {
    auto bubble = make({.closeable = closeable, .tutorialText = BHTutorialText::TapToPlant});
    for (const auto& button : {bubble->closeButton.lock(), bubble->closeBigButton.lock()}) {
      ASSERT_TRUE(button);
      EXPECT_EQ(button->isHidden(), !closeable);
    }
  }
  auto bubble = make({.closeable = true, .tutorialText = BHTutorialText::TapToPlant});
  bubble->closeButton.lock()->sendActions(plat::ControlEvent::TouchUpInside);
  bubble->closeBigButton.lock()->sendActions(plat::ControlEvent::TouchUpInside);
  EXPECT_EQ(sent("BubbleClose"), 2u);
  advance(30);
  EXPECT_EQ(sent("BubbleDisappear"), 0u) << "a bubble that does not disappear stays until closed";
}

// The close disc stands out of the bubble's top right corner, often over a client's figure at the door: all of
// the disc takes the tap, and none of it reaches the figure underneath. The card itself, where the lessons' hand
// on a bubble points, is the larger close area.
TEST_F(BHTutorialBubbleTest, AllOfTheCloseDiscTakesTheTapAndNothingUnderItGetsIt) {
  auto screen = std::make_shared<plat::View>(plat::Rect{{0, 0}, {375, 667}});
  auto figure = std::make_shared<plat::Button>(plat::Rect{{200, 300}, {175, 200}});
  screen->addSubview(figure);
  auto bubble = make({.closeable = true, .rawText = "Connect with your friends"});
  bubble->setCenter({150, 380});
  screen->addSubview(bubble);
  const auto disc = bubble->closeButton.lock();
  const plat::Rect shown = disc->convert(disc->bounds(), screen.get());
  ASSERT_FALSE(bubble->frame().contains(shown)) << "the disc stands out of the bubble";
  for (plat::Point at :
       {shown.center(), plat::Point{shown.maxX() - 4, shown.center().y},
        plat::Point{shown.center().x, shown.minY() + 3}, plat::Point{shown.maxX() - 7, shown.minY() + 7}}) {
    plat::View* hit = screen->hitTest(at);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->isDescendant(*disc)) << at.x << ", " << at.y;
  }
  const plat::Rect card = bubble->frame();
  for (plat::Point at : {card.center(), plat::Point{card.minX() + 10, card.maxY() - 10},
                         plat::Point{card.maxX() - 16, card.maxY() - 16}})
    EXPECT_EQ(screen->hitTest(at), bubble->closeBigButton.lock().get()) << at.x << ", " << at.y;
  bubble->closeBigButton.lock()->setHidden(true);
  bubble->closeButton.lock()->setHidden(true);
  EXPECT_EQ(screen->hitTest({shown.maxX() - 4, shown.center().y}), figure.get()) << "without its disc, nothing more";
}

TEST_F(BHTutorialBubbleTest, ADisappearingBubbleCountsItsTimeFromEachActivation) {
  auto bubble = make({.disappearing = true, .tutorialText = BHTutorialText::Welcome, .disappearingTime = 2.5});
  advance(2.4);
  EXPECT_EQ(sent("BubbleDisappear"), 0u);
  advance(0.1);
  EXPECT_EQ(sent("BubbleDisappear"), 1u);
  advance(10);
  EXPECT_EQ(sent("BubbleDisappear"), 1u) << "once per countdown";

  bubble.reset();
  plat::Journal::shared().clear();
  auto again = make({.disappearing = true, .tutorialText = BHTutorialText::Welcome, .disappearingTime = 2.5});
  advance(1.5);
  applicationStateSubject().send(2);  // to the background: nothing restarts
  advance(0.5);
  applicationStateSubject().send(0);  // active again, 2 s in
  advance(2.4);
  EXPECT_EQ(sent("BubbleDisappear"), 0u);
  advance(0.1);
  EXPECT_EQ(sent("BubbleDisappear"), 1u);
}

TEST_F(BHTutorialBubbleTest, ABubbleReleasedBeforeItsTimeSendsNothing) {
  auto bubble = make({.disappearing = true, .tutorialText = BHTutorialText::Welcome});
  advance(3);
  bubble.reset();
  advance(5);
  applicationStateSubject().send(0);
  advance(5);
  EXPECT_EQ(sent("BubbleDisappear"), 0u);
}

TEST_F(BHTutorialBubbleTest, TheBubbleIsDrawnWholeAndReadable) {
  auto bubble = make(
      {.closeable = true, .rawText = "Your plant is thirsty! Tap the pot to water it before the leaves turn brown."});
  auto stage = std::make_shared<plat::View>(plat::Rect{{0, 0}, {300, 250}});
  stage->setBackgroundColor(plat::Color::rgb255(120, 160, 110));
  bubble->setFrame({{20, 30}, bubble->frame().size});
  stage->addSubview(bubble);
  EXPECT_EQ(testing_support::clippedTexts(*stage), std::vector<std::string>{});
  EXPECT_EQ(testing_support::blankControls(*stage), std::vector<std::string>{});
  const auto path = std::filesystem::path(::testing::TempDir()) / "tutorial_bubble.png";
  ASSERT_TRUE(plat::Renderer::writePng(*stage, path, 2).ok());
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

}  // namespace
