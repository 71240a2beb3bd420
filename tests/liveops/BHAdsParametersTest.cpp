// The live parameters: their defaults, how a decoded reply changes them (and only what it carries), the events it
// records, the live event handed to the profile, and the reply path from the analytics service.
#include <gtest/gtest.h>

#include "liveops/BHAdsParameters.h"
#include "liveops/BHAdsPopupManager.h"
#include "liveops/BHDDNAEventSender.h"
#include "platform/core/Json.h"
#include "profile/PlayerEventParameters.h"
#include "profile/ProfileFixture.h"
#include "profile/containers/BHAppEventsContainer.h"

namespace {

using namespace profile_test;
using plat::Value;

class BHAdsParametersTest : public ProfileFixture {
 protected:
  static BHDDNAConfigModel model(std::string_view json) {
    auto decoded = BHDDNAConfigModel::decode(*plat::json::parse(json));
    EXPECT_TRUE(decoded.ok());
    return *decoded;
  }
  // The player's standing, which the reports start from.
  static Value::Dict player() { return playerEventParameters(*BHProfile::user()); }
  static std::vector<Value::Dict> events(std::string_view name) {
    std::vector<Value::Dict> out;
    for (const auto& entry : plat::Journal::shared().entries("analytics")) {
      if (entry.name == name) out.push_back(entry.args);
    }
    return out;
  }
  static size_t eventCount() {
    size_t n = 0;
    for (const auto& entry : plat::Journal::shared().entries("analytics")) {
      n += entry.name == "adsFreqSet" || entry.name == "getMyAppSet";
    }
    return n;
  }
};

TEST_F(BHAdsParametersTest, WithoutAReplyEveryFieldHasItsDefault) {
  const auto& live = BHAdsParameters::shared();
  EXPECT_EQ(live.adsFrequency, 5);
  EXPECT_EQ(live.adsCooldown, 80);
  EXPECT_TRUE(live.privacyPopUp && live.attPrompt && live.attCustom);
  EXPECT_FALSE(live.visibility.spoonful || live.visibility.quillon || live.visibility.keepsake ||
               live.visibility.brickbeat || live.visibility.marrowby);
  EXPECT_EQ(live.firstLaunchPopupType, 1);
  EXPECT_EQ(live.firstLaunchCampaign, "firstLaunch");
  EXPECT_EQ(live.firstLaunchCooldown, 0);
  EXPECT_FALSE(live.attParametersLoaded);
  EXPECT_FALSE(live.eventsWasLoaded);
}

TEST_F(BHAdsParametersTest, AnEmptyReplyOnlyMarksTheParametersLoaded) {
  auto& live = BHAdsParameters::shared();
  live.update(model("{}"), player());
  EXPECT_TRUE(live.attParametersLoaded);
  EXPECT_EQ(live.adsFrequency, 5);
  EXPECT_TRUE(live.attPrompt);
  EXPECT_EQ(live.firstLaunchPopupType, 1);
  EXPECT_EQ(eventCount(), 0u);
}

TEST_F(BHAdsParametersTest, TheAdSettingsAreReportedOnlyWhenBothArrive) {
  auto& live = BHAdsParameters::shared();
  live.update(model(R"({"adsFrequency": 3, "attPrompt": false, "quillonButton": true, "spoonfulButton": false})"),
              player());
  EXPECT_EQ(live.adsFrequency, 3);
  EXPECT_FALSE(live.attPrompt);
  EXPECT_TRUE(live.attCustom);
  EXPECT_TRUE(live.visibility.quillon);
  EXPECT_FALSE(live.visibility.spoonful);
  EXPECT_TRUE(events("adsFreqSet").empty());

  live.update(model(R"({"adsFrequency": 4, "adsCooldown": 60})"), player());
  EXPECT_EQ(live.adsCooldown, 60);
  auto set = events("adsFreqSet");
  ASSERT_EQ(set.size(), 1u);
  EXPECT_EQ(set[0].at("adsFrequency"), Value(int64_t{4}));
  EXPECT_EQ(set[0].at("adsCooldown"), Value(int64_t{60}));
  for (const char* key :
       {"userLevel", "userXP", "userScore", "thumbUserCurrentCashBalance", "thumbUserCurrentHighBalance",
        "thumbUserCurrentWeedBalance", "thumbUserCurrentCoinsBalance", "thumbUserCurrentActivePots"}) {
    EXPECT_TRUE(set[0].contains(key)) << key;
  }
}

TEST_F(BHAdsParametersTest, AnEventIsKeptOnlyWithBothItsNameAndItsEndDate) {
  auto& live = BHAdsParameters::shared();
  live.isEventResponseCached = true;
  Recorder<bool> announced(BHProfile::appEventSubject());
  live.update(model(R"({"currentAppEvent": {"currentEventName": "skatechallenge"}})"), player());
  EXPECT_FALSE(live.eventsWasLoaded);
  EXPECT_FALSE(live.currentEventName);
  EXPECT_EQ(BHProfile::user()->currentEventName(), "") << "the profile's event is cleared";
  EXPECT_TRUE(BHProfile::user()->appEventsContainer->isEventResponseCached) << "the flag is copied either way";
  EXPECT_EQ(announced.values, std::vector<bool>{true});

  live.isEventResponseCached = false;
  live.update(model(R"({"currentAppEvent": {"currentEventName": "skatechallenge", "eventEndDate": "12/31/2030"}})"),
              player());
  EXPECT_TRUE(live.eventsWasLoaded);
  EXPECT_EQ(live.eventEndDateString, "12/31/2030");
  EXPECT_EQ(BHProfile::user()->appEventsContainer->currentEventType, BHAppEventType::skateEvent);
  EXPECT_FALSE(BHProfile::user()->appEventsContainer->isEventResponseCached);
  EXPECT_EQ(announced.values.size(), 2u);

  live.update(model("{}"), player());
  EXPECT_EQ(announced.values.size(), 2u) << "a reply without an event leaves the profile alone";
}

TEST_F(BHAdsParametersTest, EveryProfileBuiltAfterALoadedEventGetsIt) {
  auto& live = BHAdsParameters::shared();
  live.isEventResponseCached = true;
  live.update(model(R"({"currentAppEvent": {"currentEventName": "bballchallenge", "eventEndDate": "01/15/2031"}})"),
              player());
  Recorder<bool> announced(BHProfile::appEventSubject());
  auto visited = BHProfile::create(Dict{{"kGameId", "friend"}}, true);
  EXPECT_TRUE(visited->appEventsContainer->isEventResponseCached);
  EXPECT_EQ(announced.values, std::vector<bool>{true});
  EXPECT_EQ(visited->currentEventName(), "bballchallenge");
  BHProfile::resetShared();
  EXPECT_EQ(BHProfile::user()->appEventsContainer->currentEventType, BHAppEventType::basketballEvent)
      << "the player's profile is built with it too";
}

TEST_F(BHAdsParametersTest, PromoButtonsKeepWhatAReplyLeavesOut) {
  auto& live = BHAdsParameters::shared();
  live.update(model(R"({"cfButton": {"cfButtonUrl": "https://y.example"}})"), player());
  EXPECT_EQ(live.cfButtonUrl, "https://y.example");
  auto set = events("getMyAppSet");
  ASSERT_EQ(set.size(), 1u);
  EXPECT_EQ(set[0].at("cfButtonURL"), Value("https://y.example"));
  EXPECT_EQ(set[0].size(), 4u) << "the player's three values and the link, no balances";

  live.update(model(R"({"appButton": {"appButtonFreq": 25, "appButtonCampaignID": 9}, "cfButton": {}})"), player());
  EXPECT_EQ(live.appButtonFreq, 25);
  EXPECT_EQ(live.appButtonCampaignID, 9);
  EXPECT_EQ(live.cfButtonUrl, "https://y.example") << "nothing is ever cleared";
  set = events("getMyAppSet");
  ASSERT_EQ(set.size(), 2u);
  EXPECT_EQ(set[1].at("appButtonFreq"), Value(int64_t{25}));
  EXPECT_FALSE(set[1].contains("cfButtonURL"));
}

TEST_F(BHAdsParametersTest, ALaunchPopUpReplacesItsLinksButKeepsCampaignAndCooldown) {
  auto& live = BHAdsParameters::shared();
  live.update(model(R"({"launchPopUp": {"type": 2, "button1Url": "https://a.example", "cooldown": 12,
                        "campaign": "spring", "popUpImage": "https://a.example/p.png"}})"),
              player());
  EXPECT_EQ(live.firstLaunchPopupType, 2);
  EXPECT_EQ(live.firstLaunchCooldown, 12);
  EXPECT_EQ(live.firstLaunchCampaign, "spring");
  live.update(model(R"({"launchPopUp": {"button2Url": "https://b.example"}})"), player());
  EXPECT_FALSE(live.firstLaunchPopupType) << "no type: the one-button layout";
  EXPECT_FALSE(live.firstLaunchPopupButton1URL);
  EXPECT_FALSE(live.firstLaunchPopupBackgroundImageURL);
  EXPECT_EQ(live.firstLaunchPopupButton2URL, "https://b.example");
  EXPECT_EQ(live.firstLaunchCooldown, 12);
  EXPECT_EQ(live.firstLaunchCampaign, "spring");
  EXPECT_FALSE(BHAdsPopupManager::shared().needToShowFirstLaunch()) << "no picture: the pop-up is ruled out";
}

TEST_F(BHAdsParametersTest, TheGameStartReplyIsAppliedOnlyWhenItsSettingsDecode) {
  auto& live = BHAdsParameters::shared();
  auto reply = [](Value::Dict settings, std::optional<Value> cached) {
    Value::Dict dict{{"configs", Value::Dict{{"settings", std::move(settings)}}}};
    if (cached) dict["isCachedResponse"] = *cached;
    return dict;
  };
  BHDDNAEventSender::handleGameStartReply(Value::Dict{{"isCachedResponse", true}});
  EXPECT_FALSE(live.isEventResponseCached) << "no settings: the reply is ignored";
  BHDDNAEventSender::handleGameStartReply(reply({{"adsFrequency", 2.5}}, true));
  EXPECT_TRUE(live.isEventResponseCached) << "taken before decoding";
  EXPECT_EQ(live.adsFrequency, 5);
  EXPECT_FALSE(live.attParametersLoaded);
  BHDDNAEventSender::handleGameStartReply(reply({{"adsFrequency", 2}}, Value("yes")));
  EXPECT_TRUE(live.isEventResponseCached) << "a flag that is no Boolean changes nothing";
  EXPECT_EQ(live.adsFrequency, 2);
  EXPECT_TRUE(live.attParametersLoaded);
}

}  // namespace
