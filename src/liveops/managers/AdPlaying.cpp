#include "liveops/AdPlaying.h"

#include "common/Shared.h"

bool adIsPlaying = false;

namespace {
void forgetAd() { adIsPlaying = false; }
[[maybe_unused]] const bool flagResetsWithTheGame = game::testing::addReset(&forgetAd);
}  // namespace
