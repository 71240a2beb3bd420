#include "tutorial/tasks/BHTipTask.h"

#include "platform/core/Random.h"

double unitDraw() { return plat::Random::shared().next32() / 4294967295.0; }

BHSpeakersCustomizeChangeTipTask::BHSpeakersCustomizeChangeTipTask()
    : BHSingleBubbleTask(BHTutorialTaskType::SpeakersCustomizeChangeTip,
                         plat::Random::shared().below(2) == 0 ? BHTutorialText::SpeakersCustomizeChangeTip2
                                                              : BHTutorialText::SpeakersCustomizeChangeTip1) {}

BHBasementNoCodeTip::BHBasementNoCodeTip()
    : BHSingleBubbleTask(BHTutorialTaskType::BasementNoCodeTip,
                         unitDraw() >= 0.5 ? BHTutorialText::BasementNoCode1Tip : BHTutorialText::BasementNoCode2Tip) {}

BHTutorialText noMoneyFriendCollectText(double r) {
  if (r < 0.33) return BHTutorialText::NoMoneyFriendCollect2Tip;
  if (r > 0.66) return BHTutorialText::NoMoneyFriendCollect3Tip;
  return BHTutorialText::NoMoneyFriendCollect1Tip;
}

BHNoFriendMoneyCollectTask::BHNoFriendMoneyCollectTask()
    : BHSingleBubbleTask(BHTutorialTaskType::NoFriendMoneyCollect, noMoneyFriendCollectText(unitDraw())) {}
