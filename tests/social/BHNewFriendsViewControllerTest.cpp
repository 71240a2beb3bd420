// The friends screen against the loopback backend, the game running headless: the dashboard's friends button
// opens it, the list shows the accepted friend, the share link and the privacy page, and a visit in every order
// of reply, travel and cancel; then the whole visit of a friend's farm and back, and its pictures.
#include "social/BHNewFriendsViewController.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppShellFixture.h"
#include "backend/BHNetwork.h"
#include "backend/BHSerializer.h"
#include "catalogue/BHLevel.h"
#include "platform/core/Defaults.h"
#include "platform/core/Journal.h"
#include "platform/core/Settings.h"
#include "progression/BHFriendsComicsViewController.h"
#include "rooms_outer/BHSpaceshipTravelViewController.h"
#include "social/BHFriendsManager.h"
#include "social/BHProfileViewController.h"
#include "social/BHSearchFriendsViewController.h"
#include "support/GameBackend.h"
#include "support/ScreenChecks.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"
#include "tutorial/BHTutorialEvents.h"

namespace {

using testing_support::TestBackend;

constexpr char kOwnId[] = "game-ann", kFriendId[] = "game-bo";

class BHNewFriendsViewControllerTest : public app_test::AppShellTest {
 protected:
  void SetUp() override {
    AppShellTest::SetUp();
    backend = testing_support::startGameBackend(folder.path());
    ASSERT_TRUE(backend);
    plat::Settings::shared().set("links.invite.host", "invite.budhaven.test");
    auto user = BHProfile::user();
    user->setGameId(kOwnId);
    user->setName("Ann");
    user->setLevel(BHLevel::Strains);  // the friends button shows from here on
    tutorialEventSubject()
        .publisher()
        .sink([this](const BHTutorialEvent& e) { tutorial.push_back(e.kind); })
        .storeIn(sinks);
    BHProfile::returnedToRoomSubject().publisher().sink([this](const bool&) { ++returned; }).storeIn(sinks);
  }
  void TearDown() override {
    if (backend) backend->stop();
    AppShellTest::TearDown();
  }

  // Both players' copies on the backend, Bo's farm made from the player's own with its first pot dry, and Bo the
  // player's friend through an invitation Ann accepted. Bo was last active long ago.
  void makeFriends() {
    auto entries = BHSerializer::serialize(*BHProfile::user());
    for (auto& entry : entries) {
      if (entry.key == "name") entry.value = "Bo";
      if (entry.key == "p_water_0") entry.value = "0";
    }
    const auto copy = plat::json::parse(BHSerializer::jsonText(entries)).value();
    backend->withState([&](auto& state) {
      state.handle({.path = "/api/save", .gameId = kOwnId, .body = copy});
      state.handle({.path = "/api/save", .gameId = kFriendId, .body = copy});
      const auto own = state.socialIdOf(*state.gameIdOf(kOwnId));
      state.handle({.path = "/api/friends/add", .gameId = kFriendId, .body = {{"social_id", *own}}});
      state.handle({.path = "/api/friends/accept", .gameId = kOwnId, .body = {{"request_id", 1}}});
      state.setLastActivity(*state.gameIdOf(kFriendId), 0);
      return 0;
    });
    plat::Defaults::standard().set(
        "KSocialId", plat::Value(backend->withState([](auto& s) { return *s.socialIdOf(*s.gameIdOf(kOwnId)); })));
  }
  BHNewFriendsViewController* friendsScreen() const {
    for (plat::ViewController* vc = nav.get(); vc; vc = vc->presented().get()) {
      if (auto* screen = dynamic_cast<BHNewFriendsViewController*>(vc)) return screen;
      if (auto* main = dynamic_cast<BHMainViewController*>(vc)) {
        if (auto dashboard = main->dashboardViewController.lock()) {
          if (auto shown = dashboard->presented()) vc = shown.get();
          if (auto* screen = dynamic_cast<BHNewFriendsViewController*>(vc)) return screen;
        }
      }
    }
    return top<BHNewFriendsViewController>();
  }
  // From the root screen through the dashboard's button, until the list has come.
  BHNewFriendsViewController& openFriends() {
    mainScreen();
    EXPECT_TRUE(app.tap("dashboard.friends"));
    app.advance(1);
    auto* screen = top<BHNewFriendsViewController>();
    EXPECT_NE(screen, nullptr);
    EXPECT_TRUE(app.waitUntil([&] { return screen && !screen->viewModel->allFriends().empty(); }, 20));
    app.advance(0.5);
    return *screen;
  }
  bool visiting() const { return BHProfile::current() != BHProfile::user(); }

  testing_support::TempDir folder;
  std::unique_ptr<TestBackend> backend;
  plat::CancellableSet sinks;
  std::vector<BHTutorialEvent::Kind> tutorial;
  int returned = 0;
};

TEST_F(BHNewFriendsViewControllerTest, TheFriendsButtonOpensTheScreenWithTheAcceptedFriendAndTheSharedLink) {
  makeFriends();
  auto& screen = openFriends();
  EXPECT_EQ(std::count(tutorial.begin(), tutorial.end(), BHTutorialEvent::Kind::GoToFriendsClicked), 1);
  ASSERT_EQ(screen.viewModel->allFriends().size(), 1u);
  EXPECT_EQ(screen.viewModel->allFriends()[0].name, "Bo");
  EXPECT_TRUE(screen.noResultsView->isHidden());
  EXPECT_EQ(screen.userNameLabel->text(), "Ann");
  auto* row = dynamic_cast<plat::Label*>(app.find("friend.name"));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->text(), "Bo");

  // The link the app shell accepts when it comes back, and the privacy page over https.
  const auto social = backend->withState([](auto& s) { return *s.socialIdOf(*s.gameIdOf(kOwnId)); });
  ASSERT_TRUE(BHNewFriendsViewController::shareLink());
  EXPECT_EQ(BHNewFriendsViewController::shareLink()->absoluteString(),
            BHFriendsManager::inviteLink(social)->absoluteString());
  EXPECT_EQ(BHNewFriendsViewController::shareLink()->host, "invite.budhaven.test");
  plat::Settings::shared().set("links.privacyPolicy", "http://www.budhaven.game/privacy/");
  EXPECT_FALSE(BHNewFriendsViewController::privacyPolicyLink());
  plat::Settings::shared().set("links.privacyPolicy", "https://www.budhaven.game/privacy/");
  EXPECT_EQ(BHNewFriendsViewController::privacyPolicyLink()->scheme, "https");

  // The search and profile screens open over it and know it, to refresh its list and header.
  for (const char* button : {BHNewFriendsViewController::kSearchId, BHNewFriendsViewController::kProfileId}) {
    ASSERT_TRUE(app.tap(button)) << button;
    app.advance(1);
    auto* search = top<BHSearchFriendsViewController>();
    auto* profile = top<BHProfileViewController>();
    ASSERT_TRUE(search || profile) << button;
    EXPECT_EQ(search ? search->mainDelegate.lock().get() : profile->mainDelegate.lock().get(),
              static_cast<BHFriendsScreenDelegate*>(&screen))
        << button;
    ASSERT_TRUE(app.tap(search ? BHSearchFriendsViewController::kBackId : BHProfileViewController::kBackId));
    app.advance(1);
  }

  // A picture of the screen with its row and an invitation's banner.
  screen.viewModel->loadInvites();
  screen.inviteView->show({.name = "Cy the Grower", .level = 3, .os = "iOS", .request_id = 9});
  app.advance(2);
  const auto folderOut = std::filesystem::path(::testing::TempDir());
  ASSERT_TRUE(app.renderPng(folderOut / "friends-screen.png", 2).ok());
  EXPECT_EQ(testing_support::clippedTexts(screen.view()), std::vector<std::string>{});

  // Back: the rooms again.
  ASSERT_TRUE(app.tap(BHNewFriendsViewController::kBackId));
  app.advance(1);
  EXPECT_EQ(top<BHNewFriendsViewController>(), nullptr);
}

TEST_F(BHNewFriendsViewControllerTest, AFriendPlayingNowIsNotVisited) {
  makeFriends();
  auto& screen = openFriends();
  app.clock().set(plat::Date{static_cast<double>(screen.viewModel->allFriends()[0].dt) + 30});
  screen.rowSelected(0);
  app.advance(0.5);
  EXPECT_EQ(screen.presented(), nullptr);
  EXPECT_TRUE(backend->requests("/api/visit").empty());
}

// The visit in each order of the reply, the travel's end and the cancel button.
enum class Order { ReplyFirst, TravelFirst, CancelBeforeReply, Refused, FromSpacebar };
struct VisitCase {
  const char* name;
  Order order;
};

class BHNewFriendsVisitOrderTest : public BHNewFriendsViewControllerTest,
                                   public ::testing::WithParamInterface<VisitCase> {};

TEST_P(BHNewFriendsVisitOrderTest, TheFriendsScreenGoesExactlyOnce) {
  const Order order = GetParam().order;
  makeFriends();
  if (order == Order::FromSpacebar) BHProfile::user()->setCurrentRoom(BHRoom::Spacebar, false, std::nullopt);
  auto& screen = openFriends();
  std::weak_ptr<plat::ViewController> weakScreen = screen.shared_from_this();
  const int64_t xp = BHProfile::user()->xp();
  if (order == Order::TravelFirst || order == Order::CancelBeforeReply)
    backend->script("/api/visit", {.delay = 2, .ownAnswer = true});
  if (order == Order::Refused)
    backend->script("/api/visit", {.json = {{"result", "err"}, {"errormsg", "not a friend"}}});

  screen.rowSelected(0);
  app.advance(0.3);
  auto travel = screen.presented();
  ASSERT_TRUE(travel);
  if (order == Order::FromSpacebar) {
    EXPECT_TRUE(std::dynamic_pointer_cast<BHSpaceshipTravelViewController>(travel));
  } else {
    EXPECT_TRUE(std::dynamic_pointer_cast<BHFriendsComicsViewController>(travel));
  }
  // The first visit of the day to this friend is rewarded while the travel starts.
  EXPECT_NE(BHProfile::user()->xp(), xp);

  switch (order) {
    case Order::ReplyFirst:
    case Order::FromSpacebar:
      ASSERT_TRUE(app.waitUntil([&] { return visiting(); }, 20));
      app.advance(0.5);
      EXPECT_TRUE(weakScreen.lock() && weakScreen.lock()->presented()) << "the travel ends first";
      if (order == Order::ReplyFirst) {
        ASSERT_TRUE(app.renderPng(std::filesystem::path(::testing::TempDir()) / "friends-visit-car.png", 2).ok());
      }
      app.advance(order == Order::FromSpacebar ? 7 : 3);
      break;
    case Order::TravelFirst:
      app.advance(3.5);
      EXPECT_FALSE(visiting());
      ASSERT_TRUE(app.waitUntil([&] { return visiting(); }, 20));
      app.advance(1);
      break;
    case Order::CancelBeforeReply:
      std::dynamic_pointer_cast<BHFriendsComicsViewController>(travel)->cancelButtonAction();
      app.advance(1);
      break;
    case Order::Refused:
      // The refusal comes on the main loop; the travel screen then goes with its animation.
      for (int turn = 0; turn < 200 && weakScreen.lock() && weakScreen.lock()->presented(); ++turn) {
        app.waitUntil([] { return false; }, 0.1);
        app.advance(0.1);
      }
      break;
  }
  app.advance(1);
  const bool arrived = order != Order::CancelBeforeReply && order != Order::Refused;
  EXPECT_EQ(visiting(), arrived);
  EXPECT_EQ(top<BHNewFriendsViewController>() == nullptr, arrived);
  if (arrived) {
    EXPECT_EQ(BHProfile::current()->name(), "Bo");
    EXPECT_NE(top<BHMainViewController>(), nullptr);
    EXPECT_FALSE(BHFriendsManager::shared().needToShowAndroidWarning);
  } else {
    EXPECT_EQ(top<BHNewFriendsViewController>()->presented(), nullptr);
  }
  // The visit is told to the tutorial and counts on the player's own task board once it has begun.
  EXPECT_EQ(std::count(tutorial.begin(), tutorial.end(), BHTutorialEvent::Kind::FriendVisit), arrived ? 1 : 0);
  EXPECT_EQ(plat::Journal::shared().has("tasks", "VisitFriend"), arrived);
  if (order == Order::CancelBeforeReply) {
    EXPECT_EQ(std::count(tutorial.begin(), tutorial.end(), BHTutorialEvent::Kind::GoHome), 1);
    app.waitUntil([] { return false; }, 2.5);  // the cancelled reply would have come by now
    app.advance(1);
    EXPECT_FALSE(visiting());
  }
  // A reward granted stays, whatever the end.
  EXPECT_EQ(plat::Defaults::standard().getInt("kXpVisitIndex"), 0);
  EXPECT_NE(plat::Defaults::standard().getDouble("kDoubleXpDate"), 0);
}

INSTANTIATE_TEST_SUITE_P(Orders, BHNewFriendsVisitOrderTest,
                         ::testing::Values(VisitCase{"ReplyBeforeTheTravelEnds", Order::ReplyFirst},
                                           VisitCase{"ReplyAfterTheTravelEnded", Order::TravelFirst},
                                           VisitCase{"CancelBeforeTheReply", Order::CancelBeforeReply},
                                           VisitCase{"Refused", Order::Refused},
                                           VisitCase{"FromTheSpacebar", Order::FromSpacebar}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
