#include <gtest/gtest.h>

#include "liveops/BHAdsParameters.h"
#include "profile/ProfileFixture.h"
#include "profile/containers/BHAppEventsContainer.h"

namespace {

using namespace profile_test;

class BHAdsParametersTest : public ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    BHAdsParameters::resetShared();
  }
  void TearDown() override {
    BHAdsParameters::resetShared();
    ProfileFixture::TearDown();
  }
};

TEST_F(BHAdsParametersTest, AnEventIsKeptOnlyWithBothItsNameAndItsEndDate) {
  auto& live = BHAdsParameters::shared();
  Recorder<bool> announced(BHProfile::appEventSubject());
  live.applyEvent("skatechallenge", std::nullopt, true);
  EXPECT_FALSE(live.eventsWasLoaded);
  EXPECT_FALSE(live.currentEventName);
  EXPECT_TRUE(BHProfile::user()->appEventsContainer->isEventResponseCached) << "the flag is copied either way";
  EXPECT_EQ(announced.values, std::vector<bool>{true});

  EXPECT_EQ(BHProfile::user()->currentEventName(), "") << "what is kept is applied: nothing yet";
  live.applyEvent("skatechallenge", "12/31/2030", false);
  EXPECT_TRUE(live.eventsWasLoaded);
  EXPECT_EQ(BHProfile::user()->appEventsContainer->currentEventType, BHAppEventType::skateEvent);
  EXPECT_EQ(live.currentEventName, "skatechallenge");
  EXPECT_EQ(live.eventEndDateString, "12/31/2030");
  EXPECT_FALSE(BHProfile::user()->appEventsContainer->isEventResponseCached);
  EXPECT_EQ(announced.values.size(), 2u);
}

TEST_F(BHAdsParametersTest, EveryProfileBuiltAfterALoadedEventGetsIt) {
  auto& live = BHAdsParameters::shared();
  auto before = BHProfile::create(Dict{{"kGameId", "friend"}}, true);
  EXPECT_FALSE(before->appEventsContainer->isEventResponseCached);
  live.applyEvent("bballchallenge", "01/15/2031", true);
  Recorder<bool> announced(BHProfile::appEventSubject());
  auto visited = BHProfile::create(Dict{{"kGameId", "friend"}}, true);
  EXPECT_TRUE(visited->appEventsContainer->isEventResponseCached);
  EXPECT_EQ(announced.values, std::vector<bool>{true});
  EXPECT_EQ(visited->appEventsContainer->currentEventType, BHAppEventType::basketballEvent);
  EXPECT_EQ(visited->currentEventName(), "bballchallenge");
  BHProfile::resetShared();
  EXPECT_EQ(BHProfile::user()->appEventsContainer->currentEventType, BHAppEventType::basketballEvent)
      << "the player's profile is built with it too";
}

}  // namespace
