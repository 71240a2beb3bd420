#include "profile/BHModelEffects.h"

#include <utility>

#include "common/Shared.h"

namespace {

class NothingPlays final : public BHMusicSource {
 public:
  BHMusicPlaying musicPlaying() const override { return {}; }
};

using InstalledSource = game::Injected<const BHMusicSource, NothingPlays>;

}  // namespace

plat::PassthroughSubject<BHModelEffect>& modelEffects() {
  static auto& subject = *new plat::PassthroughSubject<BHModelEffect>();
  return subject;
}

void BHMusicSource::install(std::shared_ptr<const BHMusicSource> source) {
  InstalledSource::install(std::move(source));
}

BHMusicPlaying musicPlaying() { return InstalledSource::get().musicPlaying(); }
