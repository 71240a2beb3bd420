#pragma once
// Puts every process-wide object of the platform back to a known state, so one test cannot leak into the next.
#include <cstdint>
#include <memory>

#include "platform/core/Clock.h"

namespace plat::testing {

struct Environment {
  std::shared_ptr<ManualClock> clock;
};

// Manual clock at `start`, seeded random source, deterministic background work, empty run loop, notification
// centre and journal, in-memory defaults, default settings and strings. Returns the installed clock.
Environment reset(uint64_t seed = 1, Date start = Date{1'700'000'000});

}  // namespace plat::testing
