#include "profile/BHModelEffects.h"

#include <utility>

namespace {

std::function<BHMusicPlaying()>& reader() {
  static std::function<BHMusicPlaying()> installed;
  return installed;
}

}  // namespace

plat::PassthroughSubject<BHModelEffect>& modelEffects() {
  static auto& subject = *new plat::PassthroughSubject<BHModelEffect>();
  return subject;
}

void setMusicReader(std::function<BHMusicPlaying()> installed) { reader() = std::move(installed); }

BHMusicPlaying musicPlaying() { return reader() ? reader()() : BHMusicPlaying{}; }
