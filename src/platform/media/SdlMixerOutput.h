#pragma once
// The window build's output: our own mixing of every sounding player into the sound card through SDL2_mixer's
// music hook. Positions stay those of the players (the clock); the mixer only follows their commands, so a
// sound ends, loops and fades on the frame the player says.
//
// An open device wakes its audio thread for every buffer (about 43 times a second) even when it only plays
// silence, so the device is open only while something audible sounds and for kIdleSeconds after: it closes once
// that long has passed with nothing to hear, and the next audible sound opens it again before its first frame is
// mixed. A finished sound whose last frames the device has not played yet (it may have started late, while the
// device opened) plays them out before it is dropped. Silent clips (placeholders) never open the device.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "platform/core/Result.h"
#include "platform/media/Audio.h"

namespace plat {

class SdlMixerOutput : public AudioOutput {
 public:
  static constexpr double kIdleSeconds = 5;

  // What the mixer plays into: once opened, it pulls render() on a thread of its own until it is closed.
  struct Device {
    std::function<Result<void>()> open;
    std::function<void()> close;
  };

  // Opens the default sound card (SDL_AUDIODRIVER chooses another) and starts mixing into it. The front end
  // calls this and installs the result; without a sound card it is an error and the game stays silent.
  static Result<std::shared_ptr<SdlMixerOutput>> open();
  // The same on a device of the caller's (tests): opened at once, an error when it does not open.
  static Result<std::shared_ptr<SdlMixerOutput>> open(Device device);
  // A mixer without a device: sound comes out only through render() (tests, offline export).
  static std::shared_ptr<SdlMixerOutput> offline();
  ~SdlMixerOutput() override;
  SdlMixerOutput(const SdlMixerOutput&) = delete;
  SdlMixerOutput& operator=(const SdlMixerOutput&) = delete;

  void apply(const AudioEvent& event, const AudioClipPtr& clip) override;

  // Mixes the next out.size() / 2 stereo frames of every sounding player into out (which it overwrites),
  // saturating at full scale. The audio thread calls it; any thread may.
  void render(std::span<int16_t> out);
  // Players the mixer holds: those sounding, those whose end has been mixed but whose finish is not in yet, and
  // finished ones whose last frames the device has still to play.
  size_t voiceCount() const;
  bool isDeviceOpen() const { return deviceOpen_; }

  struct State;

 private:
  SdlMixerOutput();
  // Main thread: opens the device for a sound to hear, or arms the idle close when there is none.
  void followVoices(bool audible);
  void applyLocked(const AudioEvent& event, const AudioClipPtr& clip);  // with the state's mutex held
  void idleDue();

  std::unique_ptr<State> state_;
  Device device_;
  bool deviceOpen_ = false;
  bool hooked_ = false;
  std::shared_ptr<Timer> idleTimer_;
};

}  // namespace plat
