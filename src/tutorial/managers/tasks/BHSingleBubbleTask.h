#pragma once
// The two shapes most tips, remarks, warnings, notices and reminders take: one closeable bubble shown on activation,
// or one picked at random from a few, and closing it (or its running out, or linking an account) finishes the task. A
// named task of this kind is an alias of one of the templates below with its type and texts.
#include <memory>
#include <vector>

#include "tutorial/BHTutorialTask.h"

// A closeable, not disappearing bubble of `text`.
std::shared_ptr<BHTutorialBubbleText> closeableBubble(BHTutorialText text);
// One such bubble per text, in order.
std::vector<std::shared_ptr<BHTutorialBubbleText>> closeableBubbles(const std::vector<BHTutorialText>& texts);

class BHSingleBubbleTask : public BHTutorialTask {
 public:
  BHSingleBubbleTask(BHTutorialTaskType type, BHTutorialText text);
  // A bubble of the caller's making: a filled-in raw text, or one that goes by itself.
  BHSingleBubbleTask(BHTutorialTaskType type, std::shared_ptr<BHTutorialBubbleText> bubble);
  BHTutorialTaskType type() const override { return type_; }

 private:
  BHTutorialTaskType type_;
};

template <BHTutorialTaskType Type, BHTutorialText Text>
class BHSingleBubble : public BHSingleBubbleTask {
 public:
  BHSingleBubble() : BHSingleBubbleTask(Type, Text) {}
};

// The text is drawn from the shared random source when the task is made, every text equally likely.
class BHRandomBubbleTask : public BHTutorialTask {
 public:
  BHRandomBubbleTask(BHTutorialTaskType type, const std::vector<BHTutorialText>& texts);
  BHTutorialTaskType type() const override { return type_; }

  // One bubble per text, in the given order; the shown one is among them.
  const std::vector<std::shared_ptr<BHTutorialBubbleText>> bubbles;

 private:
  BHRandomBubbleTask(BHTutorialTaskType type, std::vector<std::shared_ptr<BHTutorialBubbleText>> made);
  BHTutorialTaskType type_;
};

template <BHTutorialTaskType Type, BHTutorialText... Texts>
class BHRandomBubble : public BHRandomBubbleTask {
 public:
  BHRandomBubble() : BHRandomBubbleTask(Type, {Texts...}) {}
};
