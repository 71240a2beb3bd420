#pragma once
// The timed challenge now running. Nothing of it is stored: the remote configuration applies it at every start.
#include "profile/BHProfile.h"

class BHProfile::BHAppEventsContainer {
 public:
  // A flag of the remote configuration's event answer, copied here whenever an event is applied.
  bool isEventResponseCached = false;
};
