#pragma once
// Tips that screens ask for with their own events (vibration, speakers, basement) and hints on tapping particular
// items. Each may come again whenever its event does.
#include "tutorial/tasks/BHSingleBubbleTask.h"

using BHVibroNoneTipTask = BHSingleBubble<BHTutorialTaskType::VibroNoneTip, BHTutorialText::VibroNoneTip>;
using BHVibroNoDoorTipTask = BHSingleBubble<BHTutorialTaskType::VibroNoDoorTip, BHTutorialText::VibroNoDoorTip>;
using BHVibroAllTipTask = BHSingleBubble<BHTutorialTaskType::VibroAllTip, BHTutorialText::VibroAllTip>;
using BHSpeakersWhatsNewTipTask =
    BHSingleBubble<BHTutorialTaskType::SpeakersWhatsNewTip, BHTutorialText::SpeakersWhatsNewTip>;
using BHSpeakersMaxXpTipTask = BHSingleBubble<BHTutorialTaskType::SpeakersMaxXpTip, BHTutorialText::SpeakersMaxXpTip>;
using BHBasementHashTask =
    BHSingleBubble<BHTutorialTaskType::BasementHashTip, BHTutorialText::BasementHashSetIsNotFull>;
using BHBasementBubbleHashTask =
    BHSingleBubble<BHTutorialTaskType::BasementBubbleHashTip, BHTutorialText::BasementBubleHashSetIsNotFull>;
using BHBasementHashSwipeType =
    BHSingleBubble<BHTutorialTaskType::BasementHashSwipeTip, BHTutorialText::BasementHashSwipeTip>;
using BHBasementHashpotsSwipeType =
    BHSingleBubble<BHTutorialTaskType::BasementHashpotsSwipeTip, BHTutorialText::BasementHashpotsSwipeTip>;
// Both bundles say the same.
using BHBasementBundleFull = BHSingleBubble<BHTutorialTaskType::BasementBundleFull, BHTutorialText::BasementBundleFull>;
using BHBasementCodeTip = BHSingleBubble<BHTutorialTaskType::BasementCodeTip, BHTutorialText::BasementCodeTip>;
using BHHintOnTapGunTask = BHSingleBubble<BHTutorialTaskType::HintOnTapGun, BHTutorialText::HintOnTapGun>;
using BHHintOnTapAlienGunTask =
    BHSingleBubble<BHTutorialTaskType::HintOnTapAlienGun, BHTutorialText::HintOnTapAlienGun>;
using BHHintOnTapUniversalTranslatorTask =
    BHSingleBubble<BHTutorialTaskType::HintOnTapUniversalTranslator, BHTutorialText::HintOnTapUniversalTranslator>;
using BHHintOnTapLicenseTask = BHSingleBubble<BHTutorialTaskType::HintOnTapLicense, BHTutorialText::HintOnTapLicense>;
using BHHintOnTapSeveredHandTask =
    BHSingleBubble<BHTutorialTaskType::HintOnTapSeveredHand, BHTutorialText::HintOnTapSeveredHand>;
using BHHintOnTapBurnerTask = BHSingleBubble<BHTutorialTaskType::HintOnTapBurner, BHTutorialText::HintOnTapBurner>;
using BHHintOnTapSafeTask = BHSingleBubble<BHTutorialTaskType::HintOnTapSafe, BHTutorialText::HintOnTapSafe>;
using BHHintOnTapAlienSafeTask =
    BHSingleBubble<BHTutorialTaskType::HintOnTapAlienSafe, BHTutorialText::HintOnTapAlienSafe>;
using BHHintOnTapSpeakersTask =
    BHSingleBubble<BHTutorialTaskType::HintOnTapSpeakers, BHTutorialText::HintOnTapSpeakers>;

// The tips whose text is drawn when they are made.
class BHSpeakersCustomizeChangeTipTask : public BHSingleBubbleTask {
 public:
  BHSpeakersCustomizeChangeTipTask();
};

class BHBasementNoCodeTip : public BHSingleBubbleTask {
 public:
  BHBasementNoCodeTip();
};

// On a friend's backyard weed machine, which pays the visitor nothing.
class BHNoFriendMoneyCollectTask : public BHSingleBubbleTask {
 public:
  BHNoFriendMoneyCollectTask();
};

// A draw of the shared random source as a number from 0 to 1, both ends included.
double unitDraw();
// The no-money remark for a draw r: below 0.33 the second, above 0.66 the third, else the first.
BHTutorialText noMoneyFriendCollectText(double r);
