#pragma once
// The timed challenge now running: which one, until when, and the medal most recently won. Nothing of it is
// stored: the remote configuration applies the running event at every start. The challenge's name, best
// result and medals are stored values of the profile itself.
#include <optional>

#include "platform/core/Date.h"
#include "profile/BHProfile.h"
#include "progression/BHAppEventType.h"
#include "progression/BHEventMedal.h"

class BHProfile::BHAppEventsContainer {
 public:
  std::optional<BHAppEventType> currentEventType;
  std::optional<plat::Date> eventEndDate;
  // A flag of the remote configuration's event answer, copied here whenever an event is applied.
  bool isEventResponseCached = false;
  std::optional<BHEventGoalReachedData> reachedData;
};
