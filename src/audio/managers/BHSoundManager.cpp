#include "audio/BHSoundManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/BHHapticManager.h"
#include "common/Shared.h"
#include "liveops/AdPlaying.h"
#include "platform/core/Log.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHSettingsContainer.h"
#include "progression/BHTrophyManager.h"
#include "tasks/BHTasksManager.h"

namespace {

const BHProfile::BHSettingsContainer& settings() { return *BHProfile::user()->settingsContainer; }

float musicOn(float volume) { return settings().musicEnabled ? volume : 0.0f; }

// The clip of a sound file; nullptr, with the failure logged after `prefix`, when it does not load.
plat::AudioClipPtr loadClip(const std::filesystem::path& file, std::string_view prefix) {
  auto clip = plat::AudioClip::load(file);
  if (!clip) {
    plat::logWarning(std::string(prefix) + clip.error().message);
    return nullptr;
  }
  return clip.value();
}

// A vinyl's or jukebox track's file: ".mp3" before ".aifc".
std::optional<std::filesystem::path> trackPath(std::string_view id) {
  if (id.empty()) return std::nullopt;
  return plat::AudioClip::locate(id, plat::AudioClip::kTrackTypes);
}

bool isPlaying(const std::shared_ptr<plat::AudioPlayer>& player) { return player && player->isPlaying(); }

// Stops a player that is about to be replaced, so that a reference kept elsewhere cannot keep it sounding.
template <class Player>
void replace(std::shared_ptr<Player>& field, std::shared_ptr<Player> player) {
  if (field && field != player) field->stop();
  field = std::move(player);
}

}  // namespace

BHSoundManager& BHSoundManager::shared() {
  return *game::Shared<BHSoundManager>::pointer(
      [] { return new BHSoundManager(); },
      [](BHSoundManager&) { BHMusicSource::install(game::Shared<BHSoundManager>::ifMade()); });
}

void BHSoundManager::resetShared() { game::Shared<BHSoundManager>::reset(); }

BHSoundManager::BHSoundManager() {
  if (auto file = resourcePath(BHSound::LevelComplete)) {
    if (auto clip = loadClip(*file, "Bonus track error: ")) {
      bonusPlayer = makePlayer<plat::AudioPlayer>(clip);
      bonusPlayer->setJournalChannel("music");
      bonusPlayer->setNumberOfLoops(-1);
    }
  }
  if (auto session = plat::AudioSession::setAmbient(true); !session) {
    plat::logWarning("AVAudioSession init error " + session.error().message);
  }
}

BHSoundManager::~BHSoundManager() { *alive_ = false; }

template <class Player>
std::shared_ptr<Player> BHSoundManager::makePlayer(const plat::AudioClipPtr& clip) {
  auto player = std::make_shared<Player>(clip);
  std::weak_ptr<bool> alive = alive_;
  player->onFinish = [this, alive](plat::AudioPlayer& finished, bool) {
    if (auto live = alive.lock(); live && *live) trackFinished(finished);
  };
  return player;
}

// ---- effects ----------------------------------------------------------------------------------------------------

// What every effect goes through: the switches, the file, a player at the effect volume. nullptr when
// nothing may or can play.
BHSoundManager::PlayerPtr BHSoundManager::makeEffect(BHSound sound) {
  if (sound == BHSound::None || !settings().soundsEnabled || adIsPlaying) return nullptr;
  auto file = resourcePath(sound);
  if (!file) return nullptr;
  auto clip = loadClip(*file, "Sound: ");
  if (!clip) return nullptr;
  auto player = makePlayer<plat::AudioPlayer>(clip);
  player->setVolume(kEffectVolume);
  return player;
}

void BHSoundManager::play(BHSound sound) {
  auto player = makeEffect(sound);
  // A player that cannot play would never finish and so never leave the set.
  if (!player || !player->prepareToPlay()) return;
  effectsSet.push_back(player);
  BHHapticManager::shared().playHaptic(name(sound));
  player->play();
}

void BHSoundManager::stopEffects() {
  for (const PlayerPtr& player : effectsSet) player->stop();
  effectsSet.clear();
}

void BHSoundManager::playLoopedEffect(BHSound sound) {
  auto player = makeEffect(sound);
  if (!player) return;
  player->setNumberOfLoops(-1);
  loopedEffects.push_back(player);
  if (player->prepareToPlay()) player->play();
}

void BHSoundManager::stopLoopedEffect(BHSound sound) {
  auto file = resourcePath(sound);
  if (!file) return;
  std::erase_if(loopedEffects, [&](const PlayerPtr& player) {
    if (player->clip()->file() != *file) return false;
    player->stop();
    return true;
  });
}

void BHSoundManager::stopLoopedEffects() {
  for (const PlayerPtr& player : loopedEffects) player->stop();
  loopedEffects.clear();
}

void BHSoundManager::pauseLoopedEffects() {
  for (const PlayerPtr& player : loopedEffects) player->pause();
}

void BHSoundManager::resumeLoopedEffects() {
  if (BHProfile::current()->currentRoom() != BHRoom::Basement) return;
  for (const PlayerPtr& player : loopedEffects) player->play();
}

// ---- music ------------------------------------------------------------------------------------------------------

BHSound BHSoundManager::roomMusic(BHRoom room) {
  switch (room) {
    case BHRoom::Weed: return BHSound::BackgrndFirstLocation;
    case BHRoom::Locker:
      return BHProfile::current()->portalState() == BHPortalState::Opened ? BHSound::BackgroundLockerRoom
                                                                          : BHSound::None;
    case BHRoom::Backyard: return BHSound::BackgroundBackyardLocation;
    case BHRoom::RV: return BHSound::BackroundRVLocation;
    case BHRoom::Spacebar: return BHSound::BackgroundSpacebar;
    case BHRoom::Basement: return BHSound::RushMode;
  }
  return BHSound::None;
}

float BHSoundManager::musicVolume(BHRoom room) {
  switch (room) {
    case BHRoom::Weed: return 1.0f;
    case BHRoom::Locker: return 0.4f;
    case BHRoom::Backyard: return 0.2f;
    case BHRoom::RV: return 0.15f;
    case BHRoom::Spacebar: return 1.0f;
    case BHRoom::Basement: return 0.4f;
  }
  return 1.0f;
}

void BHSoundManager::playBackgroundMusic(BHSound sound, int loops) {
  if (sound != BHSound::BackgroundBackyardLocation && sound != BHSound::BackroundRVLocation) {
    savedBackgroundTrackTime = 0;
  }
  if (sound == BHSound::None) {
    if (backgroundPlayer) {
      backgroundPlayer->setNumberOfLoops(0);
      backgroundPlayer->stop();
    }
    backgroundPlayer.reset();
    return;
  }
  auto file = resourcePath(sound);
  if (!file || isPlaying(jukeboxPlayer)) return;
  auto clip = loadClip(*file, "Music error: ");
  if (!clip) return;
  replace(backgroundPlayer, makePlayer<plat::AudioPlayer>(clip));
  backgroundPlayer->setJournalChannel("music");
  backgroundPlayer->setNumberOfLoops(loops);
  backgroundPlayer->setVolume(musicOn(1.0f));
  // Under a vinyl the track waits until the record ends or the music is resumed.
  if (isPlaying(vinylPlayer)) return;
  if (backgroundPlayer->prepareToPlay()) {
    backgroundPlayer->play();
    if (savedBackgroundTrackTime > 0) backgroundPlayer->setCurrentTime(savedBackgroundTrackTime);
  }
}

void BHSoundManager::resumeBackgroundMusic() {
  if (isPlaying(jukeboxPlayer) || isPlaying(vinylPlayer)) return;
  if (backgroundPlayer) backgroundPlayer->play();
}

void BHSoundManager::playBonusMusic() {
  if (!bonusPlayer) return;
  bonusPlayer->setVolume(musicOn(1.0f));
  if (bonusPlayer->prepareToPlay()) bonusPlayer->play();
}

// The runner's track is started whatever the preparation gave, the basketball track only once prepared.
void BHSoundManager::playGameMusic(BHSound sound, PlayerPtr& field, bool startUnprepared) {
  if (isPlaying(vinylPlayer)) return;
  if (auto file = resourcePath(sound)) {
    if (auto clip = loadClip(*file, "Bonus track error: ")) {
      replace(field, makePlayer<plat::AudioPlayer>(clip));
      field->setJournalChannel("music");
      field->setNumberOfLoops(-1);
    }
  }
  if (!field) return;
  field->setVolume(musicOn(1.0f));
  const bool prepared = field->prepareToPlay();
  if (prepared || startUnprepared) field->play();
}

void BHSoundManager::playSkatersGameMusic() {
  playGameMusic(BHSound::SkatersGameBackground, skatersGameBackgroundPlayer, true);
}

void BHSoundManager::playBasketballGameMusic() {
  playGameMusic(BHSound::BasketballGameBackground, basketballGameBackgroundPlayer, false);
}

void BHSoundManager::applyMusicSetting() {
  const float roomVolume = musicOn(musicVolume(BHProfile::current()->currentRoom()));
  if (vinylPlayer) vinylPlayer->setVolume(roomVolume);
  if (jukeboxPlayer) jukeboxPlayer->setVolume(roomVolume);
  if (backgroundPlayer) backgroundPlayer->setVolume(vinylPlayer ? 0.0f : musicOn(1.0f));
}

void BHSoundManager::trackFinished(plat::AudioPlayer& player) {
  if (backgroundPlayer.get() == &player && player.numberOfLoops() == 0) {
    playBackgroundMusic(roomMusic(BHProfile::user()->currentRoom()), -1);
    return;
  }
  auto effect = std::find_if(effectsSet.begin(), effectsSet.end(),
                             [&](const PlayerPtr& candidate) { return candidate.get() == &player; });
  if (effect != effectsSet.end()) {
    effectsSet.erase(effect);  // may release the player: nothing of it is touched after this
    return;
  }
  endVinylAndJukebox();
}

// ---- vinyl and jukebox ------------------------------------------------------------------------------------------

namespace {

// A record on the player that the shown profile holds too.
bool holdsRecord(const std::shared_ptr<BHVinylPlayer>& player, const BHProfile& profile) {
  return player && player->vinyl && profile.currentVinyl && !rawValue(*profile.currentVinyl).empty();
}

bool holdsTrack(const std::shared_ptr<BHJukeboxPlayer>& player, const BHProfile& profile) {
  return player && player->sound && profile.jukeboxSound;
}

}  // namespace

// The room music fades out and the field's player stops; a player of the track's file takes its place. Nothing
// changes without a file, and a file that does not load leaves the stopped player in the field.
template <class Player>
bool BHSoundManager::replaceTrack(std::string_view id, std::shared_ptr<Player>& field) {
  auto file = trackPath(id);
  if (!file) return false;
  if (backgroundPlayer) backgroundPlayer->setVolume(0, kMusicFadeSeconds);
  if (field) field->stop();
  auto clip = loadClip(*file, "");
  if (!clip) return false;
  field = makePlayer<Player>(clip);
  field->setJournalChannel("music");
  return true;
}

void BHSoundManager::playVinyl(BHVinyl vinyl, double time) {
  if (!replaceTrack(rawValue(vinyl), vinylPlayer)) return;
  vinylPlayer->setMeteringEnabled(true);
  vinylPlayer->vinyl = vinyl;
  vinylPlayer->setVolume(musicOn(musicVolume(BHProfile::current()->currentRoom())));
  if (!vinylPlayer->prepareToPlay()) {
    // A record that cannot play is not kept: the rules that read the player would count it as playing.
    vinylPlayer.reset();
    return;
  }
  vinylPlayer->setCurrentTime(time);
  vinylPlayer->play();
  vinylSubject.send(true);
  BHTasksManager::shared().handleEvent(BHTaskEvent::VinylStart{vinyl});

  auto profile = BHProfile::current();
  profile->currentVinyl = vinyl;
  profile->storage().setString(std::string(rawValue(vinyl)), "kCurrentVinylID");
  if (BHProfile::isUserShown()) BHTrophyManager::shared().addProgress(BHTrophy::WeedDJ, 1);
}

void BHSoundManager::pauseVinyl() {
  auto profile = BHProfile::current();
  if (!holdsRecord(vinylPlayer, *profile)) return;
  profile->savedVinylTime = vinylPlayer->currentTime();
  profile->saveVinylTime();
  vinylPlayer->pause();
}

void BHSoundManager::resumeVinyl() {
  auto profile = BHProfile::current();
  if (profile->currentRoom() == BHRoom::Spacebar || !holdsRecord(vinylPlayer, *profile)) return;
  profile->savedVinylTime = vinylPlayer->currentTime();
  profile->saveVinylTime();
  vinylPlayer->play();
}

void BHSoundManager::stopVinyl() {
  if (BHProfile::user()->currentRoom() == BHRoom::Spacebar) return;
  if (vinylPlayer) vinylPlayer->stop();
  vinylPlayer.reset();
  vinylSubject.send(true);
}

void BHSoundManager::updateVinylVolume() {
  if (!vinylPlayer) return;
  const float playing = vinylPlayer->isPlaying() ? 1.0f : 0.0f;
  vinylPlayer->setVolume(musicOn(musicVolume(BHProfile::current()->currentRoom())) * playing);
}

float BHSoundManager::vinylPowerLevel() {
  if (!isPlaying(vinylPlayer)) return 0;
  vinylPlayer->updateMeters();
  const int channels = vinylPlayer->numberOfChannels();
  if (channels <= 0) return 0;
  float sum = 0;
  for (int channel = 0; channel < channels; ++channel) sum += vinylPlayer->averagePower(channel);
  return std::pow(10.0f, sum / static_cast<float>(channels) / 20.0f);
}

void BHSoundManager::playJukebox(JukeboxSound track, double time) {
  if (!replaceTrack(rawValue(track), jukeboxPlayer)) return;
  jukeboxPlayer->sound = track;
  jukeboxPlayer->setVolume(musicOn(1.0f));
  if (jukeboxPlayer->prepareToPlay()) {
    jukeboxPlayer->setCurrentTime(time);
    jukeboxPlayer->play();
    jukeboxSubject.send(this);
  }
  auto profile = BHProfile::current();
  profile->jukeboxSound = track;
  profile->saveJukeboxSound();
}

void BHSoundManager::pauseEverything() {
  pauseVinyl();
  if (backgroundPlayer) backgroundPlayer->pause();
  pauseJukebox();
  pauseLoopedEffects();
}

void BHSoundManager::pauseJukebox() {
  auto profile = BHProfile::current();
  if (!holdsTrack(jukeboxPlayer, *profile)) return;
  profile->jukeboxTime = jukeboxPlayer->currentTime();
  profile->saveJukeboxTime();
  jukeboxPlayer->pause();
}

void BHSoundManager::resumeJukebox() {
  auto profile = BHProfile::current();
  if (profile->currentRoom() != BHRoom::Spacebar || !holdsTrack(jukeboxPlayer, *profile)) return;
  profile->jukeboxTime = jukeboxPlayer->currentTime();
  profile->saveJukeboxTime();
  jukeboxPlayer->play();
  if (backgroundPlayer) backgroundPlayer->stop();
}

void BHSoundManager::stopJukebox() {
  if (jukeboxPlayer) jukeboxPlayer->stop();
  jukeboxPlayer.reset();
  jukeboxSubject.send(this);
}

BHMusicPlaying BHSoundManager::musicPlaying() const {
  BHMusicPlaying playing;
  if (vinylPlayer) {
    playing.vinylPlayer = vinylPlayer.get();
    playing.vinyl = vinylPlayer->vinyl;
  }
  if (jukeboxPlayer) {
    playing.jukeboxPlayer = jukeboxPlayer.get();
    playing.jukeboxHoldsTrack = jukeboxPlayer->sound.has_value();
  }
  return playing;
}

// A record or a jukebox track played to its end: both end, and the room music comes back.
void BHSoundManager::endVinylAndJukebox() {
  if (backgroundPlayer) {
    backgroundPlayer->setVolume(musicOn(1.0f), kMusicFadeSeconds);
    if (!backgroundPlayer->isPlaying()) backgroundPlayer->play();
  }
  if (vinylPlayer) {
    if (vinylPlayer->vinyl) BHTasksManager::shared().handleEvent(BHTaskEvent::VinylEnd{*vinylPlayer->vinyl});
    vinylPlayer->stop();
  }
  vinylPlayer.reset();  // may release the finished player: nothing of it is touched after this

  auto profile = BHProfile::current();
  profile->currentVinyl.reset();
  profile->storage().setString(std::string(), "kCurrentVinylID");
  profile->savedVinylTime = -1.0;
  profile->saveVinylTime();

  if (jukeboxPlayer) jukeboxPlayer->stop();
  jukeboxPlayer.reset();
  profile->jukeboxSound.reset();
  profile->saveJukeboxSound();
  profile->jukeboxTime = -1.0;
  profile->saveJukeboxTime();

  jukeboxSubject.send(this);
  vinylSubject.send(true);
}
