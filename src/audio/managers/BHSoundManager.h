#pragma once
// The one object through which the game makes sound. It owns every audio player: one-shot effects, looping
// machine sounds, the background track of the room on screen, the level-complete fanfare, the two mini-game
// tracks, and the vinyl and jukebox players. It is the finish handler of all of them.
//
// What sounds is settled here: effects obey the player's sound switch and stay silent while an advertisement
// plays; music obeys the music switch through its volume; a vinyl or jukebox track pushes the room music down
// and gives it back when it ends. Main thread only.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/BHRoom.h"
#include "catalogue/BHSound.h"
#include "catalogue/BHVinyl.h"
#include "catalogue/JukeboxSound.h"
#include "platform/core/Subjects.h"
#include "platform/media/Audio.h"
#include "profile/BHModelEffects.h"

// A player that carries the record it plays.
class BHVinylPlayer : public plat::AudioPlayer {
 public:
  using plat::AudioPlayer::AudioPlayer;
  std::optional<BHVinyl> vinyl;
};

// A player that carries the jukebox track it plays.
class BHJukeboxPlayer : public plat::AudioPlayer {
 public:
  using plat::AudioPlayer::AudioPlayer;
  std::optional<JukeboxSound> sound;
};

class BHSoundManager : public BHMusicSource {
 public:
  using PlayerPtr = std::shared_ptr<plat::AudioPlayer>;

  static constexpr float kEffectVolume = 0.7f;
  static constexpr double kMusicFadeSeconds = 0.5;

  // The single manager, made on first use (it sets the ambient audio session then, and becomes the source of the
  // music the profile reads).
  static BHSoundManager& shared();
  // Drops the manager and every player it holds (tests start fresh with it).
  static void resetShared();

  ~BHSoundManager() override;
  BHSoundManager(const BHSoundManager&) = delete;
  BHSoundManager& operator=(const BHSoundManager&) = delete;

  // ---- effects ------------------------------------------------------------------------------------------------

  // A one-shot effect with the haptic pattern of the same name, only when the effect really starts. Nothing
  // while sounds are off or an advertisement plays.
  void play(BHSound sound);
  // Silences every one-shot effect at once.
  void stopEffects();
  // A machine loop (no haptic), under the same switches as play().
  void playLoopedEffect(BHSound sound);
  // Stops every loop playing this sound's file.
  void stopLoopedEffect(BHSound sound);
  // Stops every loop and forgets them.
  void stopLoopedEffects();
  void pauseLoopedEffects();
  // Only in the basement, where the looping machines stand.
  void resumeLoopedEffects();

  // ---- music --------------------------------------------------------------------------------------------------

  // loops: -1 forever (room music, super-power track), 0 once (comics music, disco theme). None switches the
  // background music off. While the jukebox plays nothing changes; while a vinyl plays the new track waits.
  void playBackgroundMusic(BHSound sound, int loops);
  // Restarts the background track where it stands, unless a vinyl or jukebox track plays.
  void resumeBackgroundMusic();
  void playBonusMusic();
  void playSkatersGameMusic();
  void playBasketballGameMusic();
  // After the music switch changed: every music player gets the volume the switch and the room give it.
  void applyMusicSetting();

  // The track a room plays as its music (looping); the locker room is silent until its portal opens.
  static BHSound roomMusic(BHRoom room);
  // How loud vinyl and jukebox tracks play in a room, 0 to 1.
  static float musicVolume(BHRoom room);

  // A player reached its end.
  void trackFinished(plat::AudioPlayer& player);

  // ---- vinyl and jukebox --------------------------------------------------------------------------------------

  // Puts the record on from `time` seconds (a negative time starts at the beginning): the room music fades out
  // and the shown profile records the record.
  void playVinyl(BHVinyl vinyl, double time);
  void pauseVinyl();
  void resumeVinyl();
  void stopVinyl();
  // After a room change: the vinyl plays at that room's loudness (silent while paused).
  void updateVinylVolume();
  // The playing record's loudness as a linear amplitude, 0 to 1; 0 while no record plays.
  float vinylPowerLevel();

  // The vinyl, the background music, the jukebox and the machine loops stand still, as under an ad.
  void pauseEverything();

  void playJukebox(JukeboxSound track, double time);
  void pauseJukebox();
  void resumeJukebox();
  void stopJukebox();
  // The records on the two players, for the profile.
  BHMusicPlaying musicPlaying() const override;

  // ---- state --------------------------------------------------------------------------------------------------
  // Read (and for the pause flows driven from outside, paused or cleared) by other subsystems.

  std::shared_ptr<BHVinylPlayer> vinylPlayer;
  std::shared_ptr<BHJukeboxPlayer> jukeboxPlayer;
  PlayerPtr backgroundPlayer;
  PlayerPtr bonusPlayer;
  PlayerPtr basketballGameBackgroundPlayer;
  PlayerPtr skatersGameBackgroundPlayer;
  // Effects still sounding, in the order they started.
  std::vector<PlayerPtr> effectsSet;
  std::vector<PlayerPtr> loopedEffects;
  // Where the next backyard or RV track starts (the room change between the two keeps the music going).
  double savedBackgroundTrackTime = 0;
  // Every send carries true.
  plat::PassthroughSubject<bool> vinylSubject;
  // Every send carries this manager.
  plat::PassthroughSubject<BHSoundManager*> jukeboxSubject;

 private:
  BHSoundManager();
  // The player's finish handler reaches this manager only while it lives.
  template <class Player>
  std::shared_ptr<Player> makePlayer(const plat::AudioClipPtr& clip);
  PlayerPtr makeEffect(BHSound sound);
  void playGameMusic(BHSound sound, PlayerPtr& field, bool startUnprepared);
  template <class Player>
  bool replaceTrack(std::string_view id, std::shared_ptr<Player>& field);
  void endVinylAndJukebox();

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
