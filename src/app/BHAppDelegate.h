#pragma once
// The application object: it receives the platform's life-cycle calls and tells the game about them. Only what
// the game's models listen to lives here so far; the start-up and life-cycle work join it with the app shell.
#include <cstdint>

#include "platform/core/Subjects.h"

class BHAppDelegate {
 public:
  // Made on first use and alive until the process ends, so it exists before any profile subscribes to it.
  static BHAppDelegate& shared();

  // The platform's application state, sent when the application becomes active (0) and when it enters the
  // background (2); 1 is inactive.
  plat::PassthroughSubject<int64_t> applicationStateSubject;

 private:
  BHAppDelegate() = default;
};
