#pragma once
// A tutorial task that says one thing: one closeable bubble, shown when the task starts; closing it (or its running
// out) finishes the task, as does linking an account. Notices, tips, hints and reminders are made of it.
#include <memory>
#include <span>

#include "tutorial/BHTutorialTask.h"

class BHOneBubbleTask : public BHTutorialTask {
 public:
  BHOneBubbleTask(BHTutorialTaskType type, std::shared_ptr<BHTutorialBubbleText> bubble);
  // A closeable bubble of the text that stays until closed.
  BHOneBubbleTask(BHTutorialTaskType type, BHTutorialText text);

  BHTutorialTaskType type() const override { return type_; }

  // One of the texts, each with the same chance (the platform's random source); None for none.
  static BHTutorialText anyOf(std::span<const BHTutorialText> texts);

 private:
  const BHTutorialTaskType type_;
};
