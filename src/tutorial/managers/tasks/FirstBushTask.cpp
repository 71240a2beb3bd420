#include "tutorial/tasks/FirstBushTask.h"

#include "plants/BHBackyardWeedManager.h"

namespace {

using Kind = BHTutorialEvent::Kind;
using Text = BHTutorialText;

bool bubbleEnded(const BHTutorialEvent& event) {
  return event.kind == Kind::BubbleClose || event.kind == Kind::BubbleDisappear;
}

bool currentIs(const BHTutorialTask& task, Text text) {
  const auto current = task.currentText.lock();
  return current && current->tutorialText == text;
}

}  // namespace

FirstBushTask::FirstBushTask() : BHTutorialTask({{Kind::OnActivate, closeableBubble(Text::FirstBush)}}, false) {}

void FirstBushTask::complete() {
  if (planted) BHTutorialTask::complete();
}

void FirstBushTask::process(const BHTutorialEvent& event) {
  showBubbleForEvent(event);
  if (event.hasPayload()) return;
  switch (event.kind) {
    case Kind::BubbleClose: hideBubble(); break;
    case Kind::PlantBackyardStrains:
      planted = true;
      finish();
      break;
    // Leaves whether planted or not; only a planted bush counts as done (complete()).
    case Kind::ConnectFacebook: finish(); break;
    default: break;
  }
}

UWeedStagesTask::UWeedStagesTask()
    : BHTutorialTask({{Kind::OnActivate, closeableBubble(Text::UWeedStage1)},
                      {Kind::UWeedStage2, closeableBubble(Text::UWeedStage2)},
                      {Kind::UWeedStage3, closeableBubble(Text::UWeedStage3)}},
                     false) {}

void UWeedStagesTask::process(const BHTutorialEvent& event) {
  BHTutorialTask::process(event);
  // Weeds pulled before their third stage leave no stage to tell of: the story ends with the last of them, as the
  // closing of its last bubble ends it.
  const bool weedsGone =
      event.kind == Kind::Deweeded && BHBackyardWeedManager::playerWeeds() == BHBackyardUWeedState::None;
  if (weedsGone || (bubbleEnded(event) && currentIs(*this, Text::UWeedStage3))) finish();
}

DeweedTask::DeweedTask()
    : BHTutorialTask(
          {{Kind::OnActivate, closeableBubble(Text::Deweed1)}, {Kind::Deweeded, closeableBubble(Text::Deweed3)}},
          false) {}

void DeweedTask::process(const BHTutorialEvent& event) {
  BHTutorialTask::process(event);
  if (!bubbleEnded(event)) return;
  if (currentIs(*this, Text::Deweed3)) {
    finish();
  } else if (currentIs(*this, Text::Deweed1)) {
    show(closeableBubble(Text::Deweed2));
  }
}

SprinklerUseTask::SprinklerUseTask() : BHSingleBubbleTask(BHTutorialTaskType::SprinklerUse, Text::SprinklerUse) {}

void SprinklerUseTask::process(const BHTutorialEvent& event) {
  BHTutorialTask::process(event);
  if (event.kind == Kind::SprinklerUsed && !completed) finish();
}
