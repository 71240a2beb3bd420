#pragma once
// The window build's output: our own mixing of every sounding player into the sound card through SDL2_mixer's
// music hook. Positions stay those of the players (the clock); the mixer only follows their commands, so a
// sound ends, loops and fades on the frame the player says.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/core/Result.h"
#include "platform/media/Audio.h"

namespace plat {

class SdlMixerOutput : public AudioOutput {
 public:
  // Opens the default sound card (SDL_AUDIODRIVER chooses another) and starts mixing into it. The front end
  // calls this and installs the result; without a sound card it is an error and the game stays silent.
  static Result<std::shared_ptr<SdlMixerOutput>> open();
  // A mixer without a device: sound comes out only through render() (tests, offline export).
  static std::shared_ptr<SdlMixerOutput> offline();
  ~SdlMixerOutput() override;
  SdlMixerOutput(const SdlMixerOutput&) = delete;
  SdlMixerOutput& operator=(const SdlMixerOutput&) = delete;

  void apply(const AudioEvent& event, const AudioClipPtr& clip) override;

  // Mixes the next out.size() / 2 stereo frames of every sounding player into out (which it overwrites),
  // saturating at full scale. The audio thread calls it; any thread may.
  void render(std::span<int16_t> out);
  // Players the mixer holds: those sounding, and those whose end has been mixed but whose finish is not in yet.
  size_t voiceCount() const;

  struct State;

 private:
  SdlMixerOutput();
  std::unique_ptr<State> state_;
  bool hooked_ = false;
};

}  // namespace plat
