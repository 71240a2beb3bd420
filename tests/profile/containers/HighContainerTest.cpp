#include <gtest/gtest.h>

#include "profile/ProfileFixture.h"
#include "profile/containers/BHHighContainer.h"

namespace {

using namespace profile_test;

constexpr double kHour = 3600;

class HighContainerTest : public ProfileFixture {
 protected:
  double ago(double seconds) const { return plat::now().sinceEpoch - seconds; }
};

TEST_F(HighContainerTest, ANewGameHasEveryObjectReadyAndNoTimer) {
  store("kItems", Array{"ybox", "fridge", "basketball_game"});
  auto profile = BHProfile::create();
  profile->startHighTimers();
  const auto& high = *profile->highContainer;
  EXPECT_FALSE(high.yboxTimer);
  EXPECT_FALSE(high.chameleonTimer);
  EXPECT_FALSE(high.highItemsUpdateTimer) << "the refresh timer waits for the first cooldown";
  EXPECT_TRUE(profile->isYboxReady(plat::now()));
  EXPECT_TRUE(profile->isFridgeReady(plat::now()));
  EXPECT_TRUE(profile->isBasketballGameHighReady(plat::now()));
}

TEST_F(HighContainerTest, AUsedObjectIsReadyAgainWhenItsCooldownIsOver) {
  store("kItems", Array{"ybox"});
  store("kYboxGetHighDate", ago(30));
  store("kFridgeGetHighDate", ago(30));  // the fridge is not owned: no timer, never ready
  store("kHashiendaGetHighDate", ago(30));
  auto profile = BHProfile::create();
  profile->startHighTimers();
  const auto& high = *profile->highContainer;

  ASSERT_TRUE(high.yboxTimer);
  EXPECT_EQ(high.yboxTimer->fireDate(), plat::now() + 90.5);
  EXPECT_FALSE(high.fridgeTimer);
  ASSERT_TRUE(high.hashiendaTimer) << "no item is needed for the hashienda's timer";
  EXPECT_EQ(high.hashiendaTimer->fireDate(), plat::now() + 170.5);
  ASSERT_TRUE(high.highItemsUpdateTimer);

  EXPECT_TRUE(profile->isYboxReady(plat::now() + 90));
  EXPECT_FALSE(profile->isYboxReady(plat::now() + 89));
  EXPECT_FALSE(profile->isFridgeReady(plat::now() + 1000));

  Recorder<bool> refreshes(BHProfile::itemsSubject());
  advance(4.9);
  EXPECT_TRUE(refreshes.values.empty());
  advance(0.1);
  EXPECT_EQ(refreshes.values.size(), 1u) << "the 5-second refresh";
}

TEST_F(HighContainerTest, ADateInTheFutureWaitsForItAndIsSavedAsNow) {
  store("kItems", Array{"ybox"});
  store("kYboxGetHighDate", ago(-kHour));
  auto profile = BHProfile::create();
  EXPECT_FALSE(profile->isYboxReady(plat::now() + kHour + 119));
  EXPECT_TRUE(profile->isYboxReady(plat::now() + kHour + 120));
  EXPECT_EQ(profile->yboxHighDateForSave(), plat::now());
  EXPECT_EQ(profile->tikiHighDateForSave(), plat::Date{0});
}

TEST_F(HighContainerTest, PlacedItemsExpireAtTheEndOfTheirLifetime) {
  store("kHighItemsWithPurchaseDate",
        Dict{{"rasta_guitar", ago(25 * kHour)}, {"rasta_cap", ago(1000 * kHour)}, {"rasta_sign", ago(kHour)}});
  store("kHighItemsDoubledDurationKeys", Array{"rasta_sign", "rasta_lion"});
  Recorder<bool> announced(BHProfile::highItemsSubject());
  auto profile = BHProfile::create();  // its construction starts the timers
  const auto& high = *profile->highContainer;

  EXPECT_FALSE(high.highItemsWithPurchaseDate.contains(BHHighItem::Guitar)) << "25 hours are more than its day";
  EXPECT_TRUE(high.highItemsWithPurchaseDate.contains(BHHighItem::RastaCap)) << "the cap never ends by time";
  EXPECT_FALSE(high.highTimers.contains(BHHighItem::RastaCap));
  EXPECT_EQ(announced.values, std::vector<bool>{true});
  EXPECT_FALSE(storedValue("kHighItemsWithPurchaseDate")->getIf<Dict>()->contains("rasta_guitar"));

  ASSERT_TRUE(high.highTimers.contains(BHHighItem::RastaSign));
  EXPECT_EQ(high.highTimers.at(BHHighItem::RastaSign)->fireDate(), plat::now() + (2 * 604800 - kHour + 0.5));
  advance(2 * 604800 - kHour + 0.5);
  EXPECT_FALSE(high.highItemsWithPurchaseDate.contains(BHHighItem::RastaSign));
  EXPECT_EQ(high.doubledDurationHighItemKeys, std::vector<std::string>{"rasta_lion"});
  EXPECT_EQ(*storedValue("kHighItemsDoubledDurationKeys"), ProfileValue(Array{"rasta_lion"}));
}

TEST_F(HighContainerTest, ADoubledGuitarLivesTwoDaysAndExpiryRemovesEveryDoubledMark) {
  store("kHighItemsWithPurchaseDate", Dict{{"rasta_guitar", ago(25 * kHour)}});
  store("kHighItemsDoubledDurationKeys", Array{"rasta_guitar", "rasta_guitar"});
  auto profile = BHProfile::create();
  profile->startHighTimers();
  const auto& high = *profile->highContainer;
  ASSERT_TRUE(high.highTimers.contains(BHHighItem::Guitar));
  EXPECT_EQ(high.highTimers.at(BHHighItem::Guitar)->fireDate(), plat::now() + (23 * kHour + 0.5))
      << "doubled once, however often it is listed";

  advance(23 * kHour + 0.5);
  EXPECT_TRUE(high.highItemsWithPurchaseDate.empty());
  EXPECT_TRUE(high.doubledDurationHighItemKeys.empty());
  EXPECT_FALSE(high.highTimers.contains(BHHighItem::Guitar));
}

TEST_F(HighContainerTest, AFriendsTimersStopWithTheVisit) {
  const Dict friendData{{"kItems", Array{"ybox"}},
                        {"kYboxGetHighDate", ago(30)},
                        {"kHighItemsWithPurchaseDate", Dict{{"rasta_lion", ago(kHour)}}}};
  auto visited = BHProfile::create(friendData, true);
  visited->startHighTimers();
  auto cooldown = visited->highContainer->yboxTimer;
  auto refresh = visited->highContainer->highItemsUpdateTimer;
  auto expiry = visited->highContainer->highTimers.at(BHHighItem::Lion);
  ASSERT_TRUE(cooldown && refresh && expiry);

  Recorder<bool> refreshes(BHProfile::itemsSubject());
  visited.reset();
  EXPECT_FALSE(cooldown->isValid());
  EXPECT_FALSE(refresh->isValid());
  EXPECT_FALSE(expiry->isValid());
  advance(120);
  EXPECT_TRUE(refreshes.values.empty());
}

}  // namespace
