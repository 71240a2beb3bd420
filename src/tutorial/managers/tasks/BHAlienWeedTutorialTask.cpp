#include "tutorial/tasks/BHAlienWeedTutorialTask.h"

#include <algorithm>
#include <array>

namespace {

using Kind = BHTutorialEvent::Kind;
using Text = BHTutorialText;

constexpr std::array kWalkThrough{Text::GrowAlienWeedStart, Text::GrowAlienWeedInstall, Text::GrowAlienWeedPlantSeeds,
                                  Text::GrowAlienWeedWater, Text::GrowAlienWeedEnd,     Text::GrowAlienWeedGoodLuck};

}  // namespace

BHAlienWeedTutorialTask::BHAlienWeedTutorialTask()
    : BHTutorialTask({{Kind::OnActivate, closeableBubble(Text::GrowAlienWeedStart)},
                      {Kind::AlienPlantInstalled, closeableBubble(Text::GrowAlienWeedWater)},
                      {Kind::AlienPlantWatered, closeableBubble(Text::GrowAlienWeedEnd)}},
                     false) {}

void BHAlienWeedTutorialTask::process(const BHTutorialEvent& event) {
  const auto current = currentText.lock();
  if (current && event.kind == Kind::BubbleClose) {
    const auto* step = std::find(kWalkThrough.begin(), kWalkThrough.end(), current->tutorialText);
    if (step + 1 < kWalkThrough.end()) {
      show(closeableBubble(step[1]));
      return;
    }
    if (step + 1 == kWalkThrough.end()) {
      finish();
      return;
    }
  }
  if (current && event.kind == Kind::BubbleDisappear && current->tutorialText == Text::GrowAlienWeedGoodLuck) {
    finish();
    return;
  }
  BHTutorialTask::process(event);
}

BHAlienWeedGrownTutorialTask::BHAlienWeedGrownTutorialTask()
    : BHTutorialTask({{Kind::OnActivate, closeableBubble(Text::AlienPlantGrown)}}, false) {}

void BHAlienWeedGrownTutorialTask::process(const BHTutorialEvent& event) {
  switch (event.kind) {
    case Kind::BubbleClose:
    case Kind::AlienPlantHarvested:
    case Kind::RoomChanged: finish(); break;
    case Kind::BubbleDisappear: break;
    default: BHTutorialTask::process(event); break;
  }
}
