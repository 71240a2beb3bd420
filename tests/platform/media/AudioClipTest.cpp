#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "MediaFixture.h"
#include "SoundFiles.h"
#include "platform/core/Journal.h"

namespace {

using media_test::MediaTest;
using plat::AudioClip;

constexpr std::array<std::string_view, 1> kWav{".wav"};

std::vector<int16_t> samplesOf(const AudioClip& clip) { return {clip.samples().begin(), clip.samples().end()}; }

using AudioClipTest = MediaTest;

TEST_F(AudioClipTest, DecodesWavAndAiffcSampleForSample) {
  const auto stereo = media_test::sineAndSquare(2000, 0.5, 0.1);
  media_test::writeWav(sounds() / "tone.wav", 2, stereo);
  media_test::writeAifc(sounds() / "tone.aifc", 2, stereo);

  auto wav = AudioClip::named("tone", kWav);
  auto aifc = AudioClip::named("tone");
  ASSERT_TRUE(wav.ok()) << wav.error().message;
  ASSERT_TRUE(aifc.ok()) << aifc.error().message;
  for (const auto& clip : {wav.value(), aifc.value()}) {
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frameCount(), 2000);
    EXPECT_DOUBLE_EQ(clip->duration(), 2000.0 / 44100);
    EXPECT_EQ(samplesOf(*clip), stereo);
    EXPECT_FALSE(clip->isPlaceholder());
  }
}

// Forty silent MPEG-1 layer III frames (128 kbit/s, 44.1 kHz, stereo) of 1,152 samples each.
TEST_F(AudioClipTest, DecodesMp3) {
  const std::string frame = std::string("\xFF\xFB\x90\x04", 4) + std::string(413, '\0');
  std::string file;
  for (int i = 0; i < 40; ++i) file += frame;
  media_test::writeBytes(sounds() / "quiet.mp3", file);
  auto clip = AudioClip::named("quiet", AudioClip::kTrackTypes);
  ASSERT_TRUE(clip.ok()) << clip.error().message;
  EXPECT_NEAR(clip.value()->duration(), 40 * 1152 / 44100.0, 0.03);
  EXPECT_EQ(clip.value()->levels(0, 20000).peak, AudioClip::kSilenceDecibels);
}

TEST_F(AudioClipTest, MonoBecomesTheSameOnBothChannels) {
  media_test::writeAifc(sounds() / "mono.aifc", 1, {100, -200, 300});
  auto clip = AudioClip::named("mono");
  ASSERT_TRUE(clip.ok()) << clip.error().message;
  EXPECT_EQ(samplesOf(*clip.value()), (std::vector<int16_t>{100, 100, -200, -200, 300, 300}));
}

// IMA ADPCM from its definition: predictor 0 and step index 0 in the packet header; every code 4 adds the step
// plus an eighth of it and moves the index up by 2 (steps 7, 9, 11, 13...): 7, 17, 29, 43.
TEST_F(AudioClipTest, DecodesAppleImaAdpcm) {
  std::string packet(2, '\0');
  packet += std::string(32, '\x44');
  media_test::writeBytes(sounds() / "adpcm.aifc", media_test::aifcForm(1, 1, 16, "ima4", packet));
  auto clip = AudioClip::named("adpcm");
  ASSERT_TRUE(clip.ok()) << clip.error().message;
  ASSERT_EQ(clip.value()->frameCount(), 64);
  auto s = clip.value()->samples();
  EXPECT_EQ((std::vector<int16_t>{s[0], s[2], s[4], s[6]}), (std::vector<int16_t>{7, 17, 29, 43}));
}

TEST_F(AudioClipTest, EffectsPreferAiffcAndTracksPreferMp3) {
  media_test::writeBytes(sounds() / "both.aifc", "x");
  media_test::writeBytes(sounds() / "both.mp3", "x");
  media_test::writeBytes(sounds() / "only.mp3", "x");
  EXPECT_EQ(AudioClip::locate("both", AudioClip::kEffectTypes), sounds() / "both.aifc");
  EXPECT_EQ(AudioClip::locate("both", AudioClip::kTrackTypes), sounds() / "both.mp3");
  EXPECT_EQ(AudioClip::locate("only", AudioClip::kEffectTypes), sounds() / "only.mp3");
  EXPECT_EQ(AudioClip::locate("only", AudioClip::kTrackTypes), sounds() / "only.mp3");
}

TEST_F(AudioClipTest, DecodesAFileOnceAndHandsOutTheSameClip) {
  media_test::writeWav(sounds() / "tap.wav", 2, media_test::sineAndSquare(500, 0.5, 0.1));
  const size_t before = AudioClip::decodeCount();
  auto first = AudioClip::named("tap", kWav);
  ASSERT_TRUE(first.ok());
  for (int tap = 0; tap < 5; ++tap) {
    auto again = AudioClip::named("tap", kWav);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value(), first.value());
  }
  EXPECT_EQ(AudioClip::decodeCount(), before + 1);
}

TEST_F(AudioClipTest, CataloguedSoundWithoutFileIsSilenceOfItsLength) {
  media_test::writeBytes(sounds() / "catalog.txt",
                         "# name seconds\nvinyl_test 180\ndoor_open 0.75  # effect\n\nbad -1\nworse\n");
  auto track = AudioClip::named("vinyl_test", AudioClip::kTrackTypes);
  ASSERT_TRUE(track.ok()) << track.error().message;
  EXPECT_TRUE(track.value()->isPlaceholder());
  EXPECT_DOUBLE_EQ(track.value()->duration(), 180);
  EXPECT_TRUE(track.value()->samples().empty());
  EXPECT_EQ(track.value()->file(), sounds() / "vinyl_test.mp3");

  EXPECT_EQ(AudioClip::locate("door_open"), sounds() / "door_open.aifc");
  auto effect = AudioClip::load(sounds() / "door_open.aifc");
  ASSERT_TRUE(effect.ok());
  EXPECT_DOUBLE_EQ(effect.value()->duration(), 0.75);

  EXPECT_EQ(plat::Journal::shared().count("sound", "placeholder"), 2u);
  EXPECT_FALSE(plat::Journal::shared().has("sound", "missing"));
  EXPECT_FALSE(AudioClip::named("bad").ok());  // a malformed line lists nothing
}

TEST_F(AudioClipTest, UnknownSoundIsAnErrorRecordedAsMissing) {
  auto clip = AudioClip::named("not_there");
  ASSERT_FALSE(clip.ok());
  EXPECT_EQ(clip.error().domain, "media");
  auto entries = plat::Journal::shared().entries("sound");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "missing");
  EXPECT_EQ(entries[0].args.at("sound"), plat::Value("not_there"));
  EXPECT_FALSE(AudioClip::load(dir_ / "elsewhere.aifc").ok());
}

TEST_F(AudioClipTest, UnsafeNamesFindNothing) {
  media_test::writeWav(dir_ / "secret.wav", 2, {1, 1});
  for (const std::string& name :
       std::vector<std::string>{"../secret", "a b", "/etc/passwd", ".hidden", std::string("x\0y", 3), ""}) {
    EXPECT_FALSE(AudioClip::locate(name, kWav).has_value()) << name;
    EXPECT_FALSE(AudioClip::named(name, kWav).ok()) << name;
  }
}

TEST_F(AudioClipTest, BrokenFilesAreClearErrors) {
  struct Case {
    const char* file;
    std::string bytes;
  };
  std::string truncated = media_test::aifcForm(2, 1000, 16, "NONE", std::string(4000, '\0')).substr(0, 30);
  std::string unknownCodec = media_test::aifcForm(1, 10, 16, "zzzz", std::string(20, '\0'));
  for (const Case& c : {Case{"text.aifc", "this is not a sound at all"}, Case{"empty.aifc", ""},
                        Case{"cut.aifc", truncated}, Case{"codec.aifc", unknownCodec}}) {
    media_test::writeBytes(sounds() / c.file, c.bytes);
    auto clip = AudioClip::load(sounds() / c.file);
    EXPECT_FALSE(clip.ok()) << c.file;
    if (!clip.ok()) {
      EXPECT_FALSE(clip.error().message.empty());
    }
  }
  EXPECT_EQ(plat::Journal::shared().count("sound", "broken"), 4u);
}

TEST(AudioClipLevels, MeterReadingsOfKnownWaves) {
  auto clip = AudioClip::fromSamples("waves", 2, media_test::sineAndSquare(4096, 0.5, 0.1));
  auto left = clip->levels(0, 2048);
  auto right = clip->levels(1, 2048);
  EXPECT_NEAR(left.average, -9.031, 0.01);  // 0.5 / sqrt(2)
  EXPECT_NEAR(left.peak, -6.021, 0.01);
  EXPECT_NEAR(right.average, -20.0, 0.01);
  EXPECT_NEAR(right.peak, -20.0, 0.01);
  EXPECT_EQ(clip->levels(0, 0).average, AudioClip::kSilenceDecibels);
  EXPECT_EQ(clip->levels(2, 2048).average, AudioClip::kSilenceDecibels);
  EXPECT_EQ(AudioClip::synthetic("quiet", 1)->levels(0, 2048).peak, AudioClip::kSilenceDecibels);
}

}  // namespace
