#pragma once
// The one random source. Our own generator and distributions, so a seed gives the same numbers on every
// machine and compiler; tests install a seeded generator.
#include <array>
#include <atomic>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace plat {

class Random {
 public:
  virtual ~Random() = default;
  virtual uint32_t next32() = 0;

  uint64_t next64();
  // Uniform in [0, bound), without modulo bias; 0 when bound is 0.
  uint32_t below(uint32_t bound);
  uint64_t below64(uint64_t bound);
  // Uniform in [lo, hiInclusive]; the bounds may come in either order.
  int64_t inRange(int64_t lo, int64_t hiInclusive);
  bool coin();
  // Uniform in [0, 1) with 53 random bits.
  double unit();

  // Fisher-Yates from the back; random-access iterators.
  template <class It>
  void shuffle(It first, It last) {
    auto n = static_cast<uint64_t>(std::distance(first, last));
    for (uint64_t i = n; i > 1; --i) {
      uint64_t j = below64(i);
      using std::swap;
      swap(first[static_cast<std::ptrdiff_t>(i - 1)], first[static_cast<std::ptrdiff_t>(j)]);
    }
  }

  // A uniformly chosen element, nullptr when the container is empty.
  template <class C>
  auto* pick(C& container) {
    using std::begin;
    using std::size;
    decltype(&*begin(container)) chosen = nullptr;
    auto n = static_cast<uint64_t>(size(container));
    if (n > 0) chosen = &*std::next(begin(container), static_cast<std::ptrdiff_t>(below64(n)));
    return chosen;
  }

  // The generator all code draws from. The default is a Pcg32 seeded from the system's entropy; its seed is
  // recorded in the journal (channel "random", name "seed") so a run can be replayed. A reference stays valid
  // until the next install().
  static Random& shared();
  // Replaces the shared generator; nullptr puts back a freshly seeded default.
  static void install(std::shared_ptr<Random> generator);
};

// PCG-XSH-RR: 64-bit state, 32-bit output. Safe to draw from several threads (the state advances atomically);
// a single thread gets the exact sequence of its seed.
class Pcg32 : public Random {
 public:
  explicit Pcg32(uint64_t seed, uint64_t stream = 54);
  Pcg32(const Pcg32& other);
  Pcg32& operator=(const Pcg32& other);

  uint32_t next32() override;
  uint64_t seed() const { return seed_; }
  uint64_t stream() const { return stream_; }

 private:
  std::atomic<uint64_t> state_{0};
  uint64_t increment_;
  uint64_t seed_, stream_;
};

struct Uuid {
  std::array<uint8_t, 16> bytes{};

  // Version 4 (random), drawn from Random::shared().
  static Uuid random();
  // "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" in either case; anything else is nullopt.
  static std::optional<Uuid> parse(std::string_view text);
  // 36 characters, lower case.
  std::string string() const;

  bool operator==(const Uuid&) const = default;
};

}  // namespace plat
