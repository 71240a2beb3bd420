#include "devices/BHDeviceView.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "DevicesFixture.h"
#include "platform/core/Journal.h"
#include "platform/draw/Image.h"
#include "platform/view/Render.h"
#include "platform/view/Window.h"
#include "profile/containers/BHSettingsContainer.h"

namespace {

using devices_test::DevicesFixture;
using ProgressKind = BHDeviceProductionProgressViewType;

class BHDeviceViewTest : public DevicesFixture {
 protected:
  void SetUp() override {
    DevicesFixture::SetUp();
    window = std::make_shared<plat::Window>(plat::Rect(0, 0, 400, 400));
    view = std::make_shared<BHDeviceView>(plat::Rect(100, 100, 200, 200));
    progress = view->addProgressView();
    window->addSubview(view);
    view->layoutIfNeeded();
  }
  void TearDown() override {
    view.reset();
    window.reset();
    DevicesFixture::TearDown();
  }
  void render(const std::string& name) {
    window->layoutIfNeeded();
    const auto path = std::filesystem::path(::testing::TempDir()) / ("device_view_" + name + ".png");
    ASSERT_TRUE(plat::Renderer::writePng(*window, path).ok());
  }

  std::shared_ptr<plat::Window> window;
  std::shared_ptr<BHDeviceView> view;
  std::shared_ptr<BHDeviceProductionProgressView> progress;
};

TEST_F(BHDeviceViewTest, ProgressTextsAndBarsFollowTheKind) {
  struct Case {
    ProgressKind kind;
    double timeLeft, timeToComplete;
    int64_t taps, tapsToProduce;
    std::string text;
    float bar;
  };
  const std::vector<Case> cases{
      {ProgressKind::time, 59.4, 120, 0, 0, "59 sec", 60.f / 120},
      {ProgressKind::time, 59.6, 120, 0, 0, "1 min", 60.f / 120},
      {ProgressKind::taps, 0, 0, 3, 10, "3/10", 0.3f},
      {ProgressKind::timeAndTaps, 30, 120, 2, 10, "30 sec", 0.75f},
      {ProgressKind::timeAndTaps, 0, 120, 4, 10, "4/10", 0.4f},
  };
  for (const auto& c : cases) {
    progress->type = c.kind;
    progress->timeLeft = c.timeLeft;
    progress->timeToComplete = c.timeToComplete;
    progress->taps = c.taps;
    progress->tapsToProduce = c.tapsToProduce;
    progress->setNeedsLayout();
    progress->layoutIfNeeded();
    EXPECT_EQ(progress->label->text(), c.text) << c.timeLeft << " " << c.taps;
    EXPECT_NEAR(progress->progressView->progress(), c.bar, 1e-6) << c.timeLeft << " " << c.taps;
  }
}

TEST_F(BHDeviceViewTest, SwipesRegisterOncePerThresholdWithinOneTouch) {
  struct Recorder : BHDeviceSwipableViewDelegate {
    std::vector<SwipeType> swipes;
    int registered = 0;
    void didRegisterSwipe(BHDeviceSwipableView&) override { ++registered; }
    void didRegisterSwipeType(SwipeType type, BHDeviceSwipableView&) override { swipes.push_back(type); }
  };
  struct Case {
    std::vector<float> values;
    std::vector<SwipeType> swipes;
  };
  const std::vector<Case> cases{
      {{0.7f, 0.5f, 0.8f}, {SwipeType::right}},
      {{0.35f, 0.5f, 0.65f}, {}},
      {{0.9f, 0.2f, 0.8f}, {SwipeType::right, SwipeType::left, SwipeType::right}},
      {{0.1f, 0.3f, 0.25f}, {SwipeType::left}},
  };
  view->type = DeviceType::hash;
  auto control = view->addSwipableView();
  view->showSwipesProgress(0, 0, 3, 15);
  view->layoutIfNeeded();
  int touch = 1;
  for (const auto& c : cases) {
    auto recorder = std::make_shared<Recorder>();
    control->delegate = recorder;
    const plat::Rect frame = control->convert(control->bounds(), nullptr);
    auto at = [&](float v) { return plat::Point{frame.origin.x + frame.size.width * v, frame.origin.y + 50}; };
    window->sendEvent(plat::TouchEvent::single(touch, plat::TouchPhase::Began, at(0.5f)));
    for (float v : c.values) window->sendEvent(plat::TouchEvent::single(touch, plat::TouchPhase::Moved, at(v)));
    EXPECT_TRUE(view->spoonImageView) << "the scraper follows the finger";
    window->sendEvent(plat::TouchEvent::single(touch, plat::TouchPhase::Ended, at(c.values.back())));
    ++touch;
    EXPECT_EQ(recorder->swipes, c.swipes);
    EXPECT_EQ(recorder->registered, static_cast<int>(c.swipes.size()));
    EXPECT_FLOAT_EQ(control->value(), 0.5f);
    EXPECT_FALSE(control->isMinValue || control->isMaxValue);
    EXPECT_FALSE(view->spoonImageView);
  }
}

TEST_F(BHDeviceViewTest, EveryMoveBuzzesUnlessVibrationIsOff) {
  auto control = view->addSwipableView();
  view->type = DeviceType::bubblehashpot;
  view->showSwipesProgress(0, 0, 5, 50);
  view->layoutIfNeeded();
  for (auto setting : {BHHapticInteractionType::off, BHHapticInteractionType::NoDoor, BHHapticInteractionType::all}) {
    BHProfile::user()->settingsContainer->vibroInteractionType = setting;
    plat::Journal::shared().clear();
    const plat::Point c = control->convert(plat::Point{100, 100}, nullptr);
    window->sendEvent(plat::TouchEvent::single(9, plat::TouchPhase::Began, c));
    for (double dx : {20.0, 40.0, 60.0}) {
      window->sendEvent(plat::TouchEvent::single(9, plat::TouchPhase::Moved, {c.x + dx, c.y}));
    }
    window->sendEvent(plat::TouchEvent::single(9, plat::TouchPhase::Ended, {c.x + 60, c.y}));
    EXPECT_EQ(journal("haptic", "impact").size(), setting == BHHapticInteractionType::off ? 0u : 3u)
        << rawValue(setting);
  }
}

TEST_F(BHDeviceViewTest, AnEqualLayerListKeepsItsViews) {
  view->type = DeviceType::oven;
  view->setLayerImages({"oven_flour", "oven_weed"});
  const auto first = view->layerImageViews;
  view->setLayerImages({"oven_flour", "oven_weed"});
  EXPECT_EQ(view->layerImageViews, first);
  view->setLayerImages({"oven_flour"});
  ASSERT_EQ(view->layerImageViews.size(), 1u);
  EXPECT_NE(view->layerImageViews[0], first[0]);
  EXPECT_EQ(view->subviews().back().get(), view->noRoidsLabel.get()) << "the message stays above the layers";
}

TEST_F(BHDeviceViewTest, AnAlienDeviceWithoutAsteroidShowsTheMessageAndFreezesUntilOneIsAdded) {
  view->showTimeProgress(DeviceType::vacuumizer, std::nullopt, 300, 600, 0);
  view->layoutIfNeeded();
  EXPECT_TRUE(view->showNeedRoidsMessage);
  EXPECT_FALSE(view->noRoidsLabel->isHidden());
  EXPECT_TRUE(progress->isHidden());
  EXPECT_FALSE(view->asteroidsProgressView->isHidden());
  EXPECT_EQ(view->asteroidsProgressView->layer().borderColor(), BHWaterView::emptyColor());
  EXPECT_EQ(journal("tutorial", "VacuumizerHalfTimeOver").size(), 1u);
  ASSERT_TRUE(view->animationImageView);
  EXPECT_TRUE(view->animationImageView->isAnimating()) << "the first update starts the animation";

  view->showTimeProgress(DeviceType::vacuumizer, std::nullopt, 300, 600, 0);
  const auto frozen = view->animationImageView;
  EXPECT_FALSE(frozen->isAnimating());
  EXPECT_TRUE(frozen->animationImages().empty());
  render("asteroid_needed");

  view->showTimeProgress(DeviceType::vacuumizer, std::nullopt, 290, 600, 1);
  view->layoutIfNeeded();
  EXPECT_FALSE(view->showNeedRoidsMessage);
  EXPECT_TRUE(view->noRoidsLabel->isHidden());
  ASSERT_TRUE(view->animationImageView);
  EXPECT_NE(view->animationImageView, frozen) << "an asteroid rebuilds the animation";
  EXPECT_TRUE(view->animationImageView->isAnimating());
  EXPECT_EQ(view->asteroidsProgressView->layer().borderColor(), BHWaterView::fullColor());
  view->setImage("vacuumizer_action");
  advance(1.5);
  render("asteroid");
}

TEST_F(BHDeviceViewTest, TheBoosterTintShowsFromTheSecondUpdate) {
  view->setImage("oven_action");
  view->showTimeProgress(DeviceType::oven, BHBoosterType::x3, 100, 200, 0);
  EXPECT_TRUE(progress->clockAnimated);
  EXPECT_EQ(progress->progressView->progressTint(), plat::Color::white());
  view->showTimeProgress(DeviceType::oven, BHBoosterType::x3, 99, 200, 0);
  EXPECT_EQ(progress->progressView->progressTint(), BHDeviceView::boosterColor(BHBoosterType::x3));
  view->layoutIfNeeded();
  render("timed");
  view->stopAnimations();
  EXPECT_FALSE(progress->clockAnimated);
  EXPECT_EQ(progress->progressView->progressTint(), plat::Color::white());
}

TEST_F(BHDeviceViewTest, TheReadyGlowSkipsTheThreeHashDevices) {
  for (DeviceType type : allCases<DeviceType>()) {
    view->type = type;
    view->harvestReady = true;
    view->updateReadyGlow();
    const bool hash = type == DeviceType::bubblehash || type == DeviceType::bubblehashpot || type == DeviceType::hash;
    EXPECT_EQ(view->layer().animation("shadowOpacity") != nullptr, !hash) << key(type);
    view->harvestReady = false;
    view->updateReadyGlow();
    EXPECT_FALSE(view->layer().hasAnimations());
    EXPECT_EQ(view->layer().shadowOpacity(), 0);
  }
}

TEST_F(BHDeviceViewTest, StopAnimationsLeavesTheBubbleHashAnimationToItsEnd) {
  view->type = DeviceType::bubblehash;
  bool completed = false;
  view->animateAction(2.0, [&] { completed = true; });
  drain();
  ASSERT_TRUE(view->animationImageView);
  view->stopAnimations();
  EXPECT_TRUE(view->animationImageView) << "protected while the hose runs";
  advance(1.85);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(view->hoseAnimated);
  EXPECT_TRUE(view->animationImageView);
  advance(0.2);
  EXPECT_FALSE(view->animationImageView);
}

TEST_F(BHDeviceViewTest, TheSpoonSitsByDeviceImageAndValue) {
  struct Case {
    DeviceType type;
    std::string image;
    float value;
    plat::Rect frame;
  };
  // The view is 200 points wide and high.
  const std::vector<Case> cases{
      {DeviceType::bubblehashpot, "bubble_hash_pot_action_3", 0.5f, {92, 56, 100, 100 / 0.9545454545454546}},
      {DeviceType::bubblehashpot, "bubble_hash_pot_5", 0.f, {40, 80, 100, 100 / 0.9545454545454546}},
      {DeviceType::hash, "hash_action_2", 1.f, {140, 60, 80, 80 / 0.9545454545454546}},
      {DeviceType::hash, "hash_full", 0.5f, {88, 0, 80, 80 / 0.9545454545454546}},
  };
  for (const auto& c : cases) {
    view->type = c.type;
    view->setImage(c.image);
    view->showSpoon();
    view->spoonValueChanged(c.value);
    ASSERT_TRUE(view->spoonImageView);
    const plat::Rect f = view->spoonImageView->frame();
    EXPECT_NEAR(f.origin.x, c.frame.origin.x, 1e-9) << c.image;
    EXPECT_NEAR(f.origin.y, c.frame.origin.y, 1e-9) << c.image;
    EXPECT_NEAR(f.size.width, c.frame.size.width, 1e-9) << c.image;
    EXPECT_NEAR(f.size.height, c.frame.size.height, 1e-9) << c.image;
    view->hideSpoon();
  }
  view->setImage("hash_ready");
  view->showSpoon();
  EXPECT_FALSE(view->spoonImageView) << "a ready device drops the scraper";
}

TEST_F(BHDeviceViewTest, RendersTappedAndSwipedDevices) {
  view->type = DeviceType::grinder;
  view->setImage("grinder_action");
  view->showTapsProgress(4, 10);
  view->layoutIfNeeded();
  EXPECT_FALSE(progress->isHidden());
  render("tapped");
  view->type = DeviceType::bubblehash;
  view->addBubbleHashGlass();
  ASSERT_TRUE(view->rotationGlassIV);
  advance(0.35);
  EXPECT_NEAR(view->rotationContentIV->transform().rotationAngle(), 0.39, 1e-9);
  view->removeRotationViews();
  EXPECT_FALSE(view->timerForRotation);
  view->type = DeviceType::hash;
  view->setImage("hash_action_1");
  view->addSwipableView();
  view->showSwipesProgress(4, 1, 3, 15);
  view->showSpoon();
  view->spoonValueChanged(0.8f);
  view->layoutIfNeeded();
  EXPECT_EQ(progress->label->text(), "2/3");
  render("swiped");
}

}  // namespace
