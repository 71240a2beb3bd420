#pragma once
// The game's side of the ad-mediation service, so far what the application's life cycle and the game pause
// need: making it starts the service with its SDK key (setting liveops.ads.sdkKey), it knows whether an ad is
// on screen, and it stamps the time of the last activation for the timing of its interstitials. Showing ads
// and their rewards join it with the ads issue. Main thread.
#include <memory>

class BHAdsManager {
 public:
  // Made on first use; making it starts the ad service (the caller does not wait for it).
  static BHAdsManager& shared();
  // Drops the shared manager; the next use makes a new one (tests).
  static void resetShared();

  // True while a full-screen ad is on. Every change is copied into the process-wide adIsPlaying, pauses or
  // resumes the game's clocks, and pauses (record, background music, jukebox, looped effects) or resumes the
  // music.
  bool adPlaying() const { return adPlaying_; }
  void setAdPlaying(bool playing);

  // The current time, in seconds since 1970, under "AppAD_shown_time_key" of the standard defaults.
  void stampLastAdTime();

 private:
  BHAdsManager();
  bool adPlaying_ = false;
};
