#pragma once
// The live settings of the game from the remote configuration, in one shared object. Every field starts from a built-in
// default, so the game runs unchanged when no configuration arrives; nothing here is persisted. Main thread.
#include <cstdint>
#include <optional>
#include <string>

class BHProfile;

class BHAdsParameters {
 public:
  static BHAdsParameters& shared();
  // Back to the defaults (tests start fresh with it).
  static void resetShared();

  // ---- the live event --------------------------------------------------------------------------------------------
  // True once a reply carried a complete event (a name and an end date).
  bool eventsWasLoaded = false;
  std::optional<std::string> currentEventName;
  // "MM/dd/yyyy".
  std::optional<std::string> eventEndDateString;
  // The last configuration reply came from the analytics service's cache.
  bool isEventResponseCached = false;

  // A reply's event: kept (and eventsWasLoaded set) only when both the name and the end date are present; then, either
  // way, what is kept is applied to the player's profile.
  void applyEvent(std::optional<std::string> name, std::optional<std::string> endDate, bool cached);
  // Hands the kept event to `profile` and announces it on appEventSubject; every new profile does this when an event
  // has been loaded.
  void applyEventTo(BHProfile& profile) const;

  // ---- the first-launch pop-up -----------------------------------------------------------------------------------
  // 2 selects the two-button layout; anything else, or none, the one-button layout.
  std::optional<int64_t> firstLaunchPopupType;
  std::optional<std::string> firstLaunchPopupButton1URL;
  std::optional<std::string> firstLaunchPopupButton2URL;
  std::string firstLaunchCampaign;

 private:
  BHAdsParameters() = default;
};
