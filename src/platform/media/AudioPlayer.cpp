#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Journal.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/media/Audio.h"

namespace plat {

namespace {

std::atomic<uint64_t> nextPlayerId{1};

float clampVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace

AudioPlayer::AudioPlayer(AudioClipPtr clip) : clip_(std::move(clip)), id_(nextPlayerId++) {}

AudioPlayer::~AudioPlayer() {
  cancelFinish();
  if (playing_) {
    playing_ = false;
    emit(AudioEvent::Kind::Stop);
  }
}

double AudioPlayer::duration() const { return clip_ ? clip_->duration() : 0; }

int AudioPlayer::numberOfChannels() const { return clip_ ? clip_->channels() : 0; }

bool AudioPlayer::prepareToPlay() {
  prepared_ = clip_ && clip_->frameCount() > 0 && !Settings::shared().get("media.audio.failPrepare", false);
  return prepared_;
}

// Where the sound stands now: passes that ended since the anchor are used up, the last one stops at its end
// (the finish event is then due).
AudioPlayer::Cursor AudioPlayer::cursorNow() const {
  if (!playing_) return {position_, loopsLeft_};
  const double d = duration();
  const double elapsed = position_ + std::max(0.0, plat::now() - anchor_);
  auto passes = static_cast<int64_t>(std::floor(elapsed / d));
  if (loopsLeft_ >= 0 && passes > loopsLeft_) return {d, 0};
  double position = std::clamp(elapsed - static_cast<double>(passes) * d, 0.0, d);
  int left = loopsLeft_ < 0 ? -1 : loopsLeft_ - static_cast<int>(passes);
  return {position, left};
}

void AudioPlayer::settle() {
  Cursor c = cursorNow();
  position_ = c.position;
  loopsLeft_ = c.loopsLeft;
  anchor_ = plat::now();
}

bool AudioPlayer::play() {
  if (playing_) return true;
  if (!prepared_ && !prepareToPlay()) return false;
  output_ = AudioOutput::current();
  playing_ = true;
  anchor_ = plat::now();
  scheduleFinish();
  Journal::shared().record(channel_, clip_->name(), {{"position", position_}, {"loops", loopsLeft_}});
  emit(AudioEvent::Kind::Play);
  return true;
}

void AudioPlayer::pause() {
  if (!playing_) return;
  settle();
  playing_ = false;
  cancelFinish();
  emit(AudioEvent::Kind::Pause);
}

void AudioPlayer::stop() {
  prepared_ = false;
  if (!playing_) return;
  settle();
  playing_ = false;
  cancelFinish();
  emit(AudioEvent::Kind::Stop);
}

double AudioPlayer::currentTime() const { return cursorNow().position; }

void AudioPlayer::setCurrentTime(double seconds) {
  if (!clip_) return;
  const double target = std::isnan(seconds) ? 0.0 : std::clamp(seconds, 0.0, duration());
  if (playing_) {
    settle();
    position_ = target;
    scheduleFinish();
  } else {
    position_ = target;
  }
  emit(AudioEvent::Kind::Seek);
}

float AudioPlayer::volume() const {
  if (!(fadeSeconds_ > 0)) return fadeTo_;
  const double t = (plat::now() - fadeStart_) / fadeSeconds_;
  if (t >= 1) return fadeTo_;
  if (t <= 0) return fadeFrom_;
  return static_cast<float>(fadeFrom_ + (fadeTo_ - fadeFrom_) * t);
}

void AudioPlayer::setVolume(float volume, double fadeSeconds) {
  fadeFrom_ = this->volume();
  fadeTo_ = clampVolume(volume);
  fadeStart_ = plat::now();
  fadeSeconds_ = std::isfinite(fadeSeconds) && fadeSeconds > 0 ? fadeSeconds : 0;
  emit(AudioEvent::Kind::Volume);
}

void AudioPlayer::setNumberOfLoops(int loops) {
  loops = loops < 0 ? -1 : loops;
  loops_ = loops;
  if (playing_) {
    settle();
    loopsLeft_ = loops;
    scheduleFinish();
    emit(AudioEvent::Kind::Loops);
  } else {
    loopsLeft_ = loops;
  }
}

void AudioPlayer::updateMeters() {
  meters_.clear();
  if (!metering_ || !playing_ || !clip_) return;
  const auto frame = static_cast<int64_t>(std::floor(currentTime() * AudioClip::kSampleRate));
  for (int ch = 0; ch < clip_->channels(); ++ch) meters_.push_back(clip_->levels(ch, frame));
}

float AudioPlayer::averagePower(int channel) const {
  if (channel < 0 || static_cast<size_t>(channel) >= meters_.size()) return AudioClip::kSilenceDecibels;
  return meters_[static_cast<size_t>(channel)].average;
}

float AudioPlayer::peakPower(int channel) const {
  if (channel < 0 || static_cast<size_t>(channel) >= meters_.size()) return AudioClip::kSilenceDecibels;
  return meters_[static_cast<size_t>(channel)].peak;
}

void AudioPlayer::scheduleFinish() {
  cancelFinish();
  if (!playing_ || loopsLeft_ < 0) return;
  const double remaining = std::max(0.0, (loopsLeft_ + 1) * duration() - position_);
  // Common mode: a track also ends while the player scrolls a list.
  finishTimer_ = Timer::schedule(
      remaining, false, [this](Timer&) { finish(); }, Mode::Common);
}

void AudioPlayer::cancelFinish() {
  if (finishTimer_) finishTimer_->invalidate();
  finishTimer_.reset();
}

void AudioPlayer::finish() {
  finishTimer_.reset();  // the loop drops the one-shot timer itself after this call
  playing_ = false;
  prepared_ = false;
  position_ = duration();
  loopsLeft_ = 0;
  emit(AudioEvent::Kind::Finish);
  position_ = 0;
  loopsLeft_ = loops_;
  // The handler may release this player: nothing of it is touched after the call.
  auto handler = onFinish;
  if (handler) handler(*this, true);
}

void AudioPlayer::emit(AudioEvent::Kind kind) {
  std::shared_ptr<AudioOutput> output = output_ ? output_ : AudioOutput::current();
  if (!output || !clip_) return;
  Cursor c = cursorNow();
  AudioEvent event;
  event.kind = kind;
  event.player = id_;
  event.sound = clip_->name();
  event.time = plat::now();
  event.position = c.position;
  event.loopsLeft = c.loopsLeft;
  event.volume = volume();
  event.targetVolume = fadeTo_;
  event.fadeSeconds = std::max(0.0, fadeSeconds_ - (event.time - fadeStart_));
  if (event.volume == event.targetVolume) event.fadeSeconds = 0;
  event.playing = playing_;
  output->apply(event, clip_);
}

}  // namespace plat
