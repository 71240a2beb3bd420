#pragma once
// The settings of the engagement "onGameStart" reply, as decoded values. Every field is optional: an absent key
// (or a JSON null) has no value, and a value of the wrong JSON type anywhere fails the whole decoding, so a
// half-understood reply is never applied.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

struct BHDDNAButtonModel {
  std::optional<int64_t> appButtonCampaignID;
  std::optional<int64_t> appButtonFreq;
  std::optional<std::string> appButtonImage;
  std::optional<std::string> appButtonText;
  std::optional<std::string> appButtonUrl;

  static plat::Result<BHDDNAButtonModel> decode(const plat::Json& json);
};

struct BHDDNACFButtonModel {
  std::optional<int64_t> cfButtonCampaignID;
  std::optional<int64_t> cfButtonFreq;
  std::optional<std::string> cfButtonImage;
  std::optional<std::string> cfButtonText;
  std::optional<std::string> cfButtonUrl;

  static plat::Result<BHDDNACFButtonModel> decode(const plat::Json& json);
};

struct BHDDNAEventModel {
  std::optional<std::string> currentEventName;
  // "MM/dd/yyyy".
  std::optional<std::string> eventEndDate;

  static plat::Result<BHDDNAEventModel> decode(const plat::Json& json);
};

struct BHLaunchPopupModel {
  std::optional<int64_t> type;
  std::optional<std::string> popUpImage;
  std::optional<std::string> button1Url;
  std::optional<std::string> button2Url;
  // Hours.
  std::optional<int64_t> cooldown;
  std::optional<std::string> campaign;

  static plat::Result<BHLaunchPopupModel> decode(const plat::Json& json);
};

struct BHDDNAConfigModel {
  std::optional<int64_t> adsCooldown;
  std::optional<int64_t> adsFrequency;
  std::optional<bool> privacyPopUp;
  std::optional<bool> quillonButton;
  std::optional<bool> marrowbyButton;
  std::optional<bool> spoonfulButton;
  std::optional<bool> keepsakeButton;
  std::optional<bool> brickbeatButton;
  std::optional<bool> attPrompt;
  std::optional<bool> attCustom;
  std::optional<BHDDNAButtonModel> appButton;
  std::optional<BHDDNACFButtonModel> cfButton;
  std::optional<BHDDNAEventModel> currentAppEvent;
  std::optional<BHLaunchPopupModel> launchPopUp;

  // `json` must be an object; keys no model names are ignored at every level.
  static plat::Result<BHDDNAConfigModel> decode(const plat::Json& json);
};

// Which cross-promotion items clients may offer; all false until a reply sets them.
struct VisbilityPromoButtonModel {
  bool spoonful = false;
  bool quillon = false;
  bool keepsake = false;
  bool brickbeat = false;
  bool marrowby = false;
};
