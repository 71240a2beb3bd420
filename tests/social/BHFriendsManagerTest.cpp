// The friends' visit dates in the standard defaults, and coming home from a visit.
#include "social/BHFriendsManager.h"

#include <gtest/gtest.h>

#include "platform/core/Defaults.h"
#include "profile/ProfileFixture.h"

namespace {

using profile_test::Dict;
using profile_test::ProfileFixture;

class BHFriendsManagerTest : public ProfileFixture {};

TEST_F(BHFriendsManagerTest, DatesRoundTripAndClearingForgetsOnlyTheListedFriends) {
  auto& friends = BHFriendsManager::shared();
  auto& defaults = plat::Defaults::standard();
  friends.friendsList = {{"fb-1", plat::Date{100}}, {"fb-2", plat::Date{200}}};
  friends.saveFriendsList();
  defaults.set(BHFriendsManager::friendDateKey("fb-3"), plat::Date{300});  // stored at an earlier launch
  defaults.set(BHFriendsManager::friendDateKey("fb-4"), "not a date");

  friends.friendsList.clear();
  for (const char* id : {"fb-1", "fb-3", "fb-4", "fb-5"}) friends.loadFriendDate(id);
  EXPECT_EQ(friends.friendsList,
            (std::map<std::string, plat::Date, std::less<>>{{"fb-1", plat::Date{100}}, {"fb-3", plat::Date{300}}}));

  friends.clearFriendsList();
  EXPECT_TRUE(friends.friendsList.empty());
  EXPECT_FALSE(defaults.getObject(BHFriendsManager::friendDateKey("fb-1")));
  EXPECT_FALSE(defaults.getObject(BHFriendsManager::friendDateKey("fb-3")));
  EXPECT_TRUE(defaults.getObject(BHFriendsManager::friendDateKey("fb-2"))) << "not in the list when cleared";
}

// A friend id from the backend that spells one of the profile's keys still cannot touch that key.
TEST_F(BHFriendsManagerTest, AFriendIdNamingAProfileKeyLeavesTheProfileAlone) {
  auto& friends = BHFriendsManager::shared();
  auto user = BHProfile::user();
  user->setXp(7);
  friends.friendsList["kXP"] = plat::Date{1};
  friends.saveFriendsList();
  friends.clearFriendsList();
  EXPECT_EQ(storedValue("kXP"), ProfileValue(int64_t{7}));
}

TEST_F(BHFriendsManagerTest, ComingHomeShowsTheOwnProfile) {
  BHProfile::setCurrent(BHProfile::create(Dict{{"kGameId", "friend-1"}}, true));
  BHFriendsManager::shared().returnToOwnProfile();
  EXPECT_TRUE(BHProfile::isUserShown());
}

}  // namespace
