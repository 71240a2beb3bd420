#include "platform/media/SdlMixerOutput.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/media/Decode.h"

namespace plat {

// One sounding player as the audio thread sees it.
// Not in the anonymous namespace: SdlMixerOutput::State, which the header declares, holds it.
struct MixerVoice {
  AudioClipPtr clip;
  int64_t frame = 0;  // next frame of the clip to play
  int loopsLeft = 0;  // -1 forever
  double gain = 1;
  double gainTarget = 1;
  double gainStep = 0;  // per frame while a fade runs
  int64_t rampFrames = 0;
  bool finished = false;  // the player is done with it: dropped once the device has played it out
  bool drained = false;   // its last frame is mixed (audio thread)
};

namespace {

void setRamp(MixerVoice& v, const AudioEvent& e) {
  v.gain = e.volume;
  v.gainTarget = e.targetVolume;
  v.rampFrames = static_cast<int64_t>(std::llround(std::max(0.0, e.fadeSeconds) * AudioClip::kSampleRate));
  v.gainStep = v.rampFrames > 0 ? (v.gainTarget - v.gain) / double(v.rampFrames) : 0;
  if (v.rampFrames == 0) v.gain = v.gainTarget;
}

int64_t frameAt(const AudioClip& clip, double seconds) {
  auto f = static_cast<int64_t>(std::llround(seconds * AudioClip::kSampleRate));
  return std::clamp<int64_t>(f, 0, clip.frameCount());
}

// Adds one voice to the mix; false once it has played its last frame.
bool mixVoice(MixerVoice& v, int32_t* mix, size_t frames) {
  const AudioClip& clip = *v.clip;
  const int64_t total = clip.frameCount();
  const auto samples = clip.samples();
  const int channels = clip.channels();
  size_t done = 0;
  while (done < frames) {
    if (v.frame >= total) {
      if (v.loopsLeft == 0 || total == 0) return false;
      if (v.loopsLeft > 0) --v.loopsLeft;
      v.frame = 0;
    }
    const size_t run = std::min<size_t>(frames - done, static_cast<size_t>(total - v.frame));
    if (!samples.empty()) {
      for (size_t i = 0; i < run; ++i) {
        const int16_t* in = samples.data() + (v.frame + static_cast<int64_t>(i)) * channels;
        const int left = in[0];
        const int right = channels > 1 ? in[1] : in[0];
        mix[2 * (done + i)] += static_cast<int32_t>(std::lround(left * v.gain));
        mix[2 * (done + i) + 1] += static_cast<int32_t>(std::lround(right * v.gain));
        if (v.rampFrames > 0) {
          v.gain += v.gainStep;
          if (--v.rampFrames == 0) v.gain = v.gainTarget;
        }
      }
    } else if (v.rampFrames > 0) {
      const auto step = static_cast<int64_t>(std::min<size_t>(run, static_cast<size_t>(v.rampFrames)));
      v.gain += v.gainStep * double(step);
      v.rampFrames -= step;
      if (v.rampFrames == 0) v.gain = v.gainTarget;
    }
    v.frame += static_cast<int64_t>(run);
    done += run;
  }
  return true;
}

void hook(void* context, int16_t* out, int samples) {
  static_cast<SdlMixerOutput*>(context)->render(std::span<int16_t>(out, static_cast<size_t>(samples)));
}

}  // namespace

struct SdlMixerOutput::State {
  mutable std::mutex mutex;
  std::map<uint64_t, MixerVoice> voices;
  std::vector<int32_t> mix;

  // With mutex held: the finished voices the device has played out go (their clips released here, on the main
  // thread); answers whether a voice left is still to be heard.
  bool dropPlayedOut() {
    bool audible = false;
    for (auto it = voices.begin(); it != voices.end();) {
      if (it->second.finished && it->second.drained) {
        it = voices.erase(it);
        continue;
      }
      audible = audible || (!it->second.finished && !it->second.clip->samples().empty());
      ++it;
    }
    return audible;
  }
};

SdlMixerOutput::SdlMixerOutput() : state_(std::make_unique<State>()) {}

Result<std::shared_ptr<SdlMixerOutput>> SdlMixerOutput::open() {
  auto output = open({media_detail::openPlaybackDevice, media_detail::closePlaybackDevice});
  if (!output) return output;
  media_detail::setMixFunction(hook, output.value().get());
  output.value()->hooked_ = true;
  return output;
}

Result<std::shared_ptr<SdlMixerOutput>> SdlMixerOutput::open(Device device) {
  if (auto opened = device.open(); !opened) return opened.error();
  std::shared_ptr<SdlMixerOutput> output(new SdlMixerOutput());
  output->device_ = std::move(device);
  output->deviceOpen_ = true;
  output->followVoices(false);
  return output;
}

std::shared_ptr<SdlMixerOutput> SdlMixerOutput::offline() {
  return std::shared_ptr<SdlMixerOutput>(new SdlMixerOutput());
}

SdlMixerOutput::~SdlMixerOutput() {
  if (idleTimer_) idleTimer_->invalidate();
  if (hooked_) media_detail::setMixFunction(nullptr, nullptr);
  if (deviceOpen_) device_.close();
}

void SdlMixerOutput::followVoices(bool audible) {
  if (!device_.open) return;
  if (audible) {
    if (idleTimer_) idleTimer_->invalidate();
    idleTimer_.reset();
    // Opened before the audio thread's first buffer: the sound starts at its own first frame, however long the
    // opening took (a late start, not a clipped one).
    if (!deviceOpen_) deviceOpen_ = device_.open().ok();
    return;
  }
  if (!deviceOpen_ || idleTimer_) return;
  idleTimer_ = Timer::schedule(kIdleSeconds, false, [this](Timer&) { idleDue(); });
}

void SdlMixerOutput::idleDue() {
  idleTimer_.reset();
  {
    std::lock_guard lock(state_->mutex);
    if (state_->dropPlayedOut()) return;
    // A finished voice whose end is still to be played: look again later.
    if (!state_->voices.empty()) return followVoices(false);
  }
  device_.close();
  deviceOpen_ = false;
}

void SdlMixerOutput::apply(const AudioEvent& event, const AudioClipPtr& clip) {
  if (!clip) return;
  bool audible = false;
  {
    std::lock_guard lock(state_->mutex);
    applyLocked(event, clip);
    audible = state_->dropPlayedOut();
  }
  followVoices(audible);
}

void SdlMixerOutput::applyLocked(const AudioEvent& event, const AudioClipPtr& clip) {
  auto& voices = state_->voices;
  auto found = voices.find(event.player);
  switch (event.kind) {
    case AudioEvent::Kind::Play: {
      MixerVoice v;
      v.clip = clip;
      v.frame = frameAt(*clip, event.position);
      v.loopsLeft = event.loopsLeft;
      setRamp(v, event);
      voices[event.player] = std::move(v);
      break;
    }
    case AudioEvent::Kind::Seek:
      if (found != voices.end()) {
        found->second.frame = frameAt(*clip, event.position);
        found->second.loopsLeft = event.loopsLeft;
      }
      break;
    case AudioEvent::Kind::Volume:
      if (found != voices.end()) setRamp(found->second, event);
      break;
    case AudioEvent::Kind::Loops:
      if (found != voices.end()) found->second.loopsLeft = event.loopsLeft;
      break;
    case AudioEvent::Kind::Finish:
      // Without a device nothing will play the rest.
      if (found != voices.end() && deviceOpen_ && !found->second.drained) {
        found->second.finished = true;
        break;
      }
      [[fallthrough]];
    case AudioEvent::Kind::Pause:
    case AudioEvent::Kind::Stop:
      if (found != voices.end()) voices.erase(found);
      break;
  }
}

void SdlMixerOutput::render(std::span<int16_t> out) {
  const size_t frames = out.size() / 2;
  std::lock_guard lock(state_->mutex);
  auto& mix = state_->mix;
  mix.assign(frames * 2, 0);
  // A voice that ran out stays until its player's finish event removes it: the clip is then released on the
  // main thread, not here.
  for (auto& [id, voice] : state_->voices) {
    if (voice.clip) voice.drained = !mixVoice(voice, mix.data(), frames);
  }
  for (size_t i = 0; i < frames * 2; ++i) out[i] = static_cast<int16_t>(std::clamp(mix[i], -32768, 32767));
  if (out.size() % 2) out.back() = 0;
}

size_t SdlMixerOutput::voiceCount() const {
  std::lock_guard lock(state_->mutex);
  return state_->voices.size();
}

}  // namespace plat
