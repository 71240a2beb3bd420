#pragma once
// Inside media/: turning sound files into the one sample format every clip has (16-bit stereo at 44.1 kHz), and
// the SDL audio device that SDL2_mixer's decoders need. No SDL type appears here.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace plat::media_detail {

inline constexpr int kDeviceChannels = 2;

// Interleaved samples at AudioClip::kSampleRate.
struct Pcm {
  int channels = kDeviceChannels;
  std::vector<int16_t> samples;
};

// Samples as a file holds them, before conversion (our own AIFF / AIFF-C reader gives these).
struct RawPcm {
  int channels = 0;
  int sampleRate = 0;
  std::vector<float> samples;  // interleaved, -1 to 1
};

// AIFF and AIFF-C: uncompressed ("NONE", "twos", "sowt", "raw "), float ("fl32", "fl64"), "ulaw", "alaw" and
// Apple's IMA ADPCM ("ima4"), the usual compression of .aifc files. Errors name what is wrong (domain "media").
Result<RawPcm> readAiff(BytesView bytes);

// Any supported file to clip samples. AIFF goes through readAiff; the rest through SDL2_mixer, which needs an
// open audio device: when none is open, one is opened on SDL's "dummy" driver (no sound card involved) and closed
// again after, since its thread would wake for every buffer.
Result<Pcm> decodeSound(BytesView bytes);

// The real sound card for SdlMixerOutput, in the clip format (a dummy device opened for decoding is replaced).
Result<void> openPlaybackDevice();
// Closes the sound card that openPlaybackDevice opened (the mix function stays for the next opening).
void closePlaybackDevice();
// Installs (or with nullptr removes) the function SDL2_mixer calls on its audio thread to fill the device's
// buffer of interleaved 16-bit stereo samples.
using MixFunction = void (*)(void* context, int16_t* out, int samples);
void setMixFunction(MixFunction fn, void* context);

}  // namespace plat::media_detail
