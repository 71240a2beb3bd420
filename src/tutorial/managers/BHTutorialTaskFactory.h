#pragma once
// Which tutorial task an event calls for, when none is active: the tutorial's rule table. The rules are data in
// the order they are tried; the first whose event matches and whose condition holds for the player makes the task.
// Stateless: each call reads the event and the player's own profile as they are.
#include <memory>
#include <span>

#include "tutorial/BHTutorialEvent.h"
#include "tutorial/BHTutorialTask.h"

class BHProfile;

struct BHTutorialRule {
  using Condition = bool (*)(const BHProfile& player);
  using Maker = std::shared_ptr<BHTutorialTask> (*)();
  // For a rule that reads the event's payload or picks among tasks: the task, or none to let the later rules speak.
  using Chooser = std::shared_ptr<BHTutorialTask> (*)(const BHProfile& player, const BHTutorialEvent& event);

  constexpr BHTutorialRule(BHTutorialEvent::Kind on, Condition condition, Maker maker)
      : event(on), applies(condition), make(maker) {}
  constexpr BHTutorialRule(BHTutorialEvent::Kind on, Chooser chooser) : event(on), choose(chooser) {}

  BHTutorialEvent::Kind event;
  Condition applies = nullptr;
  Maker make = nullptr;
  Chooser choose = nullptr;
};

// Whether the player completed a tutorial task of that type.
bool done(const BHProfile& player, BHTutorialTaskType type);

// The rules in the order they are tried (those of one event among themselves). An event that no rule names costs a
// lookup and nothing else: some events (ScrollChanged) come every frame of a scroll.
std::span<const BHTutorialRule> tutorialRules();

// A new task, not yet activated and without a delegate, or none: the event's own rules first, then, unless the
// event answers a bubble, a due keep-your-data reminder. The manager's stand-by reminder comes after this.
std::shared_ptr<BHTutorialTask> makeNextTutorialTask(const BHTutorialEvent& event);
