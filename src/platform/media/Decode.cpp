// SDL2_mixer as a decoder and, in the window build, as the way to the sound card. The mixer converts what it
// loads to the format its device was opened with, so the device is always opened in the clip format and a
// decoded chunk is already a clip's samples.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/core/Log.h"
#include "platform/media/Audio.h"
#include "platform/media/Decode.h"

namespace plat::media_detail {

namespace {

constexpr int kDeviceBufferFrames = 1024;  // about 23 ms at 44.1 kHz

enum class Device { Closed, Dummy, Real };

struct Hook {
  MixFunction fn = nullptr;
  void* context = nullptr;
};

struct DeviceState {
  std::mutex mutex;
  Device device = Device::Closed;
  Hook hook;
};

DeviceState& state() {
  static DeviceState* s = new DeviceState();  // the audio thread may outlive static destruction
  return *s;
}

Error mediaError(std::string message) { return makeError("media", std::move(message), 2); }

// SDL2_mixer's audio thread: silence is already in the buffer; our mixer adds every sounding player.
void SDLCALL runHook(void* udata, Uint8* stream, int len) {
  auto* hook = static_cast<Hook*>(udata);
  if (hook->fn) hook->fn(hook->context, reinterpret_cast<int16_t*>(stream), len / int(sizeof(int16_t)));
}

// Only the sound card mixes: a device opened for decoding plays nothing.
void installHookLocked(DeviceState& s) {
  if (s.device != Device::Real) return;
  if (s.hook.fn) {
    Mix_HookMusic(runHook, &s.hook);
  } else {
    Mix_HookMusic(nullptr, nullptr);
  }
}

void closeLocked(DeviceState& s) {
  if (s.device == Device::Closed) return;
  Mix_HookMusic(nullptr, nullptr);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s.device = Device::Closed;
}

// Opens the mixer in the clip format on the default driver, or on "dummy", which needs no sound card.
Result<void> openLocked(DeviceState& s, bool dummy) {
  if (dummy) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  const int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
  if (dummy) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (initialised < 0) return mediaError(std::string("no audio: ") + SDL_GetError());
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  // No format changes allowed: SDL converts to whatever the card wants, and our samples stay as they are.
  if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, kDeviceChannels, kDeviceBufferFrames, nullptr, 0) < 0) {
    std::string why = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return mediaError("cannot open the audio device: " + why);
  }
  Mix_AllocateChannels(0);  // every sound goes through our own mixing
  s.device = dummy ? Device::Dummy : Device::Real;
  installHookLocked(s);
  return {};
}

int16_t toSample(float v) {
  float scaled = std::round(v * 32768.0f);
  return static_cast<int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}

// Our device format from what a file holds: the first two channels (mono doubled), then SDL's resampler
// when the file's rate differs.
Result<Pcm> convert(const RawPcm& raw) {
  const size_t frames = raw.channels > 0 ? raw.samples.size() / raw.channels : 0;
  std::vector<float> stereo(frames * 2);
  for (size_t f = 0; f < frames; ++f) {
    const float* in = raw.samples.data() + f * raw.channels;
    stereo[2 * f] = in[0];
    stereo[2 * f + 1] = raw.channels > 1 ? in[1] : in[0];
  }
  Pcm pcm;
  if (raw.sampleRate == AudioClip::kSampleRate) {
    pcm.samples.resize(stereo.size());
    std::transform(stereo.begin(), stereo.end(), pcm.samples.begin(), toSample);
    return pcm;
  }
  SDL_AudioStream* stream =
      SDL_NewAudioStream(AUDIO_F32SYS, 2, raw.sampleRate, AUDIO_S16SYS, 2, AudioClip::kSampleRate);
  if (!stream) return mediaError(std::string("cannot resample: ") + SDL_GetError());
  bool ok = SDL_AudioStreamPut(stream, stereo.data(), int(stereo.size() * sizeof(float))) == 0 &&
            SDL_AudioStreamFlush(stream) == 0;
  if (ok) {
    pcm.samples.resize(size_t(SDL_AudioStreamAvailable(stream)) / sizeof(int16_t));
    int got = SDL_AudioStreamGet(stream, pcm.samples.data(), int(pcm.samples.size() * sizeof(int16_t)));
    ok = got >= 0;
    if (ok) pcm.samples.resize(size_t(got) / sizeof(int16_t) / 2 * 2);
  }
  std::string why = ok ? "" : SDL_GetError();
  SDL_FreeAudioStream(stream);
  if (!ok) return mediaError("cannot resample: " + why);
  return pcm;
}

bool isAiff(BytesView bytes) {
  return bytes.size() >= 12 && std::memcmp(bytes.data(), "FORM", 4) == 0 &&
         (std::memcmp(bytes.data() + 8, "AIFF", 4) == 0 || std::memcmp(bytes.data() + 8, "AIFC", 4) == 0);
}

// With an open device: SDL2_mixer converts what it loads to the device's format, which must be the clip format.
Result<Pcm> decodeLocked(BytesView bytes) {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) == 0 || rate != AudioClip::kSampleRate || format != AUDIO_S16SYS ||
      channels != kDeviceChannels) {
    return mediaError("the audio device is not in the clip format");
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  if (!rw) return mediaError(std::string("cannot read: ") + SDL_GetError());
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
  if (!chunk) return mediaError(std::string("cannot decode: ") + Mix_GetError());
  Pcm pcm;
  const size_t count = chunk->alen / sizeof(int16_t) / kDeviceChannels * kDeviceChannels;
  pcm.samples.resize(count);
  std::memcpy(pcm.samples.data(), chunk->abuf, count * sizeof(int16_t));
  Mix_FreeChunk(chunk);
  return pcm;
}

}  // namespace

Result<Pcm> decodeSound(BytesView bytes) {
  if (isAiff(bytes)) {
    auto raw = readAiff(bytes);
    if (!raw) return raw.error();
    return convert(raw.value());
  }
  if (bytes.size() > size_t(INT32_MAX)) return mediaError("file too large");

  DeviceState& s = state();
  std::lock_guard lock(s.mutex);
  const bool opened = s.device == Device::Closed;
  if (opened) {
    if (auto dummy = openLocked(s, true); !dummy) return dummy.error();
  }
  auto pcm = decodeLocked(bytes);
  if (opened) closeLocked(s);
  return pcm;
}

Result<void> openPlaybackDevice() {
  DeviceState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.device == Device::Real) return {};
  closeLocked(s);
  auto opened = openLocked(s, false);
  if (!opened) logWarning("sound: " + opened.error().message);
  return opened;
}

void closePlaybackDevice() {
  DeviceState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.device == Device::Real) closeLocked(s);
}

void setMixFunction(MixFunction fn, void* context) {
  DeviceState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.device != Device::Real) {
    s.hook = Hook{fn, context};
    return;
  }
  // Mix_HookMusic holds the device lock while it swaps, so the audio thread never sees half a hook; the hook
  // record itself must not change under a running hook, hence off first.
  Mix_HookMusic(nullptr, nullptr);
  s.hook = Hook{fn, context};
  installHookLocked(s);
}

}  // namespace plat::media_detail
