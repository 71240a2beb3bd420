#pragma once
// Puts the whole game back to a known state between tests: the game's shared instances and process-wide state,
// then the platform's.
#include <cstdint>

#include "platform/testing/Testing.h"

namespace game::testing {

// Every injected interface back to its stand-in; then every reset registered with game::testing::addReset (each
// Shared<T> registers its own), the newest first, since a later instance may lean on an earlier one; then
// plat::testing::reset(seed, start). Returns what that installed.
plat::testing::Environment reset(uint64_t seed = 1, plat::Date start = plat::Date{1'700'000'000});

}  // namespace game::testing
