#include "minigames/BHChameleonView.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "catalogue/BHConfig.h"
#include "platform/draw/Image.h"
#include "support/GameTest.h"
#include "ui/BHOutlineLabel.h"

namespace {

class BHChameleonViewTest : public testing_support::GameTest {
 protected:
  BHChameleonViewTest() {
    std::map<std::string, plat::Size> names;
    for (std::string prefix : {"chameleon_body_", "chameleon_scale_", "chameleon_idle_eye_", "chameleon_idle_fly_",
                               "chameleon_idle_move_", "chameleon_idle_shake_", "chameleon_idle_move_back_"}) {
      for (int i = 1; i <= 5; ++i) names[prefix + std::to_string(i)] = {60, 40};
    }
    for (const char* name : {"chameleon_idle", "chameleon_shadow", "chameleon_idle_default_1"}) names[name] = {60, 40};
    names.erase("chameleon_idle_eye_3");  // a frame the art lacks
    plat::ImageCatalog::shared().setForTesting(names);
    view = BHChameleonView::fromNib({{0, 0}, {60, 40}});
  }

  // What a room does on each refresh of its items.
  void refresh(bool ready) {
    view->state = ready ? ChameleonState::ready : ChameleonState::idle;
    view->setupImages(ready);
    view->startAnimation();
  }
  static std::string imageOf(const std::shared_ptr<plat::ImageView>& imageView) {
    return imageView && imageView->image() ? imageView->image()->name() : "";
  }
  std::vector<std::string> subviewIds() const {
    std::vector<std::string> ids;
    for (const auto& child : view->subviews()) ids.push_back(child->accessibilityId());
    return ids;
  }
  std::vector<std::string> idleFrames() const {
    std::vector<std::string> names;
    for (const auto& frame : view->chameleonIdleImageView->animationImages()) names.push_back(frame->name());
    return names;
  }

  std::shared_ptr<BHChameleonView> view;
};

TEST_F(BHChameleonViewTest, TheLayoutsLabelsGrowWithTheScreenAndTheShadowLiesBelowThem) {
  // A phone 375 points wide: 375 / 320 × 17 = 19.92.
  ASSERT_DOUBLE_EQ(BHUIConfig::widthScale(), 375.0 / 320);
  EXPECT_EQ(view->timeLable.lock()->font().pointSize(), 20);
  EXPECT_EQ(view->highLabel.lock()->font().pointSize(), 20);
  EXPECT_EQ(imageOf(view->chameleonShadowImageView), "chameleon_shadow");
  EXPECT_EQ(subviewIds(),
            (std::vector<std::string>{"chameleon.shadow", "chameleon.time", "chameleon.high", "chameleon.xp"}));
}

TEST_F(BHChameleonViewTest, RefreshingTwiceWhileReadyBuildsTheLayersOnceOverTheShadow) {
  refresh(false);
  refresh(true);
  const auto upper = view->chameleonBodyImageView;
  refresh(true);
  EXPECT_EQ(view->chameleonBodyImageView, upper);
  EXPECT_EQ(view->chameleonIdleImageView, nullptr);
  EXPECT_EQ(subviewIds(), (std::vector<std::string>{"chameleon.shadow", "chameleon.body.lower", "chameleon.body.upper",
                                                    "chameleon.scale.lower", "chameleon.scale.upper", "chameleon.time",
                                                    "chameleon.high", "chameleon.xp"}));
  EXPECT_EQ(imageOf(view->chameleonBodyImageView), "chameleon_body_1");
  EXPECT_EQ(imageOf(view->chameleonAboveBodyImageView), "chameleon_body_2");

  // One loop per layer pair: a cross-fade every two seconds; frames 2 to 5, then 2 again.
  std::vector<std::string> upperFrames, lowerFrames, scaleFrames;
  for (int step = 0; step < 4; ++step) {
    advance(2);
    upperFrames.push_back(imageOf(view->chameleonBodyImageView));
    lowerFrames.push_back(imageOf(view->chameleonAboveBodyImageView));
    scaleFrames.push_back(imageOf(view->chameleonAboveScaleImageView));
  }
  EXPECT_EQ(upperFrames,
            (std::vector<std::string>{"chameleon_body_2", "chameleon_body_3", "chameleon_body_4", "chameleon_body_2"}));
  EXPECT_EQ(lowerFrames,
            (std::vector<std::string>{"chameleon_body_3", "chameleon_body_4", "chameleon_body_5", "chameleon_body_3"}));
  EXPECT_EQ(scaleFrames, (std::vector<std::string>{"chameleon_scale_3", "chameleon_scale_4", "chameleon_scale_5",
                                                   "chameleon_scale_3"}));
}

TEST_F(BHChameleonViewTest, TheRestingChameleonLoopsItsFiveIdleAnimations) {
  refresh(false);
  ASSERT_NE(view->chameleonIdleImageView, nullptr);
  EXPECT_EQ(idleFrames(),
            (std::vector<std::string>{"chameleon_idle_eye_1", "chameleon_idle_eye_2", "chameleon_idle_eye_4"}))
      << "a missing frame is skipped";
  EXPECT_TRUE(view->chameleonIdleImageView->isAnimating());
  refresh(false);  // a second refresh changes nothing
  advance(0.75);
  EXPECT_FALSE(view->chameleonIdleImageView->isAnimating());
  EXPECT_EQ(imageOf(view->chameleonIdleImageView), "chameleon_idle_default_1");

  // idle_2 starts 0.8 + 3 s in, idle_3 after 0.5 + 3 s more, idle_4 and idle_5 0.4 s apart; the cycle is 8.5 s.
  const std::vector<std::pair<double, std::string>> starts{{3.8, "chameleon_idle_fly_1"},
                                                           {7.3, "chameleon_idle_move_1"},
                                                           {7.7, "chameleon_idle_shake_1"},
                                                           {8.1, "chameleon_idle_move_back_1"},
                                                           {8.5, "chameleon_idle_eye_1"}};
  double now = 0.75;
  for (const auto& [at, firstFrame] : starts) {
    advance(at + 0.01 - now);
    now = at + 0.01;
    EXPECT_EQ(idleFrames().front(), firstFrame) << at;
  }
}

TEST_F(BHChameleonViewTest, TappingTheReadyChameleonSwapsInTheRestingOneAtOnce) {
  refresh(true);
  advance(0.5);  // mid-fade
  const auto oldUpper = view->chameleonBodyImageView;
  refresh(false);
  EXPECT_EQ(view->chameleonBodyImageView, nullptr);
  EXPECT_EQ(view->chameleonScaleImageView, nullptr);
  EXPECT_EQ(view->chameleonAboveBodyImageView, nullptr);
  EXPECT_EQ(subviewIds().at(1), "chameleon.idle");
  EXPECT_EQ(subviewIds().size(), 5u);
  EXPECT_EQ(idleFrames().front(), "chameleon_idle_eye_1");
  EXPECT_FALSE(view->isRedyAnimated);
  advance(10);
  EXPECT_EQ(imageOf(oldUpper), "chameleon_body_2") << "the cross-fade ends with its current fade";
}

TEST_F(BHChameleonViewTest, BecomingReadyWhileTheIdleChainWaitsEndsTheChain) {
  refresh(false);
  advance(0.5);  // the still-image step is pending
  refresh(true);
  advance(4);
  EXPECT_EQ(view->chameleonIdleImageView, nullptr);
  EXPECT_TRUE(view->isRedyAnimated);
  EXPECT_FALSE(view->isIdleAnimated);
}

TEST_F(BHChameleonViewTest, AHiddenViewStartsNothingAndAGoneViewLeavesNoStepBehind) {
  view->setHidden(true);
  refresh(true);
  EXPECT_FALSE(view->isRedyAnimated);
  advance(3);
  EXPECT_EQ(imageOf(view->chameleonBodyImageView), "chameleon_body_1");

  view->setHidden(false);
  view->startAnimation();
  refresh(false);
  view.reset();
  advance(20);
}

}  // namespace
