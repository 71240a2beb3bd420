#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <system_error>

#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/Journal.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/media/Audio.h"
#include "platform/media/Decode.h"

namespace plat {

namespace fs = std::filesystem;

struct AudioClip::Private {};

namespace {

constexpr size_t kAudioClipMaxFileBytes = 64u << 20;
constexpr size_t kMaxCatalogBytes = 1u << 20;
constexpr double kMaxPlaceholderSeconds = 3600;
// Effects are short and asked for again and again (rapid taps): they stay decoded. Longer clips are music,
// tens of megabytes each once decoded; they live only while a player holds them.
constexpr double kKeepDecodedSeconds = 30;
constexpr size_t kKeepDecodedBytes = 64u << 20;
constexpr const char* kSoundsFolder = "sounds";

struct Cache {
  std::mutex mutex;
  std::map<std::string, AudioClipPtr, std::less<>> kept;
  std::map<std::string, std::weak_ptr<const AudioClip>, std::less<>> held;
  size_t keptBytes = 0;
  size_t decodes = 0;
  bool catalogLoaded = false;
  fs::path catalogRoot;
  std::map<std::string, double, std::less<>> catalog;
};

Cache& cache() {
  static Cache* c = new Cache();
  return *c;
}

fs::path normalised(const fs::path& p) {
  std::error_code ec;
  fs::path absolute = fs::absolute(p, ec);
  return (ec ? p : absolute).lexically_normal();
}

// sounds/catalog.txt of the current resources: "name seconds" per line, "#" comments. Read again when the
// resources folder changes. Called with the cache locked.
const std::map<std::string, double, std::less<>>& catalogLocked(Cache& c) {
  const fs::path root = Bundle::main().root();
  if (c.catalogLoaded && c.catalogRoot == root) return c.catalog;
  c.catalogLoaded = true;
  c.catalogRoot = root;
  c.catalog.clear();
  auto file = Bundle::main().path("catalog", "txt", kSoundsFolder);
  if (!file) return c.catalog;
  auto bytes = readFile(*file, kMaxCatalogBytes);
  if (!bytes) {
    logWarning("sound catalogue unusable: " + bytes.error().message);
    return c.catalog;
  }
  std::string textContent(bytes->begin(), bytes->end());
  size_t lineNumber = 0;
  size_t skipped = 0;
  for (const std::string& rawLine : text::split(textContent, "\n")) {
    ++lineNumber;
    std::string line = rawLine;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream fields(line);
    std::string name, seconds, extra;
    if (!(fields >> name)) continue;  // blank
    fields >> seconds >> extra;
    auto value = text::parseDouble(seconds);
    if (!isSafeResourceName(name) || !value || !(*value > 0) || *value > kMaxPlaceholderSeconds || !extra.empty()) {
      if (skipped++ == 0) {
        logWarning("sounds/catalog.txt line " + std::to_string(lineNumber) +
                   ": expected \"name seconds\" with 0 < seconds <= 3600; such lines are skipped");
      }
      continue;
    }
    c.catalog[name] = *value;
  }
  return c.catalog;
}

std::optional<double> placeholderSecondsLocked(Cache& c, std::string_view name) {
  const auto& catalog = catalogLocked(c);
  auto found = catalog.find(name);
  if (found == catalog.end()) return std::nullopt;
  return found->second;
}

void recordMissing(std::string_view name) {
  Journal::shared().record("sound", "missing", {{"sound", std::string(name)}});
}

std::shared_ptr<const AudioClip> makeClip(std::string name, fs::path file, int channels, int64_t frames,
                                          std::vector<int16_t> samples, bool placeholder) {
  return std::make_shared<const AudioClip>(AudioClip::Private{}, std::move(name), std::move(file), channels, frames,
                                           std::move(samples), placeholder);
}

float decibels(double amplitude) {
  if (!(amplitude > 0)) return AudioClip::kSilenceDecibels;
  return std::max(AudioClip::kSilenceDecibels, static_cast<float>(20.0 * std::log10(amplitude)));
}

}  // namespace

AudioClip::AudioClip(const Private&, std::string name, fs::path file, int channels, int64_t frames,
                     std::vector<int16_t> samples, bool placeholder)
    : name_(std::move(name)),
      file_(std::move(file)),
      channels_(channels),
      frames_(frames),
      samples_(std::move(samples)),
      placeholder_(placeholder) {}

std::optional<fs::path> AudioClip::locate(std::string_view name, std::span<const std::string_view> types) {
  if (name.empty() || !isSafeResourceName(name)) {
    // The bundle logs the refusal of an unsafe name; an empty one is simply no sound.
    if (!name.empty()) (void)Bundle::main().path(name, "", kSoundsFolder);
    recordMissing(name);
    return std::nullopt;
  }
  for (std::string_view type : types) {
    if (auto found = Bundle::main().path(name, type, kSoundsFolder)) return normalised(*found);
  }
  Cache& c = cache();
  std::lock_guard lock(c.mutex);
  if (!types.empty() && placeholderSecondsLocked(c, name)) {
    std::string_view type = types.front();
    if (!type.empty() && type.front() == '.') type.remove_prefix(1);
    return normalised(Bundle::main().root() / kSoundsFolder / (std::string(name) + "." + std::string(type)));
  }
  recordMissing(name);
  return std::nullopt;
}

Result<AudioClipPtr> AudioClip::named(std::string_view name, std::span<const std::string_view> types) {
  auto file = locate(name, types);
  if (!file) return makeError("media", "no sound named \"" + std::string(name) + "\"", 1);
  return load(*file);
}

Result<AudioClipPtr> AudioClip::load(const fs::path& file) {
  const fs::path path = normalised(file);
  const std::string key = path.string();
  const std::string name = path.stem().string();
  Cache& c = cache();
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);

  if (!fs::exists(status)) {
    std::lock_guard lock(c.mutex);
    const bool inSounds = path.parent_path() == normalised(Bundle::main().root() / kSoundsFolder);
    if (auto seconds = inSounds ? placeholderSecondsLocked(c, name) : std::nullopt) {
      Journal::shared().record("sound", "placeholder", {{"sound", name}, {"seconds", *seconds}});
      auto frames = static_cast<int64_t>(std::llround(*seconds * kSampleRate));
      return makeClip(name, path, media_detail::kDeviceChannels, frames, {}, true);
    }
    recordMissing(name);
    return makeError("media", "no sound file at " + key, 1);
  }

  {
    std::lock_guard lock(c.mutex);
    if (auto kept = c.kept.find(key); kept != c.kept.end()) return kept->second;
    if (auto held = c.held.find(key); held != c.held.end()) {
      if (auto clip = held->second.lock()) return clip;
      c.held.erase(held);
    }
  }

  auto fail = [&](const Error& error) -> Result<AudioClipPtr> {
    logWarning("sound " + key + ": " + error.message);
    Journal::shared().record("sound", "broken", {{"sound", name}});
    return error;
  };
  if (!fs::is_regular_file(status)) return fail(makeError("media", "not a file", 2));
  auto bytes = readFile(path, kAudioClipMaxFileBytes);
  if (!bytes) return fail(bytes.error());
  auto pcm = media_detail::decodeSound(bytes.value());
  if (!pcm) return fail(pcm.error());

  const int channels = pcm->channels;
  const auto frames = static_cast<int64_t>(pcm->samples.size() / channels);
  const size_t sampleBytes = pcm->samples.size() * sizeof(int16_t);
  auto clip = makeClip(name, path, channels, frames, std::move(pcm->samples), false);

  std::lock_guard lock(c.mutex);
  ++c.decodes;
  if (clip->duration() <= kKeepDecodedSeconds && c.keptBytes + sampleBytes <= kKeepDecodedBytes) {
    c.kept[key] = clip;
    c.keptBytes += sampleBytes;
  } else {
    // Dead entries of earlier music go when a new one comes, so the map stays small.
    std::erase_if(c.held, [](const auto& entry) { return entry.second.expired(); });
    c.held[key] = clip;
  }
  return AudioClipPtr(clip);
}

AudioClipPtr AudioClip::synthetic(std::string name, double seconds, int channels) {
  channels = std::clamp(channels, 1, 8);
  int64_t frames = 0;
  if (std::isfinite(seconds) && seconds > 0) {
    frames = static_cast<int64_t>(std::llround(std::min(seconds, 24.0 * 3600) * kSampleRate));
  }
  return makeClip(std::move(name), {}, channels, frames, {}, false);
}

AudioClipPtr AudioClip::fromSamples(std::string name, int channels, std::vector<int16_t> interleaved) {
  channels = std::clamp(channels, 1, 8);
  const auto frames = static_cast<int64_t>(interleaved.size() / channels);
  interleaved.resize(static_cast<size_t>(frames) * channels);
  return makeClip(std::move(name), {}, channels, frames, std::move(interleaved), false);
}

size_t AudioClip::decodeCount() {
  Cache& c = cache();
  std::lock_guard lock(c.mutex);
  return c.decodes;
}

void AudioClip::clearCache() {
  Cache& c = cache();
  std::lock_guard lock(c.mutex);
  c.kept.clear();
  c.held.clear();
  c.keptBytes = 0;
  c.catalogLoaded = false;
  c.catalog.clear();
}

AudioClip::Levels AudioClip::levels(int channel, int64_t endFrame) const {
  Levels out;
  if (channel < 0 || channel >= channels_ || samples_.empty()) return out;
  const int64_t end = std::clamp<int64_t>(endFrame, 0, frames_);
  const int64_t begin = std::max<int64_t>(0, end - static_cast<int64_t>(kMeterWindow));
  if (end <= begin) return out;
  double sumSquares = 0;
  int peak = 0;
  for (int64_t f = begin; f < end; ++f) {
    int v = samples_[static_cast<size_t>(f * channels_ + channel)];
    sumSquares += double(v) * double(v);
    peak = std::max(peak, std::abs(v));
  }
  const double fullScale = 32768.0;
  out.average = decibels(std::sqrt(sumSquares / double(end - begin)) / fullScale);
  out.peak = decibels(peak / fullScale);
  return out;
}

}  // namespace plat
