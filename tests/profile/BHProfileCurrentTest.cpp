#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "profile/BHUserProfileStorage.h"
#include "profile/ProfileFixture.h"

namespace {

using namespace profile_test;

class BHProfileCurrentTest : public ProfileFixture {
 protected:
  std::shared_ptr<BHProfile> friendWith(Array items) {
    return BHProfile::create(Dict{{"kGameId", "friend"}, {"kItems", std::move(items)}}, true);
  }
};

// The refresh every screen gets after a switch or a rebuild, in order.
struct Broadcast {
  Recorder<std::shared_ptr<BHProfile>> profile{BHProfile::profileSubject()};
  Recorder<RoomChangedEventModel> room{BHProfile::roomChangedSubject()};
  Recorder<bool> stock{BHProfile::stockSubject()};
  Recorder<bool> items{BHProfile::itemsSubject()};
  Recorder<bool> customizes{BHProfile::customizesSubject()};
  Recorder<bool> highItems{BHProfile::highItemsSubject()};

  bool isRefresh() const {
    return profile.values == std::vector<std::shared_ptr<BHProfile>>{nullptr} &&
           room.values == std::vector<RoomChangedEventModel>{RoomChangedEventModel{false, false, std::nullopt}} &&
           stock.values == std::vector<bool>{true} && items.values == std::vector<bool>{true} &&
           customizes.values == std::vector<bool>{true} && highItems.values == std::vector<bool>{true};
  }
  bool isSilent() const {
    return profile.values.empty() && room.values.empty() && stock.values.empty() && items.values.empty() &&
           customizes.values.empty() && highItems.values.empty();
  }
};

TEST_F(BHProfileCurrentTest, ThePlayersProfileIsBuiltOnceAndShownFirst) {
  auto user = BHProfile::user();
  EXPECT_EQ(BHProfile::user(), user);
  EXPECT_EQ(BHProfile::current(), user);
  EXPECT_TRUE(BHProfile::isUserShown());
}

TEST_F(BHProfileCurrentTest, AVisitShowsTheFriendAtOnceAndBroadcastsOnALaterTurn) {
  auto user = BHProfile::user();
  auto visited = friendWith({});
  Broadcast broadcast;

  BHProfile::setCurrent(visited);
  EXPECT_EQ(BHProfile::current(), visited);
  EXPECT_EQ(BHProfile::user(), user);
  EXPECT_FALSE(BHProfile::isUserShown());
  EXPECT_EQ(broadcast.room.values, (std::vector<RoomChangedEventModel>{{true, false, std::nullopt}}))
      << "the friend's room is set at once";
  EXPECT_TRUE(broadcast.profile.values.empty());

  broadcast.room.values.clear();
  drain();
  EXPECT_TRUE(broadcast.isRefresh());
}

TEST_F(BHProfileCurrentTest, AVisitorStandsInThePlayersRoomOnlyWhenTheFriendHasIt) {
  struct Case {
    const char* what;
    Array friendItems;
    BHRoom expected;
  };
  const Case cases[] = {
      {"owns the rv", Array{"rv", "key"}, BHRoom::RV},
      {"does not", Array{"key"}, BHRoom::Weed},
  };
  BHProfile::user()->setCurrentRoom(BHRoom::RV, false, std::nullopt);
  for (const auto& c : cases) {
    auto visited = friendWith(c.friendItems);
    BHProfile::setCurrent(visited);
    EXPECT_EQ(visited->currentRoom(), c.expected) << c.what;
    EXPECT_EQ(visited->storage().stringForKey("kCurrentRoom"), std::string(rawValue(c.expected))) << c.what;
    EXPECT_EQ(storedValue("kCurrentRoom"), ProfileValue("rv")) << c.what << ": the player stays where he is";
    BHProfile::setCurrent(BHProfile::user());
  }
}

TEST_F(BHProfileCurrentTest, ComingHomeChangesNoRoomAndBroadcastsThePlayersProfile) {
  auto user = BHProfile::user();
  BHProfile::setCurrent(friendWith({}));
  drain();

  Broadcast broadcast;
  BHProfile::setCurrent(user);
  EXPECT_TRUE(broadcast.isSilent());
  EXPECT_TRUE(BHProfile::isUserShown());
  drain();
  EXPECT_TRUE(broadcast.isRefresh());
}

TEST_F(BHProfileCurrentTest, ShowingNoProfileKeepsTheShownOne) {
  auto user = BHProfile::user();
  expectLoggedError("asked to show no profile");
  BHProfile::setCurrent(nullptr);
  EXPECT_EQ(BHProfile::current(), user);
}

TEST_F(BHProfileCurrentTest, ANewGameResetsTheStoreButTheDevicesKeys) {
  auto old = BHProfile::user();
  old->setFreeCash(9000);
  old->setLevel(BHLevel::Bong);
  old->setAdoptionAgreementDate(77.0);
  old->setReferralSource("campaign");
  store("kInOptinShowed", true);
  const std::string oldGameId = old->gameId();
  BHProfile::setCurrent(friendWith({}));
  drain();
  Broadcast broadcast;

  BHProfile::reload();
  auto user = BHProfile::user();
  EXPECT_NE(user, old);
  EXPECT_EQ(BHProfile::current(), user);
  EXPECT_EQ(user->freeCash(), 350);
  EXPECT_EQ(user->level(), BHLevel::Tutorial);
  EXPECT_NE(user->gameId(), oldGameId);
  EXPECT_EQ(user->adoptionAgreementDate(), 77.0);
  EXPECT_EQ(user->referralSource(), "campaign");
  EXPECT_EQ(storedValue("kInOptinShowed"), ProfileValue(true));

  EXPECT_TRUE(broadcast.isSilent());
  drain();
  EXPECT_TRUE(broadcast.isRefresh());
}

TEST_F(BHProfileCurrentTest, AServerCopyIsMergedWithoutAReset) {
  auto old = BHProfile::user();
  old->setCoins(40);
  old->setFreeCash(500);

  BHProfile::reload(Dict{{"kCash", 2500}, {"kName", "Server"}});
  auto user = BHProfile::user();
  EXPECT_NE(user, old);
  EXPECT_EQ(BHProfile::current(), user);
  EXPECT_EQ(user->freeCash(), 2500);
  EXPECT_EQ(user->name(), "Server");
  EXPECT_EQ(user->coins(), 40) << "a key the copy lacks keeps its local value";
}

TEST_F(BHProfileCurrentTest, ARebuildReleasesTheOldProfile) {
  std::weak_ptr<BHProfile> old = BHProfile::user();
  BHProfile::reload();
  drain();
  EXPECT_TRUE(old.expired()) << "its application-state subscription must not keep it alive";
}

TEST_F(BHProfileCurrentTest, ThePlayersStoredLevelNeverFallsBelowTheProfilesLevel) {
  store("kLevel", 12);
  EXPECT_EQ(BHProfile::user()->level(), BHLevel::Cutters);

  BHUserProfileStorage storage;
  storage.setInteger(11, "kLevel");
  EXPECT_EQ(storedValue("kLevel"), ProfileValue(12));
  storage.setInteger(13, "kLevel");
  EXPECT_EQ(storedValue("kLevel"), ProfileValue(13));
  storage.setInteger(5, "kCash");
  EXPECT_EQ(storedValue("kCash"), ProfileValue(5));

  BHProfile::reload();  // a new game is at Tutorial: nothing stands in the way of the first levels
  BHProfile::user()->setLevel(BHLevel::Shop);
  EXPECT_EQ(storedValue("kLevel"), ProfileValue(1));
}

}  // namespace
