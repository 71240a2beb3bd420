#include "tasks/BHTasksTutorial.h"

#include <utility>

#include "common/Shared.h"

namespace {

class NoTutorialStep final : public BHTasksTutorial {
 public:
  bool pointsAtBlackboard() const override { return false; }
};

using InstalledTutorial = game::Injected<const BHTasksTutorial, NoTutorialStep>;

}  // namespace

const BHTasksTutorial& BHTasksTutorial::shared() { return InstalledTutorial::get(); }

void BHTasksTutorial::install(std::shared_ptr<const BHTasksTutorial> tutorial) {
  InstalledTutorial::install(std::move(tutorial));
}
