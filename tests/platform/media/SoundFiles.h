#pragma once
// Small sound files written by the tests themselves: WAV and AIFF-C with known samples.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace media_test {

inline void put16le(std::string& s, uint16_t v) {
  s += char(v & 0xFF);
  s += char(v >> 8);
}
inline void put32le(std::string& s, uint32_t v) {
  put16le(s, uint16_t(v & 0xFFFF));
  put16le(s, uint16_t(v >> 16));
}
inline void put16be(std::string& s, uint16_t v) {
  s += char(v >> 8);
  s += char(v & 0xFF);
}
inline void put32be(std::string& s, uint32_t v) {
  put16be(s, uint16_t(v >> 16));
  put16be(s, uint16_t(v & 0xFFFF));
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// 16-bit PCM WAV.
inline void writeWav(const std::filesystem::path& file, int channels, const std::vector<int16_t>& samples,
                     int rate = 44100) {
  std::string data;
  for (int16_t v : samples) put16le(data, uint16_t(v));
  std::string out = "RIFF";
  put32le(out, uint32_t(36 + data.size()));
  out += "WAVEfmt ";
  put32le(out, 16);
  put16le(out, 1);
  put16le(out, uint16_t(channels));
  put32le(out, uint32_t(rate));
  put32le(out, uint32_t(rate * channels * 2));
  put16le(out, uint16_t(channels * 2));
  put16le(out, 16);
  out += "data";
  put32le(out, uint32_t(data.size()));
  writeBytes(file, out + data);
}

// An AIFF-C form around a COMM chunk and the sound data; 44.1 kHz.
inline std::string aifcForm(int channels, uint32_t frames, int bits, const std::string& compression,
                            const std::string& sound) {
  std::string comm;
  put16be(comm, uint16_t(channels));
  put32be(comm, frames);
  put16be(comm, uint16_t(bits));
  // 44100 as an 80-bit extended number: exponent 16383 + 15, mantissa 44100 << 48.
  put16be(comm, 16383 + 15);
  put32be(comm, uint32_t(uint64_t(44100) << 48 >> 32));
  put32be(comm, 0);
  comm += compression;
  comm += char(0);  // empty compression name, padded to even
  comm += char(0);
  std::string form = "AIFC";
  form += "FVER";
  put32be(form, 4);
  put32be(form, 0xA2805140u);
  form += "COMM";
  put32be(form, uint32_t(comm.size()));
  form += comm;
  form += "SSND";
  put32be(form, uint32_t(sound.size() + 8));
  put32be(form, 0);
  put32be(form, 0);
  form += sound;
  std::string out = "FORM";
  put32be(out, uint32_t(form.size()));
  return out + form;
}

// Uncompressed 16-bit big-endian AIFF-C.
inline void writeAifc(const std::filesystem::path& file, int channels, const std::vector<int16_t>& samples) {
  std::string sound;
  for (int16_t v : samples) put16be(sound, uint16_t(v));
  writeBytes(file, aifcForm(channels, uint32_t(samples.size() / channels), 16, "NONE", sound));
}

// Interleaved stereo: a sine of `amplitude` (full scale 1) with a period of 64 frames on the left, a square
// wave of ±squareAmplitude on the right.
inline std::vector<int16_t> sineAndSquare(size_t frames, double amplitude, double squareAmplitude) {
  std::vector<int16_t> out;
  const double pi = std::acos(-1.0);
  for (size_t f = 0; f < frames; ++f) {
    out.push_back(int16_t(std::lround(amplitude * 32768 * std::sin(2 * pi * double(f % 64) / 64))));
    out.push_back(int16_t(std::lround((f % 64 < 32 ? 1 : -1) * squareAmplitude * 32768)));
  }
  return out;
}

}  // namespace media_test
