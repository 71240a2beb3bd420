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
  BHTutorialEvent::Kind event;
  bool (*applies)(const BHProfile& player);
  std::shared_ptr<BHTutorialTask> (*make)();
};

// Whether the player completed a tutorial task of that type.
bool done(const BHProfile& player, BHTutorialTaskType type);

// The rules in the order they are tried. An event that no rule names costs a scan of the table and nothing else:
// some events (ScrollChanged) come every frame of a scroll.
std::span<const BHTutorialRule> tutorialRules();

// A new task, not yet activated and without a delegate, or none: the event's own rules first, then, unless the
// event answers a bubble, a due keep-your-data reminder. The manager's stand-by reminder comes after this.
std::shared_ptr<BHTutorialTask> makeNextTutorialTask(const BHTutorialEvent& event);
