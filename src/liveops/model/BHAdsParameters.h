#pragma once
// The live settings of the game from the remote configuration, in one shared object. Every field starts from a built-in
// default, so the game runs unchanged when no configuration arrives; nothing here is persisted. Readers read the fields
// directly; only `update` (and the engagement reply, for isEventResponseCached) writes them. Main thread.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "liveops/BHDDNAConfigModel.h"
#include "platform/core/Subjects.h"
#include "platform/core/Value.h"

// What applying a reply asks of the game around it: the parameters never call those themselves, they send one
// effect on BHAdsParameters::effects() when it is due, and app wires every kind. Delivery is synchronous, so the
// effects keep the order of the sends.
namespace live_effect {

// An analytics event reporting what the reply set.
struct Analytics {
  std::string name;
  bool addCommonParameters = false;
  plat::Value::Dict parameters;
};
// The live event was read from a reply: it goes on to the player's own profile.
struct EventChanged {};
// The configuration names another first-launch pop-up: its picture is to be loaded.
struct FirstLaunchPopupChanged {};

}  // namespace live_effect

using BHLiveEffect =
    std::variant<live_effect::Analytics, live_effect::EventChanged, live_effect::FirstLaunchPopupChanged>;

class BHAdsParameters {
 public:
  static BHAdsParameters& shared();
  // Back to the defaults (tests start fresh with it).
  static void resetShared();
  // Lives as long as the process; its subscribers stay through every reset.
  static plat::PassthroughSubject<BHLiveEffect>& effects();

  // ---- ads -------------------------------------------------------------------------------------------------------
  int64_t adsFrequency = 5;
  // Seconds.
  int64_t adsCooldown = 80;
  // Decoded from the reply but never applied or read.
  bool privacyPopUp = true;

  // ---- cross-promotion -------------------------------------------------------------------------------------------
  VisbilityPromoButtonModel visibility;
  // True once an engagement reply has been applied.
  bool attParametersLoaded = false;
  // True once a reply carried a complete event (a name and an end date).
  bool eventsWasLoaded = false;

  // The first promotional button. Freq is an offer chance in percent.
  std::optional<std::string> appButtonUrl;
  std::optional<std::string> appButtonImage;
  std::optional<std::string> appButtonText;
  std::optional<int64_t> appButtonFreq;
  std::optional<int64_t> appButtonCampaignID;
  // The second promotional button.
  std::optional<std::string> cfButtonImage;
  std::optional<std::string> cfButtonText;
  std::optional<std::string> cfButtonUrl;
  std::optional<int64_t> cfButtonFreq;
  std::optional<int64_t> cfButtonCampaignID;

  // ---- tracking permission ---------------------------------------------------------------------------------------
  // The tracking-permission pre-prompt may be offered.
  bool attPrompt = true;
  // The custom tracking page comes before the system request.
  bool attCustom = true;

  // ---- the live event --------------------------------------------------------------------------------------------
  std::optional<std::string> currentEventName;
  // "MM/dd/yyyy".
  std::optional<std::string> eventEndDateString;
  // The last configuration reply came from the analytics service's cache.
  bool isEventResponseCached = false;

  // ---- the first-launch pop-up -----------------------------------------------------------------------------------
  std::optional<std::string> firstLaunchPopupBackgroundImageURL;
  // 2 selects the two-button layout; anything else, or none, the one-button layout.
  std::optional<int64_t> firstLaunchPopupType = 1;
  std::optional<std::string> firstLaunchPopupButton1URL;
  std::optional<std::string> firstLaunchPopupButton2URL;
  std::string firstLaunchCampaign = "firstLaunch";
  // Hours.
  int64_t firstLaunchCooldown = 0;

  // Applies a decoded engagement reply: the tracking flags, the ad settings, the visibility flags, the live event
  // (which goes on to the player's profile), the promotional buttons and the first-launch pop-up (whose image starts
  // downloading); then marks the parameters loaded. Absent keys keep their fields. The analytics events start from
  // `playerParameters`, the player's standing.
  void update(const BHDDNAConfigModel& model, const plat::Value::Dict& playerParameters);

 private:
  BHAdsParameters() = default;

  void updateAds(const BHDDNAConfigModel& model, plat::Value::Dict report);
  void updateEvent(const std::optional<BHDDNAEventModel>& event);
  void updatePromoButtons(const std::optional<BHDDNAButtonModel>& app, const std::optional<BHDDNACFButtonModel>& cf,
                          plat::Value::Dict report);
  void updateFirstLaunchPopup(const std::optional<BHLaunchPopupModel>& popup);
};
