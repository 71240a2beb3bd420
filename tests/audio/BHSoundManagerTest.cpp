#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioFixture.h"
#include "platform/core/Settings.h"
#include "platform/media/SoundFiles.h"
#include "profile/containers/BHAlienWeedContainer.h"

namespace {

using audio_test::AudioTest;
using AudioKind = plat::AudioEvent::Kind;

std::string file(BHSound sound) { return std::string(name(sound)); }

class SoundManagerTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    sounds({{file(BHSound::Tap), 0.5},
            {file(BHSound::Bonus), 5},
            {file(BHSound::WasherLoop), 2},
            {file(BHSound::IcemakerLoop), 2},
            {file(BHSound::BackgrndFirstLocation), 60},
            {file(BHSound::BackgroundBackyardLocation), 90},
            {file(BHSound::BackroundRVLocation), 90},
            {file(BHSound::BackgroundSpacebar), 60},
            {file(BHSound::ComicsIntroBackground), 3},
            {file(BHSound::LevelComplete), 4},
            {file(BHSound::SkatersGameBackground), 30},
            {file(BHSound::BasketballGameBackground), 30},
            {"vinyl_reggae", 20},
            {"jukebox_dubstep", 20}});
  }
  const plat::AudioClip& clipOf(const BHSoundManager::PlayerPtr& player) { return *player->clip(); }
};

TEST_F(SoundManagerTest, AnEffectPlaysWithItsHapticAndLeavesTheSetWhenItEnds) {
  pattern("tap");
  settings().vibroInteractionType = BHHapticInteractionType::all;
  manager().play(BHSound::Tap);

  ASSERT_EQ(manager().effectsSet.size(), 1u);
  EXPECT_TRUE(manager().effectsSet[0]->isPlaying());
  EXPECT_FLOAT_EQ(manager().effectsSet[0]->volume(), 0.7f);
  EXPECT_TRUE(played("sound", "tap"));
  EXPECT_TRUE(hapticPlayed("tap"));

  advance(0.6);
  EXPECT_TRUE(manager().effectsSet.empty());
  EXPECT_EQ(events("tap").back().kind, AudioKind::Finish);
}

TEST_F(SoundManagerTest, RapidEffectsDecodeTheirFileOnce) {
  std::vector<int16_t> samples(4410 * 2, 100);
  media_test::writeWav(root_ / "sounds" / "coin.aifc", 2, samples);
  const size_t before = plat::AudioClip::decodeCount();
  for (int i = 0; i < 5; ++i) manager().play(BHSound::Coin);
  EXPECT_EQ(manager().effectsSet.size(), 5u);
  EXPECT_EQ(plat::AudioClip::decodeCount(), before + 1);
}

TEST_F(SoundManagerTest, SoundsOffOrAnAdKeepEffectsAndTheirHapticsSilent) {
  pattern("tap");
  settings().vibroInteractionType = BHHapticInteractionType::all;
  struct Case {
    bool soundsEnabled;
    bool ad;
  };
  for (Case c : {Case{false, false}, Case{true, true}, Case{false, true}}) {
    SCOPED_TRACE(testing::Message() << "sounds " << c.soundsEnabled << " ad " << c.ad);
    settings().soundsEnabled = c.soundsEnabled;
    adIsPlaying = c.ad;
    manager().play(BHSound::Tap);
    manager().playLoopedEffect(BHSound::WasherLoop);
    EXPECT_TRUE(manager().effectsSet.empty());
    EXPECT_TRUE(manager().loopedEffects.empty());
    EXPECT_TRUE(output_->events().empty());
    EXPECT_FALSE(hapticPlayed("tap"));
  }
  // Music does not follow the ad flag.
  manager().playBackgroundMusic(BHSound::BackgrndFirstLocation, -1);
  ASSERT_NE(manager().backgroundPlayer, nullptr);
  EXPECT_TRUE(manager().backgroundPlayer->isPlaying());
}

TEST_F(SoundManagerTest, AnEffectThatCannotPrepareIsDroppedWithoutHaptic) {
  pattern("tap");
  settings().vibroInteractionType = BHHapticInteractionType::all;
  plat::Settings::shared().set("media.audio.failPrepare", true);
  manager().play(BHSound::Tap);
  EXPECT_TRUE(manager().effectsSet.empty());
  EXPECT_FALSE(hapticPlayed("tap"));
}

TEST_F(SoundManagerTest, MissingFilesPlayNothing) {
  manager().play(BHSound::Fail);
  manager().play(BHSound::None);
  manager().playLoopedEffect(BHSound::HashiendaLoop);
  manager().playBackgroundMusic(BHSound::BackgroundDisco, 0);
  EXPECT_TRUE(manager().effectsSet.empty());
  EXPECT_TRUE(manager().loopedEffects.empty());
  EXPECT_EQ(manager().backgroundPlayer, nullptr);
  EXPECT_TRUE(output_->events().empty());
}

TEST_F(SoundManagerTest, StopEffectsSilencesEffectsButNotLoops) {
  manager().play(BHSound::Bonus);
  manager().playLoopedEffect(BHSound::WasherLoop);
  auto effect = manager().effectsSet.at(0);
  manager().stopEffects();
  EXPECT_TRUE(manager().effectsSet.empty());
  EXPECT_FALSE(effect->isPlaying());
  ASSERT_EQ(manager().loopedEffects.size(), 1u);
  EXPECT_TRUE(manager().loopedEffects[0]->isPlaying());
  advance(7);  // loops go on past their length
  EXPECT_TRUE(manager().loopedEffects[0]->isPlaying());
  EXPECT_FLOAT_EQ(manager().loopedEffects[0]->volume(), 0.7f);
}

TEST_F(SoundManagerTest, LoopsStopByTheirFileAndResumeOnlyInTheBasement) {
  manager().playLoopedEffect(BHSound::WasherLoop);
  manager().playLoopedEffect(BHSound::IcemakerLoop);
  auto washer = manager().loopedEffects.at(0);
  manager().stopLoopedEffect(BHSound::WasherLoop);
  EXPECT_FALSE(washer->isPlaying());
  ASSERT_EQ(manager().loopedEffects.size(), 1u);
  auto icemaker = manager().loopedEffects[0];
  EXPECT_EQ(icemaker->clip()->name(), file(BHSound::IcemakerLoop));

  manager().pauseLoopedEffects();
  EXPECT_FALSE(icemaker->isPlaying());
  manager().resumeLoopedEffects();  // weed room
  EXPECT_FALSE(icemaker->isPlaying());
  user().setCurrentRoom(BHRoom::Basement, false, std::nullopt);
  manager().resumeLoopedEffects();
  EXPECT_TRUE(icemaker->isPlaying());
}

TEST_F(SoundManagerTest, NoneSwitchesTheBackgroundMusicOff) {
  manager().playBackgroundMusic(BHSound::BackgrndFirstLocation, -1);
  auto track = manager().backgroundPlayer;
  manager().playBackgroundMusic(BHSound::None, -1);
  EXPECT_EQ(manager().backgroundPlayer, nullptr);
  EXPECT_FALSE(track->isPlaying());
  manager().resumeBackgroundMusic();
  EXPECT_FALSE(track->isPlaying());
}

TEST_F(SoundManagerTest, ARoomTrackIsIgnoredUnderTheJukeboxAndWaitsUnderAVinyl) {
  manager().playBackgroundMusic(BHSound::BackgroundSpacebar, -1);
  auto spacebar = manager().backgroundPlayer;
  manager().playJukebox(JukeboxSound::dubstep, 0);
  manager().playBackgroundMusic(BHSound::BackgrndFirstLocation, -1);
  EXPECT_EQ(manager().backgroundPlayer, spacebar);
  manager().stopJukebox();

  manager().playVinyl(BHVinyl::BH1Reggae, 0);
  manager().playBackgroundMusic(BHSound::BackgrndFirstLocation, -1);
  auto weed = manager().backgroundPlayer;
  ASSERT_NE(weed, spacebar);
  EXPECT_FALSE(spacebar->isPlaying());
  EXPECT_FALSE(weed->isPlaying());
  manager().resumeBackgroundMusic();  // not while the record plays
  EXPECT_FALSE(weed->isPlaying());

  advance(20.1);  // the record ends: the room track starts and fades in
  EXPECT_TRUE(weed->isPlaying());
  EXPECT_EQ(weed->numberOfLoops(), -1);
  advance(0.5);
  EXPECT_FLOAT_EQ(weed->volume(), 1.0f);
}

TEST_F(SoundManagerTest, BackyardAndRvTracksStartAtTheSavedTimeOthersAtZero) {
  manager().savedBackgroundTrackTime = 42;
  manager().playBackgroundMusic(BHSound::BackroundRVLocation, -1);
  EXPECT_DOUBLE_EQ(manager().backgroundPlayer->currentTime(), 42);
  EXPECT_DOUBLE_EQ(manager().savedBackgroundTrackTime, 42);

  manager().playBackgroundMusic(BHSound::BackgrndFirstLocation, -1);
  EXPECT_DOUBLE_EQ(manager().savedBackgroundTrackTime, 0);
  EXPECT_DOUBLE_EQ(manager().backgroundPlayer->currentTime(), 0);
  manager().playBackgroundMusic(BHSound::BackgroundBackyardLocation, -1);
  EXPECT_DOUBLE_EQ(manager().backgroundPlayer->currentTime(), 0);
}

TEST_F(SoundManagerTest, RoomMusicAndRoomVolumes) {
  struct Row {
    BHRoom room;
    BHSound music;
    float volume;
  };
  const std::vector<Row> rows = {
      {BHRoom::Weed, BHSound::BackgrndFirstLocation, 1.0f},          {BHRoom::Locker, BHSound::None, 0.4f},
      {BHRoom::Backyard, BHSound::BackgroundBackyardLocation, 0.2f}, {BHRoom::RV, BHSound::BackroundRVLocation, 0.15f},
      {BHRoom::Spacebar, BHSound::BackgroundSpacebar, 1.0f},         {BHRoom::Basement, BHSound::RushMode, 0.4f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(rawValue(row.room));
    EXPECT_EQ(BHSoundManager::roomMusic(row.room), row.music);
    EXPECT_FLOAT_EQ(BHSoundManager::musicVolume(row.room), row.volume);
  }
  user().alienWeedContainer->portalState = BHPortalState::Torn;
  EXPECT_EQ(BHSoundManager::roomMusic(BHRoom::Locker), BHSound::None);
  user().alienWeedContainer->portalState = BHPortalState::Opened;
  EXPECT_EQ(BHSoundManager::roomMusic(BHRoom::Locker), BHSound::BackgroundLockerRoom);
}

TEST_F(SoundManagerTest, ATrackPlayedOnceHandsBackToThePlayersRoomMusic) {
  user().setCurrentRoom(BHRoom::Spacebar, false, std::nullopt);
  manager().playBackgroundMusic(BHSound::ComicsIntroBackground, 0);
  advance(3.1);
  ASSERT_NE(manager().backgroundPlayer, nullptr);
  EXPECT_EQ(manager().backgroundPlayer->clip()->name(), file(BHSound::BackgroundSpacebar));
  EXPECT_TRUE(manager().backgroundPlayer->isPlaying());
  EXPECT_EQ(manager().backgroundPlayer->numberOfLoops(), -1);
}

TEST_F(SoundManagerTest, TheMusicSwitchSetsVolumesAndKeepsEverythingPlaying) {
  user().setCurrentRoom(BHRoom::RV, false, std::nullopt);
  manager().playBackgroundMusic(BHSound::BackroundRVLocation, -1);
  manager().playJukebox(JukeboxSound::dubstep, 0);
  manager().playVinyl(BHVinyl::BH1Reggae, 0);
  advance(1);

  settings().musicEnabled = false;
  manager().applyMusicSetting();
  for (const auto& player : std::vector<BHSoundManager::PlayerPtr>{manager().backgroundPlayer, manager().vinylPlayer,
                                                                   manager().jukeboxPlayer}) {
    EXPECT_FLOAT_EQ(player->volume(), 0);
    EXPECT_TRUE(player->isPlaying());
  }

  settings().musicEnabled = true;
  manager().applyMusicSetting();
  EXPECT_FLOAT_EQ(manager().backgroundPlayer->volume(), 0);  // a record is on
  EXPECT_FLOAT_EQ(manager().vinylPlayer->volume(), 0.15f);
  EXPECT_FLOAT_EQ(manager().jukeboxPlayer->volume(), 0.15f);

  manager().stopVinyl();
  manager().applyMusicSetting();
  EXPECT_FLOAT_EQ(manager().backgroundPlayer->volume(), 1.0f);
}

TEST_F(SoundManagerTest, BonusAndMiniGameTracksLoopAtTheMusicVolume) {
  ASSERT_NE(manager().bonusPlayer, nullptr);
  EXPECT_FALSE(manager().bonusPlayer->isPlaying());
  settings().musicEnabled = false;
  manager().playBonusMusic();
  EXPECT_TRUE(manager().bonusPlayer->isPlaying());
  EXPECT_FLOAT_EQ(manager().bonusPlayer->volume(), 0);
  advance(10);
  EXPECT_TRUE(manager().bonusPlayer->isPlaying());

  settings().musicEnabled = true;
  manager().playVinyl(BHVinyl::BH1Reggae, 0);
  manager().playSkatersGameMusic();  // the record goes on under the game
  EXPECT_EQ(manager().skatersGameBackgroundPlayer, nullptr);
  manager().stopVinyl();
  manager().playSkatersGameMusic();
  manager().playBasketballGameMusic();
  for (const auto& player : {manager().skatersGameBackgroundPlayer, manager().basketballGameBackgroundPlayer}) {
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->numberOfLoops(), -1);
    EXPECT_FLOAT_EQ(player->volume(), 1.0f);
  }
}

}  // namespace
