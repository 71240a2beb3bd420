// Two players, each with a data folder of their own, against one loopback backend, taking turns in one headless
// game: A visits B's farm, waters a pot, packs B a box of cash and a seed and sends it from the dashboard's gift
// button, and drives home; B's next upload brings the watered pot, the visit and the box into B's weed room, where B
// opens and accepts it. Cash and stock move from A to B; the wire names each sender by their own game id and the
// friend only in bodies, and the visit never shows B's credential or push token. A's copy, fetched into a fresh
// folder under A's game id, gives back every value A had.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/BHSerializer.h"
#include "plants/BHWeedViewController.h"
#include "platform/core/Text.h"
#include "platform/services/Push.h"
#include "profile/containers/BHGiftsContainer.h"
#include "social/BHFriendsManager.h"
#include "social/BHGiftViewController.h"
#include "social/BHGiftsMessageViewController.h"
#include "social/BHGiftsViewController.h"
#include "social/TwoPlayersFixture.h"
#include "support/ScreenChecks.h"

namespace {

class GiftsBetweenPlayersTest : public social_test::TwoPlayersTest {
 protected:
  static void tapStockItem(BHGiftsViewController& gifts, const std::string& key) {
    const auto& objects = gifts.stockDataSource->objects;
    for (size_t i = 0; i < objects.size(); ++i) {
      if (objects[i].itemId == key) {
        gifts.stockCollectionView->delegate.lock()->didSelect(*gifts.stockCollectionView, {0, static_cast<int>(i)});
        return;
      }
    }
    ADD_FAILURE() << key << " is not offered";
  }
  // The player's stored values, key by key.
  static std::map<std::string, std::string> storedValues() {
    std::map<std::string, std::string> values;
    for (auto& entry : BHSerializer::serialize(*BHProfile::user())) values[entry.key] = entry.value;
    return values;
  }
};

TEST_F(GiftsBetweenPlayersTest, ABoxOfCashAndASeedGoesFromOneFarmToTheOtherDuringAVisit) {
  openAccount(b, [](BHProfile& farm) {
    dryFirstPot(farm);
    farm.setPushNotificationToken("push-token-of-b");
  });
  const int64_t bCash = BHProfile::user()->totalCash();
  const int64_t bSeeds = stock("weed_bush");
  openAccount(a, [](BHProfile& visitor) {
    visitor.setFreeCash(5'000);
    visitor.addStock("weed_bush", 3);
  });
  makeFriends(a, b);
  lastPlayedLongAgo(b);

  // A visits B, waters a pot, and packs and sends the box from the dashboard's gift button.
  visit(b);
  ASSERT_TRUE(app.tap("plants.pot.0"));
  app.advance(1);
  const int64_t watered = firstPotWater();
  EXPECT_GT(watered, 0);
  ASSERT_TRUE(app.tap("dashboard.gift"));
  app.advance(1);
  auto gifts = std::dynamic_pointer_cast<BHGiftsViewController>(dashboard()->presented());
  ASSERT_NE(gifts, nullptr);
  ASSERT_TRUE(gifts->friend_);
  EXPECT_EQ(gifts->friend_->receiver, b.socialId);
  tapStockItem(*gifts, "cash");
  app.advance(0.5);
  tapStockItem(*gifts, "weed_bush");
  app.advance(0.5);
  ASSERT_TRUE(app.renderPng(std::filesystem::path(::testing::TempDir()) / "gifts-during-visit.png", 1).ok());
  EXPECT_EQ(testing_support::clippedTexts(gifts->view()), std::vector<std::string>{});
  ASSERT_TRUE(app.tap(BHGiftsViewController::kWrapId));
  app.advance(2);
  auto message = std::dynamic_pointer_cast<BHGiftsMessageViewController>(dashboard()->presented());
  ASSERT_NE(message, nullptr);
  ASSERT_TRUE(app.tap(BHGiftsMessageViewController::kSendId));
  // The items leave A's farm once the backend has kept the gift; then the screen closes.
  const int64_t aCash = BHProfile::user()->totalCash();
  ASSERT_TRUE(app.waitUntil([&] { return BHProfile::user()->totalCash() < aCash; }, 20)) << "the send goes through";
  app.advance(2);
  EXPECT_EQ(dashboard()->presented(), nullptr);
  EXPECT_EQ(BHProfile::current()->giftsContainer->gifts.size(), 1u) << "the box shows on B's farm at once";
  comeHome();
  EXPECT_EQ(BHProfile::user()->totalCash(), 4'500);
  EXPECT_EQ(stock("weed_bush"), 2);
  uploadAndWait();
  const auto aHad = storedValues();

  // B's next uploads bring the watered pot and the visit (the copy A changed), then the box into the weed room; B
  // opens and accepts it.
  turn(b);
  uploadAndWait();
  app.advance(2);
  EXPECT_EQ(firstPotWater(), watered);
  EXPECT_EQ(backend->requests("/api/save").back().reply.value("visits_count", 0), 1);
  EXPECT_TRUE(BHSaveLoadManager::shared().hasNewGuests);
  uploadAndWait();
  app.advance(2);
  ASSERT_EQ(BHProfile::user()->giftsContainer->gifts.size(), 1u);
  auto gift = BHProfile::user()->giftsContainer->gifts.begin()->second;
  EXPECT_EQ(gift->from.name, "Al");
  EXPECT_EQ(gift->items, (GiftItems{{"cash", 500}, {"weed_bush", 1}}));
  BHProfile::user()->setCurrentRoom(BHRoom::Weed, false, std::nullopt);
  app.advance(2);
  auto room = weedRoom();
  ASSERT_NE(room, nullptr);
  auto* box = dynamic_cast<plat::ImageView*>(app.find("weedRoom.gift." + gift->id));
  ASSERT_NE(box, nullptr) << "the box stands in the weed room";
  room->openGift(gift, *box);
  app.advance(1);
  auto opened = std::dynamic_pointer_cast<BHGiftViewController>(room->presented());
  ASSERT_NE(opened, nullptr);
  ASSERT_TRUE(app.tap(BHGiftViewController::kAcceptId));
  app.advance(2);
  EXPECT_EQ(BHProfile::user()->totalCash(), bCash + 500);
  EXPECT_EQ(stock("weed_bush"), bSeeds + 1);
  uploadAndWait();
  EXPECT_TRUE(backend->withState([&](auto& state) { return state.copyOf(b.backendId); }));

  // The wire: every request under its sender's own game id; the friend named only in bodies.
  const auto uploads = backend->requests("/api/save");
  ASSERT_FALSE(uploads.empty());
  for (size_t i = 0, turn = 0; i < uploads.size(); ++i) {
    while (turn + 1 < turnStarts.size() && turnStarts[turn + 1].first <= i) ++turn;
    ASSERT_TRUE(uploads[i].headers.contains("GameId"));
    EXPECT_EQ(uploads[i].headers.at("GameId"), turnStarts[turn].second) << "upload " << i;
  }
  const auto sent = backend->requests("/api/send_gift");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].headers.at("GameId"), a.gameId);
  EXPECT_EQ(sent[0].body["receiver"], b.socialId);
  EXPECT_FALSE(sent[0].body.contains("from"));
  EXPECT_FALSE(sent[0].body.contains("to"));
  // B's copy holds B's credential and push token; the visit showed A neither.
  const auto visits = backend->requests("/api/visit");
  ASSERT_EQ(visits.size(), 1u);
  EXPECT_EQ(visits[0].headers.at("GameId"), a.gameId);
  EXPECT_EQ(visits[0].body["game_id"], b.backendId);
  const auto hasKey = [](const plat::Json& entries, const char* key) {
    return std::any_of(entries.begin(), entries.end(), [&](const plat::Json& entry) { return entry.contains(key); });
  };
  const auto copyOfB = backend->withState([&](auto& state) { return state.copyOf(b.backendId); }).value();
  EXPECT_TRUE(hasKey(copyOfB, "ukey") && hasKey(copyOfB, "pushToken"));
  ASSERT_EQ(visits[0].reply["result"], "ok");
  EXPECT_FALSE(hasKey(visits[0].reply["data"], "ukey"));
  EXPECT_FALSE(hasKey(visits[0].reply["data"], "pushToken"));

  // A's copy, fetched into a fresh folder that keeps A's game id, holds every value A had.
  Player fresh{.gameId = a.gameId, .name = ""};
  turn(fresh);
  BHSaveLoadManager::shared().startAutosave();
  ASSERT_TRUE(app.waitUntil([] { return BHProfile::user()->name() == "Al"; }, 20)) << "the copy arrives";
  app.drain();
  const auto aNow = storedValues();
  std::vector<std::string> changed;
  for (const auto& [key, value] : aHad) {
    auto now = aNow.find(key);
    if (now == aNow.end() || now->second != value)
      changed.push_back(key + ": " + value + " -> " + (now == aNow.end() ? "(none)" : now->second));
  }
  EXPECT_EQ(changed, std::vector<std::string>{});
}

}  // namespace

namespace {

// A gift push while the game is open, at home in the weed room: the save fetches the box and the plants scroll to
// where gift boxes lie. A payload that is not a gift push, or a gift push on a friend's farm, saves nothing; the
// gift waits on the backend for the next save all the same.
TEST_F(GiftsBetweenPlayersTest, AGiftPushWhileTheGameIsOpenFetchesTheBoxWhereGiftsLie) {
  // Made before the turns (its window gives way to theirs), it listens to the push channel as the launch has it.
  BHAppDelegate::shared().listenForPushes();
  openAccount(b);
  openAccount(a);
  makeFriends(a, b);
  backend->withState([&](auto& state) {
    return state.handle({.path = "/api/send_gift",
                         .gameId = a.gameId,
                         .body = {{"id", "gift-by-push"},
                                  {"receiver", b.socialId},
                                  {"message", "for you"},
                                  {"box_type", 1},
                                  {"items", {{"cash", 300}}},
                                  {"position", {{"x", 0.5}, {"y", 0.5}}}}});
  });
  turn(b);
  auto push = [&](plat::Value::Dict payload) {
    plat::PushService::shared().deliver(std::move(payload), false);
    app.drain();
    app.waitUntil([] { return !BHSaveLoadManager::shared().saving(); }, 20);
    app.advance(1);
  };
  const size_t uploads = backend->requests("/api/save").size();

  // On a friend's farm: a friend's farm is never saved.
  BHProfile::setCurrent(BHProfile::create(profile_test::Dict{{"kGameId", std::to_string(a.backendId)}}, true));
  app.advance(2);
  push({{"type", "gift"}});
  EXPECT_EQ(backend->requests("/api/save").size(), uploads);
  BHFriendsManager::shared().returnToOwnProfile();
  BHProfile::user()->setCurrentRoom(BHRoom::Weed, false, std::nullopt);
  app.advance(2);
  auto room = weedRoom();
  ASSERT_NE(room, nullptr);
  auto plants = std::dynamic_pointer_cast<BHWeedViewController>(room->plantsViewController.lock());
  ASSERT_NE(plants, nullptr);
  const double offset = plants->collectionView->contentOffset().x;

  struct Strange {
    const char* what;
    plat::Value::Dict payload;
  };
  const Strange strange[] = {
      {"no type", {{"aps", plat::Value::Dict{{"alert", "a gift!"}}}}},
      {"a type that is no text", {{"type", int64_t{1}}}},
      {"an unknown type", {{"type", "gifts"}}},
      {"a type of a huge text", {{"type", std::string(100'000, 'g')}}},
  };
  for (const auto& c : strange) {
    SCOPED_TRACE(c.what);
    push(c.payload);
    EXPECT_EQ(backend->requests("/api/save").size(), uploads) << "nothing saved";
    EXPECT_TRUE(BHProfile::user()->giftsContainer->gifts.empty());
    EXPECT_EQ(plants->collectionView->contentOffset().x, offset);
  }

  push({{"type", "gift"}, {"notificationAction", "nothing_known"}});
  EXPECT_EQ(backend->requests("/api/save").size(), uploads + 1);
  ASSERT_EQ(BHProfile::user()->giftsContainer->gifts.size(), 1u);
  EXPECT_TRUE(BHProfile::user()->giftsContainer->gifts.contains("gift-by-push"));
  EXPECT_NE(app.find("weedRoom.gift.gift-by-push"), nullptr) << "the box stands in the weed room";
  const double giftsPlace = plants->collectionView->contentSize().width / 3.1;
  EXPECT_DOUBLE_EQ(plants->scrollOffset, giftsPlace);
  EXPECT_NE(plants->collectionView->contentOffset().x, offset);

  // A second push of the same gift brings no second box.
  push({{"type", "gift"}});
  EXPECT_EQ(BHProfile::user()->giftsContainer->gifts.size(), 1u);
}

}  // namespace
