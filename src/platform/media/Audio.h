#pragma once
// Sound: decoded clips, players that play them, and the output that makes them audible.
//
// A player's position is a function of the platform clock, never of an audio device: under the manual clock a
// clip ends exactly at its end time, and the same numbers hold in the window build. Every command a player takes
// (play, pause, stop, seek, volume, loops, finish) goes to the installed AudioOutput: RecordingOutput (the
// default, headless) lists them; SdlMixerOutput (the window build) mixes the clips into the sound card.
//
// Main thread only, like the rest of the interface code.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Result.h"

namespace plat {

class Timer;

// Decoded sound: 16-bit samples at 44.1 kHz, interleaved. Immutable, so players and the mixing thread share it.
class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr size_t kMeterWindow = 1024;  // frames a meter reading covers
  static constexpr float kSilenceDecibels = -160;

  // The order in which the file types of a name are tried: effects prefer ".aifc", music tracks ".mp3".
  static constexpr std::array<std::string_view, 2> kEffectTypes{".aifc", ".mp3"};
  static constexpr std::array<std::string_view, 2> kTrackTypes{".mp3", ".aifc"};

  // The file of a sound: resources/sounds/<name><type> for the first type that exists. A name that
  // sounds/catalog.txt lists ("name seconds" per line) but that has no file gets the path it would have with
  // the first type: loading that path gives a silent placeholder of the listed length. Anything else is
  // nullopt, recorded in the journal as "sound"/"missing" (an unsafe name is refused and logged by the bundle).
  // Paths come absolute and lexically normal, as file() of the clip loaded from them, so the two compare.
  static std::optional<std::filesystem::path> locate(std::string_view name,
                                                     std::span<const std::string_view> types = kEffectTypes);
  // locate(), then load().
  static Result<std::shared_ptr<const AudioClip>> named(std::string_view name,
                                                        std::span<const std::string_view> types = kEffectTypes);
  // A sound file by path (any folder; spaces are fine). Decoded once: short clips stay cached for the next
  // request, long ones (music) for as long as a player holds them. The content decides the format (WAV,
  // AIFF, AIFF-C, MP3, Ogg...), not the extension. A missing file in the bundle's sounds folder whose name the
  // catalogue lists is a silent placeholder ("sound"/"placeholder"); any other missing file is an error
  // ("sound"/"missing"); a file that does not decode is an error too ("sound"/"broken", logged).
  static Result<std::shared_ptr<const AudioClip>> load(const std::filesystem::path& file);

  // Silence of the given length (tests, placeholders). Non-finite or negative lengths give an empty clip.
  static std::shared_ptr<const AudioClip> synthetic(std::string name, double seconds, int channels = 2);
  // Given samples at kSampleRate, interleaved; a trailing partial frame is dropped. channels 1 to 8.
  static std::shared_ptr<const AudioClip> fromSamples(std::string name, int channels, std::vector<int16_t> interleaved);

  // How many files have been decoded since the process started (the cache's effect can be counted).
  static size_t decodeCount();
  // Forgets every cached clip and the catalogue (tests; a changed resources folder).
  static void clearCache();

  const std::string& name() const { return name_; }
  // The file it came from; empty for synthetic clips, the would-be path for placeholders.
  const std::filesystem::path& file() const { return file_; }
  int channels() const { return channels_; }
  int sampleRate() const { return kSampleRate; }
  int64_t frameCount() const { return frames_; }
  double duration() const { return static_cast<double>(frames_) / kSampleRate; }
  bool isPlaceholder() const { return placeholder_; }
  // Interleaved samples; empty when the clip is silence.
  std::span<const int16_t> samples() const { return samples_; }

  // A meter reading of one channel over the kMeterWindow frames that end at endFrame (fewer near the start):
  // RMS and peak in dBFS, kSilenceDecibels for silence or a channel the clip does not have.
  struct Levels {
    float average = kSilenceDecibels;
    float peak = kSilenceDecibels;
  };
  Levels levels(int channel, int64_t endFrame) const;

  struct Private;
  AudioClip(const Private&, std::string name, std::filesystem::path file, int channels, int64_t frames,
            std::vector<int16_t> samples, bool placeholder);

 private:
  std::string name_;
  std::filesystem::path file_;
  int channels_;
  int64_t frames_;
  std::vector<int16_t> samples_;
  bool placeholder_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// One command a player took, as the output sees it.
struct AudioEvent {
  enum class Kind : uint8_t { Play, Pause, Stop, Seek, Volume, Loops, Finish };
  Kind kind = Kind::Play;
  uint64_t player = 0;     // AudioPlayer::id()
  std::string sound;       // the clip's name
  Date time;               // clock time of the command
  double position = 0;     // seconds into the clip, after the command
  int loopsLeft = 0;       // passes still to come after the one playing; -1 forever
  float volume = 1;        // volume at this instant
  float targetVolume = 1;  // where a fade goes; equals volume without one
  double fadeSeconds = 0;  // what is left of the fade
  bool playing = false;    // whether the player sounds after the command
};
std::string_view kindName(AudioEvent::Kind kind);  // "play", "pause", "stop", "seek", "volume", "loops", "finish"

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Players take the output installed when they start playing. nullptr installs a fresh RecordingOutput.
  static void install(std::shared_ptr<AudioOutput> output);
  // The installed output (a RecordingOutput until something else is installed).
  static std::shared_ptr<AudioOutput> current();

  // A player changed what it sounds like. Main thread.
  virtual void apply(const AudioEvent& event, const AudioClipPtr& clip) = 0;
};

// The headless output: keeps the latest events (at most kCapacity), makes no sound.
class RecordingOutput : public AudioOutput {
 public:
  static constexpr size_t kCapacity = 10'000;
  void apply(const AudioEvent& event, const AudioClipPtr& clip) override;
  std::vector<AudioEvent> events() const;
  // Only the events of one sound.
  std::vector<AudioEvent> events(std::string_view sound) const;
  void clear();

 private:
  std::deque<AudioEvent> events_;
};

// Plays one clip. Subclass freely to carry what the game attaches to a player (a record, a jukebox track).
class AudioPlayer {
 public:
  // A null clip gives a player that never plays.
  explicit AudioPlayer(AudioClipPtr clip);
  virtual ~AudioPlayer();  // a player that still sounds falls silent (a "stop" for the output)
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  const AudioClipPtr& clip() const { return clip_; }
  uint64_t id() const { return id_; }
  double duration() const;
  int numberOfChannels() const;

  // False for a clip without frames, or while the setting "media.audio.failPrepare" is true (tests of the
  // callers' failure paths).
  bool prepareToPlay();
  // Starts or resumes from currentTime(); true when it plays (also when it already did). Records the sound in
  // the journal under journalChannel().
  bool play();
  void pause();
  // Like pause for the position (a later play() resumes there); undoes the preparation.
  void stop();
  bool isPlaying() const { return playing_; }

  // Seconds into the clip, within the pass that is playing. Set: clamped to [0, duration]; a negative or
  // NaN time starts from the beginning.
  double currentTime() const;
  void setCurrentTime(double seconds);

  // 0 to 1. A fade moves linearly from the volume of the moment to the new one over fadeSeconds of clock time.
  float volume() const;
  void setVolume(float volume, double fadeSeconds = 0);

  // Extra passes after the first: 0 plays once, any negative number loops until stopped. Changed while
  // playing, it counts from the pass now playing.
  int numberOfLoops() const { return loops_; }
  void setNumberOfLoops(int loops);

  bool meteringEnabled() const { return metering_; }
  void setMeteringEnabled(bool on) { metering_ = on; }
  // Reads the meters at the current position from the clip itself (before volume), so headless readings equal
  // real ones. Silence (kSilenceDecibels) while metering is off, before the first update or while not playing.
  void updateMeters();
  float averagePower(int channel) const;
  float peakPower(int channel) const;

  // Journal channel of play() requests: "sound" (the default) for effects, "music" for tracks.
  const std::string& journalChannel() const { return channel_; }
  void setJournalChannel(std::string channel) { channel_ = std::move(channel); }

  // Called as a run-loop event at the end of the last pass (the position is then 0 and the player stopped).
  // It may release the player.
  std::function<void(AudioPlayer&, bool ok)> onFinish;

 private:
  struct Cursor {
    double position;
    int loopsLeft;
  };
  Cursor cursorNow() const;
  void settle();
  void scheduleFinish();
  void cancelFinish();
  void finish();
  void emit(AudioEvent::Kind kind);

  AudioClipPtr clip_;
  uint64_t id_;
  std::shared_ptr<AudioOutput> output_;
  std::shared_ptr<Timer> finishTimer_;
  std::string channel_ = "sound";
  bool prepared_ = false;
  bool playing_ = false;
  bool metering_ = false;
  int loops_ = 0;
  int loopsLeft_ = 0;
  double position_ = 0;  // while stopped: the position; while playing: the position at anchor_
  Date anchor_;
  float fadeFrom_ = 1;
  float fadeTo_ = 1;
  Date fadeStart_;
  double fadeSeconds_ = 0;
  std::vector<AudioClip::Levels> meters_;
};

// The audio session of the phone platform: ambient sound that mixes with other programs. The desktop has one
// sound card for everybody, so this only records the wish (journal "sound"/"session").
struct AudioSession {
  static Result<void> setAmbient(bool mixWithOthers);
  static bool isAmbient();
  static bool mixesWithOthers();
};

}  // namespace plat
