#include "liveops/BHAdsParameters.h"

#include <utility>

#include "profile/BHProfile.h"
#include "profile/containers/BHAppEventsContainer.h"

namespace {

BHAdsParameters*& instance() {
  static BHAdsParameters* parameters = nullptr;
  return parameters;
}

}  // namespace

BHAdsParameters& BHAdsParameters::shared() {
  auto& slot = instance();
  if (!slot) slot = new BHAdsParameters();
  return *slot;
}

void BHAdsParameters::resetShared() {
  delete instance();
  instance() = nullptr;
}

void BHAdsParameters::applyEvent(std::optional<std::string> name, std::optional<std::string> endDate, bool cached) {
  isEventResponseCached = cached;
  if (name && endDate) {
    currentEventName = std::move(name);
    eventEndDateString = std::move(endDate);
    eventsWasLoaded = true;
  }
  applyEventTo(*BHProfile::user());
}

void BHAdsParameters::applyEventTo(BHProfile& profile) const {
  profile.setCurrentEvent(currentEventName.value_or(""));
  profile.setEventEndDate(eventEndDateString);
  profile.appEventsContainer->isEventResponseCached = isEventResponseCached;
  BHProfile::appEventSubject().send(true);
}
