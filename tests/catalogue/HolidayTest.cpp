// Seasonal periods, compared within the year 2000 in local time.
#include "catalogue/Holiday.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/core/Calendar.h"
#include "support/GameTest.h"

namespace {

class HolidayTest : public testing_support::GameTest {
 protected:
  void TearDown() override {
    plat::TimeZone::setCurrent(zoneBefore);
    GameTest::TearDown();
  }

  static plat::Date local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return localDate(year, month, day, hour, minute, second);
  }

  const std::string zoneBefore = plat::TimeZone::current();
};

TEST_F(HolidayTest, PeriodsIncludeTheFirstSecondOfTheirLastDayOnly) {
  using K = HolidayKind;
  struct Case {
    K kind;
    int month, day, hour, minute, second;
    bool active;
  };
  const Case cases[] = {
      {K::halloween, 10, 10, 23, 59, 59, false}, {K::halloween, 10, 11, 0, 0, 0, true},
      {K::halloween, 10, 31, 23, 59, 59, true},  {K::halloween, 11, 1, 0, 0, 0, true},
      {K::halloween, 11, 1, 0, 0, 1, false},     {K::christmas, 11, 30, 23, 59, 59, false},
      {K::christmas, 12, 1, 0, 0, 0, true},      {K::christmas, 12, 30, 23, 59, 59, true},
      {K::christmas, 12, 31, 0, 0, 0, true},     {K::christmas, 12, 31, 0, 0, 1, false},
      {K::christmas, 12, 31, 12, 0, 0, false},   {K::christmas, 1, 1, 0, 0, 0, true},
      {K::christmas, 1, 5, 23, 59, 59, true},    {K::christmas, 1, 6, 0, 0, 0, true},
      {K::christmas, 1, 6, 0, 0, 1, false},      {K::april, 3, 31, 23, 59, 59, false},
      {K::april, 4, 1, 0, 0, 0, true},           {K::april, 4, 20, 17, 30, 0, true},
      {K::april, 4, 29, 23, 59, 59, true},       {K::april, 4, 30, 0, 0, 1, false},
  };
  for (const auto& c : cases) {
    clock().set(local(2031, c.month, c.day, c.hour, c.minute, c.second));
    EXPECT_EQ(Holiday::isActive(c.kind), c.active) << static_cast<int>(c.kind) << " at " << c.month << "/" << c.day
                                                   << " " << c.hour << ":" << c.minute << ":" << c.second;
  }

  clock().set(local(2031, 4, 30) + 0.7);
  EXPECT_TRUE(Holiday::isActive(K::april)) << "fractions of a second are dropped";
  clock().set(local(2031, 10, 20, 12));
  EXPECT_TRUE(Holiday::isActive(K::halloween)) << "any year";
  clock().set(local(2028, 2, 29, 12));
  for (K kind : {K::halloween, K::christmas, K::april}) EXPECT_FALSE(Holiday::isActive(kind));
}

TEST_F(HolidayTest, NormalisingKeepsTheWallTimeToTheSecond) {
  EXPECT_EQ(Holiday::normalizedNow(local(2019, 5, 3, 14, 5, 9) + 0.25), local(2000, 5, 3, 14, 5, 9));
  EXPECT_EQ(Holiday::normalizedNow(local(2024, 2, 29, 8)), local(2000, 2, 29, 8));
  clock().set(local(2030, 7, 1, 9));
  EXPECT_EQ(Holiday::normalizedNow(), local(2000, 7, 1, 9));

  // The same instant asked again in another zone keeps that zone's wall time.
  ASSERT_TRUE(plat::TimeZone::setCurrent("UTC"));
  const plat::Date instant = local(2019, 5, 3, 14, 5, 9);
  EXPECT_EQ(Holiday::normalizedNow(instant), local(2000, 5, 3, 14, 5, 9));
  ASSERT_TRUE(plat::TimeZone::setCurrent("America/New_York"));
  EXPECT_EQ(Holiday::normalizedNow(instant), local(2000, 5, 3, 10, 5, 9));
  EXPECT_FALSE(Holiday::normalizedNow(plat::Date{std::numeric_limits<double>::quiet_NaN()}));
}

// Now, asked again and again as the clock runs, moves into 2000 as any given date does, across midnights and the
// clock changes of this year or of 2000 (Berlin went to summer time on 26 March 2000, São Paulo at midnight in
// 2018, Lord Howe by half an hour).
TEST_F(HolidayTest, NowMovesIntoTheYear2000AsAnyDateDoes) {
  struct Case {
    const char* zone;
    int year, month, day;
  };
  for (const Case& c :
       {Case{"UTC", 2031, 4, 30}, Case{"Europe/Berlin", 2031, 3, 26}, Case{"Europe/Berlin", 2031, 3, 30},
        Case{"Europe/Berlin", 2031, 10, 26}, Case{"America/Sao_Paulo", 2018, 11, 4},
        Case{"Australia/Lord_Howe", 2031, 4, 6}, Case{"Australia/Lord_Howe", 2024, 2, 29}}) {
    ASSERT_TRUE(plat::TimeZone::setCurrent(c.zone));
    const plat::Date midnight = plat::Calendar::current().startOfDay(local(c.year, c.month, c.day, 12));
    for (double after : {-0.5, 0.0, 0.25, 1.0, 3599.9, 3600.0, 5400.0, 7200.0, 10800.0, 45296.7, 86399.9, 86400.0,
                         90000.0, 172800.5}) {
      const plat::Date instant = midnight + after;
      clock().set(instant);
      EXPECT_EQ(Holiday::normalizedNow(), Holiday::normalizedNow(instant))
          << c.zone << " " << c.year << "-" << c.month << "-" << c.day << " +" << after;
    }
  }
}

TEST_F(HolidayTest, TheBoundsAreMidnightsOfTheCurrentTimeZone) {
  ASSERT_TRUE(plat::TimeZone::setCurrent("UTC"));
  clock().set(local(2031, 12, 1, 2));
  EXPECT_TRUE(Holiday::isActive(HolidayKind::christmas));
  ASSERT_TRUE(plat::TimeZone::setCurrent("America/New_York"));  // the same instant is 30 November there
  EXPECT_FALSE(Holiday::isActive(HolidayKind::christmas));
}

}  // namespace
