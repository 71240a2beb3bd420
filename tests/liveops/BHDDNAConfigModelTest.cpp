// Decoding the engagement reply's settings: absent and null keys give no value, unknown keys are ignored, and any
// value of the wrong JSON type, at any depth, fails the whole settings object.
#include <gtest/gtest.h>

#include "liveops/BHDDNAConfigModel.h"
#include "platform/core/Json.h"

namespace {

plat::Result<BHDDNAConfigModel> decode(std::string_view text) {
  auto json = plat::json::parse(text);
  EXPECT_TRUE(json.ok()) << text;
  return BHDDNAConfigModel::decode(*json);
}

TEST(BHDDNAConfigModelTest, DecodesEveryFieldAndIgnoresUnknownKeys) {
  auto model = decode(R"({
    "adsCooldown": 60, "adsFrequency": 7, "privacyPopUp": false, "quillonButton": true, "marrowbyButton": false,
    "spoonfulButton": true, "keepsakeButton": false, "brickbeatButton": true, "attPrompt": false, "attCustom": true,
    "somethingNew": {"deep": [1, 2]},
    "appButton": {"appButtonCampaignID": 12, "appButtonFreq": 30, "appButtonImage": "https://x.example/a.png",
                  "appButtonText": "Play", "appButtonUrl": "https://x.example", "extra": 1},
    "cfButton": {"cfButtonUrl": "https://y.example"},
    "currentAppEvent": {"currentEventName": "skatechallenge", "eventEndDate": "12/31/2030"},
    "launchPopUp": {"type": 2, "popUpImage": "https://z.example/p.png", "button1Url": "budhaven2://shop",
                    "button2Url": "https://z.example", "cooldown": 24, "campaign": "spring"}})");
  ASSERT_TRUE(model.ok()) << model.error().message;
  EXPECT_EQ(model->adsCooldown, 60);
  EXPECT_EQ(model->adsFrequency, 7);
  EXPECT_EQ(model->privacyPopUp, false);
  EXPECT_EQ(model->spoonfulButton, true);
  EXPECT_EQ(model->brickbeatButton, true);
  EXPECT_EQ(model->attPrompt, false);
  ASSERT_TRUE(model->appButton);
  EXPECT_EQ(model->appButton->appButtonCampaignID, 12);
  EXPECT_EQ(model->appButton->appButtonText, "Play");
  ASSERT_TRUE(model->cfButton);
  EXPECT_EQ(model->cfButton->cfButtonUrl, "https://y.example");
  EXPECT_FALSE(model->cfButton->cfButtonFreq);
  EXPECT_EQ(model->currentAppEvent->eventEndDate, "12/31/2030");
  EXPECT_EQ(model->launchPopUp->type, 2);
  EXPECT_EQ(model->launchPopUp->cooldown, 24);
  EXPECT_EQ(model->launchPopUp->campaign, "spring");
}

TEST(BHDDNAConfigModelTest, AbsentNullAndEmptyGiveNoValues) {
  auto empty = decode("{}");
  ASSERT_TRUE(empty.ok());
  EXPECT_FALSE(empty->adsFrequency || empty->attPrompt || empty->appButton || empty->launchPopUp);

  auto nested = decode(R"({"appButton": {}, "cfButton": null, "adsFrequency": null, "launchPopUp": {"type": 2}})");
  ASSERT_TRUE(nested.ok());
  ASSERT_TRUE(nested->appButton) << "an empty object is a button without values";
  EXPECT_FALSE(nested->appButton->appButtonUrl);
  EXPECT_FALSE(nested->cfButton);
  EXPECT_FALSE(nested->adsFrequency);
  EXPECT_EQ(nested->launchPopUp->type, 2);
  EXPECT_FALSE(nested->launchPopUp->popUpImage || nested->launchPopUp->campaign);
}

TEST(BHDDNAConfigModelTest, AValueOfTheWrongTypeFailsTheWhole) {
  for (const char* text : {
           R"({"adsFrequency": 7.5, "attPrompt": true})",
           R"({"adsFrequency": "7"})",
           R"({"adsFrequency": true})",
           R"({"adsFrequency": 18446744073709551615})",
           R"({"attPrompt": "true"})",
           R"({"attCustom": 1})",
           R"({"privacyPopUp": "no"})",
           R"({"appButton": "{\"appButtonUrl\": \"https://x.example\"}"})",
           R"({"appButton": {"appButtonFreq": "30"}})",
           R"({"currentAppEvent": {"currentEventName": 3}})",
           R"({"launchPopUp": {"type": 2, "campaign": ["a"]}})",
           R"({"launchPopUp": []})",
       }) {
    EXPECT_FALSE(decode(text).ok()) << text;
  }
  auto whole = plat::json::parse("[]");
  EXPECT_FALSE(BHDDNAConfigModel::decode(*whole).ok()) << "settings must be an object";
  EXPECT_EQ(decode(R"({"adsFrequency": 7.0})")->adsFrequency, 7) << "a number without a fraction is an integer";
}

}  // namespace
