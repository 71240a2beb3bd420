#pragma once
// The tutorial's single entry for game events. Until the tutorial steps exist, the manager records each event
// it is handed in the journal (channel "tutorial", the event's name), so callers can already be checked. The
// screens also read which step is active and follow the bubble the tutorial shows.
#include <optional>
#include <set>
#include <string>

#include "platform/core/Subjects.h"
#include "tutorial/BHTutorialEvent.h"
#include "tutorial/BHTutorialTaskType.h"
#include "tutorial/VisbilityModel.h"

// The bubble text the tutorial shows; none when it hides its bubble.
struct BHTutorialBubbleText {
  std::string text;
};

// The tutorial step under way and the texts it has shown so far.
struct BHTutorialTask {
  BHTutorialTaskType type = BHTutorialTaskType::None;
  std::set<BHTutorialText> showedTexts;

  bool wasShown(BHTutorialText text) const { return showedTexts.contains(text); }
};

class BHTutorialManager {
 public:
  static BHTutorialManager& shared();

  std::optional<BHTutorialTask> activeTask;
  // What the display shows of itself so far.
  VisbilityModel visibility;
  // Every change of the tutorial's bubble: the text shown, or none when it hides.
  plat::PassthroughSubject<std::optional<BHTutorialBubbleText>> showBubbleEvents;

  // Main thread.
  void handleEvent(const BHTutorialEvent& event);
  // Whether the active step is of `type` and has shown `shown` but not yet `notShown` (a text of none counts as
  // satisfied).
  bool isActiveTaskStep(BHTutorialTaskType type, std::optional<BHTutorialText> shown,
                        std::optional<BHTutorialText> notShown) const;

 private:
  BHTutorialManager() = default;
};
