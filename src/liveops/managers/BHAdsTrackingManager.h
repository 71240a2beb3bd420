#pragma once
// The two stored decisions around the tracking-permission prompt: whether the application's version changed since
// the last check (an updated installation is offered the pre-prompt from the login screen), and whether the consent
// form is still to be gathered.
class BHAdsTrackingManagerType {
 public:
  virtual ~BHAdsTrackingManagerType() = default;
  // Stores the current full version on every call; true when a different version was stored, or, with none stored,
  // when the tutorial has already recorded a welcome step (an installation from before the check existed).
  virtual bool checkVersionChanged() = 0;
  // False once the consent form has been completed; otherwise true only while tracking is authorised.
  virtual bool shouldGatherConsent() = 0;
};

class BHAdsTrackingManager : public BHAdsTrackingManagerType {
 public:
  static constexpr char KeyFullVersion[] = "KeyFullAppVersion";
  static constexpr char KeyEEAGathered[] = "KeyEEAGathered";

  static BHAdsTrackingManagerType& shared();

  bool checkVersionChanged() override;
  bool shouldGatherConsent() override;
};
