#pragma once
// The three seasonal periods of the calendar year (Halloween, Christmas, April) and whether one is active now.
// Dates are compared inside the year 2000 so that the same fixed days serve every year; 2000 is a leap year,
// so every day of any year, 29 February included, has its place in it. Stateless; any thread.
#include <cstdint>
#include <optional>

#include "platform/core/Date.h"

enum class HolidayKind : uint8_t {
  halloween = 0,
  christmas = 1,
  april = 2,
};

// Both bounds are inclusive.
struct DatePeriod {
  plat::Date start;
  plat::Date finish;

  bool contains(plat::Date date) const { return start <= date && date <= finish; }
};

class Holiday {
 public:
  Holiday() = delete;

  // Whether now (the platform clock, local time), moved into the year 2000, lies in the kind's period. Every
  // bound is the local midnight that starts its day, so a last day belongs to its period only in its first
  // second: Halloween 11 October to 1 November, Christmas 1 to 31 December and 1 to 6 January, April 1 to 30.
  static bool isActive(HolidayKind kind);
  // The date (now when none is given) with its year replaced by 2000, to the whole second, in the current
  // calendar and time zone; none when the calendar cannot form it.
  static std::optional<plat::Date> normalizedNow(std::optional<plat::Date> date = std::nullopt);
};
