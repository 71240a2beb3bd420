#include "tutorial/tasks/BHBuyFridgeTutorialTask.h"

#include <algorithm>

#include "clients/BHWeedClientsManager.h"
#include "common/Helpers.h"
#include "tutorial/BHTutorialManager.h"

namespace {

using Kind = BHTutorialEvent::Kind;

// How near the right end of the room (in points) the door counts as in view.
constexpr double kFridgeDoorInView = 20;
// Ryan comes a moment after the bubble that announces him.
constexpr double kBindDelay = 0.5;

std::shared_ptr<BHTutorialBubbleText> fridgeBubble(BHTutorialText text, bool closeable) {
  return std::make_shared<BHTutorialBubbleText>(BHTutorialBubbleText{.closeable = closeable, .tutorialText = text});
}

}  // namespace

BHBuyFridgeTutorialTask::BHBuyFridgeTutorialTask()
    : BHTutorialTask({}, false),
      doorOffScreenBubble(fridgeBubble(BHTutorialText::BackToTheDoor, false)),
      buyEnergyBubble(fridgeBubble(BHTutorialText::BuyEnergyItem, false)),
      stepIndex(storedStepIndex(kStepIndexKey)) {}

void BHBuyFridgeTutorialTask::enterStep(int64_t n) {
  stepIndex = std::max(stepIndex, n);
  storeStepIndex(kStepIndexKey, stepIndex);
  // The client's item button the step talks about is in place before its bubble comes.
  BHTutorialManager::shared().visibility.sellItemButton = stepIndex > 0;
  switch (n) {
    case 0:
      if (!wasShown(BHTutorialText::NeedEnergy)) show(fridgeBubble(BHTutorialText::NeedEnergy, true));
      break;
    case 1:
      if (!wasShown(BHTutorialText::GetEnergy)) {
        show(fridgeBubble(BHTutorialText::GetEnergy, false));
        runAfterDelay([] { BHWeedClientsManager::shared().bind(BHClient::Ryan); }, kBindDelay);
      }
      break;
    case 2:
      if (!wasShown(BHTutorialText::BuyOtherItems)) {
        show(fridgeBubble(BHTutorialText::BuyOtherItems, true));
        BHWeedClientsManager::shared().unbind();
      }
      break;
    case 3:
      if (!wasShown(BHTutorialText::GetEnergyFromFridge))
        show(fridgeBubble(BHTutorialText::GetEnergyFromFridge, false));
      break;
    default:
      if (n >= 4) finish();
      break;
  }
}

void BHBuyFridgeTutorialTask::process(const BHTutorialEvent& event) {
  if (event.kind == Kind::BubbleClose && (stepIndex == 0 || stepIndex == 2)) {
    enterStep(stepIndex + 1);
    return;
  }
  switch (event.kind) {
    case Kind::BubbleClose: hideBubble(); break;
    case Kind::ConnectFacebook: finish(); break;
    case Kind::OnActivate: enterStep(stepIndex); break;
    case Kind::FridgeBought: enterStep(2); break;
    case Kind::GetEnergyFromFridge: enterStep(4); break;
    case Kind::ScrollChanged: followScroll(event); break;
    default: break;
  }
}

void BHBuyFridgeTutorialTask::followScroll(const BHTutorialEvent& event) {
  if (wasShown(BHTutorialText::BuyOtherItems)) return;
  const double fromDoor = event.maxPx - event.currentPos;
  if (fromDoor < kFridgeDoorInView && wasShown(BHTutorialText::GetEnergy)) {
    bringUp(buyEnergyBubble, hiddenBubble);
  } else if (fromDoor > kFridgeDoorInView && wasShown(BHTutorialText::BuyEnergyItem)) {
    bringUp(doorOffScreenBubble, hiddenBubble);
  }
}
