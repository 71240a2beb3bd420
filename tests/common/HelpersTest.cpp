#include "common/Helpers.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "support/GameTest.h"

namespace {

class HelpersTest : public testing_support::GameTest {};

TEST_F(HelpersTest, ShortStringValueSwitchesToMillionsInSinglePrecision) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0"},
      {999'999, "999999"},
      {-5'000'000, "-5000000"},
      {-2'000'000, "-2000000"},
      {1'000'000, "1.00M"},
      {1'005'000, "1.00M"},  // single precision: 1.005 is stored just below it
      {1'999'999, "2.00M"},
      {123'456'789, "123.46M"},
      {999'999'999, "1000.00M"},
  };
  for (const auto& [amount, text] : cases) EXPECT_EQ(shortStringValue(amount), text) << amount;
}

TEST_F(HelpersTest, FillingPlaceholdersReplacesPositionalOnesOnly) {
  struct Case {
    const char* pattern;
    std::vector<plat::Value> values;
    const char* filled;
  };
  const Case cases[] = {
      {"%1$d of %2$d", {int64_t{3}, int64_t{10}}, "3 of 10"},
      {"%1$s!", {"Bob"}, "Bob!"},
      {"%3$d", {int64_t{1}, int64_t{2}}, "%3$d"},
      {"%1$d and %1$s again", {int64_t{7}}, "7 and 7 again"},
      {"%d and %@ stay", {int64_t{7}}, "%d and %@ stay"},
      {"%1$s", {"%2$s"}, "%2$s"},  // a later value does not reach into an earlier one
      {"%1$s%2$s", {"a", "b", "extra"}, "ab"},
      {"%1$s", {2.5}, "2.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(fillingPlaceholders(c.pattern, c.values), c.filled) << c.pattern;
}

TEST_F(HelpersTest, DayStringIsLocalMidnightOrNow) {
  plat::TimeZone::setCurrent("Europe/Berlin");
  plat::DateComponents christmasEve{.year = 2000, .month = 12, .day = 24};
  EXPECT_EQ(fromDayString("2000-12-24"), plat::Calendar::current().date(christmasEve));
  for (const char* unreadable : {"24.12.2000", "", "2000-13-01"}) {
    EXPECT_EQ(fromDayString(unreadable), plat::now()) << unreadable;
  }
}

TEST_F(HelpersTest, RandomHelpersStayWithinTheirBounds) {
  std::set<int64_t> seen;
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(randomInt(5, 5), 5);
    seen.insert(randomInt(0, 2));
    const double d = randomDouble(1, 3);
    EXPECT_TRUE(d >= 1 && d <= 3) << d;
    const float f = randomFloat(1, 3);
    EXPECT_TRUE(f >= 1 && f < 3) << f;
    const double u = randomUnit();
    EXPECT_TRUE(u >= 0 && u <= 1) << u;
  }
  EXPECT_EQ(seen, (std::set<int64_t>{0, 1, 2}));
}

TEST_F(HelpersTest, BitCountsAndAngles) {
  EXPECT_EQ(countSetBits32(0), 0);
  EXPECT_EQ(countSetBits32(0xFFFFFFFFu), 32);
  EXPECT_EQ(countSetBits64(0x8000000000000001ull), 2);
  EXPECT_DOUBLE_EQ(degreesToRadians(180), 3.141592653589793);
  EXPECT_DOUBLE_EQ(radiansToDegrees(1), 180 / 3.141592653589793);
}

TEST_F(HelpersTest, RunAfterDelayNeverRunsSynchronously) {
  int runs = 0;
  runAfterDelay([&] { ++runs; }, 0);
  EXPECT_EQ(runs, 0);
  drain();
  EXPECT_EQ(runs, 1);
  runAfterDelay([&] { ++runs; }, 2);
  advance(1.9);
  EXPECT_EQ(runs, 1);
  advance(0.2);
  EXPECT_EQ(runs, 2);
}

struct Cell {
  virtual ~Cell() = default;
  virtual std::string name() const { return "Cell"; }
};
struct FancyCell : Cell {
  std::string name() const override { return "FancyCell"; }
};

TEST_F(HelpersTest, ClassFromTypeNameFindsOnlyRegisteredClasses) {
  ClassRegistry<Cell>::reset();
  ClassRegistry<Cell>::registerClass("FancyCell", [] { return std::make_shared<FancyCell>(); });
  auto factory = classFromTypeName<Cell>("FancyCell");
  ASSERT_TRUE(factory);
  EXPECT_EQ((*factory)()->name(), "FancyCell");
  EXPECT_FALSE(classFromTypeName<Cell>("NoSuchCell"));
  ClassRegistry<Cell>::reset();
}

}  // namespace
