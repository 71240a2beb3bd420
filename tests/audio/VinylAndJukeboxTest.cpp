#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "audio/AudioFixture.h"
#include "platform/core/Settings.h"
#include "platform/media/SoundFiles.h"
#include "progression/BHTrophy.h"

namespace {

using audio_test::AudioTest;
using profile_test::Recorder;

class VinylAndJukeboxTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    sounds({{std::string(name(BHSound::BackgrndFirstLocation)), 60},
            {std::string(name(BHSound::BackroundRVLocation)), 60},
            {std::string(name(BHSound::BackgroundSpacebar)), 60},
            {"vinyl_reggae", 100},
            {"vinyl_punk", 100},
            {"jukebox_dubstep", 200},
            {"jukebox_trance", 200}});
  }
  void moveTo(BHRoom room) { user().setCurrentRoom(room, false, std::nullopt); }
  int64_t weedDjProgress() {
    auto it = user().trophysProgress().find(BHTrophy::WeedDJ);
    return it == user().trophysProgress().end() ? 0 : it->second;
  }
};

TEST_F(VinylAndJukeboxTest, AVinylFadesTheRoomMusicOutAndIsRecordedAsPlaying) {
  moveTo(BHRoom::RV);
  manager().playBackgroundMusic(BHSound::BackroundRVLocation, -1);
  Recorder<bool> vinylSends(manager().vinylSubject);

  manager().playVinyl(BHVinyl::BH1Reggae, 12);

  auto& vinyl = *manager().vinylPlayer;
  EXPECT_TRUE(vinyl.isPlaying());
  EXPECT_EQ(vinyl.vinyl, BHVinyl::BH1Reggae);
  EXPECT_DOUBLE_EQ(vinyl.currentTime(), 12);
  EXPECT_FLOAT_EQ(vinyl.volume(), 0.15f);
  EXPECT_TRUE(vinyl.meteringEnabled());
  EXPECT_EQ(vinylSends.values, std::vector<bool>{true});
  EXPECT_TRUE(played("tasks", "VinylStart"));
  EXPECT_EQ(user().currentVinyl, BHVinyl::BH1Reggae);
  EXPECT_EQ(storedValue("kCurrentVinylID"), ProfileValue("vinyl_reggae"));
  EXPECT_EQ(weedDjProgress(), 1);

  advance(0.5);  // the room music faded out but keeps running
  EXPECT_FLOAT_EQ(manager().backgroundPlayer->volume(), 0);
  EXPECT_TRUE(manager().backgroundPlayer->isPlaying());
}

TEST_F(VinylAndJukeboxTest, ASecondVinylReplacesTheFirstAtItsOwnTime) {
  manager().playBackgroundMusic(BHSound::BackgrndFirstLocation, -1);
  manager().playVinyl(BHVinyl::BH1Reggae, 0);
  auto first = manager().vinylPlayer;
  advance(5);
  manager().playVinyl(BHVinyl::BH1Punk, 30);
  EXPECT_FALSE(first->isPlaying());
  EXPECT_EQ(manager().vinylPlayer->vinyl, BHVinyl::BH1Punk);
  EXPECT_DOUBLE_EQ(manager().vinylPlayer->currentTime(), 30);
  EXPECT_FLOAT_EQ(manager().backgroundPlayer->volume(), 0);
  EXPECT_EQ(weedDjProgress(), 2);
}

TEST_F(VinylAndJukeboxTest, AVinylThatCannotStartIsNeitherRecordedNorCounted) {
  plat::Settings::shared().set("media.audio.failPrepare", true);
  Recorder<bool> vinylSends(manager().vinylSubject);
  manager().playVinyl(BHVinyl::BH1Reggae, 0);
  EXPECT_EQ(manager().vinylPlayer, nullptr);
  EXPECT_TRUE(vinylSends.values.empty());
  EXPECT_FALSE(played("tasks", "VinylStart"));
  EXPECT_NE(user().currentVinyl, BHVinyl::BH1Reggae);
  EXPECT_EQ(storedValue("kCurrentVinylID"), std::nullopt);
  EXPECT_EQ(weedDjProgress(), 0);
}

TEST_F(VinylAndJukeboxTest, AVinylOnAFriendsFarmDoesNotAdvanceTheTrophy) {
  auto friendProfile = BHProfile::create(profile_test::Dict{}, true);
  BHProfile::setCurrent(friendProfile);
  manager().playVinyl(BHVinyl::BH1Reggae, 0);
  EXPECT_TRUE(manager().vinylPlayer->isPlaying());
  EXPECT_EQ(friendProfile->currentVinyl, BHVinyl::BH1Reggae);
  EXPECT_EQ(weedDjProgress(), 0);
}

TEST_F(VinylAndJukeboxTest, VinylTracksPreferMp3AndMayStartBeforeTheBeginning) {
  media_test::writeWav(root_ / "sounds" / "vinyl_alien.aifc", 1, std::vector<int16_t>(44100 * 2, 50));
  media_test::writeWav(root_ / "sounds" / "vinyl_alien.mp3", 1, std::vector<int16_t>(44100, 50));
  manager().playVinyl(BHVinyl::BH1Alien, -1);
  ASSERT_NE(manager().vinylPlayer, nullptr);
  EXPECT_EQ(manager().vinylPlayer->clip()->file().extension(), ".mp3");
  EXPECT_DOUBLE_EQ(manager().vinylPlayer->duration(), 1);
  EXPECT_DOUBLE_EQ(manager().vinylPlayer->currentTime(), 0);
  EXPECT_NE(manager().vinylPlayer->clip()->file().string().find("game resources"), std::string::npos);
}

TEST_F(VinylAndJukeboxTest, PauseAndResumeKeepThePositionOutsideTheSpacebar) {
  manager().playVinyl(BHVinyl::BH1Reggae, 0);
  advance(10);
  manager().pauseVinyl();
  EXPECT_FALSE(manager().vinylPlayer->isPlaying());
  EXPECT_EQ(user().savedVinylTime, 10.0);
  EXPECT_EQ(storedValue("kCurrentVinylTime"), ProfileValue(10.0));

  moveTo(BHRoom::Spacebar);
  manager().resumeVinyl();
  EXPECT_FALSE(manager().vinylPlayer->isPlaying());
  manager().stopVinyl();  // the player stands in the spacebar: the record stays
  EXPECT_NE(manager().vinylPlayer, nullptr);

  moveTo(BHRoom::Weed);
  advance(5);
  manager().resumeVinyl();
  EXPECT_TRUE(manager().vinylPlayer->isPlaying());
  EXPECT_DOUBLE_EQ(manager().vinylPlayer->currentTime(), 10);

  Recorder<bool> vinylSends(manager().vinylSubject);
  manager().stopVinyl();
  EXPECT_EQ(manager().vinylPlayer, nullptr);
  EXPECT_EQ(vinylSends.values, std::vector<bool>{true});
  EXPECT_EQ(user().currentVinyl, BHVinyl::BH1Reggae);  // the dashboard can put it on again
}

TEST_F(VinylAndJukeboxTest, TheVinylVolumeFollowsTheRoom) {
  moveTo(BHRoom::RV);
  manager().playVinyl(BHVinyl::BH1Reggae, 0);
  EXPECT_FLOAT_EQ(manager().vinylPlayer->volume(), 0.15f);
  moveTo(BHRoom::Weed);
  manager().updateVinylVolume();
  EXPECT_FLOAT_EQ(manager().vinylPlayer->volume(), 1.0f);
  manager().pauseVinyl();
  manager().updateVinylVolume();
  EXPECT_FLOAT_EQ(manager().vinylPlayer->volume(), 0);
}

TEST_F(VinylAndJukeboxTest, TheEndOfAVinylEndsThePausedJukeboxAndBringsTheRoomMusicBack) {
  moveTo(BHRoom::Spacebar);
  manager().playJukebox(JukeboxSound::dubstep, 0);
  advance(3);
  manager().pauseJukebox();
  EXPECT_EQ(storedValue("kJukeboxTime"), ProfileValue(3.0));
  moveTo(BHRoom::Weed);
  manager().playBackgroundMusic(BHSound::BackgrndFirstLocation, -1);
  manager().playVinyl(BHVinyl::BH1Reggae, 90);
  Recorder<bool> vinylSends(manager().vinylSubject);
  Recorder<BHSoundManager*> jukeboxSends(manager().jukeboxSubject);

  advance(10.1);

  EXPECT_EQ(manager().vinylPlayer, nullptr);
  EXPECT_EQ(manager().jukeboxPlayer, nullptr);
  EXPECT_TRUE(played("tasks", "VinylEnd"));
  EXPECT_EQ(user().currentVinyl, std::nullopt);
  EXPECT_EQ(user().jukeboxSound, std::nullopt);
  EXPECT_EQ(storedValue("kCurrentVinylID"), ProfileValue(""));
  EXPECT_EQ(storedValue("kCurrentVinylTime"), ProfileValue(-1.0));
  EXPECT_EQ(storedValue("kJukeboxTime"), ProfileValue(-1.0));
  EXPECT_EQ(BHProfile::user()->storage().stringForKey("kJukeboxSoundID").value_or(""), "");
  EXPECT_EQ(vinylSends.values, std::vector<bool>{true});
  EXPECT_EQ(jukeboxSends.values, std::vector<BHSoundManager*>{&manager()});
  EXPECT_TRUE(manager().backgroundPlayer->isPlaying());
  advance(0.5);
  EXPECT_FLOAT_EQ(manager().backgroundPlayer->volume(), 1.0f);
}

TEST_F(VinylAndJukeboxTest, ThePowerLevelIsTheLinearAmplitudeOfTheMeanLevel) {
  // Both channels a square wave at a tenth of full scale: -20 dBFS each.
  std::vector<int16_t> samples(44100 * 2 * 2);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 2) % 2 ? 3277 : -3277;
  media_test::writeWav(root_ / "sounds" / "vinyl_dubstep.mp3", 2, samples);

  EXPECT_FLOAT_EQ(manager().vinylPowerLevel(), 0);
  manager().playVinyl(BHVinyl::BH1Dubstep, 0);
  advance(0.5);
  EXPECT_NEAR(manager().vinylPowerLevel(), 0.1, 0.001);
  manager().pauseVinyl();
  EXPECT_FLOAT_EQ(manager().vinylPowerLevel(), 0);
}

TEST_F(VinylAndJukeboxTest, AJukeboxTrackIsRecordedAndResumesOnlyInTheSpacebar) {
  moveTo(BHRoom::Spacebar);
  manager().playBackgroundMusic(BHSound::BackgroundSpacebar, -1);
  Recorder<BHSoundManager*> jukeboxSends(manager().jukeboxSubject);
  settings().musicEnabled = false;
  manager().playJukebox(JukeboxSound::trance, 15);

  auto& track = *manager().jukeboxPlayer;
  EXPECT_TRUE(track.isPlaying());
  EXPECT_EQ(track.sound, JukeboxSound::trance);
  EXPECT_DOUBLE_EQ(track.currentTime(), 15);
  EXPECT_FLOAT_EQ(track.volume(), 0);
  EXPECT_FALSE(track.meteringEnabled());
  EXPECT_EQ(jukeboxSends.values.size(), 1u);
  EXPECT_EQ(user().jukeboxSound, JukeboxSound::trance);
  EXPECT_EQ(storedValue("kJukeboxSoundID"), ProfileValue("jukebox_trance"));
  EXPECT_FALSE(played("tasks", "VinylStart"));
  EXPECT_EQ(user().trophysProgress().count(BHTrophy::WeedDJ), 0u);

  manager().pauseJukebox();
  moveTo(BHRoom::Weed);
  manager().resumeJukebox();
  EXPECT_FALSE(track.isPlaying());
  moveTo(BHRoom::Spacebar);
  manager().resumeJukebox();
  EXPECT_TRUE(track.isPlaying());
  EXPECT_FALSE(manager().backgroundPlayer->isPlaying());

  manager().stopJukebox();
  EXPECT_EQ(manager().jukeboxPlayer, nullptr);
  EXPECT_EQ(jukeboxSends.values.size(), 2u);
}

}  // namespace
