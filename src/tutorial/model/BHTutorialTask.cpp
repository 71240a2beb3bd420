#include "tutorial/BHTutorialTask.h"

#include <algorithm>

#include "platform/core/Defaults.h"

BHTutorialTask::BHTutorialTask(BubbleTable table, bool closesWithItsBubble)
    : bubbleTexts(std::move(table)), completeOnCloseBubble(closesWithItsBubble) {}

void BHTutorialTask::finish() {
  // The delegate may drop its last hold of this task.
  const auto self = weak_from_this().lock();
  complete();
  if (auto owner = delegate.lock()) owner->taskFinished(*this);
}

plat::PassthroughSubject<BHTutorialTaskType>& BHTutorialTask::completions() {
  static auto& subject = *new plat::PassthroughSubject<BHTutorialTaskType>();
  return subject;
}

void BHTutorialTask::complete() {
  completed = true;
  completions().send(type());
}

void BHTutorialTask::showBubbleForEvent(const BHTutorialEvent& event) {
  const auto entry = bubbleTexts.find(event);
  if (entry == bubbleTexts.end() || !entry->second) return;
  if (!wasShown(entry->second->tutorialText)) BHTutorialTask::show(entry->second);
}

void BHTutorialTask::process(const BHTutorialEvent& event) {
  showBubbleForEvent(event);
  if (event.hasPayload()) return;
  switch (event.kind) {
    case BHTutorialEvent::Kind::BubbleClose:
      if (completeOnCloseBubble) {
        finish();
      } else {
        hideBubble();
      }
      break;
    case BHTutorialEvent::Kind::BubbleDisappear:
      if (completeOnCloseBubble) finish();
      break;
    case BHTutorialEvent::Kind::ConnectFacebook: finish(); break;
    default: break;
  }
}

void BHTutorialTask::show(const std::shared_ptr<BHTutorialBubbleText>& text) {
  if (!text) return;
  if (!wasShown(text->tutorialText)) showedTexts.push_back(text->tutorialText);
  currentText = text;
  if (auto owner = delegate.lock()) owner->showBubble(text);
}

void BHTutorialTask::showStepBubble(BHTutorialText text, bool closeable, bool disappearing) {
  show(std::make_shared<BHTutorialBubbleText>(
      BHTutorialBubbleText{.closeable = closeable, .disappearing = disappearing, .tutorialText = text}));
}

void BHTutorialTask::activate() { process(BHTutorialEvent::Kind::OnActivate); }

bool BHTutorialTask::wasShown(BHTutorialText text) const {
  return std::find(showedTexts.begin(), showedTexts.end(), text) != showedTexts.end();
}

int64_t BHTutorialTask::storedStepIndex(std::string_view key) {
  const auto value = plat::Defaults::standard().getObject(key);
  const int64_t* index = value ? value->getIf<int64_t>() : nullptr;
  return index ? *index : 0;
}

void BHTutorialTask::storeStepIndex(std::string_view key, int64_t index) {
  plat::Defaults::standard().set(key, plat::Value(index));
}

void BHTutorialTask::bringUp(const std::shared_ptr<BHTutorialBubbleText>& bubble,
                             std::shared_ptr<BHTutorialBubbleText>& hidden) {
  const auto current = currentText.lock();
  if (current == bubble) return;
  if (current) hidden = current;
  show(bubble);
}

void BHTutorialTask::hideBubble() {
  if (auto owner = delegate.lock()) owner->showBubble(nullptr);
}
