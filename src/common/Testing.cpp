#include "common/Testing.h"

#include <vector>

#include "common/Shared.h"

namespace game::testing {

namespace {

std::vector<void (*)()>& resets() {
  static auto* list = new std::vector<void (*)()>();  // registered from statics; outlives them all
  return *list;
}

std::vector<void (*)()>& injectedResets() {
  static auto* list = new std::vector<void (*)()>();
  return *list;
}

}  // namespace

bool addReset(void (*reset)()) {
  resets().push_back(reset);
  return true;
}

bool addInjectedReset(void (*reset)()) {
  injectedResets().push_back(reset);
  return true;
}

plat::testing::Environment reset(uint64_t seed, plat::Date start) {
  for (auto* injected : injectedResets()) injected();
  // By index: a reset that makes an instance of a type never made before registers one more while this runs.
  for (size_t i = resets().size(); i-- > 0;) resets()[i]();
  return plat::testing::reset(seed, start);
}

}  // namespace game::testing
