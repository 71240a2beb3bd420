#pragma once
// The tutorial's single entry for game events. Until the tutorial steps exist, the manager records each event
// it is handed in the journal (channel "tutorial", the event's name), so callers can already be checked.
#include "tutorial/BHTutorialEvent.h"

class BHTutorialManager {
 public:
  static BHTutorialManager& shared();

  // Main thread.
  void handleEvent(const BHTutorialEvent& event);

 private:
  BHTutorialManager() = default;
};
