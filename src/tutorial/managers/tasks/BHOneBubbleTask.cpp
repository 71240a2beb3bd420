#include "tutorial/tasks/BHOneBubbleTask.h"

#include "platform/core/Random.h"

BHOneBubbleTask::BHOneBubbleTask(BHTutorialTaskType type, std::shared_ptr<BHTutorialBubbleText> bubble)
    : BHTutorialTask({{BHTutorialEvent::Kind::OnActivate, std::move(bubble)}}, true), type_(type) {}

BHOneBubbleTask::BHOneBubbleTask(BHTutorialTaskType type, BHTutorialText text)
    : BHOneBubbleTask(
          type, std::make_shared<BHTutorialBubbleText>(BHTutorialBubbleText{.closeable = true, .tutorialText = text})) {
}

BHTutorialText BHOneBubbleTask::anyOf(std::span<const BHTutorialText> texts) {
  if (texts.empty()) return BHTutorialText::None;
  return texts[plat::Random::shared().below(static_cast<uint32_t>(texts.size()))];
}
