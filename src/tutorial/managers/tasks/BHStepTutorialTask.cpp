#include "tutorial/tasks/BHStepTutorialTask.h"

#include <algorithm>
#include <array>

#include "tutorial/BHTutorialManager.h"

namespace {

using Kind = BHTutorialEvent::Kind;
using Text = BHTutorialText;

constexpr std::array kLevel2Steps{
    BHLessonStep{Text::TrueTrack, true, true, std::nullopt},
    BHLessonStep{Text::KeepGrowing, true, true, std::nullopt},
    BHLessonStep{Text::DontForgetToPlant, true, true, std::nullopt},
    BHLessonStep{Text::CheckOutMap, false, false, Kind::OpenMap},
    BHLessonStep{Text::MoreDopeStuff, true, true, std::nullopt},
    BHLessonStep{Text::StopByFriends, false, false, Kind::GoToFriendsClicked},
};

constexpr std::array kLevel3Steps{
    BHLessonStep{Text::CheckOutRack, true, false, Kind::TapOnRack},
    BHLessonStep{Text::TapOnRack1, true, false, Kind::TapOnRack1},
    BHLessonStep{Text::TapOnRack2, true, false, Kind::TapOnRack2},
    BHLessonStep{Text::TapOnRack3, true, true, Kind::TapOnRack3},
    BHLessonStep{Text::TapOnRack4, true, true, std::nullopt},
};

}  // namespace

BHStepTutorialTask::BHStepTutorialTask(const char* stepIndexKey, std::span<const BHLessonStep> steps)
    : BHTutorialTask({}, false), stepIndex(storedStepIndex(stepIndexKey)), key_(stepIndexKey), steps_(steps) {}

void BHStepTutorialTask::showStep(int64_t n) {
  if (n >= static_cast<int64_t>(steps_.size())) {
    finish();
  } else if (n >= 0) {
    const BHLessonStep& step = steps_[static_cast<size_t>(n)];
    if (!wasShown(step.text)) showStepBubble(step.text, step.closeable);
  }
  stepIndex = std::max(stepIndex, n);
  storeStepIndex(key_, stepIndex);
  stepShown();
}

void BHStepTutorialTask::process(const BHTutorialEvent& event) {
  if (stepIndex >= 0 && stepIndex < static_cast<int64_t>(steps_.size())) {
    const BHLessonStep& step = steps_[static_cast<size_t>(stepIndex)];
    if (event.kind == step.advancedBy || (event.kind == Kind::BubbleClose && step.closingAdvances)) {
      showStep(stepIndex + 1);
      return;
    }
  }
  switch (event.kind) {
    case Kind::BubbleClose: hideBubble(); break;
    case Kind::ConnectFacebook: finish(); break;
    case Kind::OnActivate: showStep(stepIndex); break;
    default: break;
  }
}

BHLevel2TutorialTask::BHLevel2TutorialTask() : BHStepTutorialTask(kStepIndexKey, kLevel2Steps) {}

void BHLevel2TutorialTask::stepShown() {
  VisbilityModel& shown = BHTutorialManager::shared().visibility;
  shown.map = stepIndex > 2;
  const bool later = stepIndex > 3;
  shown.alienWeed = later;
  shown.threeWheeler = later;
  shown.freeStuff = later;
  shown.rate = later;
  shown.lamp = later;
  shown.extraCash = later;
  shown.weedOfFortune = later;
}

BHLevel3TutorialTask::BHLevel3TutorialTask() : BHStepTutorialTask(kStepIndexKey, kLevel3Steps) {}
