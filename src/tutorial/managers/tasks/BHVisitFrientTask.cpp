#include "tutorial/tasks/BHVisitFrientTask.h"

#include "profile/BHProfile.h"
#include "tutorial/BHTutorialManager.h"
#include "tutorial/tasks/BHSingleBubbleTask.h"

namespace {

using Kind = BHTutorialEvent::Kind;
using Text = BHTutorialText;

}  // namespace

void BHVisitFrientTask::process(const BHTutorialEvent& event) {
  if (event.hasPayload()) return;
  if (event.kind == Kind::BubbleClose || event.kind == Kind::BubbleDisappear) {
    // Back home the walk-through only steps aside.
    if (BHProfile::current() == BHProfile::user()) {
      currentText.reset();
      hideBubble();
    } else {
      nextBubble();
    }
  } else if (event.kind == Kind::GoHome) {
    reset();
  }
}

void BHVisitFrientTask::reset() {
  currentBubbleIndex = 0;
  currentText.reset();
  BHTutorialManager::shared().dropTask(*this);
}

std::vector<std::shared_ptr<BHTutorialBubbleText>> BHVisitFriendWeedRoomTask::series() const {
  return closeableBubbles({Text::VisitFriendWeed1, Text::VisitFriendWeed2, Text::VisitFriendWeed3,
                           Text::VisitFriendWeed4, Text::VisitFriendWeed5, Text::VisitFriendWeed6});
}

void BHVisitFriendWeedRoomTask::process(const BHTutorialEvent& event) {
  BHVisitFrientTask::process(event);
  if (event.kind == Kind::FriendVisitLockerRoom) reset();
}

std::vector<std::shared_ptr<BHTutorialBubbleText>> BHVisitFriendLockerRoomTask::series() const {
  return closeableBubbles({Text::VisitFriendLocker1, Text::VisitFriendLocker2});
}

void BHVisitFriendLockerRoomTask::process(const BHTutorialEvent& event) {
  BHVisitFrientTask::process(event);
  if (event.kind == Kind::FriendVisitWeedRoom) reset();
}
