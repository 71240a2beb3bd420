#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ViewFixture.h"
#include "platform/draw/Image.h"
#include "platform/view/Controls.h"
#include "platform/view/Render.h"
#include "platform/view/Window.h"

namespace {

using plat::Button;
using plat::Control;
using plat::ControlEvent;
using plat::ControlState;
using plat::Point;
using plat::Rect;
using plat::TouchPhase;
using view_testing::drag;
using view_testing::tap;
using view_testing::touch;

::testing::AssertionResult sameColour(const plat::Color& got, const plat::Color& want) {
  const double eps = 0.02;
  if (std::fabs(got.r - want.r) <= eps && std::fabs(got.g - want.g) <= eps && std::fabs(got.b - want.b) <= eps &&
      std::fabs(got.a - want.a) <= eps) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "rgba(" << got.r << ", " << got.g << ", " << got.b << ", " << got.a << ")";
}

class ControlTest : public view_testing::ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    window = std::make_shared<plat::Window>(Rect(0, 0, 500, 500));
    button = std::make_shared<Button>(Rect(200, 200, 100, 50));
    window->addSubview(button);
  }
  // Records every touch event the button sends, by name.
  void recordEvents() {
    const std::pair<ControlEvent, const char*> names[] = {{ControlEvent::TouchDown, "down"},
                                                          {ControlEvent::TouchUpInside, "up inside"},
                                                          {ControlEvent::TouchUpOutside, "up outside"},
                                                          {ControlEvent::TouchCancel, "cancel"},
                                                          {ControlEvent::TouchDragExit, "exit"},
                                                          {ControlEvent::TouchDragEnter, "enter"}};
    for (auto [e, name] : names) {
      button->addAction(this, name, e, [this, name = std::string(name)](Control&) { events.push_back(name); });
    }
  }
  std::shared_ptr<plat::Window> window;
  std::shared_ptr<Button> button;
  std::vector<std::string> events;
};

TEST_F(ControlTest, ReleaseCountsAsInsideWithinSeventyPointsOfTheBounds) {
  recordEvents();
  struct Case {
    const char* name;
    Point release;
    const char* expected;
  };
  const Case cases[] = {
      {"in the bounds", {250, 225}, "up inside"},    {"69 points right", {369, 225}, "up inside"},
      {"71 points right", {371, 225}, "up outside"}, {"69 points above", {250, 131}, "up inside"},
      {"71 points above", {250, 129}, "up outside"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    drag(*window, {250, 225}, c.release, 0.2, 4, false);
    EXPECT_EQ(button->isHighlighted(), std::string(c.expected) == "up inside");
    touch(*window, TouchPhase::Ended, c.release);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "down");
    EXPECT_EQ(events.back(), c.expected);
    EXPECT_FALSE(button->isHighlighted());
  }
  // Leaving the margin and coming back tells both crossings.
  events.clear();
  touch(*window, TouchPhase::Began, {250, 225});
  touch(*window, TouchPhase::Moved, {450, 225});
  touch(*window, TouchPhase::Moved, {260, 225});
  touch(*window, TouchPhase::Ended, {260, 225});
  EXPECT_EQ(events, (std::vector<std::string>{"down", "exit", "enter", "up inside"}));
}

TEST_F(ControlTest, ReconnectingAnActionNeverFiresTwice) {
  int a = 0, b = 0;
  int owner1 = 0, owner2 = 0;
  for (int i = 0; i < 3; ++i) button->addAction(&owner1, "buy", ControlEvent::TouchUpInside, [&](Control&) { ++a; });
  button->addAction(&owner2, "buy", ControlEvent::TouchUpInside, [&](Control&) { ++b; });
  tap(*window, {250, 225});
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);

  // Reconnecting replaces the function; removing by owner leaves the others.
  button->addAction(&owner1, "buy", ControlEvent::TouchUpInside, [&](Control&) { a += 10; });
  button->removeActions(&owner2);
  tap(*window, {250, 225});
  EXPECT_EQ(a, 11);
  EXPECT_EQ(b, 1);

  // An action that removes a later one stops it from running in the same send.
  button->addAction(&owner2, "later", ControlEvent::TouchUpInside, [&](Control&) { ++b; });
  button->addAction(&owner1, "first", ControlEvent::TouchDown, [&](Control& c) { c.removeActions(&owner2); });
  tap(*window, {250, 225});
  EXPECT_EQ(b, 1);
}

TEST_F(ControlTest, CancelledAndDisabledControls) {
  recordEvents();
  touch(*window, TouchPhase::Began, {250, 225});
  window->cancelAllTouches();
  EXPECT_EQ(events, (std::vector<std::string>{"down", "cancel"}));
  EXPECT_FALSE(button->isHighlighted());

  // A disabled control sends nothing but still keeps the touch from the views behind it.
  events.clear();
  button->setEnabled(false);
  EXPECT_EQ(button->state(), ControlState::Disabled);
  struct Behind : plat::View {
    int touches = 0;
    void touchesBegan(const plat::TouchSet&, const plat::TouchEvent&) override { ++touches; }
  };
  auto behind = std::make_shared<Behind>();
  behind->setFrame(Rect(0, 0, 500, 500));
  window->insertSubview(behind, 0);
  tap(*window, {250, 225});
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(behind->touches, 0);
}

TEST_F(ControlTest, ButtonShowsEachStatesValuesWithNormalAsFallback) {
  button->setTitle("Buy");
  button->setTitle("Buying", ControlState::Highlighted);
  button->setTitleColor(plat::Color::white(), ControlState::Normal);
  button->setTitleColor(plat::Color::black(), ControlState::Disabled);
  EXPECT_EQ(button->titleLabel().text(), "Buy");
  button->setHighlighted(true);
  EXPECT_EQ(button->titleLabel().text(), "Buying");
  EXPECT_EQ(button->currentTitleColor(), plat::Color::white());  // no highlighted colour: normal's
  button->setHighlighted(false);
  button->setEnabled(false);
  EXPECT_EQ(button->currentTitle(), "Buy");
  EXPECT_EQ(button->currentTitleColor(), plat::Color::black());
  EXPECT_EQ(button->title(ControlState::Disabled), std::nullopt);

  auto icon = plat::Image::placeholder("icon", {20, 20});
  button->setImage(icon);
  EXPECT_EQ(button->currentImage(), icon);
  EXPECT_FALSE(button->imageView().isHidden());
}

TEST_F(ControlTest, ButtonLaysOutImageLeftOfTitleAndAppliesInsets) {
  plat::TextMeasurer::install(std::make_shared<plat::FixedAdvanceMeasurer>());
  button->setFrame(Rect(0, 0, 200, 60));
  button->setImage(plat::Image::placeholder("icon", {20, 20}));
  button->titleLabel().setFont(plat::Font::system(10));
  button->setTitle("Play");  // 4 × 6 = 24 wide, 12 high
  button->layoutIfNeeded();
  // The pair (20 + 24) is centred: it starts at 78.
  EXPECT_TRUE(view_testing::near(button->imageView().frame(), Rect(78, 20, 20, 20)));
  EXPECT_TRUE(view_testing::near(button->titleLabel().frame(), Rect(98, 24, 24, 12)));

  button->setTitleInsets({0, 10, 0, 0});  // the title slot starts 10 points later
  button->setHorizontalAlignment(plat::ContentHAlign::Left);
  button->setContentInsets({0, 8, 0, 0});
  button->layoutIfNeeded();
  EXPECT_TRUE(view_testing::near(button->imageView().frame(), Rect(8, 20, 20, 20)));
  EXPECT_TRUE(view_testing::near(button->titleLabel().frame(), Rect(38, 24, 24, 12)));
  EXPECT_EQ(button->sizeThatFits({}), (plat::Size{52, 20}));
}

// A button whose pictures are missing must still be seen: it paints the card named after it, and stops as soon as
// it has something of its own to show (a stale card over a picture would hide it).
TEST_F(ControlTest, AButtonWithNothingToShowPaintsItsNamedPlaceholder) {
  const Point above{50, 4};  // inside the card, above its centred name
  auto colourAt = [&](Button& b) { return plat::Renderer::snapshot(b, 2)->pixel(above); };
  auto cardOf = [&](const char* name) { return plat::Image::placeholder(name, {100, 50})->pixel(above); };
  auto red = plat::Image::solid(plat::Color{1, 0, 0, 1}, {10, 10});
  struct Case {
    const char* what;
    std::function<void(Button&)> setUp;
    std::optional<const char*> card;  // the name on the card, or no card
  };
  const std::vector<Case> cases{
      {"nothing at all", [](Button&) {}, "pause.sounds"},
      {"its label names it before its identifier", [](Button& b) { b.setAccessibilityLabel("Sound"); }, "Sound"},
      {"a picture for another state only", [&](Button& b) { b.setImage(red, ControlState::Highlighted); },
       "pause.sounds"},
      {"an empty title", [](Button& b) { b.setTitle(""); }, "pause.sounds"},
      {"a title", [](Button& b) { b.setTitle("A"); }, std::nullopt},
      {"a picture", [&](Button& b) { b.setImage(red); }, std::nullopt},
      {"a clear background colour, as a hit area has", [](Button& b) { b.setBackgroundColor(plat::Color::clear()); },
       std::nullopt},
  };
  for (const auto& c : cases) {
    auto b = std::make_shared<Button>(Rect(0, 0, 100, 50));
    b->setAccessibilityId("pause.sounds");
    c.setUp(*b);
    const plat::Color got = colourAt(*b);
    if (c.card) {
      EXPECT_TRUE(sameColour(got, cardOf(*c.card))) << c.what;
      EXPECT_GT(got.a, 0.99) << c.what;
    } else {
      EXPECT_LT(got.a, 0.01) << c.what;
    }
  }

  button->setFrame(Rect(0, 0, 100, 50));
  button->setAccessibilityId("pause.sounds");
  EXPECT_TRUE(sameColour(colourAt(*button), cardOf("pause.sounds")));
  button->setBackgroundImage(plat::Image::solid(plat::Color{0, 0, 1, 1}, {100, 50}));
  EXPECT_TRUE(sameColour(colourAt(*button), plat::Color{0, 0, 1, 1}));
  button->setBackgroundImage(nullptr);
  EXPECT_TRUE(sameColour(colourAt(*button), cardOf("pause.sounds")));
}

TEST_F(ControlTest, SliderFollowsTheThumbBetweenItsLimits) {
  auto slider = std::make_shared<plat::Slider>(Rect(0, 0, 228, 40));  // 200 points of travel for the thumb
  window->addSubview(slider);
  slider->setMinimumValue(0);
  slider->setMaximumValue(10);
  std::vector<float> values;
  slider->addAction(this, "v", ControlEvent::ValueChanged,
                    [&](Control& c) { values.push_back(static_cast<plat::Slider&>(c).value()); });
  EXPECT_TRUE(view_testing::near(slider->thumbRect(slider->bounds(), slider->trackRect(slider->bounds()), 0),
                                 Rect(0, 6, 28, 28)));
  // Grabbing the track away from the thumb moves nothing.
  drag(*window, {150, 20}, {200, 20}, 0.2, 4);
  EXPECT_TRUE(values.empty());
  drag(*window, {14, 20}, {114, 20}, 0.2, 4);
  EXPECT_FLOAT_EQ(slider->value(), 5);
  EXPECT_EQ(values.size(), 4u);
  drag(*window, {114, 20}, {400, 20}, 0.2, 2);
  EXPECT_FLOAT_EQ(slider->value(), 10);

  slider->setContinuous(false);
  values.clear();
  drag(*window, {214, 20}, {14, 20}, 0.2, 4);
  EXPECT_EQ(values, (std::vector<float>{0}));
}

TEST_F(ControlTest, ProgressAndSpinner) {
  auto bar = std::make_shared<plat::ProgressView>(Rect(0, 0, 200, 4));
  window->addSubview(bar);
  bar->setProgress(1.5f);
  EXPECT_FLOAT_EQ(bar->progress(), 1);
  bar->setProgress(0.25f, true);
  bar->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(bar->subviews().front()->frame().size.width, 50);

  plat::ActivityIndicator spinner;
  EXPECT_TRUE(spinner.isHidden());
  spinner.start();
  EXPECT_TRUE(spinner.isAnimating());
  EXPECT_FALSE(spinner.isHidden());
  EXPECT_TRUE(spinner.layer().isAnimating());
  advance(10);
  EXPECT_TRUE(spinner.layer().isAnimating());  // endless
  spinner.stop();
  EXPECT_TRUE(spinner.isHidden());
  EXPECT_FALSE(spinner.layer().hasAnimations());
}

}  // namespace
