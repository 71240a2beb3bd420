// The three gift screens over the rooms: filling a box and choosing its paper, the hand-overs of the dashboard and
// the weed room, the note and the send, and opening, accepting and answering a received gift.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/AppShellFixture.h"
#include "app/BHAppWindow.h"
#include "backend/BHNetwork.h"
#include "backend/BHSaveLoadManager.h"
#include "hud/BHDashboardViewController.h"
#include "platform/core/Json.h"
#include "platform/net/Backend.h"
#include "platform/view/Label.h"
#include "profile/containers/BHEdiblesContainer.h"
#include "profile/containers/BHGiftsContainer.h"
#include "profile/containers/BHShopContainer.h"
#include "rooms_home/BHWeedRoomViewController.h"
#include "social/BHGiftViewController.h"
#include "social/BHGiftsMessageViewController.h"
#include "social/BHGiftsViewController.h"
#include "support/ScriptedNetwork.h"

namespace {

using Texts = std::map<std::string, std::string>;
constexpr char kGiftScreensBase[] = "https://giftscreens.test";

class BHGiftScreensTest : public app_test::AppShellTest {
 protected:
  void SetUp() override {
    AppShellTest::SetUp();
    network = testing_support::scriptBackend(kGiftScreensBase);
  }
  // The rooms, in the application's window: the gift screens hand over to the dashboard, and show their alerts,
  // through it.
  void showRooms() {
    mainScreen();
    BHAppWindow::install(
        std::make_shared<BHFixedAppWindow>(std::static_pointer_cast<plat::Window>(app.window().shared_from_this())));
  }

  std::shared_ptr<BHDashboardViewController> dashboard() {
    if (!nav) showRooms();
    auto* main = dynamic_cast<BHMainViewController*>(nav->top().get());
    return main ? std::dynamic_pointer_cast<BHDashboardViewController>(main->dashboardViewController.lock()) : nullptr;
  }
  // The screen the dashboard opens for that segue and sender.
  template <class Screen>
  std::shared_ptr<Screen> openFromDashboard(BHSegue segue, const std::any& sender) {
    auto hud = dashboard();
    EXPECT_NE(hud, nullptr);
    if (!hud) return nullptr;
    hud->performSegue(rawValue(segue), sender);
    app.advance(1);
    return std::dynamic_pointer_cast<Screen>(hud->presented());
  }
  static Texts pal() { return {{"id", "fb-9"}, {"name", "Pal"}, {"os", "iOS"}, {"receiver", "social-9"}}; }
  static std::shared_ptr<BHGift> receivedGift() {
    auto gift = std::make_shared<BHGift>();
    gift->id = "gift-1";
    gift->from = {.fbUserId = "fb-7",
                  .name = "Sam",
                  .level = 7,
                  .os = "Android",
                  .avatar = std::nullopt,
                  .social_id = std::nullopt};
    gift->message = "For your farm!";
    gift->boxType = BHBoxType::Rasta;
    gift->items = {{"weed_bush", 1}, {"weed", 30}, {"booster_x2", 2}, {"alien_weed", 5}, {"cash", 1500}};
    return gift;
  }
  std::shared_ptr<BHGiftViewController> openGift(const std::any& sender) {
    if (!nav) showRooms();
    BHProfile::user()->setCurrentRoom(BHRoom::Weed, false, std::nullopt);
    app.advance(2);
    auto* main = dynamic_cast<BHMainViewController*>(nav->top().get());
    auto room =
        main ? std::dynamic_pointer_cast<BHWeedRoomViewController>(main->locationViewController.lock()) : nullptr;
    EXPECT_NE(room, nullptr);
    if (!room) return nullptr;
    room->performSegue(rawValue(BHSegue::OpenGiftSegue), sender);
    app.advance(1);
    return std::dynamic_pointer_cast<BHGiftViewController>(room->presented());
  }
  static std::vector<std::string> keys(const std::vector<BHGiftObject>& objects) {
    std::vector<std::string> out;
    for (const auto& object : objects) out.push_back(object.itemId);
    return out;
  }
  void tapItem(const std::shared_ptr<plat::CollectionView>& collection, int item) {
    collection->delegate.lock()->didSelect(*collection, {0, item});
  }
  void tapStock(BHGiftsViewController& gifts, const std::string& key) {
    const auto offered = keys(gifts.stockDataSource->objects);
    const auto at = std::find(offered.begin(), offered.end(), key);
    ASSERT_NE(at, offered.end()) << key;
    tapItem(gifts.stockCollectionView, static_cast<int>(at - offered.begin()));
  }
  void render(const std::string& name) {
    const auto file = std::filesystem::path(::testing::TempDir()) / name;
    ASSERT_TRUE(app.renderPng(file).ok());
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
  }

  std::shared_ptr<plat::ScriptedTransport> network;
};

TEST_F(BHGiftScreensTest, TheDashboardAddressesTheWrappingScreenOnlyWithAllFourTexts) {
  struct Case {
    const char* what;
    std::any sender;
    std::optional<BHGiftFriend> friend_;
    bool forIos;
  };
  Texts noReceiver = pal();
  noReceiver.erase("receiver");
  Texts lowerCase = pal();
  lowerCase["os"] = "ios";
  const Case cases[] = {
      {"all four", pal(), BHGiftFriend{"fb-9", "Pal", "iOS", "social-9"}, true},
      {"three of four", noReceiver, std::nullopt, false},
      {"no texts", std::string("Pal"), std::nullopt, false},
      {"another system, even in other letters", lowerCase, BHGiftFriend{"fb-9", "Pal", "ios", "social-9"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto gifts = openFromDashboard<BHGiftsViewController>(BHSegue::GiftsSegue, c.sender);
    ASSERT_NE(gifts, nullptr);
    EXPECT_EQ(gifts->friend_, c.friend_);
    EXPECT_EQ(gifts->stockDataSource->forIos, c.forIos);
    gifts->dismiss(false);
    app.advance(1);
  }
}

TEST_F(BHGiftScreensTest, FillingTheBoxEnablesWrapAndChoosingThePaperGoesRoundTheFive) {
  BHProfile::user()->setFreeCash(800);
  BHProfile::user()->addStock("weed_bush", 2);
  auto gifts = openFromDashboard<BHGiftsViewController>(BHSegue::GiftsSegue, pal());
  ASSERT_NE(gifts, nullptr);
  EXPECT_FALSE(gifts->wrapGiftButton->isEnabled());
  tapStock(*gifts, "cash");
  EXPECT_FALSE(gifts->wrapGiftButton->isEnabled()) << "the box changes when the picture arrives";
  app.advance(0.5);
  EXPECT_TRUE(gifts->wrapGiftButton->isEnabled());
  EXPECT_EQ(keys(gifts->stockDataSource->giftDataSource->objects), std::vector<std::string>{"cash"});
  tapItem(gifts->giftCollectionView, 0);
  EXPECT_FALSE(gifts->wrapGiftButton->isEnabled()) << "taking the last item out disables wrap at once";
  app.advance(0.5);

  const BHBoxType first = gifts->boxType;
  std::vector<BHBoxType> seen;
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(app.tap(BHGiftsViewController::kPaperId));
    seen.push_back(gifts->boxType);
  }
  EXPECT_EQ(seen.back(), first);
  EXPECT_EQ(std::set<BHBoxType>(seen.begin(), seen.end()).size(), 5u);

  std::set<BHBoxType> starting;
  for (int i = 0; i < 60; ++i) starting.insert(BHGiftsViewController().boxType);
  EXPECT_EQ(starting, (std::set<BHBoxType>{BHBoxType::Lines, BHBoxType::Mozaic, BHBoxType::Weed}));
}

TEST_F(BHGiftScreensTest, WrappingHandsTheFriendThePaperAndTheBoxToTheMessageScreen) {
  BHProfile::user()->setFreeCash(800);
  BHProfile::user()->addStock("weed_bush", 2);
  auto gifts = openFromDashboard<BHGiftsViewController>(BHSegue::GiftsSegue, pal());
  ASSERT_NE(gifts, nullptr);
  tapStock(*gifts, "weed_bush");
  app.advance(0.5);
  tapStock(*gifts, "cash");
  app.advance(0.5);
  gifts->boxType = BHBoxType::Flag;
  render("budhaven-gift-wrapping.png");
  ASSERT_TRUE(app.tap(BHGiftsViewController::kWrapId));
  app.advance(2);
  auto message = std::dynamic_pointer_cast<BHGiftsMessageViewController>(dashboard()->presented());
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->friend_, (BHGiftFriend{"fb-9", "Pal", "iOS", "social-9"}));
  EXPECT_EQ(message->boxType, BHBoxType::Flag);
  ASSERT_TRUE(message->items);
  EXPECT_EQ(message->items->size(), 2u);
  EXPECT_EQ(message->items->at("cash").count, 500);
  EXPECT_EQ(message->items->at("weed_bush").count, 1);
  EXPECT_EQ(BHProfile::user()->totalCash(), 800) << "nothing leaves the profile before the send";
  EXPECT_NE(message->messageTextView->text().find("Pal"), std::string::npos) << "the greeting names the friend";
  render("budhaven-gift-message.png");

  // Writing a note starts from an empty card.
  ASSERT_TRUE(message->messageTextView->becomeFirstResponder());
  EXPECT_EQ(message->messageTextView->text(), "");
}

TEST_F(BHGiftScreensTest, AFailedSendKeepsTheScreenOpenWithSendingDisabledAndTakesNothing) {
  BHProfile::user()->setFreeCash(800);
  network->respond(
      std::string(kGiftScreensBase) + "/api/send_gift",
      plat::HttpResponse{.status = 200, .body = plat::BackendSettings::current().cipher.seal(R"({"data":1})").value()},
      0.2);
  auto message = openFromDashboard<BHGiftsMessageViewController>(BHSegue::WrapGiftSegue, std::any());
  ASSERT_NE(message, nullptr);
  EXPECT_FALSE(message->sendButton->isEnabled()) << "without a friend there is no one to send to";
  message->friend_ = BHGiftFriend{"fb-9", "Pal", "iOS", "social-9"};
  message->items = std::map<std::string, BHGiftsStockDataSource::BHGiftDataSource::Entry>{{"cash", {500, 0}}};
  message->sendGiftAction();
  app.advance(0.1);
  EXPECT_NE(app.find(BHAlertView::kAlertId), nullptr) << "the sending alert covers the screen";
  app.advance(2);
  EXPECT_EQ(app.find(BHAlertView::kAlertId), nullptr);
  EXPECT_FALSE(message->sendButton->isEnabled());
  EXPECT_EQ(dashboard()->presented(), message);
  EXPECT_EQ(BHProfile::user()->totalCash(), 800);
}

TEST_F(BHGiftScreensTest, ASendDuringAVisitPutsTheBoxOnTheFriendsFarmAndTakesTheItems) {
  BHProfile::user()->setFreeCash(800);
  network->respond(
      std::string(kGiftScreensBase) + "/api/send_gift",
      plat::HttpResponse{.status = 200,
                         .body = plat::BackendSettings::current().cipher.seal(R"({"result":"ok"})").value()});
  showRooms();
  auto friendsFarm = BHProfile::create(profile_test::Dict{{"kGameId", "friend-9"}, {"kName", "Pal"}}, true);
  BHProfile::setCurrent(friendsFarm);
  app.advance(2);
  auto message = openFromDashboard<BHGiftsMessageViewController>(BHSegue::WrapGiftSegue, std::any());
  ASSERT_NE(message, nullptr);
  message->friend_ = BHGiftFriend{"fb-9", "Pal", "iOS", "social-9"};
  message->items = std::map<std::string, BHGiftsStockDataSource::BHGiftDataSource::Entry>{{"cash", {500, 0}}};
  message->sendGiftAction();
  app.advance(3);
  ASSERT_EQ(friendsFarm->giftsContainer->gifts.size(), 1u);
  const auto& sent = *friendsFarm->giftsContainer->gifts.begin()->second;
  EXPECT_EQ(sent.items, (GiftItems{{"cash", 500}}));
  EXPECT_EQ(sent.receiver, "social-9");
  EXPECT_EQ(BHProfile::user()->totalCash(), 300);
  EXPECT_TRUE(BHProfile::user()->giftsContainer->gifts.empty());
  EXPECT_EQ(dashboard()->presented(), nullptr);
  EXPECT_EQ(analytics("sendGift").size(), 1u);
}

TEST_F(BHGiftScreensTest, AReceivedGiftShowsItsSenderAndItemsInTheListsOrder) {
  auto gift = receivedGift();
  auto screen = openGift(gift);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->gift, gift);
  ASSERT_TRUE(screen->giftItems);
  EXPECT_EQ(keys(*screen->giftItems),
            (std::vector<std::string>{"cash", "weed", "alien_weed", "booster_x2", "weed_bush"}));
  EXPECT_EQ(screen->senderLevelLabel->text(), "level 7");
  EXPECT_EQ(screen->senderNameLabel->text(), "Sam");
  EXPECT_EQ(screen->messageTextView->text(), "For your farm!");
  render("budhaven-gift-received.png");
}

TEST_F(BHGiftScreensTest, OpeningWithASenderThatIsNoGiftShowsNoGift) {
  auto screen = openGift(std::string("gift-1"));
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->gift, nullptr);
  EXPECT_FALSE(screen->giftItems);
}

TEST_F(BHGiftScreensTest, AcceptingTwiceCreditsTheGiftOnce) {
  showRooms();
  auto gift = receivedGift();
  BHProfile::user()->giftsContainer->gifts.emplace(gift->id, gift);
  auto screen = openGift(gift);
  ASSERT_NE(screen, nullptr);
  const int64_t cash = BHProfile::user()->totalCash(), weed = BHProfile::user()->totalWeed();
  screen->acceptAction();
  screen->acceptAction();  // a second tap while the screen closes
  app.advance(2);
  EXPECT_EQ(BHProfile::user()->totalCash(), cash + 1500);
  EXPECT_EQ(BHProfile::user()->totalWeed(), weed + 30);
  EXPECT_TRUE(BHProfile::user()->giftsContainer->gifts.at("gift-1")->accepted);
}

// However large a count another player's gift names, opening it adds at most what one box may hold, and it never
// takes anything away: a count that is not a whole number above 0 leaves its item out.
TEST_F(BHGiftScreensTest, AReceivedCountAddsAtMostWhatABoxHoldsAndNeverTakes) {
  showRooms();
  auto player = BHProfile::user();
  player->addStock("watering_small", 102);
  player->addEdible(BHEdible::rosin, 7);
  const int64_t cans = player->shopContainer->stock["watering_small"];
  const int64_t rosin = player->ediblesContainer->edibles[BHEdible::rosin], cash = player->totalCash();
  struct Case {
    const char* what;
    std::function<plat::Json(int64_t limit)> count;
    std::function<int64_t(int64_t limit)> added;
  };
  const auto none = [](int64_t) { return int64_t{0}; };
  const auto limit = [](int64_t l) { return l; };
  const Case cases[] = {
      {"0", [](int64_t) { return plat::Json(0); }, none},
      {"-1", [](int64_t) { return plat::Json(-1); }, none},
      {"1", [](int64_t) { return plat::Json(1); }, [](int64_t) { return int64_t{1}; }},
      {"the limit", [](int64_t l) { return plat::Json(l); }, limit},
      {"the limit + 1", [](int64_t l) { return plat::Json(l + 1); }, limit},
      {"the largest 64-bit count", [](int64_t) { return plat::Json(INT64_MAX); }, limit},
      {"a count past 64 bits", [](int64_t) { return plat::Json(18446744073709551615ULL); }, none},
      {"a fraction", [](int64_t) { return plat::Json(2.5); }, none},
      {"a text", [](int64_t) { return plat::Json("5"); }, none},
  };
  int64_t addedCans = 0, addedRosin = 0, addedCash = 0;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string id = "gift-" + std::to_string(++n);
    const plat::Json gift = {{"id", id},
                             {"from", {{"user_id", "fb-2"}, {"name", "Bo"}, {"level", 3}, {"os", "iOS"}}},
                             {"message", "hi"},
                             {"box_type", 1},
                             {"items",
                              {{"cash", c.count(BHGift::kMaxCash)},
                               {"watering_0", c.count(BHGift::kMaxItem)},
                               {"rosin", c.count(BHGift::kMaxItem)}}}};
    const plat::Json reply = {{"result", "correct"},
                              {"data", {{"gifts", plat::json::compact(plat::Json::array({gift}))}}}};
    network->respond(
        kGiftScreensBase + std::string(rawValue(BHNetworkRequest::Save)),
        plat::HttpResponse{.status = 200,
                           .body = plat::BackendSettings::current().cipher.seal(plat::json::compact(reply)).value()});
    BHSaveLoadManager::shared().save();
    app.advance(1);
    ASSERT_TRUE(player->giftsContainer->gifts.contains(id));
    auto received = player->giftsContainer->gifts.at(id);
    // The cash of a gift can complete a level: its screen gives way first.
    if (auto levelComplete = dashboard()->presented()) {
      levelComplete->dismiss(false, nullptr);
      app.advance(1);
    }
    auto screen = openGift(received);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->giftItems);
    for (const auto& row : *screen->giftItems) {
      EXPECT_EQ(row.count, c.added(BHGift::maxCount(row.itemId))) << row.itemId << " as the screen shows it";
    }
    ASSERT_TRUE(app.tap(BHGiftViewController::kAcceptId));
    app.advance(2);
    addedCans += c.added(BHGift::kMaxItem);
    addedRosin += c.added(BHGift::kMaxItem);
    addedCash += c.added(BHGift::kMaxCash);
    EXPECT_EQ(player->shopContainer->stock["watering_small"], cans + addedCans);
    EXPECT_EQ(player->ediblesContainer->edibles[BHEdible::rosin], rosin + addedRosin);
    EXPECT_EQ(player->totalCash(), cash + addedCash);
  }
}

TEST_F(BHGiftScreensTest, ReplyingTakesTheGiftAndAddressesTheWrappingScreenToTheSender) {
  auto gift = receivedGift();
  auto screen = openGift(gift);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(app.tap(BHGiftViewController::kReplyId));
  app.advance(3);
  EXPECT_TRUE(gift->accepted);
  auto gifts = std::dynamic_pointer_cast<BHGiftsViewController>(dashboard()->presented());
  ASSERT_NE(gifts, nullptr);
  EXPECT_EQ(gifts->friend_, (BHGiftFriend{"fb-7", "Sam", "Android", ""})) << "a sender without a social id";
}

}  // namespace
