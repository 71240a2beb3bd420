#include "catalogue/Holiday.h"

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

}  // namespace

std::optional<plat::Date> Holiday::normalizedNow(std::optional<plat::Date> date) {
  const auto calendar = plat::Calendar::current();
  plat::DateComponents parts = calendar.components(date.value_or(plat::now()));
  // A date the calendar cannot split (not finite, far outside any era) has no place in the year 2000.
  if (!parts.month || !parts.day || !parts.hour || !parts.minute || !parts.second) return std::nullopt;
  parts.weekday.reset();
  parts.year = 2000;
  return calendar.date(parts);
}

bool Holiday::isActive(HolidayKind kind) {
  HolidayPeriods& periods = holidayPeriods();
  const plat::Date instant = plat::now();
  if (periods.askedAt != instant.sinceEpoch) {
    periods.askedIn2000 = normalizedNow(instant);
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
