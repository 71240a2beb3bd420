#include "tutorial/tasks/BHStepTutorialTask.h"

#include <algorithm>
#include <array>

#include "tutorial/BHTutorialManager.h"

namespace {

using Kind = BHTutorialEvent::Kind;
using Text = BHTutorialText;

// A bubble read and closed to move on.
constexpr BHLessonStep read(Text text) { return {text, true, true, std::nullopt}; }
// A bubble moved on by the player's doing what it asks; closing a closeable one only puts it away.
constexpr BHLessonStep ask(Text text, Kind doing, bool closeable = false) { return {text, closeable, false, doing}; }

constexpr std::array kLevel2Steps{read(Text::TrueTrack),         read(Text::KeepGrowing),
                                  read(Text::DontForgetToPlant), ask(Text::CheckOutMap, Kind::OpenMap),
                                  read(Text::MoreDopeStuff),     ask(Text::StopByFriends, Kind::GoToFriendsClicked)};

constexpr std::array kLevel3Steps{
    ask(Text::CheckOutRack, Kind::TapOnRack, true), ask(Text::TapOnRack1, Kind::TapOnRack1, true),
    ask(Text::TapOnRack2, Kind::TapOnRack2, true),
    BHLessonStep{.text = Text::TapOnRack3, .closeable = true, .closingAdvances = true, .advancedBy = Kind::TapOnRack3},
    read(Text::TapOnRack4)};

constexpr std::array kBuyVinylSteps{read(Text::LivenUpSpace), read(Text::GotSomeVinyls), read(Text::NeedSoundSystem),
                                    read(Text::WatchOutForClients)};

// The boost is the last word: its end leaves the way free for the next lesson.
constexpr std::array kPlayVinylSteps{
    read(Text::GotSoundSystem), read(Text::LetsPlay), ask(Text::TapVinylShelf, Kind::VinylShelfTap),
    ask(Text::DragVinyl, Kind::PlayVinyl),
    BHLessonStep{.text = Text::VinylBoost, .closeable = true, .closingAdvances = true, .disappearing = true}};

}  // namespace

BHStepTutorialTask::BHStepTutorialTask(const char* stepIndexKey, std::span<const BHLessonStep> steps)
    : BHTutorialTask({}, false),
      stepIndex(stepIndexKey ? storedStepIndex(stepIndexKey) : 0),
      key_(stepIndexKey),
      steps_(steps) {}

const BHLessonStep* BHStepTutorialTask::stepAt(int64_t n) const {
  return n >= 0 && n < static_cast<int64_t>(steps_.size()) ? &steps_[static_cast<size_t>(n)] : nullptr;
}

void BHStepTutorialTask::showStep(int64_t n) {
  stepIndex = std::max(stepIndex, n);
  if (key_) storeStepIndex(key_, stepIndex);
  stepShown();
  if (n >= static_cast<int64_t>(steps_.size())) {
    finish();
  } else if (const BHLessonStep* step = stepAt(n); step && !wasShown(step->text)) {
    showStepBubble(step->text, step->closeable, step->disappearing);
  }
}

void BHStepTutorialTask::process(const BHTutorialEvent& event) {
  const BHLessonStep* step = stepAt(stepIndex);
  if (step) {
    const bool closed = event.kind == Kind::BubbleClose || (event.kind == Kind::BubbleDisappear && step->disappearing);
    if (event.kind == step->advancedBy || (closed && step->closingAdvances)) {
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

// Their steps live in memory only: a lesson made again starts over.
BHBuyVinylTutorialTask::BHBuyVinylTutorialTask() : BHStepTutorialTask(nullptr, kBuyVinylSteps) {}

BHPlayVinylTutorialTask::BHPlayVinylTutorialTask() : BHStepTutorialTask(nullptr, kPlayVinylSteps) {}
