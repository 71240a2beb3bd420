#pragma once
// Wall-clock time in the process's time zone: the Gregorian calendar, date components, calendar arithmetic that
// respects daylight-saving changes, and fixed-pattern date formatting. Thread-safe: every zone look-up goes
// through one mutex (the C library's zone state is process-wide).
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Date.h"

namespace plat {

struct TimeZone {
  // Process-wide. Takes an IANA name ("UTC", "Europe/Berlin"); an unknown or unsafe name is logged and leaves
  // the zone unchanged (false).
  static bool setCurrent(std::string_view iana);
  // The IANA name in use: the last one set, else the system's, else "UTC".
  static std::string current();
};

struct DateComponents {
  std::optional<int> year, month, day, hour, minute, second;
  std::optional<int> weekday;  // 1 = Sunday ... 7 = Saturday

  bool operator==(const DateComponents&) const = default;
};

enum class Unit { Second, Minute, Hour, Day, Month, Year };

// Stateless: every call works in the zone current at the time of the call.
//
// Wall times that do not exist (the hour skipped when clocks go forward) move forward by the length of the gap
// (02:30 on that day becomes 03:30); wall times that happen twice take the first. Dates outside roughly
// ±300,000 years or not finite give empty components, nullopt, or the input back, with a log line.
class Calendar {
 public:
  static Calendar current();

  // Every field, weekday included; fractions of a second are dropped (truncated toward the past).
  DateComponents components(Date date) const;
  // Missing fields default to year 1, month 1, day 1, 00:00:00; out-of-range fields roll over (month 13 is
  // January of the next year). The weekday is ignored.
  std::optional<Date> date(const DateComponents& components) const;
  // Local midnight (or the first instant of the day when midnight is skipped).
  Date startOfDay(Date date) const;
  // Seconds, minutes and hours are elapsed time; days, months and years move the calendar and keep the wall time
  // across daylight-saving changes. A day that does not exist in the target month is clamped (Jan 31 + 1 month
  // = Feb 28 or 29). Fractions of a second are kept.
  Date adding(Date date, Unit unit, int amount) const;
  // That wall time on the same day; nullopt for hour/minute/second out of 0-23/0-59/0-59.
  std::optional<Date> setting(Date date, int hour, int minute, int second) const;
  // Only the units asked for are set: the largest unit first, each rounded toward zero, the rest carried into the
  // smaller units. Negative when `to` is before `from`.
  DateComponents difference(Date from, Date to, std::initializer_list<Unit> units) const;
};

// Fixed patterns in the current zone: yyyy (yy: two digits), MM, dd, HH, mm, ss (single letters for no padding),
// text in single quotes and any other non-letter character literally. Other letters are unsupported and kept as
// literal text (logged once per formatter).
// Parsing is lenient on digit counts ("2000-11-1" reads with "yyyy-MM-dd") except between two adjacent numeric
// fields, where the pattern's widths apply. Missing fields default to 1970-01-01 00:00:00; an out-of-range field
// (month 13, day 32, Feb 30), a missing digit, a literal that does not match or trailing text give nullopt.
class DateFormatter {
 public:
  explicit DateFormatter(std::string pattern);

  std::string format(Date date) const;
  std::optional<Date> parse(std::string_view text) const;
  const std::string& pattern() const { return pattern_; }

 private:
  struct Token {
    char field = 0;  // 'y', 'M', 'd', 'H', 'm', 's', or 0 for literal text
    int width = 0;
    std::string literal;
  };
  std::string pattern_;
  std::vector<Token> tokens_;
};

}  // namespace plat
