#include "tutorial/tasks/BHBasketballGameTutorialTask.h"

namespace {

using Kind = BHTutorialEvent::Kind;

}  // namespace

BHBasketballGameTutorialTask::BHBasketballGameTutorialTask()
    : BHTutorialTask({}, false), stepIndex(storedStepIndex(kStepIndexKey)) {}

void BHBasketballGameTutorialTask::process(const BHTutorialEvent& event) {
  if (event.hasPayload()) return;
  switch (event.kind) {
    case Kind::BasketbalGameBought:
      if (stepIndex != 0) break;
      // Not closeable: the player is to look at the backboard.
      show(std::make_shared<BHTutorialBubbleText>(
          BHTutorialBubbleText{.tutorialText = BHTutorialText::CheckoutBackboard}));
      storeStepIndex(kStepIndexKey, ++stepIndex);
      break;
    case Kind::CheckOutBackBoard:
      if (stepIndex != 1) break;
      show(closeableBubble(BHTutorialText::TapOnBackboard));
      storeStepIndex(kStepIndexKey, ++stepIndex);
      break;
    // The shot's bubble carries a close button: closed, the lesson has said all it had to and ends, so that the
    // lessons after it may come; the invitations to play come later. (Only the player closes it: a game opened over
    // it holds it, and gives it back if he leaves without a shot.)
    case Kind::BubbleClose:
      if (stepIndex >= 2) complete();
      break;
    case Kind::SwipeToShoot: complete(); break;
    default: break;
  }
}
