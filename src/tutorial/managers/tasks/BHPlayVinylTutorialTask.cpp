#include "tutorial/tasks/BHPlayVinylTutorialTask.h"

#include <algorithm>
#include <array>

namespace {

using Kind = BHTutorialEvent::Kind;
using Text = BHTutorialText;

struct VinylStep {
  Text text;
  bool closeable;
  bool disappearing;
};

constexpr std::array kBuySteps{VinylStep{Text::LivenUpSpace, true, false}, VinylStep{Text::GotSomeVinyls, true, false},
                               VinylStep{Text::NeedSoundSystem, true, false},
                               VinylStep{Text::WatchOutForClients, true, false}};
constexpr std::array kPlaySteps{VinylStep{Text::GotSoundSystem, true, false}, VinylStep{Text::LetsPlay, true, false},
                                VinylStep{Text::TapVinylShelf, false, false}, VinylStep{Text::DragVinyl, false, false},
                                VinylStep{Text::VinylBoost, true, true}};
// Steps that wait for the player's doing, not for a close.
constexpr int64_t kTapShelfStep = 2;
constexpr int64_t kDragStep = 3;
constexpr int64_t kBoostStep = 4;

template <size_t N>
void showVinylStep(BHTutorialTask& task, const std::array<VinylStep, N>& steps, int64_t n) {
  if (n < 0 || n >= static_cast<int64_t>(N)) return;
  const auto& step = steps[static_cast<size_t>(n)];
  if (!task.wasShown(step.text)) task.showStepBubble(step.text, step.closeable, step.disappearing);
}

}  // namespace

BHBuyVinylTutorialTask::BHBuyVinylTutorialTask() : BHTutorialTask({}, false) {}

void BHBuyVinylTutorialTask::showStep(int64_t n) {
  showVinylStep(*this, kBuySteps, n);
  if (n == static_cast<int64_t>(kBuySteps.size())) complete();
  stepIndex = std::max(stepIndex, n);
}

void BHBuyVinylTutorialTask::process(const BHTutorialEvent& event) {
  if (event.hasPayload()) return;
  switch (event.kind) {
    case Kind::OnActivate: showStep(0); break;
    case Kind::BubbleClose:
      hideBubble();
      showStep(stepIndex + 1);
      break;
    case Kind::ConnectFacebook: finish(); break;
    default: break;
  }
}

BHPlayVinylTutorialTask::BHPlayVinylTutorialTask() : BHTutorialTask({}, false) {}

void BHPlayVinylTutorialTask::showStep(int64_t n) {
  showVinylStep(*this, kPlaySteps, n);
  stepIndex = std::max(stepIndex, n);
}

void BHPlayVinylTutorialTask::process(const BHTutorialEvent& event) {
  if (event.hasPayload()) return;
  switch (event.kind) {
    case Kind::OnActivate: showStep(0); break;
    case Kind::BubbleClose:
      // The boost was the last word: the lesson ends with it, leaving the way free for the next one.
      if (stepIndex >= kBoostStep) {
        finish();
        break;
      }
      hideBubble();
      if (stepIndex != kTapShelfStep && stepIndex != kDragStep) showStep(stepIndex + 1);
      break;
    case Kind::BubbleDisappear:
      if (stepIndex >= kBoostStep) finish();
      break;
    case Kind::VinylShelfTap:
      if (stepIndex == kTapShelfStep) showStep(kDragStep);
      break;
    case Kind::PlayVinyl:
      if (stepIndex == kDragStep) showStep(kBoostStep);
      break;
    case Kind::ConnectFacebook: finish(); break;
    default: break;
  }
}
