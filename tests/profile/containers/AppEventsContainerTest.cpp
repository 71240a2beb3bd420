#include <gtest/gtest.h>

#include "catalogue/BHAvatarType.h"
#include "platform/core/Calendar.h"
#include "platform/core/Journal.h"
#include "profile/ProfileFixture.h"
#include "profile/containers/BHAppEventsContainer.h"
#include "profile/containers/BHShopContainer.h"

namespace {

using namespace profile_test;

class AppEventsContainerTest : public ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    player = BHProfile::user();
  }
  int64_t stock(const std::string& key) const {
    auto it = player->shopContainer->stock.find(key);
    return it == player->shopContainer->stock.end() ? 0 : it->second;
  }
  std::shared_ptr<BHProfile> player;
};

TEST_F(AppEventsContainerTest, ANewOrUnknownEventStartsFromNothingAndTheRunningOneKeepsItsResult) {
  player->setCurrentEvent("skatechallenge");
  player->setCurrentEventResult(300);
  player->setBronzePriseAchieved(true);

  player->setCurrentEvent("skatechallenge");
  EXPECT_EQ(player->currentEventResult(), 300) << "re-applying the running event keeps it";
  EXPECT_TRUE(player->bronzePriseAchieved());

  player->setCurrentEvent("bballchallenge");
  EXPECT_EQ(player->appEventsContainer->currentEventType, BHAppEventType::basketballEvent);
  EXPECT_EQ(player->currentEventResult(), 0);
  EXPECT_FALSE(player->bronzePriseAchieved());
  EXPECT_EQ(*storedValue("kCurrentEventName"), ProfileValue("bballchallenge"));
  EXPECT_EQ(*storedValue("kEventBronzePrise"), ProfileValue(false));

  store("event_was_tapped", true);
  player->setCurrentEvent("");
  EXPECT_FALSE(player->appEventsContainer->currentEventType);
  EXPECT_EQ(*storedValue("kCurrentEventName"), ProfileValue(""));
  EXPECT_EQ(*storedValue("event_was_tapped"), ProfileValue(false));
}

TEST_F(AppEventsContainerTest, TheEndDateKeepsOrEndsTheEvent) {
  player->setCurrentEvent("friendschallenge");
  player->setEventEndDate("12/31/2031");
  ASSERT_TRUE(player->appEventsContainer->eventEndDate);
  EXPECT_EQ(player->appEventsContainer->currentEventType, BHAppEventType::friendsChallenge);

  player->setEventEndDate("not a date");
  EXPECT_FALSE(player->appEventsContainer->eventEndDate);
  EXPECT_TRUE(player->appEventsContainer->currentEventType) << "runs on without an end";

  clock().set(*plat::DateFormatter("MM/dd/yyyy").parse("01/01/2032"));
  player->setEventEndDate("12/31/2031");
  EXPECT_FALSE(player->appEventsContainer->currentEventType);
  EXPECT_EQ(player->currentEventName(), "");

  player->setCurrentEvent("friendschallenge");
  player->setEventEndDate(std::nullopt);
  EXPECT_FALSE(player->appEventsContainer->currentEventType);
}

TEST_F(AppEventsContainerTest, AResultWinsEachReachedMedalOnceWithItsPrizes) {
  player->setCurrentEvent("skatechallenge");
  const int64_t seeds = stock("weed_ak_47");
  EXPECT_FALSE(player->setEventResult(120)) << "below the bronze goal";
  EXPECT_EQ(player->currentEventResult(), 0);

  auto bronze = player->setEventResult(150);
  ASSERT_TRUE(bronze);
  EXPECT_EQ(bronze->iconName, "event_skaters_goal_icon_1");
  EXPECT_EQ(bronze->description, "You won: " + std::string(medalTitle(BHCustomize::skateBronze)) + " and 3 AK47");
  EXPECT_EQ(stock("weed_ak_47"), seeds + 3);
  EXPECT_TRUE(player->isCustomizeOwned(BHCustomize::skateBronze));
  EXPECT_EQ(*storedValue("kCurrentEventResult"), ProfileValue(150));
  EXPECT_EQ(*storedValue("kEventBronzePrise"), ProfileValue(true));
  EXPECT_EQ(player->appEventsContainer->reachedData, bronze);
  EXPECT_FALSE(player->setEventResult(150)) << "no better than the result";

  auto prizes = plat::Journal::shared().entries("analytics");
  auto it = std::find_if(prizes.begin(), prizes.end(), [](const auto& e) { return e.name == "eventPrizeAwarded"; });
  ASSERT_NE(it, prizes.end());
  EXPECT_EQ(it->args.at("appEventName"), ProfileValue("skatechallenge"));
  EXPECT_EQ(it->args.at("appEventPrize"), ProfileValue("bronze"));
}

TEST_F(AppEventsContainerTest, OneFriendsResultCanWinEveryMedalAndTheGoldenConehead) {
  player->setCurrentEvent("friendschallenge");
  auto golden = player->setEventResult(99);
  ASSERT_TRUE(golden);
  EXPECT_EQ(golden->iconName, "event_friends_goal_icon_3");
  EXPECT_TRUE(golden->description.ends_with(" and 10 Cosmic 2400")) << golden->description;
  EXPECT_TRUE(player->bronzePriseAchieved() && player->silverPriseAchieved() && player->goldPriseAchieved());
  EXPECT_EQ(player->avatar(), rawValue(BHAvatarType::ConeheadGold));
  EXPECT_TRUE(player->isCustomizeOwned(BHCustomize::avatarSilver));
}

TEST_F(AppEventsContainerTest, ResultsReachTheMedalsWhoseGoalsTheyMeet) {
  struct Case {
    const char* event;
    std::vector<int64_t> results;  // recorded in turn; the last is the one checked
    bool grants;
    std::optional<std::string> icon;  // of the last medal the last result won
    std::vector<bool> won;            // bronze, silver, golden afterwards
    std::optional<BHAvatarType> avatar;
  };
  const Case cases[] = {
      {"skatechallenge", {720}, true, "event_skaters_goal_icon_3", {true, true, true}, std::nullopt},
      {"skatechallenge", {720, 500}, false, std::nullopt, {true, true, true}, std::nullopt},
      {"bballchallenge", {99}, true, "event_basketball_goal_icon_1", {true, false, false}, std::nullopt},
      {"bballchallenge", {98}, false, std::nullopt, {false, false, false}, std::nullopt},
      {"friendschallenge", {49}, true, "event_friends_goal_icon_2", {true, true, false}, BHAvatarType::ConeheadSilver},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.event) + " " + std::to_string(c.results.back()));
    player->setCurrentEvent("");
    player->setCurrentEvent(c.event);
    std::optional<BHEventGoalReachedData> last;
    for (int64_t result : c.results) last = player->setEventResult(result);
    EXPECT_EQ(last.has_value(), c.grants);
    if (last) {
      EXPECT_EQ(last->iconName, *c.icon);
    }
    EXPECT_EQ(
        (std::vector<bool>{player->bronzePriseAchieved(), player->silverPriseAchieved(), player->goldPriseAchieved()}),
        c.won);
    if (c.avatar) {
      EXPECT_EQ(player->avatar(), rawValue(*c.avatar));
    }
  }
}

TEST_F(AppEventsContainerTest, TheTimeLeftCountsDaysHoursOrMinutes) {
  const std::pair<double, std::optional<std::string>> cases[] = {
      {24 * 3600, "1d. 0h."},
      {30 * 3600, "1d. 6h."},
      {(2 * 24 + 5) * 3600 + 600, "2d. 5h."},
      {2 * 3600, "2h. 0m."},
      {3 * 3600 + 1200, "3h. 20m."},
      {59 * 60, "59 min."},
      {20, "0 min."},
      {0, std::nullopt},
  };
  for (const auto& [left, text] : cases) {
    player->appEventsContainer->eventEndDate = plat::now() + left;
    EXPECT_EQ(player->eventTimeLeftText(), text) << left;
  }
  player->appEventsContainer->eventEndDate.reset();
  EXPECT_FALSE(player->eventTimeLeftText());
}

TEST_F(AppEventsContainerTest, TheEventButtonIsHighlightedOnlyWhenItMatters) {
  store("kLevel", 2);
  BHProfile::resetShared();
  player = BHProfile::user();
  player->setCurrentEvent("bballchallenge");
  EXPECT_TRUE(player->shouldHighlightEvent());

  store("event_was_tapped", true);
  EXPECT_FALSE(player->shouldHighlightEvent());
  store("event_was_tapped", false);

  auto visited = BHProfile::create(Dict{{"kCurrentEventName", "bballchallenge"}}, true);
  BHProfile::setCurrent(visited);
  EXPECT_FALSE(player->shouldHighlightEvent());
  EXPECT_FALSE(visited->shouldHighlightEvent());
  BHProfile::setCurrent(player);
  EXPECT_TRUE(player->shouldHighlightEvent());

  player->setCurrentEvent("");
  EXPECT_FALSE(player->shouldHighlightEvent());
}

}  // namespace
