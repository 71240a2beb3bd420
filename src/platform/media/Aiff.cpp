// Our own AIFF / AIFF-C reader. SDL2_mixer reads only plain AIFF into memory, while the game's effects are
// ".aifc" files, usually IMA ADPCM; this covers the codecs such files use.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/media/Decode.h"

namespace plat::media_detail {

namespace {

constexpr int kMaxChannels = 8;
constexpr size_t kMaxSamples = size_t{1} << 27;  // 128 Mi samples: far above any sound the game ships

Error fail(std::string message) { return makeError("media", "AIFF: " + std::move(message), 2); }

uint32_t be32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
uint16_t be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

// The 80-bit IEEE extended number of the COMM chunk.
double extended80(const uint8_t* p) {
  int exponent = ((p[0] & 0x7F) << 8) | p[1];
  uint64_t mantissa = 0;
  for (int i = 0; i < 8; ++i) mantissa = (mantissa << 8) | p[2 + i];
  if (exponent == 0 && mantissa == 0) return 0;
  if (exponent == 0x7FFF) return NAN;
  double value = std::ldexp(static_cast<double>(mantissa), exponent - 16383 - 63);
  return (p[0] & 0x80) ? -value : value;
}

std::string fourcc(uint32_t code) {
  std::string s(4, ' ');
  for (int i = 0; i < 4; ++i) {
    char c = static_cast<char>((code >> (24 - 8 * i)) & 0xFF);
    s[i] = (c >= 0x20 && c < 0x7F) ? c : '?';
  }
  return s;
}

constexpr uint32_t code(const char (&s)[5]) {
  return (uint32_t(uint8_t(s[0])) << 24) | (uint32_t(uint8_t(s[1])) << 16) | (uint32_t(uint8_t(s[2])) << 8) |
         uint32_t(uint8_t(s[3]));
}

float ulaw(uint8_t byte) {
  int u = ~byte & 0xFF;
  int exponent = (u >> 4) & 7;
  int sample = ((((u & 0x0F) << 3) + 0x84) << exponent) - 0x84;
  return static_cast<float>((u & 0x80) ? -sample : sample) / 32768.0f;
}

float alaw(uint8_t byte) {
  int a = byte ^ 0x55;
  int exponent = (a >> 4) & 7;
  int mantissa = a & 0x0F;
  int sample = exponent == 0 ? (mantissa << 4) + 8 : ((mantissa << 4) + 0x108) << (exponent - 1);
  return static_cast<float>((a & 0x80) ? sample : -sample) / 32768.0f;
}

constexpr int kImaSteps[89] = {7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
                               25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
                               88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
                               307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
                               1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
                               3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
                               12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr int kImaIndexStep[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

// Apple IMA4: per channel, 34-byte packets of a 2-byte state (9 bits predictor, 7 bits step index) and 64
// four-bit codes, low nibble first; the packets of the channels alternate.
void decodeIma4(const uint8_t* data, size_t packets, int channels, std::vector<float>& out) {
  constexpr size_t kPacketBytes = 34;
  constexpr size_t kFramesPerPacket = 64;
  out.assign(packets * kFramesPerPacket * channels, 0.0f);
  for (size_t packet = 0; packet < packets; ++packet) {
    for (int ch = 0; ch < channels; ++ch) {
      const uint8_t* p = data + (packet * channels + ch) * kPacketBytes;
      uint16_t header = be16(p);
      int predictor = static_cast<int16_t>(header & 0xFF80);
      int index = std::min(header & 0x7F, 88);
      float* dst = out.data() + packet * kFramesPerPacket * channels + ch;
      for (size_t i = 0; i < kFramesPerPacket; ++i) {
        uint8_t byte = p[2 + i / 2];
        int nibble = (i % 2 == 0) ? (byte & 0x0F) : (byte >> 4);
        int step = kImaSteps[index];
        int diff = step >> 3;
        if (nibble & 4) diff += step;
        if (nibble & 2) diff += step >> 1;
        if (nibble & 1) diff += step >> 2;
        predictor += (nibble & 8) ? -diff : diff;
        predictor = std::clamp(predictor, -32768, 32767);
        index = std::clamp(index + kImaIndexStep[nibble], 0, 88);
        dst[i * channels] = static_cast<float>(predictor) / 32768.0f;
      }
    }
  }
}

// One sample of `bytes` bytes (1 to 4), big- or little-endian two's complement, as -1..1.
float integerSample(const uint8_t* p, int bytes, bool littleEndian) {
  int64_t v = 0;
  for (int i = 0; i < bytes; ++i) {
    int b = littleEndian ? p[bytes - 1 - i] : p[i];
    v = (v << 8) | b;
  }
  int bits = bytes * 8;
  if (v & (int64_t{1} << (bits - 1))) v -= int64_t{1} << bits;
  return static_cast<float>(static_cast<double>(v) / static_cast<double>(int64_t{1} << (bits - 1)));
}

}  // namespace

Result<RawPcm> readAiff(BytesView bytes) {
  const uint8_t* data = bytes.data();
  const size_t size = bytes.size();
  if (size < 12 || std::memcmp(data, "FORM", 4) != 0) return fail("no FORM header");
  const bool compressed = std::memcmp(data + 8, "AIFC", 4) == 0;
  if (!compressed && std::memcmp(data + 8, "AIFF", 4) != 0) return fail("not an AIFF or AIFF-C form");

  std::optional<size_t> commAt, commSize, soundAt, soundSize;
  // The form's own size may be wrong in files written by careless tools: walk the bytes there are.
  for (size_t at = 12; at + 8 <= size;) {
    uint32_t id = be32(data + at);
    size_t chunkSize = be32(data + at + 4);
    size_t body = at + 8;
    size_t available = std::min(chunkSize, size - body);
    if (id == code("COMM")) {
      commAt = body;
      commSize = available;
    } else if (id == code("SSND")) {
      soundAt = body;
      soundSize = available;
    }
    if (chunkSize > size - body) break;
    at = body + chunkSize + (chunkSize & 1);
  }
  if (!commAt) return fail("no COMM chunk");
  if (!soundAt) return fail("no SSND chunk");
  if (*commSize < 18) return fail("COMM chunk too short");

  const uint8_t* comm = data + *commAt;
  const int channels = be16(comm);
  const uint32_t declaredFrames = be32(comm + 2);
  const int bits = be16(comm + 6);
  const double rate = extended80(comm + 8);
  uint32_t compression = code("NONE");
  if (compressed) {
    if (*commSize < 22) return fail("AIFF-C COMM chunk without a compression type");
    compression = be32(comm + 18);
  }
  if (channels < 1 || channels > kMaxChannels) return fail("unsupported channel count " + std::to_string(channels));
  if (!(rate >= 1000 && rate <= 384000)) return fail("unsupported sample rate");
  if (*soundSize < 8) return fail("SSND chunk too short");
  const size_t offset = be32(data + *soundAt);
  if (offset > *soundSize - 8) return fail("SSND offset past its data");
  const uint8_t* samples = data + *soundAt + 8 + offset;
  const size_t sampleBytes = *soundSize - 8 - offset;

  RawPcm pcm;
  pcm.channels = channels;
  pcm.sampleRate = static_cast<int>(std::lround(rate));

  if (compression == code("ima4")) {
    size_t packets = sampleBytes / (34 * size_t(channels));
    packets = std::min<size_t>(packets, declaredFrames);  // ima4 counts packets in the COMM chunk
    if (packets * 64 * channels > kMaxSamples) return fail("too long");
    decodeIma4(samples, packets, channels, pcm.samples);
    return pcm;
  }

  int width = 0;  // bytes per sample
  enum class Coding { Integer, IntegerLittle, Float32, Float64, Ulaw, Alaw } coding = Coding::Integer;
  if (compression == code("NONE") || compression == code("twos")) {
    if (bits < 1 || bits > 32) return fail("unsupported sample size " + std::to_string(bits));
    width = (bits + 7) / 8;
  } else if (compression == code("sowt")) {
    if (bits < 1 || bits > 32) return fail("unsupported sample size " + std::to_string(bits));
    width = (bits + 7) / 8;
    coding = Coding::IntegerLittle;
  } else if (compression == code("fl32") || compression == code("FL32")) {
    width = 4;
    coding = Coding::Float32;
  } else if (compression == code("fl64") || compression == code("FL64")) {
    width = 8;
    coding = Coding::Float64;
  } else if (compression == code("ulaw") || compression == code("ULAW")) {
    width = 1;
    coding = Coding::Ulaw;
  } else if (compression == code("alaw") || compression == code("ALAW")) {
    width = 1;
    coding = Coding::Alaw;
  } else {
    return fail("unsupported compression \"" + fourcc(compression) + "\"");
  }

  const size_t frameBytes = size_t(width) * channels;
  const size_t frames = std::min<size_t>(declaredFrames, sampleBytes / frameBytes);
  if (frames * channels > kMaxSamples) return fail("too long");
  pcm.samples.resize(frames * channels);
  for (size_t i = 0; i < pcm.samples.size(); ++i) {
    const uint8_t* p = samples + i * width;
    float v = 0;
    switch (coding) {
      case Coding::Integer: v = integerSample(p, width, false); break;
      case Coding::IntegerLittle: v = integerSample(p, width, true); break;
      case Coding::Float32: {
        uint32_t u = be32(p);
        float f;
        std::memcpy(&f, &u, 4);
        v = std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
        break;
      }
      case Coding::Float64: {
        uint64_t u = (uint64_t{be32(p)} << 32) | be32(p + 4);
        double d;
        std::memcpy(&d, &u, 8);
        v = std::isfinite(d) ? static_cast<float>(std::clamp(d, -1.0, 1.0)) : 0.0f;
        break;
      }
      case Coding::Ulaw: v = ulaw(*p); break;
      case Coding::Alaw: v = alaw(*p); break;
    }
    pcm.samples[i] = v;
  }
  return pcm;
}

}  // namespace plat::media_detail
