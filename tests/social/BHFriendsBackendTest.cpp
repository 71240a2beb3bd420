// The friends features against the loopback backend, two (and three) registered players in one process, each
// acting in turn under its own game id: the social id, search, inviting, the invitations of the next save,
// accepting, rejecting, the visits log and deleting; and, with a friend's farm shown as a visit shows it, device
// work that reaches the friend's stored copy.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "backend/BHNetwork.h"
#include "backend/BHSerializer.h"
#include "catalogue/BHEdible.h"
#include "devices/BHEdiblesManager.h"
#include "devices/BHRackManager.h"
#include "platform/core/Json.h"
#include "platform/host/Headless.h"
#include "profile/BHProfile.h"
#include "profile/ProfileFixture.h"
#include "profile/containers/BHEdiblesContainer.h"
#include "profile/containers/BHRacksContainer.h"
#include "social/BHFriendsViewModels.h"
#include "social/BHProfileViewController.h"
#include "social/BHSearchFriendsViewController.h"
#include "support/GameBackend.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

namespace {

using R = BHNetworkRequest;
using testing_support::TestBackend;

class BHFriendsBackendTest : public profile_test::ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    backend = testing_support::startGameBackend(folder.path());
    ASSERT_TRUE(backend);
  }

  // Plays the game as that player from now on.
  static void as(const std::string& gameId) { BHProfile::user()->setGameId(gameId); }

  // Uploads a copy with that name (and a higher nonce each time); the reply.
  BHNetwork::Reply save(const std::string& gameId, const std::string& name) {
    return upload(gameId, plat::json::compact(plat::Json::array({{{"nonce", std::to_string(++nonce)}, {"t", "Integer"}},
                                                                 {{"name", name}, {"t", "String"}},
                                                                 {{"avatar", "Pothead"}, {"t", "String"}},
                                                                 {{"device_oven_state", "0"}, {"t", "Integer"}}})));
  }
  // Uploads that entry list as the player's copy; the reply.
  BHNetwork::Reply upload(const std::string& gameId, const std::string& entries) {
    BHNetwork::Reply reply;
    std::atomic<bool> done = false;
    BHNetwork::send(
        R::Save, gameId, entries,
        [&](const BHNetwork::Reply& r) {
          reply = r;
          done = true;
        },
        [&](const auto&, const auto&) { done = true; });
    EXPECT_TRUE(app.waitUntil([&] { return done.load(); }, 20));
    return reply;
  }

  // One friends request as the current player, waited for.
  BHNetwork::FriendsReply request(R kind, std::optional<std::string> body = std::nullopt) {
    auto outcome = std::make_shared<std::optional<BHNetwork::FriendsReply>>();
    auto done = std::make_shared<std::atomic<bool>>(false);
    BHNetwork::sendNewFriendsRequest(kind, std::move(body), [outcome, done](BHNetwork::FriendsReply reply) {
      *outcome = std::move(reply);
      done->store(true);
    });
    EXPECT_TRUE(app.waitUntil([&] { return done->load(); }, 20));
    return outcome->value_or(BHNewFriendError{});
  }

  std::string socialIdOf(const std::string& gameId) {
    return backend->withState([&](auto& state) { return *state.socialIdOf(*state.gameIdOf(gameId)); });
  }
  int64_t idOf(const std::string& gameId) {
    return backend->withState([&](auto& state) { return *state.gameIdOf(gameId); });
  }
  // The friend has not played for a while: visits and friend actions reach the farm.
  void offline(const std::string& gameId) {
    backend->withState([&](auto& state) { return state.setLastActivity(*state.gameIdOf(gameId), 0); });
  }
  std::optional<std::string> copyEntry(const std::string& gameId, const std::string& key) {
    auto copy = backend->withState([&](auto& state) { return state.copyOf(*state.gameIdOf(gameId)); });
    for (const auto& entry : copy.value_or(plat::Json::array())) {
      if (entry.contains(key)) return entry[key].get<std::string>();
    }
    return std::nullopt;
  }
  // A invites B's way: B adds A, and A's next save carries the invitation.
  void invite(const std::string& from, const std::string& to, const std::string& toName) {
    as(from);
    ASSERT_TRUE(request(R::NewFriendsAddFriend, BHNetwork::jsonString({{"social_id", socialIdOf(to)}})));
    auto reply = save(to, toName);
    const auto* data = reply.contains("data") ? reply.at("data").getIf<plat::Value::Dict>() : nullptr;
    ASSERT_NE(data, nullptr) << "the next save carries the invitations";
    BHProfile::user()->setInvitesString(*data->at("friendship_request").getIf<std::string>());
  }
  template <class Pred>
  void waitFor(Pred pred) {
    EXPECT_TRUE(app.waitUntil(pred, 20));
  }

  testing_support::TempDir folder;
  std::unique_ptr<TestBackend> backend;
  plat::HeadlessApp app;
  int64_t nonce = 0;
};

TEST_F(BHFriendsBackendTest, TwoPlayersFindInviteAnswerVisitAndDeleteEachOther) {
  const std::string ann = "game-ann", bob = "game-bob", cy = "game-cy";
  save(ann, "Ann");
  save(bob, "Bob");
  save(cy, "Cy");

  as(ann);
  auto annModel = BHNewFriendsViewModel::make();
  annModel->requestSocialIdIfMissing();
  ASSERT_TRUE(app.waitUntil([] { return !storedSocialId().empty(); }, 20));
  EXPECT_EQ(storedSocialId(), socialIdOf(ann));

  as(bob);
  auto search = request(R::NewFriendsSearch, R"({"search":"an"})");
  ASSERT_TRUE(search);
  auto hits = bhDecodeReply<BHSearchNewFriendsCommonResponceModel>(*search);
  ASSERT_TRUE(hits);
  ASSERT_EQ(hits->data.size(), 1u);
  EXPECT_EQ(hits->data[0].social_id, socialIdOf(ann));
  EXPECT_EQ(hits->data[0].status, "available");

  invite(bob, ann, "Ann");
  as(bob);
  auto again = request(R::NewFriendsAddFriend, BHNetwork::jsonString({{"social_id", socialIdOf(ann)}}));
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().text(), "already invited");
  invite(cy, ann, "Ann");

  as(ann);
  annModel = BHNewFriendsViewModel::make();
  ASSERT_EQ(annModel->allInvites.size(), 2u);
  annModel->acceptInvite();  // Bob's
  waitFor([&] { return annModel->allFriends().size() == 1; });
  EXPECT_EQ(annModel->activeFriendsCount.value(), 1);
  EXPECT_EQ(annModel->allFriends()[0].name, "Bob");
  app.advance(0.3);  // the next invitation shows a moment after the answer
  ASSERT_TRUE(annModel->currentInvite.value());
  annModel->rejectInvite();  // Cy's
  waitFor([&] { return annModel->allInvites.empty(); });
  EXPECT_EQ(BHProfile::user()->invitesString(), "[]");

  as(cy);
  auto cyModel = BHNewFriendsViewModel::make();
  cyModel->requestFriendsList();
  waitFor([&] { return !cyModel->allFriends().empty(); });
  EXPECT_EQ(cyModel->allFriends()[0].status, "rejected");
  EXPECT_EQ(cyModel->activeFriendsCount.value(), 0);

  offline(ann);
  as(bob);
  std::atomic<bool> visited = false;
  BHNetwork::send(R::Visit, bob, BHNetwork::jsonString({{"game_id", idOf(ann)}, {"x_time", int64_t{1}}}),
                  [&](const auto&) { visited = true; });
  ASSERT_TRUE(app.waitUntil([&] { return visited.load(); }, 20));

  as(ann);
  auto log = BHVisitsLogViewModel::make();
  log->requestVisitsLog();
  waitFor([&] { return !log->allLogs().empty(); });
  EXPECT_EQ(log->allLogs()[0].visitor_name, "Bob");
  EXPECT_EQ(log->allLogs()[0].social_id, socialIdOf(bob));
  EXPECT_TRUE(log->allLogs()[0].is_new);

  annModel = BHNewFriendsViewModel::make();
  annModel->requestFriendsList();
  waitFor([&] { return annModel->allFriends().size() == 1; });
  annModel->deleteFriend(0);
  waitFor([&] { return annModel->allFriends().empty(); });
  as(bob);
  auto bobList = request(R::NewFriendsList);
  ASSERT_TRUE(bobList);
  EXPECT_TRUE(bhDecodeReply<BHNewFriendsCommonResponceModel>(*bobList)->data.empty()) << "no friend any more";
}

// The visit itself comes next: here Ann's farm is shown in Bob's game directly, as the visit will show it.
TEST_F(BHFriendsBackendTest, DeviceWorkOnAFriendsFarmReachesTheFriendsCopy) {
  const std::string ann = "game-ann", bob = "game-bob";
  save(ann, "Ann");
  save(bob, "Bob");
  invite(bob, ann, "Ann");
  as(ann);
  auto annModel = BHNewFriendsViewModel::make();
  annModel->acceptInvite();
  waitFor([&] { return annModel->allFriends().size() == 1; });
  offline(ann);

  as(bob);
  std::atomic<bool> visited = false;
  BHNetwork::send(R::Visit, bob, BHNetwork::jsonString({{"game_id", idOf(ann)}, {"x_time", int64_t{1}}}),
                  [&](const auto&) { visited = true; });
  ASSERT_TRUE(app.waitUntil([&] { return visited.load(); }, 20));
  auto farm = BHProfile::create(profile_test::Dict{{"kGameId", std::to_string(idOf(ann))}}, true);
  auto oven = std::make_shared<BHDevice>(DeviceType::oven);
  farm->ediblesContainer->devices = {oven};
  auto rack = std::make_shared<BHRack>(RackType::right);
  rack->minersCount = 1;
  farm->racksContainer->racks = {rack};
  BHProfile::setCurrent(farm);

  auto& edibles = BHEdiblesManager::shared();
  const auto elements = recipe(oven->type, product(oven->type));
  // Each element as a room puts it in: the room tells the element, the manager the state it leaves.
  auto put = [&](const BHRecipeElement& element) {
    BHEdiblesManager::tellVisitedFriendIngredient(element, oven->type);
    edibles.addIngredient(element.ingredient, element.count, *oven);
  };
  put(elements.at(0));
  edibles.addBooster(*oven, BHBoosterType::x2);
  BHRackManager::shared().startProduction(RackType::right);
  for (size_t i = 1; i < elements.size(); ++i) put(elements[i]);
  ASSERT_EQ(oven->state, DeviceState::full);
  edibles.startProduction(*oven);
  BHEdiblesManager::tellVisitedFriend(*oven);  // as the room whose tap started it ends that tap
  ASSERT_TRUE(app.waitUntil([&] { return backend->requests("/api/friend_action").size() >= 6; }, 20));
  app.advance(1);
  EXPECT_TRUE(app.waitUntil([&] { return copyEntry(ann, "rack_right_state") == "1"; }, 20));
  EXPECT_TRUE(app.waitUntil(
      [&] { return copyEntry(ann, "device_oven_state") == std::to_string(BHSerializer::deviceStateCode(*oven)); }, 20));
  EXPECT_NE(copyEntry(ann, "device_oven_state"), "0");
  for (const auto& received : backend->requests("/api/friend_action")) {
    EXPECT_EQ(received.headers.at("GameId"), bob) << received.body.dump() << ": the player's own id";
  }
}

}  // namespace

namespace {

// Ann finds Bob by his social id on the search screen and invites him; then she names herself and picks an avatar
// on the profile screen, and her next upload carries both.
TEST_F(BHFriendsBackendTest, TheSearchAndProfileScreensReachTheBackend) {
  const std::string ann = "game-ann", bob = "game-bob";
  save(ann, "Ann");
  save(bob, "Bob");
  as(ann);
  auto host = std::make_shared<plat::ViewController>();
  app.setRoot(host);
  app.drain();
  auto search = std::make_shared<BHSearchFriendsViewController>();
  host->present(search, false);
  app.drain();
  ASSERT_TRUE(app.tap("search.field"));
  ASSERT_TRUE(app.type(socialIdOf(bob)));
  app.advance(1);
  waitFor([&] {
    const auto& hits = search->viewModel->foundUsers();
    return hits.size() == 1 && hits[0].social_id == socialIdOf(bob);
  });
  app.advance(0.1);
  app.drain();
  search->view().layoutIfNeeded();
  const auto shown = search->collectionView->visibleCells();
  ASSERT_EQ(shown.size(), 1u);
  auto* bobCell = dynamic_cast<BHInviteFriendCell*>(shown[0].get());
  ASSERT_NE(bobCell, nullptr);
  bobCell->onIviteTap();
  waitFor([&] { return search->viewModel->foundUsers()[0].status == "pending"; });
  auto reply = save(bob, "Bob");
  const auto* data = reply.contains("data") ? reply.at("data").getIf<plat::Value::Dict>() : nullptr;
  ASSERT_NE(data, nullptr);
  auto invites = BHInviteModel::decodeList(*data->at("friendship_request").getIf<std::string>());
  ASSERT_TRUE(invites);
  ASSERT_EQ(invites->size(), 1u);
  EXPECT_EQ((*invites)[0].name, "Ann");
  search->dismiss(false);
  app.drain();

  as(ann);
  BHProfile::user()->setName("Ann");
  auto profile = std::make_shared<BHProfileViewController>();
  host->present(profile, false);
  app.advance(0.5);
  app.drain();
  profile->onChangeNameTap();
  ASSERT_TRUE(app.type(" the Grower"));
  profile->onChangeAvatarTap();
  app.advance(0.5);
  const BHAvatarType picked = profile->viewModel.avatarsToShow.back();
  profile->collectionView->delegate.lock()->didSelect(
      *profile->collectionView, {0, static_cast<int>(profile->viewModel.avatarsToShow.size() - 1)});
  app.advance(0.5);
  ASSERT_TRUE(app.tap(BHProfileViewController::kSaveId));
  app.advance(1);
  app.drain();
  auto user = BHProfile::user();
  EXPECT_EQ(user->name(), "Ann the Grower");
  user->setNonce(++nonce);
  upload(ann, BHSerializer::jsonText(BHSerializer::serialize(*user)));
  EXPECT_EQ(copyEntry(ann, "name"), "Ann the Grower");
  EXPECT_EQ(copyEntry(ann, "avatar"), std::string(rawValue(picked)));
}

}  // namespace
