// The friends view models over a scripted network on the manual clock: the debounced search, answers that find
// their entry again after the list changed, and the count of active friends.
#include "social/BHFriendsViewModels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Defaults.h"
#include "platform/core/Json.h"
#include "platform/net/Backend.h"
#include "profile/BHProfile.h"
#include "profile/ProfileFixture.h"
#include "support/ScriptedNetwork.h"

namespace {

constexpr char kViewModelBase[] = "https://friends.test";

// The profile fixture gives the analytics of the answers a data folder.
class BHFriendsViewModelsTest : public profile_test::ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    network = testing_support::scriptBackend(kViewModelBase);
  }

  void reply(const std::string& path, const std::string& plain, double after = 0) {
    network->respond(
        kViewModelBase + path,
        plat::HttpResponse{.status = 200, .body = plat::BackendSettings::current().cipher.seal(plain).value()}, after);
  }
  std::vector<std::string> bodiesTo(const std::string& path) const {
    std::vector<std::string> bodies;
    for (const auto& request : network->requests()) {
      if (request.url.path == path)
        bodies.push_back(plat::BackendSettings::current().cipher.open(request.body).value());
    }
    return bodies;
  }
  static std::string entry(const std::string& socialId, const std::string& status) {
    return R"({"cash":1,"weed":1,"alien_weed":1,"shroom":0,"recently_visited":false,"game_id":1,"name":"N",)"
           R"("level":1,"os":"iOS","avatar":"","status":")" +
           status + R"(","dt":0,"social_id":")" + socialId + R"("})";
  }
  static std::string list(const std::vector<std::string>& entries) {
    std::string joined;
    for (const auto& e : entries) joined += (joined.empty() ? "" : ",") + e;
    return R"({"result":"ok","fb_linked":false,"data":[)" + joined + "]}";
  }

  std::shared_ptr<plat::ScriptedTransport> network;
};

TEST_F(BHFriendsViewModelsTest, TwoLettersWithinTheDebounceSendOneSearchAfterTheFirstEmptyOne) {
  reply("/api/friends/search", R"({"result":"ok","data":[]})");
  auto model = BHSearchFriendsViewModel::make();
  advance(BHSearchFriendsViewModel::kDebounceSeconds + 0.05);
  drain();
  EXPECT_EQ(bodiesTo("/api/friends/search"), std::vector<std::string>{R"({"search":""})"}) << "the first, empty one";

  model->search("a");
  advance(0.5);
  model->search("ab");
  advance(0.5);
  EXPECT_EQ(bodiesTo("/api/friends/search").size(), 1u) << "still typing";
  advance(0.3);
  drain();
  EXPECT_EQ(bodiesTo("/api/friends/search"), (std::vector<std::string>{R"({"search":""})", R"({"search":"ab"})"}));
}

TEST_F(BHFriendsViewModelsTest, ActiveFriendsLeaveOutPendingRejectedAndDeleted) {
  auto model = BHNewFriendsViewModel::make();
  const std::vector<std::pair<std::string, int64_t>> cases{{"ok", 1},      {"available", 1}, {"a word of its own", 1},
                                                           {"pending", 0}, {"rejected", 0},  {"deleted", 0},
                                                           {"Pending", 1}};
  std::vector<std::string> all;
  int64_t expected = 0;
  for (const auto& [status, counts] : cases) {
    model->friendsListArrived(list({entry("s", status)}));
    EXPECT_EQ(model->activeFriendsCount.value(), counts) << status;
    all.push_back(entry("s", status));
    expected += counts;
  }
  model->friendsListArrived(list(all));
  EXPECT_EQ(model->activeFriendsCount.value(), expected);
}

TEST_F(BHFriendsViewModelsTest, ADeletionRemovesItsFriendWhereverANewerListPutIt) {
  auto model = BHNewFriendsViewModel::make();
  model->friendsListArrived(list({entry("s1", "ok"), entry("s2", "ok")}));
  reply("/api/friends/del", R"({"result":"ok"})", 1);
  model->deleteFriend(0);
  model->deleteFriend(7);  // past the end: nothing
  model->friendsListArrived(list({entry("s0", "ok"), entry("s1", "ok"), entry("s2", "ok")}));
  advance(1.1);
  drain();
  std::vector<std::string> left;
  for (const auto& f : model->allFriends()) left.push_back(f.social_id.value_or(""));
  EXPECT_EQ(left, (std::vector<std::string>{"s0", "s2"}));
  EXPECT_EQ(bodiesTo("/api/friends/del"), std::vector<std::string>{R"({"social_id":"s1"})"});
}

// The backend answers requests side by side: a list asked for before a deletion may come after its answer.
TEST_F(BHFriendsViewModelsTest, AListAskedForBeforeADeletionAnsweredLeavesTheDeletedFriendOut) {
  auto model = BHNewFriendsViewModel::make();
  model->friendsListArrived(list({entry("s1", "ok"), entry("s2", "ok")}));
  reply("/api/friends/get", list({entry("s1", "ok"), entry("s2", "ok")}), 2);
  reply("/api/friends/del", R"({"result":"ok"})", 1);
  model->requestFriendsList();
  model->deleteFriend(0);
  advance(2.1);
  drain();
  auto ids = [&] {
    std::vector<std::string> shown;
    for (const auto& f : model->allFriends()) shown.push_back(f.social_id.value_or(""));
    return shown;
  };
  EXPECT_EQ(ids(), std::vector<std::string>{"s2"});

  // A list asked for after the answer is the backend's word again.
  reply("/api/friends/get", list({entry("s1", "ok"), entry("s2", "ok")}));
  model->requestFriendsList();
  drain();
  EXPECT_EQ(ids(), (std::vector<std::string>{"s1", "s2"}));
}

TEST_F(BHFriendsViewModelsTest, AnAnsweredInvitationIsFoundByItsIdAfterTheQueueWasReloaded) {
  auto user = BHProfile::user();
  const std::string nine = R"({"level":1,"os":"iOS","request_id":9,"vip":false})";
  const std::string ten = R"({"level":2,"os":"iOS","request_id":10,"vip":false})";
  const std::string eight = R"({"level":3,"os":"iOS","request_id":8,"vip":false})";
  user->setInvitesString("[" + nine + "," + ten + "]");
  auto model = BHNewFriendsViewModel::make();
  ASSERT_EQ(model->currentInvite.value()->request_id, 9);
  reply("/api/friends/accept", R"({"result":"ok"})", 1);
  reply("/api/friends/get", list({entry("s9", "ok")}), 1);
  model->acceptInvite();
  user->setInvitesString("[" + eight + "," + nine + "," + ten + "]");  // a new one came first meanwhile
  model->loadInvites();
  advance(1.1);
  drain();
  EXPECT_EQ(user->invitesString(), "[" + eight + "," + ten + "]");
  ASSERT_EQ(model->allInvites.size(), 2u);
  EXPECT_FALSE(model->currentInvite.value()) << "none at once";
  advance(0.3);
  drain();
  ASSERT_TRUE(model->currentInvite.value()) << "the next one a moment later";
  EXPECT_EQ(model->currentInvite.value()->request_id, 10);
  EXPECT_EQ(bodiesTo("/api/friends/accept"), std::vector<std::string>{R"({"request_id":9})"});
  advance(1.1);
  drain();
  EXPECT_EQ(model->activeFriendsCount.value(), 1) << "accepting asks for the list again";
}

TEST_F(BHFriendsViewModelsTest, TheSocialIdIsAskedOnlyWhenNoneIsStoredAndFailuresReachTheScreen) {
  reply("/api/friends/id", R"({"result":"ok","data":{"social_id":"s77"}})");
  auto model = BHNewFriendsViewModel::make();
  model->requestSocialIdIfMissing();
  drain();
  EXPECT_EQ(storedSocialId(), "s77");
  model->requestSocialIdIfMissing();
  drain();
  EXPECT_EQ(bodiesTo("/api/friends/id").size(), 1u);

  auto log = BHVisitsLogViewModel::make();
  reply("/api/visits_log", R"({"result":"ok","data":[{"social_id":"s1"}]})");
  log->requestVisitsLog();
  drain();
  ASSERT_TRUE(log->serverError.value());
  EXPECT_TRUE(friendsFailureText(*log->serverError.value()).starts_with("Error: visitor_name."));
  reply("/api/visits_log", R"({"result":"err","errormsg":"try later"})");
  log->requestVisitsLog();
  drain();
  EXPECT_EQ(friendsFailureText(*log->serverError.value()), "try later");
}

}  // namespace
