#include "catalogue/Holiday.h"

#include <cmath>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"

namespace {

// A period's bounds are the local midnights of its days in 2000, so they move with the time zone, as the time
// they are compared with does. They are read from their day texts once per zone (per thread, as the class is
// stateless to its callers).
struct HolidayPeriods {
  std::string zone;
  std::optional<DatePeriod> halloween, christmasEnd, christmasStart, april;
  // The last instant asked about and that instant moved into 2000: a client's draw asks about several holidays at
  // one instant.
  std::optional<double> askedAt;
  std::optional<plat::Date> askedIn2000;
  // The local day of the last "now" moved into 2000, [dayStart, dayEnd), and its midnight in 2000: set only for a
  // day whose midnights lie 24 hours apart in both years, so that no clock change falls in it and any instant of
  // it lies in 2000 at that midnight plus its whole seconds since its own.
  double dayStart = 0, dayEnd = 0, dayStartIn2000 = 0;
  // Given dates moved into 2000: the same few bounds of the clients' phrases are asked about at every arrival.
  std::map<double, std::optional<plat::Date>> moved;
};

std::optional<DatePeriod> period(const plat::DateFormatter& days, std::string_view startDay,
                                 std::string_view finishDay) {
  auto start = days.parse(startDay);
  auto finish = days.parse(finishDay);
  if (!start || !finish) return std::nullopt;
  return DatePeriod{*start, *finish};
}

HolidayPeriods& holidayPeriods() {
  thread_local HolidayPeriods periods;
  thread_local bool read = false;
  std::string zone = plat::TimeZone::current();
  if (!read || zone != periods.zone) {
    const plat::DateFormatter days("yyyy-MM-dd");
    periods = {std::move(zone), period(days, "2000-10-11", "2000-11-1"), period(days, "2000-12-01", "2000-12-31"),
               period(days, "2000-01-01", "2000-01-06"), period(days, "2000-04-01", "2000-04-30")};
    read = true;
  }
  return periods;
}

bool inPeriod(plat::Date date, const std::optional<DatePeriod>& bounds) { return bounds && bounds->contains(date); }

constexpr double kDaySeconds = 86400;

std::optional<plat::Date> in2000(const plat::Calendar& calendar, plat::Date date) {
  plat::DateComponents parts = calendar.components(date);
  // A date the calendar cannot split (not finite, far outside any era) has no place in the year 2000.
  if (!parts.month || !parts.day || !parts.hour || !parts.minute || !parts.second) return std::nullopt;
  parts.weekday.reset();
  parts.year = 2000;
  return calendar.date(parts);
}

// The start of the local day of `date` when that midnight and the next lie 24 hours apart.
std::optional<double> evenDayStart(const plat::Calendar& calendar, plat::Date date) {
  plat::DateComponents parts = calendar.components(date);
  if (!parts.year || !parts.month || !parts.day) return std::nullopt;
  parts.weekday.reset();
  parts.hour = parts.minute = parts.second = 0;
  const auto start = calendar.date(parts);
  if (!start) return std::nullopt;
  const auto isMidnight = [&](plat::Date instant) {
    const plat::DateComponents at = calendar.components(instant);
    return at.hour == 0 && at.minute == 0 && at.second == 0;
  };
  if (!isMidnight(*start) || !isMidnight(*start + kDaySeconds)) return std::nullopt;
  return start->sinceEpoch;
}

// Now moved into 2000: within the day of the last call, a sum; else as normalizedNow does, learning the day.
std::optional<plat::Date> nowIn2000(HolidayPeriods& periods, plat::Date now) {
  const double t = now.sinceEpoch;
  if (t >= periods.dayStart && t < periods.dayEnd)
    return plat::Date{periods.dayStartIn2000 + std::floor(t - periods.dayStart)};
  const auto calendar = plat::Calendar::current();
  const auto moved = in2000(calendar, now);
  periods.dayStart = periods.dayEnd = 0;
  if (!moved) return moved;
  const auto start = evenDayStart(calendar, now);
  const auto startIn2000 = start ? in2000(calendar, plat::Date{*start}) : std::nullopt;
  if (start && startIn2000 && evenDayStart(calendar, *startIn2000) == startIn2000->sinceEpoch && *start <= t &&
      t < *start + kDaySeconds && moved->sinceEpoch == startIn2000->sinceEpoch + std::floor(t - *start)) {
    periods.dayStart = *start;
    periods.dayEnd = *start + kDaySeconds;
    periods.dayStartIn2000 = startIn2000->sinceEpoch;
  }
  return moved;
}

}  // namespace

std::optional<plat::Date> Holiday::normalizedNow(std::optional<plat::Date> date) {
  HolidayPeriods& periods = holidayPeriods();
  if (!date) return nowIn2000(periods, plat::now());
  // The dates come from data: one that is no number, or any past the bound, is worked out each time.
  static constexpr size_t kMaxRemembered = 256;
  const bool remembered = std::isfinite(date->sinceEpoch);
  if (auto known = remembered ? periods.moved.find(date->sinceEpoch) : periods.moved.end();
      known != periods.moved.end())
    return known->second;
  const auto moved = in2000(plat::Calendar::current(), *date);
  if (remembered && periods.moved.size() < kMaxRemembered) periods.moved.emplace(date->sinceEpoch, moved);
  return moved;
}

bool Holiday::isActive(HolidayKind kind) {
  HolidayPeriods& periods = holidayPeriods();
  const plat::Date instant = plat::now();
  if (periods.askedAt != instant.sinceEpoch) {
    periods.askedIn2000 = nowIn2000(periods, instant);
    periods.askedAt = instant.sinceEpoch;
  }
  const auto& now = periods.askedIn2000;
  if (!now) return false;
  switch (kind) {
    case HolidayKind::halloween: return inPeriod(*now, periods.halloween);
    case HolidayKind::christmas: return inPeriod(*now, periods.christmasEnd) || inPeriod(*now, periods.christmasStart);
    case HolidayKind::april: return inPeriod(*now, periods.april);
  }
  return false;
}
