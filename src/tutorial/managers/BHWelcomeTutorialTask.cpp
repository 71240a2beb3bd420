#include "tutorial/BHWelcomeTutorialTask.h"

#include <algorithm>

#include "catalogue/BHClient.h"
#include "profile/BHProfile.h"
#include "tutorial/BHTutorialManager.h"
#include "tutorial/tasks/BHTutorialClient.h"

namespace {

using Kind = BHTutorialEvent::Kind;

// How near the right end of the room (in points) the door counts as in view.
constexpr double kDoorInView = 20;

struct WelcomeStep {
  BHTutorialText text;
  bool closeable;
  bool disappearing;
  double time;
  // The step's bubble ends by being closed or running out, and the game waits for it meanwhile.
  bool endsByClosing;
};

// The remark that the plant drinks more as it grows asks for nothing: it has a close button, and the plant's next
// stage or its thirst follows whether it is closed or not.
constexpr std::array<WelcomeStep, BHWelcomeTutorialTask::kLastStep + 1> kWelcomeSteps{{
    {BHTutorialText::Welcome, true, true, 2.5, true},
    {BHTutorialText::TapToPlant, false, false, 4.0, false},
    {BHTutorialText::TheBiggerTheMoreWater, true, false, 4.0, false},
    {BHTutorialText::TapToHarvest, false, false, 4.0, false},
    {BHTutorialText::CheckTheDoor, false, false, 4.0, false},
    {BHTutorialText::FirstDeal, true, false, 1.0, true},
    {BHTutorialText::TutorialComplete, true, true, 4.0, true},
}};

bool endsByClosing(BHTutorialText text) {
  return std::ranges::any_of(kWelcomeSteps,
                             [text](const WelcomeStep& step) { return step.text == text && step.endsByClosing; });
}

std::shared_ptr<BHTutorialBubbleText> welcomeReminder(BHTutorialText text) {
  return std::make_shared<BHTutorialBubbleText>(BHTutorialBubbleText{.tutorialText = text});
}

}  // namespace

BHWelcomeTutorialTask::BHWelcomeTutorialTask()
    : BHTutorialTask({}, false),
      stepIndex(storedStepIndex(kStepIndexKey)),
      offScreenBubble(welcomeReminder(BHTutorialText::LetsFinishGrowing)),
      clientOffScreenBubble(welcomeReminder(BHTutorialText::SellWeedFirst)),
      tapTheClientBubble(welcomeReminder(BHTutorialText::TapTheClient)),
      noWaterBubbles{welcomeReminder(BHTutorialText::NoWater1), welcomeReminder(BHTutorialText::NoWater2),
                     welcomeReminder(BHTutorialText::NoWater3), welcomeReminder(BHTutorialText::NoWater4)} {}

void BHWelcomeTutorialTask::showStep(int64_t n) {
  stepIndex = std::max(stepIndex, n);
  storeStepIndex(kStepIndexKey, stepIndex);
  // The controls a step talks about are in place before its bubble comes.
  VisbilityModel& shown = BHTutorialManager::shared().visibility;
  shown.water = stepIndex > 0;
  shown.weed = stepIndex > 3;
  shown.rightScrollArrow = stepIndex > 3;
  shown.cash = stepIndex > 4;
  shown.rollJointButton = stepIndex > 4;
  // A stored index out of the table (a damaged store) resumes at the nearest step rather than showing nothing.
  const auto& step = kWelcomeSteps[static_cast<size_t>(std::clamp<int64_t>(n, 0, kLastStep))];
  if (!wasShown(step.text)) {
    if (step.text == BHTutorialText::TapToHarvest || step.text == BHTutorialText::FirstDeal ||
        step.text == BHTutorialText::TutorialComplete) {
      forgetTutorialClient();
    }
    show(std::make_shared<BHTutorialBubbleText>(BHTutorialBubbleText{.closeable = step.closeable,
                                                                     .disappearing = step.disappearing,
                                                                     .tutorialText = step.text,
                                                                     .disappearingTime = step.time}));
    if (step.text == BHTutorialText::CheckTheDoor) summonTutorialClient(BHClient::Melony);
  }
}

void BHWelcomeTutorialTask::process(const BHTutorialEvent& event) {
  // While a step's bubble that ends by being closed or timing out is up, the game waits for it.
  if (const auto current = currentText.lock(); current && endsByClosing(current->tutorialText)) {
    if (event.kind == Kind::BubbleClose || event.kind == Kind::BubbleDisappear) stepBubbleEnded();
    return;
  }
  showBubbleForEvent(event);
  processStep(event);
}

void BHWelcomeTutorialTask::stepBubbleEnded() {
  if (wasShown(BHTutorialText::TutorialComplete)) {
    complete();
    const auto player = BHProfile::user();
    if (!player) return;
    // The first level ends here whatever the player earned on the way; a player whom the first tasks' experience
    // already took past it keeps the next level's experience as it is.
    if (player->level() != BHLevel::Tutorial) return;
    const auto required = BHProfile::levelXpRequirement(player->level());
    if (required && *required > player->xp()) player->addXp(*required - player->xp());
    return;
  }
  showStep(wasShown(BHTutorialText::TapToPlant) || wasShown(BHTutorialText::FirstDeal) ? kLastStep : 1);
}

void BHWelcomeTutorialTask::processStep(const BHTutorialEvent& event) {
  switch (event.kind) {
    case Kind::ScrollChanged: {
      if (!wasShown(BHTutorialText::CheckTheDoor) || wasShown(BHTutorialText::FirstDeal)) break;
      const double fromRightEnd = event.maxPx - event.currentPos;
      if (fromRightEnd < kDoorInView) {
        bringUp(tapTheClientBubble, hidedBubble);
      } else if (fromRightEnd > kDoorInView && wasShown(BHTutorialText::TapTheClient)) {
        bringUp(clientOffScreenBubble, hidedBubble);
      }
      break;
    }
    case Kind::ClientServed: showStep(5); break;
    case Kind::BubbleClose: hideBubble(); break;
    case Kind::ConnectFacebook: finish(); break;
    case Kind::PlantWatered: {
      const auto current = currentText.lock();
      if (!current || current->tutorialText != BHTutorialText::TheBiggerTheMoreWater) {
        currentText.reset();
        hideBubble();
      }
      break;
    }
    case Kind::AllWaterGone:
      if (wasShown(BHTutorialText::TheBiggerTheMoreWater) || wasShown(BHTutorialText::EnoughWater)) {
        const auto& bubble = noWaterBubbles[static_cast<size_t>(noWaterBubbleIndex)];
        const auto& lastPot = BHTutorialManager::shared().lastPotEvent;
        if (lastPot && lastPot->kind == Kind::PotOffScreen) {
          hidedBubble = bubble;
        } else {
          show(bubble);
        }
        noWaterBubbleIndex = (noWaterBubbleIndex + 1) % static_cast<int>(noWaterBubbles.size());
      } else {
        show(std::make_shared<BHTutorialBubbleText>(BHTutorialBubbleText{.tutorialText = BHTutorialText::EnoughWater}));
      }
      break;
    case Kind::PlantStageChanged: showStep(2); break;
    case Kind::PlantMaxStage: showStep(3); break;
    case Kind::PlantCut: showStep(4); break;
    case Kind::OnActivate: showStep(stepIndex); break;
    case Kind::PotOnScreen: {
      if (wasShown(BHTutorialText::TapTheClient)) break;
      if (currentText.lock() == offScreenBubble) {
        if (hidedBubble) {
          show(hidedBubble);
        } else {
          currentText.reset();
          hideBubble();
        }
      }
      hidedBubble.reset();
      break;
    }
    case Kind::PotOffScreen:
      if (!wasShown(BHTutorialText::CheckTheDoor)) bringUp(offScreenBubble, hidedBubble);
      break;
    default: break;
  }
}
