#include <gtest/gtest.h>

#include "audio/BHSoundManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Journal.h"
#include "platform/media/Audio.h"
#include "profile/ProfileFixture.h"
#include "profile/containers/BHHighContainer.h"

namespace {

using namespace profile_test;

class BHProfileGetHighTest : public ProfileFixture {};

TEST_F(BHProfileGetHighTest, AnObjectAtHomeGivesExperienceStampsItsDateAndStartsItsCooldown) {
  auto p = BHProfile::user();
  p->setItems({BHItem::Ybox});
  advance(1'000);
  Recorder<bool> items(BHProfile::itemsSubject());
  p->getHighFromYbox();
  EXPECT_EQ(p->xp(), 5);
  EXPECT_EQ(p->high(), 50);
  EXPECT_EQ(storedValue("kXP"), ProfileValue(5));
  EXPECT_EQ(p->highContainer->yboxGetHighDate, plat::now());
  EXPECT_EQ(storedValue("kYboxGetHighDate"), ProfileValue(plat::now().sinceEpoch));
  EXPECT_EQ(items.values, std::vector<bool>{true});
  ASSERT_TRUE(p->highContainer->yboxTimer);
  EXPECT_EQ(p->highContainer->yboxTimer->fireDate(), plat::now() + 120.5);
  EXPECT_EQ(journal("friend_action", "collectHighAction").size(), 0u);
}

TEST_F(BHProfileGetHighTest, EachObjectPaysItsOwnExperience) {
  struct Case {
    void (BHProfile::*action)();
    int64_t xp;
    std::string_view key;
  };
  for (const Case& c : {Case{&BHProfile::getHighFromYbox, 5, "kYboxGetHighDate"},
                        Case{&BHProfile::getHighFromFridge, 7, "kFridgeGetHighDate"},
                        Case{&BHProfile::getHighFromFan, 7, "fanGetHighDate"},
                        Case{&BHProfile::getHighFromBall, 10, "kBallGetHighDate"},
                        Case{&BHProfile::getHighFromDiscoBall, 12, "discoBallGetHighDate"},
                        Case{&BHProfile::getHighFromTiki, 15, "tikiHighDate"},
                        Case{&BHProfile::getHighFromBbqGrill, 20, "bbqGrillHighDate"},
                        Case{&BHProfile::getHighFromChameleon, 20, "kChameleonGetHighDate"},
                        Case{&BHProfile::getHighFromBasketballGame, 5, "kBasketballGameGetHighDate"},
                        Case{&BHProfile::getHighFromHashienda, 0, "kHashiendaGetHighDate"}}) {
    auto p = BHProfile::user();
    p->setXp(0);
    ((*p).*c.action)();
    EXPECT_EQ(p->xp(), c.xp) << c.key;
    EXPECT_TRUE(storedValue(c.key)) << c.key;
  }
}

TEST_F(BHProfileGetHighTest, TheBasketballPaysByTheBallInPlay) {
  using C = BHCustomize;
  for (auto [ball, xp] : {std::pair{C::rastaDunk, 10}, {C::proStoner, 15}, {C::ball420, 21}, {C::ballGold, 21}}) {
    auto p = BHProfile::user();
    p->setXp(0);
    p->addNewCustomize(ball);
    p->getHighFromBasketballGame();
    EXPECT_EQ(p->xp(), xp) << rawValue(ball);
  }
}

TEST_F(BHProfileGetHighTest, ThePlayingRecordAddsItsFactorToTheVinylCounter) {
  auto p = BHProfile::user();
  p->setItems({BHItem::Speakers});
  putOnRecord(BHVinyl::WhatIf);
  p->getHighFromYbox();
  EXPECT_EQ(p->xpFromVinyls(), 15);
  putOnRecord(BHVinyl::AllNight);
  p->getHighFromYbox();
  EXPECT_EQ(p->xpFromVinyls(), 15);
}

TEST_F(BHProfileGetHighTest, OnAFriendsFarmThePlayerGainsAndTheFriendIsTold) {
  auto user = BHProfile::user();
  auto visited = BHProfile::create(Dict{{"kGameId", "friend-7"}}, true);
  BHProfile::setCurrent(visited);
  advance(10);
  visited->getHighFromChameleon();
  EXPECT_EQ(user->xp(), 20);
  EXPECT_EQ(visited->highContainer->chameleonGetHighDate, plat::now());
  EXPECT_FALSE(storedValue("kChameleonGetHighDate")) << "the date is the friend's";
  auto actions = plat::Journal::shared().entries("friend_action");
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].name, "collectHighAction");
  EXPECT_EQ(actions[0].args, (Dict{{"collect_high", "chameleon"}, {"game_id", "friend-7"}}));
}

TEST_F(BHProfileGetHighTest, TheHashiendaOnlyStampsItsDate) {
  auto p = BHProfile::user();
  p->getHighFromHashienda();
  EXPECT_EQ(p->xp(), 0);
  EXPECT_FALSE(storedValue("kXP"));
  EXPECT_TRUE(storedValue("kHashiendaGetHighDate"));
}

TEST_F(BHProfileGetHighTest, AmountsGrowWithLevelAndHigh) {
  struct Case {
    BHLevel level;
    int64_t high, amount;
  };
  auto p = BHProfile::user();
  for (const Case& c : {Case{BHLevel::Tutorial, 50, 3}, Case{BHLevel::Tutorial, 0, 2}, Case{BHLevel::hashpress, 75, 5},
                        Case{BHLevel::Fractal, 100, 8}}) {
    p->setLevel(c.level);
    p->setHigh(c.high);
    EXPECT_EQ(p->boostedAmount(2), c.amount) << rawValue(c.level) << " " << c.high;
  }
  EXPECT_EQ(BHProfile::highOnClientItemText(25), "+12 xp");
  EXPECT_EQ(BHProfile::vipHighOnClientItemText(25), "") << "said once, on the first line";
}

}  // namespace
