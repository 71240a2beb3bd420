#include <gtest/gtest.h>

#include <vector>

#include "MediaFixture.h"
#include "platform/media/SdlMixerOutput.h"

namespace {

using plat::AudioClip;
using plat::AudioPlayer;

class SdlMixerOutputTest : public media_test::MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    mixer_ = plat::SdlMixerOutput::offline();
    plat::AudioOutput::install(mixer_);
  }
  std::vector<int16_t> render(size_t frames) {
    std::vector<int16_t> out(frames * 2, 99);
    mixer_->render(out);
    return out;
  }
  std::shared_ptr<plat::SdlMixerOutput> mixer_;
};

// Left 0, 100, 200...; right the negatives.
std::shared_ptr<const AudioClip> ramp(int frames) {
  std::vector<int16_t> s;
  for (int f = 0; f < frames; ++f) {
    s.push_back(int16_t(f * 100));
    s.push_back(int16_t(-f * 100));
  }
  return AudioClip::fromSamples("ramp", 2, s);
}

TEST_F(SdlMixerOutputTest, MixesFromThePlayersPositionAtItsVolume) {
  AudioPlayer p(ramp(44100));
  p.setCurrentTime(10.0 / 44100);
  p.setVolume(0.5f);
  p.play();
  EXPECT_EQ(render(2), (std::vector<int16_t>{500, -500, 550, -550}));
  p.pause();
  EXPECT_EQ(render(2), (std::vector<int16_t>{0, 0, 0, 0}));
  EXPECT_EQ(mixer_->voiceCount(), 0u);
}

TEST_F(SdlMixerOutputTest, LoopsWrapAndTheLastPassEnds) {
  AudioPlayer p(ramp(3));
  p.setNumberOfLoops(1);
  p.play();
  EXPECT_EQ(render(8), (std::vector<int16_t>{0, 0, 100, -100, 200, -200, 0, 0, 100, -100, 200, -200, 0, 0, 0, 0}));
}

TEST_F(SdlMixerOutputTest, PlayersAddUpAndSaturate) {
  AudioPlayer a(AudioClip::fromSamples("loud", 1, std::vector<int16_t>(100, 30000)));
  AudioPlayer b(AudioClip::fromSamples("loud", 1, std::vector<int16_t>(100, 30000)));
  AudioPlayer quiet(AudioClip::fromSamples("quiet", 1, std::vector<int16_t>(100, -1000)));
  a.play();
  quiet.play();
  EXPECT_EQ(render(1), (std::vector<int16_t>{29000, 29000}));
  b.play();
  EXPECT_EQ(render(1), (std::vector<int16_t>{32767, 32767}));
}

TEST_F(SdlMixerOutputTest, FadesRampFrameByFrame) {
  AudioPlayer p(AudioClip::fromSamples("flat", 1, std::vector<int16_t>(44100, 10000)));
  p.play();
  p.setVolume(0.0f, 4.0 / 44100);
  EXPECT_EQ(render(6), (std::vector<int16_t>{10000, 10000, 7500, 7500, 5000, 5000, 2500, 2500, 0, 0, 0, 0}));
}

// A sound card that counts its openings and closings; the test stands in for its audio thread with render().
class SdlMixerDeviceTest : public SdlMixerOutputTest {
 protected:
  void SetUp() override {
    SdlMixerOutputTest::SetUp();
    auto opened = plat::SdlMixerOutput::open({[this]() -> plat::Result<void> {
                                                ++opens_;
                                                if (gone_) return plat::makeError("media", "no sound card");
                                                return {};
                                              },
                                              [this] { ++closes_; }});
    ASSERT_TRUE(opened.ok());
    mixer_ = opened.value();
    plat::AudioOutput::install(mixer_);
  }
  // The card's close counts into this fixture: the mixer goes while the counters still live.
  void TearDown() override {
    SdlMixerOutputTest::TearDown();
    mixer_.reset();
  }
  int opens_ = 0;
  int closes_ = 0;
  bool gone_ = false;
};

// Left f % 1000 + 1 for frame f, right its negative: no frame is silent, each says where it is.
std::shared_ptr<const AudioClip> counting(int frames) {
  std::vector<int16_t> s;
  for (int f = 0; f < frames; ++f) {
    s.push_back(int16_t(f % 1000 + 1));
    s.push_back(int16_t(-(f % 1000 + 1)));
  }
  return AudioClip::fromSamples("counting", 2, s);
}

TEST_F(SdlMixerDeviceTest, TheDeviceClosesWhenNothingIsHeardAndASoundOpensItFromItsFirstFrame) {
  EXPECT_TRUE(mixer_->isDeviceOpen());
  advance(plat::SdlMixerOutput::kIdleSeconds);
  EXPECT_FALSE(mixer_->isDeviceOpen());
  EXPECT_EQ(closes_, 1);

  AudioPlayer silent(AudioClip::synthetic("placeholder", 30));
  silent.play();
  EXPECT_FALSE(mixer_->isDeviceOpen()) << "a silent clip has nothing to hear";

  AudioPlayer p(counting(44100));
  p.setNumberOfLoops(-1);
  p.play();
  EXPECT_TRUE(mixer_->isDeviceOpen());
  EXPECT_EQ(opens_, 2);
  EXPECT_EQ(render(2), (std::vector<int16_t>{1, -1, 2, -2})) << "the first frames are not skipped";
  advance(plat::SdlMixerOutput::kIdleSeconds / 2);
  p.pause();
  advance(plat::SdlMixerOutput::kIdleSeconds / 2);
  p.play();
  advance(plat::SdlMixerOutput::kIdleSeconds / 2);
  EXPECT_TRUE(mixer_->isDeviceOpen()) << "the silence between is shorter than the idle time";
  EXPECT_EQ(opens_, 2);
}

// The device may open late for a sound: the player's finish then comes before the device has played the end,
// which is still played, and the device closes once it has been.
TEST_F(SdlMixerDeviceTest, AFinishedSoundPlaysOutBeforeTheDeviceCloses) {
  advance(plat::SdlMixerOutput::kIdleSeconds);
  AudioPlayer p(counting(1000));
  p.play();
  advance(1.0);
  EXPECT_EQ(mixer_->voiceCount(), 1u);
  advance(plat::SdlMixerOutput::kIdleSeconds);
  EXPECT_TRUE(mixer_->isDeviceOpen()) << "the end is still to be played";
  const auto out = render(1001);
  EXPECT_EQ(std::vector<int16_t>(out.begin(), out.begin() + 2), (std::vector<int16_t>{1, -1}));
  EXPECT_EQ(std::vector<int16_t>(out.end() - 4, out.end()), (std::vector<int16_t>{1000, -1000, 0, 0}));
  advance(plat::SdlMixerOutput::kIdleSeconds);
  EXPECT_FALSE(mixer_->isDeviceOpen());
  EXPECT_EQ(mixer_->voiceCount(), 0u);
  EXPECT_EQ(closes_, 2);
}

// Unplugged while closed: each sound tries the card again, and a finished one is not held for a device that
// would play its end.
TEST_F(SdlMixerDeviceTest, ACardThatNoLongerOpensLeavesSoundsSilent) {
  advance(plat::SdlMixerOutput::kIdleSeconds);
  gone_ = true;
  AudioPlayer p(counting(1000));
  p.play();
  EXPECT_FALSE(mixer_->isDeviceOpen());
  advance(1.0);
  EXPECT_EQ(mixer_->voiceCount(), 0u);
  gone_ = false;
  p.play();
  EXPECT_TRUE(mixer_->isDeviceOpen());
  EXPECT_EQ(opens_, 3);
}

}  // namespace
