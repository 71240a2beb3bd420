#pragma once
// The one route of tutorial events: every screen, manager and model sends here, and app's wiring hands each
// event to the tutorial manager as it is sent, so the events keep the order of the sends (an event sent while
// the tutorial handles an earlier one is handled at once, inside it).
#include "platform/core/Subjects.h"
#include "tutorial/BHTutorialEvent.h"

// Lives as long as the process, as modelEffects() does: its subscriber, the wiring, stays through every reset
// of the game.
plat::PassthroughSubject<BHTutorialEvent>& tutorialEventSubject();
inline void sendTutorialEvent(const BHTutorialEvent& event) { tutorialEventSubject().send(event); }
