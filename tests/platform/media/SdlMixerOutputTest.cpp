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

}  // namespace
