#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "MediaFixture.h"
#include "SoundFiles.h"
#include "platform/core/Clock.h"
#include "platform/core/Journal.h"
#include "platform/core/Settings.h"

namespace {

using media_test::MediaTest;
using plat::AudioClip;
using plat::AudioEvent;
using plat::AudioPlayer;
using Kind = AudioEvent::Kind;

class AudioPlayerTest : public MediaTest {
 protected:
  // A player of silence that counts its finishes.
  std::unique_ptr<AudioPlayer> player(double seconds) {
    auto p = std::make_unique<AudioPlayer>(AudioClip::synthetic("clip", seconds));
    p->onFinish = [this](AudioPlayer&, bool ok) { finishes_.push_back(ok); };
    return p;
  }
  std::vector<Kind> kinds() const {
    std::vector<Kind> out;
    for (const auto& e : output_->events()) out.push_back(e.kind);
    return out;
  }
  std::vector<bool> finishes_;
};

TEST_F(AudioPlayerTest, FinishesExactlyAtItsEnd) {
  auto p = player(2.5);
  const plat::Date start = plat::now();
  ASSERT_TRUE(p->play());
  advance(2.5 - 1e-6);
  EXPECT_TRUE(p->isPlaying());
  EXPECT_NEAR(p->currentTime(), 2.5, 1e-5);
  EXPECT_TRUE(finishes_.empty());

  advance(1e-6);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_EQ(finishes_, std::vector<bool>{true});
  EXPECT_EQ(p->currentTime(), 0);
  EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Play, Kind::Finish}));
  EXPECT_DOUBLE_EQ(output().events().back().time - start, 2.5);
}

TEST_F(AudioPlayerTest, LoopsAreCountedBeforeTheFinish) {
  auto p = player(2.5);
  p->setNumberOfLoops(2);
  p->play();
  advance(3);
  EXPECT_NEAR(p->currentTime(), 0.5, 1e-9);
  advance(4.5 - 1e-6);
  EXPECT_TRUE(finishes_.empty());
  advance(1e-6);
  EXPECT_EQ(finishes_.size(), 1u);
  EXPECT_EQ(p->numberOfLoops(), 2);  // the setting stays for the next play

  finishes_.clear();
  p->play();
  advance(7.5);
  EXPECT_EQ(finishes_.size(), 1u);
}

TEST_F(AudioPlayerTest, LoopingForeverNeverFinishes) {
  auto p = player(2);
  p->setNumberOfLoops(-5);
  EXPECT_EQ(p->numberOfLoops(), -1);
  p->play();
  advance(101);
  EXPECT_TRUE(p->isPlaying());
  EXPECT_NEAR(p->currentTime(), 1, 1e-9);
  // Ending the loop from inside a pass lets that pass play out.
  p->setNumberOfLoops(0);
  advance(1 - 1e-6);
  EXPECT_TRUE(finishes_.empty());
  advance(1e-6);
  EXPECT_EQ(finishes_.size(), 1u);
}

TEST_F(AudioPlayerTest, PauseAndStopKeepThePosition) {
  for (bool useStop : {false, true}) {
    finishes_.clear();
    auto p = player(3);
    p->play();
    advance(1);
    useStop ? p->stop() : p->pause();
    EXPECT_FALSE(p->isPlaying());
    advance(10);
    EXPECT_DOUBLE_EQ(p->currentTime(), 1);
    EXPECT_TRUE(finishes_.empty());
    p->play();
    advance(2 - 1e-6);
    EXPECT_TRUE(finishes_.empty());
    advance(1e-6);
    EXPECT_EQ(finishes_.size(), 1u) << (useStop ? "stop" : "pause");
  }
}

TEST_F(AudioPlayerTest, SeekingMovesTheEnd) {
  auto p = player(3);
  p->play();
  advance(0.5);
  p->setCurrentTime(2.5);
  EXPECT_DOUBLE_EQ(p->currentTime(), 2.5);
  advance(0.5);
  EXPECT_EQ(finishes_.size(), 1u);
  EXPECT_EQ(output().events()[1].kind, Kind::Seek);
  EXPECT_DOUBLE_EQ(output().events()[1].position, 2.5);

  struct Case {
    double asked, expected;
  };
  for (const Case& c : {Case{-1, 0}, Case{1.25, 1.25}, Case{99, 3}, Case{std::nan(""), 0},
                        Case{-std::numeric_limits<double>::infinity(), 0}}) {
    p->setCurrentTime(c.asked);
    EXPECT_DOUBLE_EQ(p->currentTime(), c.expected) << c.asked;
  }
}

TEST_F(AudioPlayerTest, VolumeFadesLinearlyOverClockTime) {
  auto p = player(10);
  p->play();
  EXPECT_EQ(p->volume(), 1.0f);
  p->setVolume(0.2f, 0.5);
  EXPECT_FLOAT_EQ(p->volume(), 1.0f);
  advance(0.25);
  EXPECT_FLOAT_EQ(p->volume(), 0.6f);
  advance(0.25);
  EXPECT_FLOAT_EQ(p->volume(), 0.2f);
  advance(5);
  EXPECT_FLOAT_EQ(p->volume(), 0.2f);

  const AudioEvent fade = output().events()[1];
  EXPECT_EQ(fade.kind, Kind::Volume);
  EXPECT_FLOAT_EQ(fade.volume, 1.0f);
  EXPECT_FLOAT_EQ(fade.targetVolume, 0.2f);
  EXPECT_DOUBLE_EQ(fade.fadeSeconds, 0.5);

  // A new fade starts from where the old one stands; out-of-range volumes are clamped.
  p->setVolume(1.0f, 1);
  advance(0.5);
  p->setVolume(7.0f, 0);
  EXPECT_FLOAT_EQ(p->volume(), 1.0f);
  p->setVolume(-3.0f);
  EXPECT_FLOAT_EQ(p->volume(), 0.0f);
}

TEST_F(AudioPlayerTest, MetersReadTheClipAtThePlayingPosition) {
  media_test::writeWav(sounds() / "beat.wav", 2, media_test::sineAndSquare(44100, 0.5, 0.1));
  auto clip = AudioClip::named("beat", std::array<std::string_view, 1>{".wav"});
  ASSERT_TRUE(clip.ok()) << clip.error().message;
  AudioPlayer p(clip.value());
  p.setMeteringEnabled(true);
  p.setVolume(0.1f);  // meters read the sound itself, before the volume
  p.play();
  advance(0.5);
  p.updateMeters();
  EXPECT_EQ(p.numberOfChannels(), 2);
  EXPECT_NEAR(p.averagePower(0), -9.031, 0.01);
  EXPECT_NEAR(p.peakPower(0), -6.021, 0.01);
  EXPECT_NEAR(p.averagePower(1), -20.0, 0.01);
  EXPECT_NEAR(p.peakPower(1), -20.0, 0.01);
  EXPECT_EQ(p.averagePower(2), AudioClip::kSilenceDecibels);

  p.pause();
  p.updateMeters();
  EXPECT_EQ(p.averagePower(0), AudioClip::kSilenceDecibels);

  p.play();
  p.setMeteringEnabled(false);
  p.updateMeters();
  EXPECT_EQ(p.peakPower(1), AudioClip::kSilenceDecibels);
}

TEST_F(AudioPlayerTest, FinishHandlerMayReleaseThePlayer) {
  std::set<std::shared_ptr<AudioPlayer>> effects;
  for (int i = 0; i < 3; ++i) {
    auto p = std::make_shared<AudioPlayer>(AudioClip::synthetic("tap", 0.1 * (i + 1)));
    p->onFinish = [&effects](AudioPlayer& finished, bool) {
      std::erase_if(effects, [&](const auto& e) { return e.get() == &finished; });
    };
    effects.insert(p);
    p->play();
  }
  advance(0.2);
  EXPECT_EQ(effects.size(), 1u);
  advance(0.1);
  EXPECT_TRUE(effects.empty());
}

TEST_F(AudioPlayerTest, ReleasingAPlayingPlayerSilencesIt) {
  auto p = player(1);
  p->play();
  p.reset();
  advance(5);
  EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Play, Kind::Stop}));
  EXPECT_TRUE(finishes_.empty());
}

TEST_F(AudioPlayerTest, PlayingIsJournalledOnTheChosenChannel) {
  auto effect = player(1);
  auto music = player(1);
  music->setJournalChannel("music");
  effect->play();
  music->play();
  EXPECT_EQ(plat::Journal::shared().count("sound", "clip"), 1u);
  EXPECT_EQ(plat::Journal::shared().count("music", "clip"), 1u);
}

TEST_F(AudioPlayerTest, PlayersThatCannotPrepareNeverPlay) {
  AudioPlayer empty(AudioClip::synthetic("nothing", 0));
  EXPECT_FALSE(empty.prepareToPlay());
  EXPECT_FALSE(empty.play());
  AudioPlayer none(nullptr);
  EXPECT_FALSE(none.play());
  none.setCurrentTime(1);
  none.updateMeters();
  EXPECT_EQ(none.averagePower(0), AudioClip::kSilenceDecibels);

  plat::Settings::shared().set("media.audio.failPrepare", true);
  auto p = player(1);
  EXPECT_FALSE(p->prepareToPlay());
  EXPECT_FALSE(p->play());
  EXPECT_TRUE(output().events().empty());
}

TEST_F(AudioPlayerTest, SessionWishIsRecorded) {
  ASSERT_TRUE(plat::AudioSession::setAmbient(true).ok());
  EXPECT_TRUE(plat::AudioSession::isAmbient());
  EXPECT_TRUE(plat::AudioSession::mixesWithOthers());
  EXPECT_TRUE(plat::Journal::shared().has("sound", "session"));
}

}  // namespace
