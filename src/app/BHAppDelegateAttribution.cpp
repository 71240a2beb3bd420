// Install attribution: where the player came from, kept in the profile and summarised for analytics.
#include <array>
#include <optional>
#include <string>

#include "app/BHAppDelegate.h"
#include "common/Helpers.h"
#include "liveops/BHDDNAEventSender.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "profile/BHProfile.h"

namespace {

std::optional<std::string> textOf(const plat::Value::Dict& data, std::string_view key) {
  const std::string* text = textEntry(data, key);
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

constexpr std::array<const char*, 10> kDumpKeys{"af_status",    "media_source", "campaign", "adset",       "adgroup",
                                                "install_time", "adgroup_id",   "adset_id", "campaign_id", "ad_id"};

}  // namespace

void BHAppDelegate::handleConversionData(const plat::Value::Dict& data) {
  auto user = BHProfile::user();

  // Only text entries are kept: the copy is read back as a dictionary of texts.
  plat::Value::Dict texts;
  for (const auto& [key, value] : data) {
    if (value.is<std::string>()) texts[key] = value;
  }
  user->storage().setString(plat::json::compact(plat::json::fromValue(plat::Value(texts))), "kAppsFlyerData");

  const std::optional<std::string> status = textOf(data, "af_status");
  std::optional<std::string> mediaSource;
  std::optional<std::string> campaign = "null";
  if (status == "Non-organic") {
    mediaSource = textOf(data, "media_source");
    campaign = textOf(data, "campaign");
  }
  if (status == "Facebook Ads") {
    mediaSource = textOf(data, "media_source");
    campaign = textOf(data, "campaign_name");
  }

  std::string dump;
  for (const char* key : kDumpKeys) {
    auto it = data.find(key);
    if (it != data.end()) dump += std::string("\n") + key + ": " + plainText(it->second);
  }

  plat::Value::Dict parameters{
      {"afAttrStatus", plat::text::upper(status.value_or(""))},
      {"afAttrMediaSource", mediaSource.value_or("")},
      {"afAttrCampaign", campaign.value_or("")},
      {"afAttrIsFacebook",
       [&] {
         auto it = data.find("is_fb");
         const bool* flag = it == data.end() ? nullptr : it->second.getIf<bool>();
         return flag ? *flag : false;
       }()},
      {"afAttrCampaignID", textOf(data, "campaign_id").value_or("")},
      {"afAttrAdID", textOf(data, "ad_id").value_or("")},
  };
  if (!dump.empty()) parameters["afAttrAll"] = dump;
  if (data.count("media_source") && data.count("campaign")) {
    parameters["acquisitionChannel"] = plainText(data.at("media_source")) + "/" + plainText(data.at("campaign"));
  }
  for (const auto& [key, parameter] :
       {std::pair{"adset_id", "afAttrAdsetID"}, std::pair{"adset", "afAttrAdsetName"},
        std::pair{"adgroup", "afAttrAdgroupName"}, std::pair{"adgroup_id", "afAttrAdgroupID"}}) {
    if (auto text = textOf(data, key)) parameters[parameter] = *text;
  }
  BHDDNAEventSender::shared().recordEvent("tallyWrenAttribution", false, std::move(parameters));

  user->setReferralSource(mediaSource.value_or(""));
  user->setReferralCampaign(campaign.value_or(""));
}
