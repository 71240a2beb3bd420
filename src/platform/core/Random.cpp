#include "platform/core/Random.h"

#include <mutex>
#include <random>

#include "platform/core/Journal.h"

namespace plat {

namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ULL;

uint32_t output(uint64_t state) {
  auto xorshifted = static_cast<uint32_t>(((state >> 18) ^ state) >> 27);
  auto rotation = static_cast<uint32_t>(state >> 59);
  return (xorshifted >> rotation) | (xorshifted << ((32 - rotation) & 31));
}

struct SharedSlot {
  std::mutex mutex;
  std::shared_ptr<Random> generator;
};

SharedSlot& slot() {
  static SharedSlot* s = new SharedSlot();  // code running during static destruction may still draw
  return *s;
}

std::shared_ptr<Random> makeDefault() {
  std::random_device device;
  uint64_t seed = (uint64_t{device()} << 32) | device();
  Journal::shared().record("random", "seed", {{"seed", Value(std::to_string(seed))}});
  return std::make_shared<Pcg32>(seed);
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool isDashPosition(size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

}  // namespace

uint64_t Random::next64() {
  uint64_t high = next32();
  return (high << 32) | next32();
}

uint32_t Random::below(uint32_t bound) {
  if (bound == 0) return 0;
  // Values under 2^32 mod bound would make the low results likelier; drawing again removes them.
  uint32_t threshold = (0u - bound) % bound;
  while (true) {
    uint32_t r = next32();
    if (r >= threshold) return r % bound;
  }
}

uint64_t Random::below64(uint64_t bound) {
  if (bound <= UINT32_MAX) return below(static_cast<uint32_t>(bound));
  uint64_t threshold = (0ull - bound) % bound;
  while (true) {
    uint64_t r = next64();
    if (r >= threshold) return r % bound;
  }
}

int64_t Random::inRange(int64_t lo, int64_t hiInclusive) {
  if (hiInclusive < lo) std::swap(lo, hiInclusive);
  // The width in unsigned arithmetic, so [INT64_MIN, INT64_MAX] does not overflow.
  uint64_t span = static_cast<uint64_t>(hiInclusive) - static_cast<uint64_t>(lo);
  uint64_t offset = span == UINT64_MAX ? next64() : below64(span + 1);
  return static_cast<int64_t>(static_cast<uint64_t>(lo) + offset);
}

bool Random::coin() { return (next32() >> 31) != 0; }

double Random::unit() {
  uint64_t high = next32() >> 5;  // 27 bits
  uint64_t low = next32() >> 6;   // 26 bits
  return static_cast<double>((high << 26) | low) * 0x1.0p-53;
}

Random& Random::shared() {
  SharedSlot& s = slot();
  std::lock_guard lock(s.mutex);
  if (!s.generator) s.generator = makeDefault();
  return *s.generator;
}

void Random::install(std::shared_ptr<Random> generator) {
  SharedSlot& s = slot();
  std::lock_guard lock(s.mutex);
  s.generator = generator ? std::move(generator) : makeDefault();
}

Pcg32::Pcg32(uint64_t seed, uint64_t stream) : increment_((stream << 1) | 1), seed_(seed), stream_(stream) {
  // The reference seeding: one step from zero, add the seed, one more step.
  next32();
  state_.store(state_.load() + seed);
  next32();
}

Pcg32::Pcg32(const Pcg32& other)
    : Random(other),
      state_(other.state_.load()),
      increment_(other.increment_),
      seed_(other.seed_),
      stream_(other.stream_) {}

Pcg32& Pcg32::operator=(const Pcg32& other) {
  state_.store(other.state_.load());
  increment_ = other.increment_;
  seed_ = other.seed_;
  stream_ = other.stream_;
  return *this;
}

uint32_t Pcg32::next32() {
  uint64_t old = state_.load(std::memory_order_relaxed);
  while (!state_.compare_exchange_weak(old, old * kMultiplier + increment_, std::memory_order_relaxed)) {
  }
  return output(old);
}

Uuid Uuid::random() {
  Uuid id;
  Random& random = Random::shared();
  for (size_t i = 0; i < 16; i += 4) {
    uint32_t word = random.next32();
    for (size_t k = 0; k < 4; ++k) id.bytes[i + k] = static_cast<uint8_t>(word >> (24 - 8 * k));
  }
  id.bytes[6] = static_cast<uint8_t>((id.bytes[6] & 0x0F) | 0x40);  // version 4
  id.bytes[8] = static_cast<uint8_t>((id.bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return id;
}

std::optional<Uuid> Uuid::parse(std::string_view text) {
  if (text.size() != 36) return std::nullopt;
  Uuid id;
  size_t byte = 0;
  for (size_t i = 0; i < 36;) {
    if (isDashPosition(i)) {
      if (text[i] != '-') return std::nullopt;
      ++i;
      continue;
    }
    int high = hexDigit(text[i]);
    int low = hexDigit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    id.bytes[byte++] = static_cast<uint8_t>((high << 4) | low);
    i += 2;
  }
  return id;
}

std::string Uuid::string() const {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (size_t i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 0x0F];
  }
  return out;
}

}  // namespace plat
