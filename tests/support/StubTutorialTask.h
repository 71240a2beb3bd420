#pragma once
// A tutorial task for tests: of a chosen type, with an optional bubble table, that has already shown the texts
// it is given and records every event it processes (after the base handling).
#include <memory>
#include <vector>

#include "tutorial/BHTutorialTask.h"

namespace testing_support {

class StubTutorialTask : public BHTutorialTask {
 public:
  explicit StubTutorialTask(BHTutorialTaskType type, std::vector<BHTutorialText> shown = {}, BubbleTable table = {},
                            bool closesWithItsBubble = false)
      : BHTutorialTask(std::move(table), closesWithItsBubble), type_(type) {
    showedTexts = std::move(shown);
  }
  static std::shared_ptr<StubTutorialTask> make(BHTutorialTaskType type, std::vector<BHTutorialText> shown = {}) {
    return std::make_shared<StubTutorialTask>(type, std::move(shown));
  }

  BHTutorialTaskType type() const override { return type_; }
  void process(const BHTutorialEvent& event) override {
    seen.push_back(event.kind);
    BHTutorialTask::process(event);
  }

  std::vector<BHTutorialEvent::Kind> seen;

 private:
  BHTutorialTaskType type_;
};

}  // namespace testing_support
