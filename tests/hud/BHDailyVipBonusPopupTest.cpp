// The daily bonus pop-up: when it is due, what claiming gives and stores, where the items fly, and that a claim
// happens once.
#include "app/BHShowRoom.h"
#include "hud/BHDailyVipBonusPopup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/BHEdible.h"
#include "catalogue/BHRoom.h"
#include "catalogue/BHSound.h"
#include "hud/BHDashboardViewController.h"
#include "hud/HudFixture.h"
#include "platform/core/Calendar.h"
#include "platform/core/Defaults.h"
#include "platform/view/Animation.h"
#include "platform/view/Label.h"
#include "profile/containers/BHEdiblesContainer.h"

namespace hud_test {
namespace {

// Records every flight it is asked for.
class FlightRecorder : public BHDashboardViewController {
 public:
  struct Flight {
    bool withImage;
    plat::View* source;
    int64_t count, amount;
    uint8_t target;
    double scale;
    std::array<plat::Point, 4> points;
  };
  void flyItems(plat::ImagePtr image, plat::View& source, int64_t count, int64_t amount, uint8_t target, double scale,
                const std::array<plat::Point, 4>& points) override {
    flights.push_back({image != nullptr, &source, count, amount, target, scale, points});
  }
  std::vector<Flight> flights;
};

class DailyBonusPopupTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    app.setRoot(host);
    app.drain();
    showRoom = showRoomSubject().publisher().sink([this](const BHNotificationShowRoom&) { ++roomsShown; });
  }
  void present(bool withDashboard = true) {
    if (withDashboard) {
      popup->dashboardVC = dashboard;
      popup->setted = true;
    }
    host->present(popup, false);
    app.drain();
  }
  static int64_t goldBlunts() {
    const auto& edibles = BHProfile::user()->ediblesContainer->edibles;
    auto found = edibles.find(BHEdible::goldblunt);
    return found == edibles.end() ? 0 : found->second;
  }

  std::shared_ptr<plat::ViewController> host = std::make_shared<plat::ViewController>();
  std::shared_ptr<BHDailyVipBonusPopup> popup = std::make_shared<BHDailyVipBonusPopup>();
  std::shared_ptr<FlightRecorder> dashboard = std::make_shared<FlightRecorder>();
  plat::Cancellable showRoom;
  int roomsShown = 0;
};

TEST_F(DailyBonusPopupTest, ShowsWhatItGivesWithTheTitleClearOfTheTurningRays) {
  present();
  for (auto [id, text] : {std::pair{"dailyBonus.coin.amount", "x5"}, {"dailyBonus.goldBlunt.amount", "x1"}}) {
    auto* label = dynamic_cast<plat::Label*>(app.find(id));
    ASSERT_NE(label, nullptr) << id;
    EXPECT_EQ(label->text(), text);
  }
  auto* title = app.find("dailyBonus.title");
  auto* rays = app.find("dailyBonus.rays");
  ASSERT_TRUE(title && rays);
  // The rays turn within the circle of their frame's width around its centre.
  EXPECT_LE(title->frame().maxY(), rays->frame().midY() - rays->frame().size.width / 2);
}

TEST_F(DailyBonusPopupTest, DueOnceTheLastClaimLiesOnAnEarlierCalendarDay) {
  struct Row {
    plat::Date claimed, now;
    bool due;
  };
  const Row rows[] = {
      {plat::Date{0}, march(10, 9, 0), true},       // never claimed
      {march(10, 23, 59), march(11, 0, 1), true},   // just after midnight
      {march(10, 0, 1), march(10, 23, 59), false},  // the same day
      {march(10, 12, 0), march(9, 12, 0), false},   // a claim in the future
  };
  // Past the first lesson, when the gift starts to come.
  BHProfile::user()->setLevel(BHLevel::Shop);
  for (const Row& row : rows) {
    BHProfile::user()->setVip2BonusRecieveDate(row.claimed);
    app.clock().set(row.now);
    EXPECT_EQ(BHDailyVipBonusPopup::isBonusDue(), row.due) << row.claimed.sinceEpoch << " -> " << row.now.sinceEpoch;
  }
  BHProfile::user()->setVip2BonusRecieveDate(plat::Date{0});
  BHProfile::user()->setLevel(BHLevel::Tutorial);
  EXPECT_FALSE(BHDailyVipBonusPopup::isBonusDue()) << "never over a new game's first lesson";
}

TEST_F(DailyBonusPopupTest, TheStoredClaimDateIsReadWithItsFallbacks) {
  struct Row {
    std::optional<double> stored;
    plat::Date read;
  };
  app.clock().set(march(10, 12, 0));
  BHProfile::user()->setLevel(BHLevel::Shop);
  const double farFuture = march(10, 12, 0).sinceEpoch + 1000.0 * 365 * 86400;  // the year 3027
  const Row rows[] = {
      {std::nullopt, plat::Date{0}},
      {march(9, 8, 0).sinceEpoch, march(9, 8, 0)},
      {farFuture, march(9, 12, 0)},
      {INFINITY, march(9, 12, 0)},
  };
  for (const Row& row : rows) {
    BHProfile::resetShared();
    if (row.stored) {
      plat::Defaults::standard().set("vip2BonusRecieveDate", *row.stored);
    } else {
      plat::Defaults::standard().remove("vip2BonusRecieveDate");
    }
    EXPECT_EQ(BHProfile::user()->vip2BonusRecieveDate(), row.read) << row.stored.value_or(-1);
  }
  EXPECT_TRUE(BHDailyVipBonusPopup::isBonusDue());
}

TEST_F(DailyBonusPopupTest, NeverDueOnAFriendsFarm) {
  BHProfile::setCurrent(BHProfile::create(ProfileValue::Dict{{"kGameId", "friend"}}, true));
  ASSERT_FALSE(BHProfile::isUserShown());
  EXPECT_FALSE(BHDailyVipBonusPopup::isBonusDue());
}

TEST_F(DailyBonusPopupTest, ClaimingGivesTheItemsStoresTheDateAndClosesOnce) {
  app.clock().set(march(10, 9, 30));
  const int64_t coins = BHProfile::user()->coins();
  const int64_t blunts = goldBlunts();
  present();
  EXPECT_TRUE(soundRequested(BHSound::Applause));
  auto rays = popup->raysImage.lock();
  ASSERT_NE(rays, nullptr);
  auto turn =
      std::dynamic_pointer_cast<plat::BasicAnimation>(rays->layer().animation(BHDailyVipBonusPopup::kRaysAnimationKey));
  ASSERT_NE(turn, nullptr);
  EXPECT_EQ(turn->keyPath, "transform.rotation");
  EXPECT_EQ(turn->duration, 4);
  EXPECT_TRUE(std::isinf(turn->repeatCount));

  ASSERT_TRUE(app.tap("dailyBonus.claim"));
  EXPECT_FALSE(popup->view().userInteractionEnabled());
  app.tap("dailyBonus.claim");  // while it closes
  app.advance(1);
  EXPECT_EQ(BHProfile::user()->coins(), coins + 5);
  EXPECT_EQ(goldBlunts(), blunts + 1);
  EXPECT_EQ(BHProfile::user()->vip2BonusRecieveDate(), march(10, 9, 30));
  EXPECT_EQ(plat::Defaults::standard().getDouble("vip2BonusRecieveDate"), march(10, 9, 30).sinceEpoch);
  EXPECT_FALSE(BHDailyVipBonusPopup::isBonusDue());
  EXPECT_TRUE(soundRequested(BHSound::OpenCoinShop));
  auto events = analytics("vipBonus");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].args.at("userLevel"), plat::Value(int64_t{0}));
  EXPECT_TRUE(events[0].args.contains("userXP"));
  EXPECT_TRUE(events[0].args.contains("userScore"));
  EXPECT_EQ(host->presented(), nullptr);
  EXPECT_EQ(roomsShown, 1);
  EXPECT_EQ(rays->layer().animation(BHDailyVipBonusPopup::kRaysAnimationKey), nullptr);
  EXPECT_EQ(dashboard->flights.size(), 2u);
}

TEST_F(DailyBonusPopupTest, TheItemsFlyToTheirCountersInTheWeedRoomAndToTedElsewhere) {
  struct Row {
    BHRoom room;
    uint8_t goldBlunt, coins;
  };
  const uint8_t ted = BHDashboardViewController::kTedTarget, coinCounter = BHDashboardViewController::kCoinsTarget;
  const Row rows[] = {
      {BHRoom::Weed, 12, coinCounter},
      {BHRoom::Basement, ted, coinCounter},
      {BHRoom::Spacebar, ted, ted},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(rawValue(row.room));
    BHProfile::user()->setCurrentRoom(row.room, false, std::nullopt);
    popup = std::make_shared<BHDailyVipBonusPopup>();
    dashboard->flights.clear();
    present();
    popup->claim();
    app.advance(1);
    ASSERT_EQ(dashboard->flights.size(), 2u);
    const auto& blunt = dashboard->flights[0];
    const auto& coin = dashboard->flights[1];
    EXPECT_EQ(blunt.target, row.goldBlunt);
    EXPECT_EQ(coin.target, row.coins);
    EXPECT_EQ(blunt.source, popup->goldBluntIV.lock().get());
    EXPECT_EQ(coin.source, popup->coinIV.lock().get());
    EXPECT_EQ(std::tie(blunt.count, blunt.amount, blunt.scale), std::make_tuple(1, 1, 1.45));
    EXPECT_EQ(std::tie(coin.count, coin.amount, coin.scale), std::make_tuple(5, 5, 0.48));
    EXPECT_TRUE(blunt.withImage && coin.withImage);
    for (const auto& flight : {blunt, coin}) {
      EXPECT_EQ(flight.points[0].x, 0.2);
      EXPECT_EQ(flight.points[1].y, 0.3);
      EXPECT_EQ(flight.points[3].x, 1);
      EXPECT_EQ(flight.points[3].y, 0.9);
    }
  }
}

TEST_F(DailyBonusPopupTest, WithoutADashboardOrOutletsTheItemsAreGivenAllTheSame) {
  const int64_t coins = BHProfile::user()->coins();
  present(false);
  popup->claim();
  app.advance(1);
  EXPECT_EQ(BHProfile::user()->coins(), coins + 5);
  EXPECT_TRUE(dashboard->flights.empty());

  // Missing pictures: the flights start from the whole pop-up, the gold blunt's without a picture.
  popup = std::make_shared<BHDailyVipBonusPopup>();
  present();
  popup->goldBluntIV.lock()->removeFromSuperview();
  popup->coinIV.lock()->removeFromSuperview();
  popup->claim();
  app.advance(1);
  ASSERT_EQ(dashboard->flights.size(), 2u);
  EXPECT_EQ(dashboard->flights[0].source, &popup->view());
  EXPECT_FALSE(dashboard->flights[0].withImage);
  EXPECT_EQ(dashboard->flights[1].source, &popup->view());
  EXPECT_EQ(BHProfile::user()->coins(), coins + 10);
}

TEST_F(DailyBonusPopupTest, TheMainStoryboardMakesThePopup) {
  EXPECT_NE(std::dynamic_pointer_cast<BHDailyVipBonusPopup>(
                plat::Storyboard::named("Main")->instantiate(BHDailyVipBonusPopup::kIdentifier)),
            nullptr);
}

}  // namespace
}  // namespace hud_test
