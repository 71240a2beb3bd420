#include "tutorial/tasks/BHSingleBubbleTask.h"

#include "platform/core/Random.h"

std::shared_ptr<BHTutorialBubbleText> closeableBubble(BHTutorialText text) {
  return std::make_shared<BHTutorialBubbleText>(BHTutorialBubbleText{.closeable = true, .tutorialText = text});
}

BHSingleBubbleTask::BHSingleBubbleTask(BHTutorialTaskType type, BHTutorialText text)
    : BHSingleBubbleTask(type, closeableBubble(text)) {}

BHSingleBubbleTask::BHSingleBubbleTask(BHTutorialTaskType type, std::shared_ptr<BHTutorialBubbleText> bubble)
    : BHTutorialTask({{BHTutorialEvent::Kind::OnActivate, std::move(bubble)}}, true), type_(type) {}

std::vector<std::shared_ptr<BHTutorialBubbleText>> closeableBubbles(const std::vector<BHTutorialText>& texts) {
  std::vector<std::shared_ptr<BHTutorialBubbleText>> made;
  made.reserve(texts.size());
  for (const auto text : texts) made.push_back(closeableBubble(text));
  return made;
}

namespace {

std::shared_ptr<BHTutorialBubbleText> anyOf(const std::vector<std::shared_ptr<BHTutorialBubbleText>>& bubbles) {
  const auto* picked = plat::Random::shared().pick(bubbles);
  return picked ? *picked : nullptr;
}

}  // namespace

BHRandomBubbleTask::BHRandomBubbleTask(BHTutorialTaskType type, const std::vector<BHTutorialText>& texts)
    : BHRandomBubbleTask(type, closeableBubbles(texts)) {}

BHRandomBubbleTask::BHRandomBubbleTask(BHTutorialTaskType type, std::vector<std::shared_ptr<BHTutorialBubbleText>> made)
    : BHTutorialTask({{BHTutorialEvent::Kind::OnActivate, anyOf(made)}}, true), bubbles(std::move(made)), type_(type) {}
