// The friend search screen over a scripted backend: the grid's cells, what a hit's status shows, searching as the
// player types, inviting (a hit without an id, a failed and a sent invitation, a reply that comes after the list
// changed), the shared invite link, the error alert, closing, and a picture of it.
#include "social/BHSearchFriendsViewController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Defaults.h"
#include "platform/core/Journal.h"
#include "platform/core/Settings.h"
#include "platform/core/Strings.h"
#include "platform/core/Text.h"
#include "platform/host/Headless.h"
#include "platform/net/Backend.h"
#include "platform/services/ShareSheet.h"
#include "support/GameTest.h"
#include "support/ScreenChecks.h"
#include "support/ScriptedNetwork.h"
#include "support/SoundChecks.h"

namespace {

constexpr char kSearchBase[] = "https://search.test";

class ListReloads : public BHFriendsScreenDelegate {
 public:
  void refreshUserHeader() override {}
  void reloadFriends() override { ++reloaded; }
  int reloaded = 0;
};

std::string hitJson(const std::string& name, const std::string& socialId, const std::string& status, int level = 7,
                    bool vip = false) {
  std::string json = R"({"level":)" + std::to_string(level) + R"(,"os":"ios","avatar":"Pothead","status":")" + status +
                     R"(","vip":)" + (vip ? "true" : "false");
  if (!name.empty()) json += R"(,"name":")" + name + '"';
  if (!socialId.empty()) json += R"(,"social_id":")" + socialId + '"';
  return json + "}";
}

class BHSearchFriendsViewControllerTest : public testing_support::GameTest {
 protected:
  BHSearchFriendsViewControllerTest() {
    plat::Settings::shared().set("backend.baseUrl", kSearchBase);
    network->respond(std::string(kSearchBase) + "/storage/avatars/", testing_support::pictureReply(60, 60));
    BHNetwork::alertSubject().publisher().sink([this](const BHNetworkAlert& a) { alerts.push_back(a); }).storeIn(sinks);
  }

  void reply(const std::string& path, const std::string& plain) {
    network->respond(
        std::string(kSearchBase) + path,
        plat::HttpResponse{.status = 200, .body = plat::BackendSettings::current().cipher.seal(plain).value()});
  }
  void replyHits(const std::vector<std::string>& hits) {
    std::string list;
    for (const auto& hit : hits) list += (list.empty() ? "" : ",") + hit;
    reply("/api/friends/search", R"({"result":"ok","data":[)" + list + "]}");
  }

  std::shared_ptr<BHSearchFriendsViewController> open() {
    host = std::make_shared<plat::ViewController>();
    app.setRoot(host);
    app.drain();
    auto screen = std::make_shared<BHSearchFriendsViewController>();
    screen->mainDelegate = friends;
    host->present(screen, false);
    settle();
    return screen;
  }
  // Past the search's wait and its answer.
  void settle() {
    app.advance(1);
    app.drain();
    app.advance(0.1);
    app.drain();
  }

  std::vector<BHInviteFriendCell*> cells(BHSearchFriendsViewController& screen) {
    screen.view().layoutIfNeeded();
    std::vector<BHInviteFriendCell*> out;
    for (const auto& cell : screen.collectionView->visibleCells()) {
      out.push_back(dynamic_cast<BHInviteFriendCell*>(cell.get()));
    }
    return out;
  }

  size_t asked(const std::string& path) const {
    const auto requests = network->requests();
    return static_cast<size_t>(std::count_if(
        requests.begin(), requests.end(), [&](const plat::HttpRequest& request) { return request.url.path == path; }));
  }

  plat::HeadlessApp app;  // before the network: the app starts with a network of its own
  std::shared_ptr<plat::ScriptedTransport> network = testing_support::scriptNetwork();
  std::shared_ptr<plat::ViewController> host;
  std::shared_ptr<ListReloads> friends = std::make_shared<ListReloads>();
  std::vector<BHNetworkAlert> alerts;
  plat::CancellableSet sinks;
};

TEST_F(BHSearchFriendsViewControllerTest, CellsAreAThirdOfTheGridLessTheGapsAndAlmostTwiceAsHigh) {
  struct Case {
    double width;
    plat::Size cell;
  };
  replyHits({});
  auto screen = open();
  for (const Case& c : {Case{340, {106, 191}}, Case{300.9, {93, 168}}, Case{20, {0, 0}}}) {
    auto frame = screen->collectionView->frame();
    frame.size.width = c.width;
    screen->collectionView->setFrame(frame);
    screen->view().setNeedsLayout();
    screen->view().layoutIfNeeded();
    EXPECT_EQ(screen->cellSizeForItem(), c.cell) << c.width;
  }
}

TEST_F(BHSearchFriendsViewControllerTest, AHitShowsTheInviteButtonOnlyWhileAnInvitationCanBeSent) {
  struct Case {
    std::string status;
    bool withId;
    bool invited, button;
    std::string text;
  };
  const auto& strings = plat::Localizer::shared();
  const std::vector<Case> cases = {
      {"pending", true, true, false, plat::text::upper(strings.text("new_friends_invite_pending", "config"))},
      {"rejected", true, true, false, plat::text::upper(strings.text("new_friends_invite_rejected", "config"))},
      {"deleted", true, true, false, plat::text::upper(strings.text("new_friends_invite_deleted", "config"))},
      {"available", true, false, true, "OK"},
      {"ok", true, false, true, "OK"},
      {"Pending", true, false, true, "OK"},
      {"available", false, false, false, "OK"},
  };
  std::vector<std::string> hits;
  for (size_t i = 0; i < cases.size(); ++i) {
    hits.push_back(hitJson("Player " + std::to_string(i), cases[i].withId ? "sid-" + std::to_string(i) : "",
                           cases[i].status, static_cast<int>(i) + 1));
  }
  replyHits(hits);
  auto screen = open();
  const auto shown = cells(*screen);
  ASSERT_EQ(shown.size(), cases.size());
  EXPECT_TRUE(screen->noResultsLabel->isHidden());
  EXPECT_FALSE(screen->activityIndicator->isAnimating());
  for (size_t i = 0; i < cases.size(); ++i) {
    ASSERT_NE(shown[i], nullptr);
    EXPECT_EQ(shown[i]->invitedView->isHidden(), !cases[i].invited) << cases[i].status;
    EXPECT_EQ(shown[i]->inviteBtn->isHidden(), !cases[i].button) << cases[i].status;
    EXPECT_EQ(shown[i]->statusLabel->text(), cases[i].text) << cases[i].status;
    EXPECT_EQ(shown[i]->userNameLabel->text(), "Player " + std::to_string(i));
    EXPECT_EQ(shown[i]->userLevelLabel->text(), "level " + std::to_string(i + 1));
    EXPECT_EQ(shown[i]->frame().size, (plat::Size{106, 191}));
  }
}

TEST_F(BHSearchFriendsViewControllerTest, TypingSearchesTheLastTextOnceAndAnEmptyListSaysSo) {
  replyHits({hitJson("Ann", "sid-ann", "available")});
  auto screen = open();
  EXPECT_EQ(asked("/api/friends/search"), 1u) << "the empty text, once the screen is made";
  replyHits({});
  ASSERT_TRUE(app.tap("search.field"));
  ASSERT_TRUE(app.type("zz"));
  EXPECT_TRUE(screen->activityIndicator->isAnimating());
  settle();
  ASSERT_EQ(asked("/api/friends/search"), 2u) << "one search for the last text";
  EXPECT_FALSE(screen->activityIndicator->isAnimating());
  EXPECT_FALSE(screen->noResultsLabel->isHidden());
  EXPECT_TRUE(cells(*screen).empty());
}

TEST_F(BHSearchFriendsViewControllerTest, InvitingWithoutAnIdSendsNothingAndAFailureLeavesTheButton) {
  replyHits({hitJson("NoId", "", "available"), hitJson("Bob", "sid-bob", "available")});
  reply("/api/friends/add", R"({"result":"err","errormsg":"already invited"})");
  auto screen = open();
  auto shown = cells(*screen);
  ASSERT_EQ(shown.size(), 2u);
  shown[0]->onIviteTap();
  EXPECT_TRUE(testing_support::soundAsked("new_friends_notification_show"));
  EXPECT_TRUE(shown[0]->inviteBtn->isHidden());
  app.advance(0.5);
  app.drain();
  EXPECT_EQ(asked("/api/friends/add"), 0u);

  shown[1]->onIviteTap();
  EXPECT_FALSE(shown[1]->activityView->isHidden());
  settle();
  EXPECT_EQ(asked("/api/friends/add"), 1u);
  EXPECT_TRUE(shown[1]->activityView->isHidden());
  EXPECT_FALSE(shown[1]->inviteBtn->isHidden());
  EXPECT_TRUE(shown[1]->isAvailable);
  EXPECT_EQ(screen->viewModel->foundUsers()[1].status, "available");
  EXPECT_TRUE(alerts.empty());
}

TEST_F(BHSearchFriendsViewControllerTest, ASentInvitationMarksThatPlayersHitEvenWhenTheListChangedMeanwhile) {
  replyHits({hitJson("Ann", "sid-ann", "available"), hitJson("Bob", "sid-bob", "available")});
  auto screen = open();
  network->respond(
      std::string(kSearchBase) + "/api/friends/add",
      plat::HttpResponse{.status = 200,
                         .body = plat::BackendSettings::current().cipher.seal(R"({"result":"ok"})").value()},
      2);
  cells(*screen)[1]->onIviteTap();  // Bob, second in the list
  // A new search answers before the invitation does: Bob is first now, and Cy second.
  replyHits({hitJson("Bob", "sid-bob", "available"), hitJson("Cy", "sid-cy", "available")});
  screen->viewModel->search("b");
  settle();
  app.advance(2);
  app.drain();
  app.advance(0.1);
  app.drain();
  const auto& hits = screen->viewModel->foundUsers();
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].status, "pending") << "Bob's hit, by his id";
  EXPECT_EQ(hits[1].status, "available") << "not Cy, who holds Bob's old place";
  const auto shown = cells(*screen);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_FALSE(shown[0]->invitedView->isHidden());
  EXPECT_TRUE(shown[0]->inviteBtn->isHidden());
  EXPECT_FALSE(shown[1]->inviteBtn->isHidden());
  const auto events = plat::Journal::shared().entries("analytics");
  const auto sent = std::count_if(events.begin(), events.end(),
                                  [](const plat::JournalEntry& e) { return e.name == "friendInviteSent"; });
  EXPECT_EQ(sent, 1);
}

TEST_F(BHSearchFriendsViewControllerTest, TheInviteLinkIsSharedOnlyWithAnId) {
  plat::Settings::shared().set("links.invite.host", std::string("invite.test"));
  replyHits({});
  auto without = open();
  EXPECT_TRUE(without->inviteBtn->isHidden());
  without->onSendInviteTap();
  app.advance(1);
  EXPECT_EQ(without->presented(), nullptr);

  plat::Defaults::standard().set("KSocialId", std::string("a b&c"));
  auto with = open();
  EXPECT_FALSE(with->inviteBtn->isHidden());
  ASSERT_TRUE(app.tap(BHSearchFriendsViewController::kInviteLinkId));
  app.advance(1);
  ASSERT_NE(app.topController<plat::ShareSheet>(), nullptr);
  EXPECT_EQ(plat::Journal::shared().entries("share").back().args.at("items"), plat::Value(plat::Value::Array{"url"}));
  ASSERT_TRUE(app.tap("share.postToTwitter"));
  app.advance(1);
  const auto opened = plat::Journal::shared().entries("url");
  ASSERT_FALSE(opened.empty());
  const auto post = plat::Url::parse(*opened.back().args.at("url").getIf<std::string>());
  ASSERT_TRUE(post);
  const auto link = plat::Url::parse(post->queryValue("text").value_or(""));
  ASSERT_TRUE(link);
  EXPECT_EQ(link->absoluteString(), "https://invite.test/budhaven2?sid=a%20b%26c");
}

TEST_F(BHSearchFriendsViewControllerTest, AFailedSearchShowsTheErrorAlertAndBackReloadsTheFriends) {
  reply("/api/friends/search", R"({"result":"err","errormsg":"search is down"})");
  auto screen = open();
  EXPECT_FALSE(screen->activityIndicator->isAnimating());
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].message, "search is down");
  EXPECT_EQ(alerts[0].info, (plat::Value::Dict{{"errorMessage", std::string("search is down")}}));
  EXPECT_EQ(alerts[0].title, plat::Localizer::shared().text("error_title", "config"));

  ASSERT_TRUE(app.tap(BHSearchFriendsViewController::kBackId));
  app.advance(1);
  app.drain();
  EXPECT_EQ(friends->reloaded, 1);
  EXPECT_EQ(host->presented(), nullptr);
}

TEST_F(BHSearchFriendsViewControllerTest, PictureWithHits) {
  plat::Defaults::standard().set("KSocialId", std::string("7f3c9a2e"));
  replyHits({hitJson("Alice Longname the Third", "s1", "available", 12, true), hitJson("Bob", "s2", "pending", 3),
             hitJson("Cy", "s3", "rejected", 59), hitJson("Dee", "s4", "ok", 100), hitJson("", "", "available", 1)});
  auto screen = open();
  ASSERT_EQ(cells(*screen).size(), 5u);
  app.advance(1);
  app.drain();
  ASSERT_TRUE(app.renderPng(std::filesystem::path(::testing::TempDir()) / "search-friends.png", 2).ok());
  EXPECT_EQ(testing_support::clippedTexts(screen->view()), std::vector<std::string>{});
}

}  // namespace
