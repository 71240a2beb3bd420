#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>

#include "platform/core/Calendar.h"
#include "platform/core/Log.h"

namespace {

using plat::Calendar;
using plat::Date;
using plat::DateComponents;
using plat::DateFormatter;
using plat::Unit;

// An instant given in UTC, computed by the C library as an independent reference.
Date utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  return Date{static_cast<double>(timegm(&tm))};
}

DateComponents ymdhms(int y, int mo, int d, int h, int mi, int s, std::optional<int> weekday = {}) {
  DateComponents c;
  c.year = y;
  c.month = mo;
  c.day = d;
  c.hour = h;
  c.minute = mi;
  c.second = s;
  c.weekday = weekday;
  return c;
}

class ZoneTest : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = plat::TimeZone::current(); }
  void TearDown() override { plat::TimeZone::setCurrent(previous_); }
  void use(const char* zone) { ASSERT_TRUE(plat::TimeZone::setCurrent(zone)); }

  Calendar cal_ = Calendar::current();
  std::string previous_;
};

using CalendarUtc = ZoneTest;
using CalendarBerlin = ZoneTest;
using DateFormatterTest = ZoneTest;

// ---- UTC ----

TEST_F(CalendarUtc, ComponentsDropFractionsAndGiveTheWeekday) {
  use("UTC");
  EXPECT_EQ(cal_.components(utc(2024, 2, 29, 13, 45, 30) + 0.75), ymdhms(2024, 2, 29, 13, 45, 30, 5));  // Thursday
  EXPECT_EQ(cal_.components(utc(2024, 3, 3)).weekday, 1);                                               // Sunday
  EXPECT_EQ(cal_.components(utc(1969, 12, 31, 23, 59, 59) + 0.5).second, 59);  // before 1970: toward the past
}

TEST_F(CalendarUtc, DateFromComponentsDefaultsAndRollsOver) {
  use("UTC");
  EXPECT_EQ(cal_.date(ymdhms(2024, 2, 29, 13, 45, 30)), utc(2024, 2, 29, 13, 45, 30));
  DateComponents yearOnly;
  yearOnly.year = 2024;
  EXPECT_EQ(cal_.date(yearOnly), utc(2024, 1, 1));
  EXPECT_EQ(cal_.date(ymdhms(2023, 13, 1, 0, 0, 0)), utc(2024, 1, 1));
  EXPECT_EQ(cal_.date(ymdhms(2024, 3, 0, 0, 0, 0)), utc(2024, 2, 29));
  plat::LogCapture log;
  EXPECT_EQ(cal_.date(ymdhms(2'000'000'000, 1, 1, 0, 0, 0)), std::nullopt);
  EXPECT_TRUE(log.contains("out of range"));
}

TEST_F(CalendarUtc, StartOfDayAndSetting) {
  use("UTC");
  const Date d = utc(2024, 5, 17, 9, 30, 12) + 0.25;
  EXPECT_EQ(cal_.startOfDay(d), utc(2024, 5, 17));
  EXPECT_EQ(cal_.setting(d, 16, 20, 0), utc(2024, 5, 17, 16, 20));
  EXPECT_EQ(cal_.setting(d, 24, 0, 0), std::nullopt);
  EXPECT_EQ(cal_.setting(d, 12, 60, 0), std::nullopt);
}

TEST_F(CalendarUtc, AddingClampsTheDayAndKeepsFractions) {
  use("UTC");
  struct Case {
    Date from;
    Unit unit;
    int amount;
    Date expected;
  } cases[] = {
      {utc(2024, 1, 31, 8), Unit::Month, 1, utc(2024, 2, 29, 8)},
      {utc(2023, 1, 31), Unit::Month, 1, utc(2023, 2, 28)},
      {utc(2024, 3, 31), Unit::Month, -1, utc(2024, 2, 29)},
      {utc(2024, 11, 30), Unit::Month, 3, utc(2025, 2, 28)},
      {utc(2024, 2, 29), Unit::Year, 1, utc(2025, 2, 28)},
      {utc(2024, 12, 31, 23), Unit::Day, 1, utc(2025, 1, 1, 23)},
      {utc(2024, 3, 1), Unit::Day, -1, utc(2024, 2, 29)},
      {utc(2024, 1, 1), Unit::Hour, 25, utc(2024, 1, 2, 1)},
      {utc(2024, 1, 1), Unit::Minute, -1, utc(2023, 12, 31, 23, 59)},
      {utc(2024, 1, 1), Unit::Second, 90, utc(2024, 1, 1, 0, 1, 30)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cal_.adding(c.from, c.unit, c.amount), c.expected)
        << "from " << c.from.sinceEpoch << " by " << c.amount << " of unit " << static_cast<int>(c.unit);
  }
  EXPECT_EQ(cal_.adding(utc(2024, 1, 1) + 0.5, Unit::Day, 1), utc(2024, 1, 2) + 0.5);
}

TEST_F(CalendarUtc, DifferenceTakesTheLargestUnitFirstTowardZero) {
  use("UTC");
  const Date from = utc(2024, 1, 1, 10);
  EXPECT_EQ(cal_.difference(from, utc(2024, 1, 3, 9), {Unit::Day}).day, 1);
  EXPECT_EQ(cal_.difference(utc(2024, 1, 3, 9), from, {Unit::Day}).day, -1);
  EXPECT_EQ(cal_.difference(from, from, {Unit::Day}).day, 0);

  auto split = cal_.difference(from, utc(2024, 1, 3, 9, 30), {Unit::Minute, Unit::Day, Unit::Hour});
  EXPECT_EQ(split.day, 1);
  EXPECT_EQ(split.hour, 23);
  EXPECT_EQ(split.minute, 30);
  EXPECT_EQ(split.second, std::nullopt);

  auto months = cal_.difference(utc(2024, 1, 31), utc(2024, 3, 1), {Unit::Month, Unit::Day});
  EXPECT_EQ(months.month, 1);  // Jan 31 + 1 month = Feb 29
  EXPECT_EQ(months.day, 1);
  EXPECT_EQ(cal_.difference(utc(2020, 2, 29), utc(2024, 2, 28), {Unit::Year}).year, 3);
}

// ---- a zone with daylight saving: Europe/Berlin moves from +1 to +2 at 02:00 on 2024-03-31 ----

TEST_F(CalendarBerlin, ComponentsAndStartOfDayFollowTheZone) {
  use("Europe/Berlin");
  EXPECT_EQ(cal_.components(utc(2024, 3, 31, 0, 59, 59)), ymdhms(2024, 3, 31, 1, 59, 59, 1));
  EXPECT_EQ(cal_.components(utc(2024, 3, 31, 1)), ymdhms(2024, 3, 31, 3, 0, 0, 1));
  EXPECT_EQ(cal_.startOfDay(utc(2024, 3, 31, 15)), utc(2024, 3, 30, 23));
  // The day of the change is 23 hours long.
  EXPECT_EQ(cal_.startOfDay(utc(2024, 4, 1, 12)) - cal_.startOfDay(utc(2024, 3, 31, 12)), 23 * 3600.0);
}

TEST_F(CalendarBerlin, AddingADayKeepsTheWallTimeAcrossTheChange) {
  use("Europe/Berlin");
  const Date noonBefore = utc(2024, 3, 30, 11);  // 12:00 +1
  const Date noonAfter = cal_.adding(noonBefore, Unit::Day, 1);
  EXPECT_EQ(noonAfter, utc(2024, 3, 31, 10));  // 12:00 +2, 23 hours later
  EXPECT_EQ(cal_.adding(noonAfter, Unit::Day, -1), noonBefore);
  EXPECT_EQ(cal_.adding(noonBefore, Unit::Hour, 24), utc(2024, 3, 31, 11));  // hours are elapsed time
  EXPECT_EQ(cal_.difference(noonBefore, utc(2024, 4, 1, 10), {Unit::Day}).day, 2);
  EXPECT_EQ(cal_.setting(utc(2024, 3, 31, 5), 16, 20, 0), utc(2024, 3, 31, 14, 20));
}

TEST_F(CalendarBerlin, SkippedWallTimeMovesForwardAndRepeatedTakesTheFirst) {
  use("Europe/Berlin");
  EXPECT_EQ(cal_.date(ymdhms(2024, 3, 31, 2, 30, 0)), utc(2024, 3, 31, 1, 30));    // reads as 03:30 +2
  EXPECT_EQ(cal_.date(ymdhms(2024, 10, 27, 2, 30, 0)), utc(2024, 10, 27, 0, 30));  // the +2 occurrence
  EXPECT_EQ(cal_.date(ymdhms(2024, 10, 27, 3, 30, 0)), utc(2024, 10, 27, 2, 30));
}

TEST(TimeZone, UnknownOrUnsafeNamesLeaveTheZoneAlone) {
  const std::string before = plat::TimeZone::current();
  plat::LogCapture log;
  EXPECT_FALSE(plat::TimeZone::setCurrent("Mars/Olympus_Mons"));
  EXPECT_FALSE(plat::TimeZone::setCurrent("../../etc/passwd"));
  EXPECT_FALSE(plat::TimeZone::setCurrent(""));
  EXPECT_EQ(plat::TimeZone::current(), before);
  EXPECT_TRUE(log.contains("unknown zone"));
}

// ---- formatting and parsing ----

TEST_F(DateFormatterTest, FormatsPatternsInTheCurrentZone) {
  use("Europe/Berlin");
  const Date d = utc(2000, 10, 31, 23, 5, 9);  // 2000-11-01 00:05:09 local
  EXPECT_EQ(DateFormatter("yyyy-MM-dd").format(d), "2000-11-01");
  EXPECT_EQ(DateFormatter("MM/dd/yyyy").format(d), "11/01/2000");
  EXPECT_EQ(DateFormatter("yyyy-MM-dd'T'HH:mm:ss").format(d), "2000-11-01T00:05:09");
  EXPECT_EQ(DateFormatter("d.M.yy H:m:s").format(d), "1.11.00 0:5:9");
}

TEST_F(DateFormatterTest, ParsesLenientlyAndRejectsWhatIsOutOfRange) {
  use("UTC");
  const DateFormatter iso("yyyy-MM-dd");
  const DateFormatter us("MM/dd/yyyy");
  struct Case {
    const DateFormatter* formatter;
    const char* text;
    std::optional<Date> expected;
  } cases[] = {
      {&iso, "2000-11-01", utc(2000, 11, 1)},
      {&iso, "2000-11-1", utc(2000, 11, 1)},
      {&iso, "2000-1-1", utc(2000, 1, 1)},
      {&iso, "2000-02-29", utc(2000, 2, 29)},
      {&iso, "2001-02-29", std::nullopt},
      {&iso, "2000-13-01", std::nullopt},
      {&iso, "2000-11-32", std::nullopt},
      {&iso, "2000-00-10", std::nullopt},
      {&iso, "2000-11-01x", std::nullopt},
      {&iso, "2000-11-01 ", std::nullopt},
      {&iso, "2000/11/01", std::nullopt},
      {&iso, "2000-11-", std::nullopt},
      {&iso, "", std::nullopt},
      {&iso, "2000-11-0000000001", std::nullopt},
      {&us, "11/01/2000", utc(2000, 11, 1)},
      {&us, "1/5/2000", utc(2000, 1, 5)},
      {&us, "13/01/2000", std::nullopt},
      {&us, "11/01/2000/", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.formatter->parse(c.text), c.expected) << c.formatter->pattern() << " <- \"" << c.text << "\"";
  }
}

TEST_F(DateFormatterTest, ParsesTimesQuotesAndAdjacentFields) {
  use("UTC");
  EXPECT_EQ(DateFormatter("yyyy-MM-dd'T'HH:mm:ss").parse("2000-11-01T10:20:30"), utc(2000, 11, 1, 10, 20, 30));
  EXPECT_EQ(DateFormatter("yyyy-MM-dd'T'HH:mm:ss").parse("2000-11-01T24:00:00"), std::nullopt);
  EXPECT_EQ(DateFormatter("yyyyMMdd").parse("20001101"), utc(2000, 11, 1));
  EXPECT_EQ(DateFormatter("HH:mm").parse("16:20"), utc(1970, 1, 1, 16, 20));
}

TEST_F(DateFormatterTest, RoundTripsInADaylightSavingZone) {
  use("Europe/Berlin");
  const DateFormatter formatter("yyyy-MM-dd HH:mm:ss");
  EXPECT_EQ(DateFormatter("yyyy-MM-dd").parse("2000-11-01"), utc(2000, 10, 31, 23));  // local midnight
  for (Date d : {utc(2024, 3, 31, 0, 59, 59), utc(2024, 3, 31, 1), utc(2024, 7, 1, 12, 34, 56)}) {
    EXPECT_EQ(formatter.parse(formatter.format(d)), d) << formatter.format(d);
  }
}

}  // namespace
