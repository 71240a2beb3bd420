#include <gtest/gtest.h>

#include "liveops/BHAdTag.h"
#include "liveops/BHAdsManager.h"
#include "profile/ProfileFixture.h"

namespace {

TEST(BHAdTagTest, RawValuesAreExactAndTheSourcesMapToTheirTags) {
  struct Case {
    std::string_view raw;
    std::optional<BHAdTag> tag;
  };
  for (const Case& c :
       {Case{"bomus_coins", BHAdTag::Coins}, Case{"bonus_coins", std::nullopt}, Case{"bonus_x2", BHAdTag::X2Bonus},
        Case{"bh2_inGame", BHAdTag::AppAD}, Case{"miner_center", BHAdTag::MinerCenter}, Case{"", std::nullopt}}) {
    EXPECT_EQ(fromRaw<BHAdTag>(c.raw), c.tag) << c.raw;
  }
  for (BHAdTag tag : allCases<BHAdTag>()) EXPECT_EQ(fromRaw<BHAdTag>(rawValue(tag)), tag);
  EXPECT_EQ(allCases<BHAdTag>().size(), 13u);

  EXPECT_EQ(allCases<BHFreebieSource>().size(), 16u);
  for (BHFreebieSource source : allCases<BHFreebieSource>()) {
    EXPECT_EQ(fromRaw<BHFreebieSource>(rawValue(source)), source);
  }
  EXPECT_EQ(fromRaw<BHFreebieSource>("startad"), std::nullopt);  // case matters
  EXPECT_EQ(adTag(BHFreebieSource::CashShare), BHAdTag::Cash);
  EXPECT_EQ(adTag(BHFreebieSource::CoinsAD), BHAdTag::Coins);
  EXPECT_EQ(adTag(BHFreebieSource::BonusSpinAD), BHAdTag::BonusSpin);
  EXPECT_EQ(service(BHFreebieSource::HighShare), BHFreebieService::ShareSheet);
  EXPECT_EQ(service(BHFreebieSource::AppAD), BHFreebieService::None);
  EXPECT_EQ(service(BHFreebieSource::MinerLeft), BHFreebieService::RewardedAd);
}

class BHAdsLimitTest : public profile_test::ProfileFixture {
 protected:
  static BHAdsManager& ads() { return BHAdsManager::shared(); }
  // Serves a source as the launch step does: the check, then the stamp.
  static bool serve(BHFreebieSource source) {
    if (!ads().canShow(source)) return false;
    ads().markShown(source);
    return true;
  }
};

TEST_F(BHAdsLimitTest, EachShareSourceOpensTenTimesUntilADayHasPassedSinceTheLast) {
  const double start = clock().now().sinceEpoch;
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(serve(BHFreebieSource::CashShare)) << i;
  EXPECT_FALSE(serve(BHFreebieSource::CashShare));
  EXPECT_TRUE(serve(BHFreebieSource::HighShare));  // a count of its own
  EXPECT_EQ(storedValue("CashShare_shown_count_key"), ProfileValue(int64_t{10}));
  EXPECT_EQ(storedValue("CashShare_shown_time_key"), ProfileValue(start));

  advance(86'400);  // exactly a day: not yet
  EXPECT_FALSE(serve(BHFreebieSource::CashShare));
  advance(0.5);
  EXPECT_TRUE(serve(BHFreebieSource::CashShare));
  EXPECT_EQ(storedValue("CashShare_shown_count_key"), ProfileValue(int64_t{1}));
}

TEST_F(BHAdsLimitTest, SharingEvery23HoursKeepsTheCountRising) {
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(serve(BHFreebieSource::CoinsShare)) << i;
    advance(23 * 3600);
  }
  EXPECT_FALSE(serve(BHFreebieSource::CoinsShare));
}

TEST_F(BHAdsLimitTest, AdSourcesAreAlwaysServedAndTheTwoMomentsNever) {
  EXPECT_EQ(storedValue("CashAD_shown_time_key"), std::nullopt);
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(serve(BHFreebieSource::CashAD));
  // Written although nothing reads them.
  EXPECT_EQ(storedValue("CashAD_shown_count_key"), ProfileValue(int64_t{12}));
  EXPECT_EQ(ads().shownCount(BHFreebieSource::CashAD, 0), 0);
  EXPECT_FALSE(serve(BHFreebieSource::StartAD));
  EXPECT_FALSE(serve(BHFreebieSource::AppAD));
  // The first check of a source never served stamps now.
  EXPECT_EQ(storedValue("AppAD_shown_time_key"), ProfileValue(clock().now().sinceEpoch));
}

}  // namespace
