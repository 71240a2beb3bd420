#include "tutorial/tasks/BHBubbleSequenceTask.h"

#include <string>

#include "common/Helpers.h"
#include "platform/core/Strings.h"
#include "profile/BHProfile.h"

namespace {

using Kind = BHTutorialEvent::Kind;

std::shared_ptr<BHTutorialBubbleText> sequenceBubble(BHTutorialBubbleText text) {
  text.closeable = true;
  return std::make_shared<BHTutorialBubbleText>(std::move(text));
}

}  // namespace

// Not a single bubble that its closing ends: a tip asked for meanwhile stands over the series, which goes on where
// it was once the tip is closed, and leaving the room skips none of it.
BHBubbleSequenceTask::BHBubbleSequenceTask() : BHTutorialTask({}, false) {}

void BHBubbleSequenceTask::activate() { nextBubble(); }

void BHBubbleSequenceTask::process(const BHTutorialEvent& event) {
  if (event.kind == Kind::BubbleClose || event.kind == Kind::BubbleDisappear) nextBubble();
}

void BHBubbleSequenceTask::nextBubble() {
  const auto bubbles = series();
  if (currentBubbleIndex < static_cast<int>(bubbles.size())) {
    show(bubbles[static_cast<size_t>(currentBubbleIndex++)]);
  } else {
    finish();
  }
}

std::vector<std::shared_ptr<BHTutorialBubbleText>> BHNewLevelTutorialTask::series() const {
  const auto player = BHProfile::user();
  const int64_t level = player ? rawValue(player->level()) : 0;
  const std::string format = plat::Localizer::shared().text("new_level_started_%d_message_%d");
  std::vector<std::shared_ptr<BHTutorialBubbleText>> bubbles;
  for (int64_t i = 1; i <= 3; ++i) {
    bubbles.push_back(sequenceBubble({.rawText = fillingPlaceholders(format, {plat::Value(level), plat::Value(i)})}));
  }
  return bubbles;
}

void BHRVOpenTask::process(const BHTutorialEvent& event) {
  if (event.kind == Kind::GrinderTap || event.kind == Kind::OvenTap) {
    finish();
    return;
  }
  BHBubbleSequenceTask::process(event);
}

std::vector<std::shared_ptr<BHTutorialBubbleText>> BHRVOpenTask::series() const {
  return closeableBubbles({BHTutorialText::RVOpen1, BHTutorialText::RVOpen2, BHTutorialText::RVOpen3});
}
