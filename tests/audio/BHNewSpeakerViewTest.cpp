#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/AudioFixture.h"
#include "audio/BHNewSpeakerView.h"
#include "platform/core/RunLoop.h"
#include "platform/media/SoundFiles.h"
#include "platform/view/Layer.h"
#include "platform/view/Window.h"
#include "ui/BHOutlineLabel.h"

namespace {

using audio_test::AudioTest;

double scaleOf(const plat::Layer& layer) {
  auto value = layer.presentation().value("transform.scale");
  return value ? std::get<double>(*value) : 1.0;
}

class SpeakerViewTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    view = std::make_shared<BHNewSpeakerView>(plat::Rect{{0, 0}, {100, 100}});
    label = std::make_shared<BHOutlineLabel>();
    glow = std::make_shared<plat::ImageView>();
    glow->setHidden(true);
    view->addSubview(label);
    view->addSubview(glow);
    view->xpLabel = label;
    view->glowImageView = glow;
    shownIn->addSubview(view);  // the beat runs only while the speaker is on screen
  }
  void TearDown() override {
    view.reset();
    shownIn.reset();
    AudioTest::TearDown();
  }
  std::shared_ptr<plat::ImageView> addCone() {
    auto cone = std::make_shared<plat::ImageView>();
    view->addSubview(cone);
    if (!view->speakers) view->speakers.emplace();
    view->speakers->push_back(cone);
    return cone;
  }
  // A record whose two channels are square waves of this amplitude (full scale 1): its power level.
  void playRecordAt(BHVinyl vinyl, double amplitude) {
    const auto value = static_cast<int16_t>(amplitude * 32767);
    std::vector<int16_t> samples(44100 * 2 * 2);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 2) % 2 ? value : static_cast<int16_t>(-value);
    media_test::writeWav(root_ / "sounds" / (std::string(rawValue(vinyl)) + ".mp3"), 2, samples);
    manager().playVinyl(vinyl, 0);
    advance(0.5);
  }

  std::shared_ptr<plat::Window> shownIn = std::make_shared<plat::Window>(plat::Rect{{0, 0}, {100, 100}});
  std::shared_ptr<BHNewSpeakerView> view;
  std::shared_ptr<BHOutlineLabel> label;
  std::shared_ptr<plat::ImageView> glow;
};

TEST_F(SpeakerViewTest, ConesSwellAndDimWithTheLoudness) {
  struct Case {
    BHVinyl vinyl;
    double amplitude;
    float scale;
    float opacity;
  };
  for (Case c : {Case{BHVinyl::BH1Reggae, 1.0, 1.1f, 0.7f}, Case{BHVinyl::BH1Punk, 0.25, 1.05f, 0.85f}}) {
    SCOPED_TRACE(c.amplitude);
    auto cone = addCone();
    playRecordAt(c.vinyl, c.amplitude);
    view->pastScaleValue = 1.0f;
    view->beat();
    EXPECT_NEAR(view->pastScaleValue, c.scale, 1e-3);
    EXPECT_NEAR(cone->layer().opacity(), c.opacity, 1e-3);
    advance(0.078);  // the swell has reached its target; the overshoot follows
    EXPECT_NEAR(scaleOf(cone->layer()), c.scale, 1e-3);
    advance(0.06);
    EXPECT_NEAR(scaleOf(cone->layer()), c.scale, 1e-3);  // held at the end
    view->speakers.reset();
  }
}

TEST_F(SpeakerViewTest, InSilenceTheConesTrembleAndShareOneRememberedScale) {
  auto first = addCone();
  view->startTimer();
  EXPECT_FLOAT_EQ(view->pastScaleValue, 0.99f);
  EXPECT_EQ(first->layer().opacity(), 0);  // the starting beat is undone at once
  EXPECT_FALSE(first->layer().hasAnimations());

  std::vector<float> targets;
  for (int i = 0; i < 3; ++i) {
    advance(BHNewSpeakerView::TimeForAnimation);
    targets.push_back(view->pastScaleValue);
  }
  EXPECT_EQ(targets, (std::vector<float>{1.0f, 0.99f, 1.0f}));
  EXPECT_DOUBLE_EQ(first->layer().opacity(), 1.0);

  addCone();  // within one beat the second cone starts where the first ended
  view->pastScaleValue = 1.0f;
  view->beat();
  EXPECT_FLOAT_EQ(view->pastScaleValue, 1.0f);
}

TEST_F(SpeakerViewTest, TheBeatGoesOnWhileScrollingAndStopsWithTheViewOrOnRequest) {
  auto cone = addCone();
  view->startTimer();
  plat::RunLoop::main().enterTracking();
  advance(BHNewSpeakerView::TimeForAnimation);
  plat::RunLoop::main().leaveTracking();
  EXPECT_FLOAT_EQ(view->pastScaleValue, 1.0f);

  view->stopAnimations();
  EXPECT_EQ(cone->layer().opacity(), 0);
  EXPECT_FALSE(cone->layer().hasAnimations());
  advance(1);
  EXPECT_FLOAT_EQ(view->pastScaleValue, 1.0f);

  view->startTimer();
  std::shared_ptr<plat::Timer> timer = view->timer;
  view->removeFromSuperview();
  view.reset();
  EXPECT_FALSE(timer->isValid());
}

TEST_F(SpeakerViewTest, TheGlowPulsesFromMaxXpAndTheLabelShowsTheXp) {
  struct Case {
    int64_t xp;
    bool glowShown;
    bool labelShown;
  };
  for (Case c : {Case{0, false, false}, Case{255, false, true}, Case{256, true, true}, Case{300, true, true}}) {
    SCOPED_TRACE(c.xp);
    user().setXpFromVinyls(c.xp);
    view->updateGlow();
    EXPECT_EQ(!glow->isHidden(), c.glowShown);
    EXPECT_EQ(glow->layer().animation("opacityAnimation") != nullptr, c.glowShown);
    EXPECT_EQ(!label->isHidden(), c.labelShown);
    if (c.labelShown) {
      EXPECT_EQ(label->text(), std::to_string(c.xp) + " XP");
    }
  }
  view->setHidden(true);
  EXPECT_TRUE(glow->isHidden());
  EXPECT_TRUE(label->isHidden());
  view->setHidden(false);
  EXPECT_FALSE(glow->isHidden());
}

TEST_F(SpeakerViewTest, OnAFriendsFarmLabelAndGlowStayHidden) {
  user().setXpFromVinyls(500);
  BHProfile::setCurrent(BHProfile::create(profile_test::Dict{}, true));
  view->updateGlow();
  EXPECT_TRUE(glow->isHidden());
  EXPECT_TRUE(label->isHidden());
}

TEST_F(SpeakerViewTest, AMirroredGlowIsMirroredOnce) {
  view->isGlowMirrored = true;
  for (int i = 0; i < 3; ++i) {
    view->setNeedsLayout();
    view->layoutIfNeeded();
  }
  EXPECT_DOUBLE_EQ(glow->transform().a, -1);
  EXPECT_DOUBLE_EQ(glow->transform().d, 1);
}

}  // namespace
