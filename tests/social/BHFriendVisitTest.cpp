// The rules of a visit without its screen: who may be visited, the request body, which visits earn the daily
// reward and how much, on the manual clock across days, months and the start of a day.
#include "social/BHFriendVisit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/BHCustomize.h"
#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/Json.h"
#include "profile/BHProfile.h"
#include "profile/ProfileFixture.h"
#include "social/BHFriendsManager.h"

namespace {

class BHFriendVisitTest : public profile_test::ProfileFixture {
 protected:
  BHFriendVisitTest() { plat::TimeZone::setCurrent("UTC"); }
  ~BHFriendVisitTest() override { plat::TimeZone::setCurrent(savedZone); }

  // That calendar moment in UTC.
  static plat::Date at(int year, int month, int day, int hour = 12, int minute = 0) {
    return *plat::Calendar::current().date({.year = year, .month = month, .day = day, .hour = hour, .minute = minute});
  }

  std::string savedZone = plat::TimeZone::current();
};

TEST_F(BHFriendVisitTest, AFriendActiveWithinNinetySecondsOrInTheFutureIsOnline) {
  struct Case {
    double now;
    bool online;
  };
  // The friend's last activity is at 1000 s.
  for (const Case& c : std::vector<Case>{{1000, true}, {1090, true}, {1090.5, false}, {1091, false}, {940, true}}) {
    EXPECT_EQ(BHFriendVisit::isOnline(1000, plat::Date{c.now}), c.online) << c.now;
  }
}

TEST_F(BHFriendVisitTest, TheBodyNamesTheFriendAndTheTimeInWholeMilliseconds) {
  auto body = BHFriendVisit::requestBody(1042, plat::Date{1'800'000'000.75});
  ASSERT_TRUE(body);
  EXPECT_EQ(plat::json::parse(*body).value(), (plat::Json{{"game_id", 1042}, {"x_time", int64_t{1'800'000'000'000}}}));
}

TEST_F(BHFriendVisitTest, TheRewardFallsFromTenToOneAndTheRastaCarMultipliesIt) {
  const std::vector<int64_t> plain{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 1, 1};
  for (int64_t index = 0; index < static_cast<int64_t>(plain.size()); ++index) {
    EXPECT_EQ(BHFriendVisit::rewardFor(index, false), plain[index]) << index;
    EXPECT_EQ(BHFriendVisit::rewardFor(index, true), plain[index] * 5) << index;
  }
}

TEST_F(BHFriendVisitTest, RewardedVisitsCountWithinOneCalendarDateOnly) {
  // Each step is one rewarded visit at that moment, and the reward it earns.
  struct Step {
    plat::Date when;
    int64_t reward;
  };
  const std::vector<Step> steps{
      {at(2027, 3, 5, 9), 10},     {at(2027, 3, 5, 10), 9},
      {at(2027, 3, 5, 23, 59), 8}, {at(2027, 3, 6, 0, 0), 10},  // a new day starts again
      {at(2027, 4, 6, 8), 10},                                  // the same day of the next month is another day
      {at(2028, 4, 6, 8), 10},                                  // and of the next year
      {at(2028, 4, 6, 9), 9},
  };
  for (const Step& step : steps) {
    clock().set(step.when);
    EXPECT_EQ(BHFriendVisit::visitXpReward(), step.reward) << step.when.sinceEpoch;
  }
  EXPECT_EQ(plat::Defaults::standard().getInt(BHFriendVisit::kRewardIndexKey), 1);
  EXPECT_EQ(plat::Defaults::standard().getDouble(BHFriendVisit::kLastRewardDateKey), at(2028, 4, 6, 9).sinceEpoch);
}

TEST_F(BHFriendVisitTest, TheEleventhRewardedVisitOfADayEarnsOneAndTheRastaCarFive) {
  clock().set(at(2027, 7, 1, 8));
  std::vector<int64_t> rewards;
  for (int i = 0; i < 11; ++i) rewards.push_back(BHFriendVisit::visitXpReward());
  EXPECT_EQ(rewards, (std::vector<int64_t>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 1}));
  BHProfile::user()->addNewCustomize(BHCustomize::rastaCar);
  EXPECT_EQ(BHFriendVisit::visitXpReward(), 5);
}

TEST_F(BHFriendVisitTest, AFriendEarnsTheRewardOnTheFirstVisitAndAgainFromTheStartOfTheNextDay) {
  struct Step {
    plat::Date when;
    const char* friendId;
    bool rewarded;
  };
  const std::vector<Step> steps{
      {at(2027, 3, 5, 18), "bob", true},     {at(2027, 3, 5, 19), "bob", false},
      {at(2027, 3, 5, 19, 30), "ann", true}, {at(2027, 3, 5, 23, 59), "bob", false},
      {at(2027, 3, 6, 0, 0), "bob", true},  // tomorrow at 18:00 was stored; its day starts at midnight
      {at(2027, 3, 6, 0, 1), "bob", false},
  };
  auto& manager = BHFriendsManager::shared();
  for (const Step& step : steps) {
    clock().set(step.when);
    EXPECT_EQ(BHFriendVisit::markFriendVisit(step.friendId), step.rewarded)
        << step.friendId << " " << step.when.sinceEpoch;
  }
  EXPECT_EQ(manager.friendsList.at("bob"), at(2027, 3, 7, 0, 0));
  // Nothing is stored until a reward is granted.
  EXPECT_FALSE(plat::Defaults::standard().getObject(BHFriendsManager::kVisitDatesKey));
}

TEST_F(BHFriendVisitTest, GrantingTheRewardRaisesExperienceAndStoresTheFriendsDates) {
  clock().set(at(2027, 3, 5, 18));
  auto user = BHProfile::user();
  const int64_t xp = user->xp();
  ASSERT_TRUE(BHFriendVisit::markFriendVisit("bob"));
  EXPECT_EQ(BHFriendVisit::chargeVisitXp(), 10);
  EXPECT_EQ(user->xp(), xp + 10);
  EXPECT_TRUE(plat::Defaults::standard().getObject(BHFriendsManager::kVisitDatesKey));
  // A later launch reads the date back.
  BHFriendsManager::shared().friendsList.clear();
  EXPECT_FALSE(BHFriendVisit::markFriendVisit("bob"));
}

TEST_F(BHFriendVisitTest, AVisitReplyBecomesTheFriendsProfileOnlyWhenItIsOkWithEntries) {
  const BHFriendVisit::Friend bob{.name = "Bob", .gameId = 1002, .level = 4, .os = "Android", .socialId = "s-2"};
  const ProfileValue::Array entries{
      ProfileValue(ProfileValue::Dict{{"name", ProfileValue("Bob")}, {"t", ProfileValue("String")}})};
  EXPECT_FALSE(BHFriendVisit::visitedProfile({{"result", ProfileValue("err")}, {"data", ProfileValue(entries)}}, bob));
  EXPECT_FALSE(BHFriendVisit::visitedProfile({{"result", ProfileValue("ok")}}, bob));
  EXPECT_FALSE(BHFriendVisit::visitedProfile({{"result", ProfileValue("ok")}, {"data", ProfileValue("x")}}, bob));
  auto profile = BHFriendVisit::visitedProfile({{"result", ProfileValue("ok")}, {"data", ProfileValue(entries)}}, bob);
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->os(), "Android");
  EXPECT_EQ(profile->socialIdForGifts, "s-2");
  EXPECT_EQ(profile->gameId(), "1002");
  EXPECT_NE(profile, BHProfile::user());
}

}  // namespace
