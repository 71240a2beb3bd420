#include "minigames/BHWeedOfFortune.h"

#include <memory>
#include <string_view>

#include "platform/core/Defaults.h"

namespace {

constexpr std::string_view kStateKey = "weed_of_fortune_state";
constexpr std::string_view kSpinsKey = "weed_of_fortune_avaliable_spins";
constexpr std::string_view kAdSpinsKey = "weed_of_fortune_ad_spins";

std::unique_ptr<BHWeedOfFortune>& instance() {
  static auto* wheel = new std::unique_ptr<BHWeedOfFortune>();
  return *wheel;
}

// Only an integer counts; anything else gives `fallback`.
int64_t storedInteger(std::string_view key, int64_t fallback) {
  auto value = plat::Defaults::standard().getObject(key);
  if (!value || !value->is<int64_t>()) return fallback;
  return *value->getIf<int64_t>();
}

}  // namespace

BHWeedOfFortune& BHWeedOfFortune::shared() {
  auto& wheel = instance();
  if (!wheel) {
    wheel.reset(new BHWeedOfFortune());
    wheel->load();
  }
  return *wheel;
}

void BHWeedOfFortune::resetShared() { instance().reset(); }

void BHWeedOfFortune::load() {
  const int64_t state = storedInteger(kStateKey, 1);
  this->state = state == 0   ? BHWeedOfFortuneState::freeSpin
                : state == 2 ? BHWeedOfFortuneState::megaSpins
                             : BHWeedOfFortuneState::locked;
  avaliableSpins = storedInteger(kSpinsKey, 0);
  adSpins = storedInteger(kAdSpinsKey, 0);
}

void BHWeedOfFortune::save() const {
  auto& defaults = plat::Defaults::standard();
  defaults.set(kSpinsKey, avaliableSpins);
  defaults.set(kAdSpinsKey, adSpins);
  defaults.set(kStateKey, static_cast<int64_t>(state));
}
