#pragma once
// Constants of the view module's behaviour, in one place.

namespace plat::tuning {

// Views this transparent (or more) let touches through.
constexpr double kHitAlphaThreshold = 0.01;
// Layers this transparent (or more) are not drawn at all.
constexpr double kDrawAlphaThreshold = 1e-3;
// Image views play their frames at this rate when no animation duration is set.
constexpr double kDefaultFrameSeconds = 1.0 / 30.0;

}  // namespace plat::tuning
